// Fades to and from black: one step per frame after the scene has drawn,
// laying a black overlay on the sine curve of the fade's angle.
#pragma once

#include "platform/core/win32.h"

// The overlay of an angle in degrees: black with alpha 255 - trunc(sin * 255).
DWORD FadeOverlayColor(double angle);

// One fade-out step (speed in degrees per call): true once the frame has
// been covered fully black; the angle is then back at 90.
bool DDFadeOut(int speed);
// One fade-in step: true once the frame was drawn without overlay; the
// angle is then back at 0.
bool DDFadeIn(int speed);
