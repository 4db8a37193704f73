// The frame counter and frame limiter of the editor's idle loop (process-wide
// state; time from timeGetTime).
#pragma once

// count 0: the last full second's frame count. Otherwise counts one frame
// and, once 1000 ms have passed since the second began, makes the count the
// last full one and starts a new second. Returns the last full count.
int FrameCounter(int count);
// fps 0: 1. Otherwise 0 before the deadline; when due, the next deadline is
// now + 1000 / fps and the result 1.
int FrameLimiter(int fps);
// Forgets both states, as at program start (tests).
void ResetFramePacing();
