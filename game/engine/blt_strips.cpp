/*
 * Splits a blit into strips that are copied one by one to make wave and stripe distortions. Each
 * strip gives a destination position, a size and a source position. With columns set, the area is
 * cut along its width and each strip moves vertically; otherwise it is cut into rows that move
 * horizontally.
 */
#include "game/engine/blt_strips.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::vector<BltStrip> WaveStrips(int x, int y, int w, int h, double cycles, double amplitude, double phase,
                                 int strip, int sx, int sy, int columns) {
  std::vector<BltStrip> strips;
  const int size = columns ? w : h;
  if (strip <= 0 || size <= 0) return strips;
  // The step spreads 360 degrees over the whole size, and k turns degrees into radians times
  // cycles. Example: size 100 with strip 10 gives step 36 and ten strips.
  const double k = cycles * kPi / 180.0;
  const double step = (360.0 / size) * strip;
  double angle = 0.0;
  for (int at = 0; at < size; at += strip) {
    // The angle advances before its first use, so the first strip uses `step`, not 0.
    angle += step;
    const int shift = static_cast<int>(std::sin((angle + phase) * k) * amplitude);
    // The last strip is cut short: size 105 with strip 10 ends with a 5-pixel strip.
    const int length = std::min(strip, size - at);
    if (columns)
      strips.push_back({x + at, y + shift, length, h, sx + at, sy});
    else
      strips.push_back({x + shift, y + at, w, length, sx, sy + at});
  }
  return strips;
}

std::vector<BltStrip> StripeStrips(int x, int y, int w, int h, int strip, int offset, int sx, int sy,
                                   int columns) {
  // Strip 0 gives the whole area as one unshifted strip.
  if (strip == 0) return {{x, y, w, h, sx, sy}};
  std::vector<BltStrip> strips;
  // Any remainder is dropped: height 105 with strip 10 gives 10 strips covering 100 rows. The
  // strips alternate between +offset and -offset.
  const int count = (columns ? w : h) / strip;
  for (int i = 0; i < count; ++i) {
    const int shift = (i % 2) ? -offset : offset;
    const int at = i * strip;
    if (columns)
      strips.push_back({x + at, y + shift, strip, h, sx + at, sy});
    else
      strips.push_back({x + shift, y + at, w, strip, sx, sy + at});
  }
  return strips;
}
