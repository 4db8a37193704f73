/*
 * Checks a display-mode request's flags and colour depth, and never changes any screen mode.
 */
#include "platform/display/present_display_settings.h"

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
  constexpr DWORD kKnown = CDS_TEST | CDS_FULLSCREEN | CDS_UPDATEREGISTRY | CDS_RESET;
  // Any bit outside the four known flags fails before the mode is looked at.
  if (flags & ~kKnown) return DISP_CHANGE_BADFLAGS;
  if (!mode) return DISP_CHANGE_SUCCESSFUL;
  if ((mode->dmFields & DM_BITSPERPEL) && mode->dmBitsPerPel != 16 && mode->dmBitsPerPel != 32)
    return DISP_CHANGE_BADMODE;
  return DISP_CHANGE_SUCCESSFUL;
}
