// GetDeviceCaps: every DC, memory DCs included, answers for the desktop.
#include "platform/core/desktop.h"
#include "platform/core/host_screen.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/wingdi.h"

// The answers come from the host screen and fixed constants, never from the DC's own target, so a
// memory DC reports desktop values too. A dead handle or any unlisted index gives 0.
int GetDeviceCaps(HDC hdc, int index) {
  if (!GdiObject::As<DeviceContext>(hdc)) return 0;
  switch (index) {
    case HORZRES:
      return HostScreen().right - HostScreen().left;
    case VERTRES:
      return HostScreen().bottom - HostScreen().top;
    case BITSPIXEL:
      return kScreenBitsPerPixel;
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kScreenDpi;
    default:
      return 0;
  }
}
