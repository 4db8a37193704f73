// The joystick part of the multimedia API (winmm): joyGetPosEx and
// joyGetNumDevs. Device states come from the joystick table, which the SDL
// back end or a test script fills.
#pragma once

#include "platform/core/win32.h"

typedef UINT MMRESULT;

#ifndef MMSYSERR_NOERROR
#define MMSYSERR_NOERROR 0
#endif
#ifndef MMSYSERR_NODRIVER
#define MMSYSERR_NODRIVER 6
#endif
#define JOYERR_NOERROR 0
#define JOYERR_PARMS 165
#define JOYERR_NOCANDO 166
#define JOYERR_UNPLUGGED 167

#define JOYSTICKID1 0
#define JOYSTICKID2 1

#define JOY_RETURNX 0x00000001L
#define JOY_RETURNY 0x00000002L
#define JOY_RETURNZ 0x00000004L
#define JOY_RETURNR 0x00000008L
#define JOY_RETURNU 0x00000010L
#define JOY_RETURNV 0x00000020L
#define JOY_RETURNPOV 0x00000040L
#define JOY_RETURNBUTTONS 0x00000080L
#define JOY_RETURNALL 0x000000FFL

#define JOY_POVCENTERED 0xFFFF
#define JOY_POVFORWARD 0
#define JOY_POVRIGHT 9000
#define JOY_POVBACKWARD 18000
#define JOY_POVLEFT 27000

// The extended joystick position (52 bytes).
struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
typedef JOYINFOEX* LPJOYINFOEX;
static_assert(sizeof(JOYINFOEX) == 52, "JOYINFOEX is 52 bytes");

// Number of joystick ids the system supports (16).
UINT joyGetNumDevs();
// The position of joystick id: the fields dwFlags asks for (X, Y, Z, R, U,
// V axes 0..65535 with the centre at 32767/32768, POV in hundredths of a
// degree, the button bit mask and count). JOYERR_PARMS for a bad id or a
// JOYINFOEX whose dwSize is not 52; JOYERR_UNPLUGGED when no device is
// connected under that id.
MMRESULT joyGetPosEx(UINT id, LPJOYINFOEX info);
