/*
 * Serves the multimedia joystick calls from the joystick table. joyGetPosEx copies only the fields
 * that dwFlags asks for.
 */
#include "platform/display/joystick.h"
#include "platform/display/joystick_table.h"

UINT joyGetNumDevs() { return display::JoystickTable::kIds; }

MMRESULT joyGetPosEx(UINT id, LPJOYINFOEX info) {
  if (!info || info->dwSize != sizeof(JOYINFOEX) || id >= display::JoystickTable::kIds) return JOYERR_PARMS;
  display::JoystickState s = display::JoystickTable::Get(id);
  if (!s.connected) return JOYERR_UNPLUGGED;
  DWORD flags = info->dwFlags;
  DWORD* axisFields[6] = {&info->dwXpos, &info->dwYpos, &info->dwZpos,
                          &info->dwRpos, &info->dwUpos, &info->dwVpos};
  // JOY_RETURNX through JOY_RETURNV are consecutive bits, so shifting by i gives the flag for axis
  // i, in X, Y, Z, R, U, V order.
  for (int i = 0; i < 6; ++i) {
    if (flags & (JOY_RETURNX << i)) *axisFields[i] = s.axes[i];
  }
  if (flags & JOY_RETURNPOV) info->dwPOV = s.pov;
  if (flags & JOY_RETURNBUTTONS) {
    info->dwButtons = s.buttons;
    DWORD held = 0;
    // Each pass clears the lowest set bit. For example, a mask of 0b1011 takes three passes, so
    // dwButtonNumber is 3.
    for (uint32_t b = s.buttons; b; b &= b - 1) ++held;
    info->dwButtonNumber = held;
  }
  return JOYERR_NOERROR;
}
