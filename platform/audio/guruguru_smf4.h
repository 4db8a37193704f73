// The entries of "GuruGuruSMF4.dll", a MIDI file player with a play list
// (items numbered by the caller), looked up with GetProcAddress.
#pragma once

#include "platform/core/win32.h"

#define GGSERROR_NOERROR 0
#define GGSERROR_FAILED 1
#define GGSERROR_INVALID_ARGUMENT 2
#define GGSERROR_NOT_READY 3
#define GGSERROR_FILE_NOT_FOUND 4
#define GGSERROR_INVALID_FILE 5

#define GGS4PLAY_LOOP 1

#define GGS4_STATE_STOP 0
#define GGS4_STATE_PLAY 1
#define GGS4_STATE_PAUSE 2

// Status record (20 bytes): state, tempo (microseconds per quarter note),
// position (ticks), time (ms), loops completed.
struct GGS4PLAYERSTATUS {
  int State;
  int Tempo;
  int Tick;
  int Time;
  int LoopCount;
};

// Opens the synthesiser (device -1: the default). 0 on success.
typedef int(WINAPI* GGS4OpenDeviceFunc)(int device, HWND window);
typedef void(WINAPI* GGS4CloseDeviceFunc)();
// Plays a list item from a start position (ticks) with a fade-in (ms).
typedef int(WINAPI* GGS4PlayFunc)(int option, int item, int start, int fadeIn, int keyShift);
// Stops, fading out over the given ms (0: at once).
typedef void(WINAPI* GGS4StopFunc)(int fadeOut);
typedef void(WINAPI* GGS4PauseFunc)();
typedef void(WINAPI* GGS4RestartFunc)();
// Master volume: 0 as recorded down to -127 (silent).
typedef void(WINAPI* GGS4SetMasterVolumeFunc)(int volume);
typedef void(WINAPI* GGS4GetPlayerStatusFunc)(GGS4PLAYERSTATUS* status, int size);
// Reads a MIDI file (stored path) into a list item. 0 on success.
typedef int(WINAPI* GGS4AddListFromFileAFunc)(const char* file, int option, int item);
