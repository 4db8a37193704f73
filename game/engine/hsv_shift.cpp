/*
 * Shifts one ARGB pixel in HSV space while keeping its alpha, and scales an alpha by a factor out
 * of 255.
 */
#include "game/engine/hsv_shift.h"

#include <algorithm>

#include "framework/image/hsv.h"

uint32_t ShiftHsvArgb(uint32_t argb, int hueDelta, int saturationDelta, int valueDelta) {
  int red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
  int hue = 0, saturation = 0, value = 0;
  RgbToHsv(red, green, blue, hue, saturation, value);
  hue += hueDelta;
  // Wraps only once: hue 350 shifted by 20 gives 370 - 360 = 10.
  if (hue < 0) hue += 360;
  else if (hue >= 360) hue -= 360;
  saturation = std::clamp(saturation + saturationDelta, 0, 255);
  value = std::clamp(value + valueDelta, 0, 255);
  // A hue still out of range after one correction keeps the pixel's colour.
  HsvToRgb(hue, saturation, value, red, green, blue);
  return (argb & 0xFF000000u) | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
         static_cast<uint32_t>(blue);
}

uint32_t ScaleAlpha(uint32_t alpha, int factor) {
  // Widened to 64 bits before multiplying. Alpha 200 with factor 128 gives 25600 / 255 = 100,
  // truncated.
  return static_cast<uint32_t>(static_cast<int64_t>(alpha) * factor / 255);
}
