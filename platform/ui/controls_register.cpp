// Registers every control class once per process.
#include <mutex>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

void RegisterControlClasses() {
  static std::once_flag once;
  // call_once runs the lambda at most once per process, even when several threads call at the same
  // time; later calls return at once. The classic colours are installed before any class is
  // registered.
  std::call_once(once, [] {
    theme::InstallClassicColours();
    controls::RegisterStaticClass();
    controls::RegisterButtonClass();
    controls::RegisterEditClass();
    controls::RegisterListBoxClass();
    controls::RegisterComboBoxClass();
    controls::RegisterScrollBarClass();
    controls::RegisterUpDownClass();
    controls::RegisterTrackbarClass();
    controls::RegisterToolbarClass();
    controls::RegisterStatusBarClass();
    controls::RegisterTooltipClass();
    controls::RegisterTabClass();
  });
}

void InitCommonControls() { RegisterControlClasses(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
  // A null pointer or a wrong dwSize fails; dwICC is not read, so every class is registered
  // whatever flags are set.
  if (icc == nullptr || icc->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  RegisterControlClasses();
  return TRUE;
}
