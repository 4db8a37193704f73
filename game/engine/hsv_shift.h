// The per-pixel recolouring shared by the character textures, the window
// tint and the HSV effects.
#pragma once

#include <cstdint>

// argb with hue, saturation and value shifted: hue wraps once into
// 0..359, saturation and value are clamped to 0..255; alpha is kept.
uint32_t ShiftHsvArgb(uint32_t argb, int hueDelta, int saturationDelta, int valueDelta);

// alpha * factor / 255, truncated (the opacity argument of the effects).
uint32_t ScaleAlpha(uint32_t alpha, int factor);
