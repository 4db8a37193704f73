// Presenting a frame, the frame limiter, the frame clock and recovery from
// a lost device.
#pragma once

#include "platform/core/win32.h"

// Waits for the frame's due time (without vsync), ends the scene and
// presents. 1, or 0 when the device is lost.
int DDFlip(int framesPerSecond);
// true when the next frame is due (frame n of a second at n x 1000 / fps).
bool DDWaitFrame(int framesPerSecond);
// Stamps the frame start.
void DDResetFrameTime();
// Milliseconds since the stamp; measure 0 gives the kept value.
DWORD DDGetFrameTime(int measure);
// Resets the device and re-creates every surface (main thread). 1 after a
// successful recovery, 0 when the device cannot be reset yet.
int DDRestoreSurface();
