// Strip geometry of the wave and stripe effects: where each strip of a
// source rectangle goes.
#pragma once

#include <vector>

// One strip: a w x h copy from (sx, sy) to (dx, dy).
struct BltStrip {
  int dx, dy, w, h, sx, sy;
  bool operator==(const BltStrip&) const = default;
};

// Strips of a w x h rectangle displaced along a sine wave: column strips
// move vertically when columns is set, else row strips move horizontally.
// The angle steps by (360 / size) * strip degrees, real division, before
// each strip; the displacement is trunc(sin((angle + phase) * cycles *
// pi / 180) * amplitude). Empty when strip <= 0.
std::vector<BltStrip> WaveStrips(int x, int y, int w, int h, double cycles, double amplitude, double phase,
                                 int strip, int sx, int sy, int columns);

// Whole strips of a w x h rectangle, odd strips moved by -offset and even
// ones by +offset (vertically for column strips, else horizontally).
// Strip 0 gives the plain rectangle.
std::vector<BltStrip> StripeStrips(int x, int y, int w, int h, int strip, int offset, int sx, int sy,
                                   int columns);
