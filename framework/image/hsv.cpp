/*
 * Converts between RGB and an integer HSV with hue in degrees and saturation and value in 0-255,
 * for the recolouring shifts and back.
 */
#include "framework/image/hsv.h"

#include <algorithm>

namespace {

// Truncates toward zero and keeps the low 8 bits.
int TruncToByte(double v) { return static_cast<int>(static_cast<unsigned char>(static_cast<int>(v))); }

}  // namespace

void RgbToHsv(int red, int green, int blue, int& hue, int& saturation, int& value) {
  int max = std::max({red, green, blue});
  int min = std::min({red, green, blue});
  int delta = max - min;
  // A grey gets delta 1, so the hue terms are all 0 and hue comes out 0.
  if (delta == 0) delta = 1;
  double rc = static_cast<double>(max - red) / delta;
  double gc = static_cast<double>(max - green) / delta;
  double bc = static_cast<double>(max - blue) / delta;
  double h;
  if (red == max) {
    h = bc - gc;
  } else if (green == max) {
    h = 2 + rc - bc;
  } else {
    h = 4 + gc - rc;
  }
  // E.g. 255, 128, 0: bc 1, gc 127/255, h about 0.502, hue 30.
  hue = static_cast<int>(h * 60);
  if (hue < 0) hue += 360;
  // Black divides by 1: only the division guards against zero.
  saturation = delta * 255 / (max == 0 ? 1 : max);
  value = max;
}

void HsvToRgb(int hue, int saturation, int value, int& red, int& green, int& blue) {
  if (saturation == 0) {
    red = green = blue = value;
    return;
  }
  if (hue < 0 || hue >= 360) return;
  double s = saturation / 255.0;
  double h = hue / 60.0;
  // Hue 150 gives sector 2 and f 0.5; with value 200 and saturation 255, p is 0 and t is 100.
  int sector = hue / 60;
  double f = h - sector;
  int p = TruncToByte(value * (1 - s));
  int q = TruncToByte(value * (1 - f * s));
  int t = TruncToByte(value * (1 - s * (1 - f)));
  switch (sector) {
    case 0:
      red = value, green = t, blue = p;
      break;
    case 1:
      red = q, green = value, blue = p;
      break;
    case 2:
      red = p, green = value, blue = t;
      break;
    case 3:
      red = p, green = q, blue = value;
      break;
    case 4:
      red = t, green = p, blue = value;
      break;
    default:
      red = value, green = p, blue = q;
      break;
  }
}
