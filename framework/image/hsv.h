// Colour conversion between RGB and the HSV of the recolouring functions.
// The game carries the same unit, so both programs recolour alike.
#pragma once

// RGB bytes (0-255) to hue 0-359, saturation and value 0-255. A grey level
// g gives saturation 255 / g (not 0): recolouring relies on that.
void RgbToHsv(int red, int green, int blue, int& hue, int& saturation, int& value);

// The inverse of RgbToHsv. A hue of 360 or more leaves the outputs as they
// were.
void HsvToRgb(int hue, int saturation, int value, int& red, int& green, int& blue);
