// Effect bursts: 64 x 64 cells, one effect per row, frames left to right.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/gamegen/pictures.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Progress of a frame: 0 at the first frame, 1 at the last.
double Progress(int frame) { return frame / double(kEffectFrames - 1); }

// Places 2 × points vertices pi/points apart, alternating between radius r and 0.45r. turn rotates
// the star in radians. With 4 points there are 8 vertices, 45 degrees apart.
void Star(Canvas& c, double cx, double cy, double r, int points, double turn, Rgb col) {
  std::vector<double> xy;
  for (int k = 0; k < points * 2; ++k) {
    double a = turn + k * kPi / points, rr = k % 2 ? r * 0.45 : r;
    xy.push_back(cx + std::cos(a) * rr);
    xy.push_back(cy + std::sin(a) * rr);
  }
  c.FillPolygon(xy, col);
}

void Slash(Canvas& c, int x, int y, double t, Rgb col, int strokes) {
  for (int k = 0; k < strokes; ++k) {
    // The stroke reaches its full length of 56 at t = 0.5 and then holds. Strokes sit 10 apart
    // across the diagonal, centred on the middle one. With 3 strokes the offsets are -10, 0 and
    // 10.
    double len = 56 * std::min(1.0, t * 2.0), off = (k - (strokes - 1) / 2.0) * 10;
    double x0 = x + 6 + off, y0 = y + 6 - off;
    // The width falls from 6 at t = 0 to 1 at t = 1. The colour fades from 30% white to pure col.
    int width = std::max(1, static_cast<int>(5 * (1.0 - t)) + 1);
    c.Line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + len * 0.8),
           static_cast<int>(y0 + len * 0.8), MixRgb(col, 0xFFFFFF, 0.3 * (1 - t)), width);
  }
}

// The radius grows from 6 to 30 while the outer colour darkens to half. Eight sparks sit at hashed
// angles just outside the rim. Callers pass the frame as seed, so the sparks jump between frames.
void Burst(Canvas& c, int x, int y, double t, Rgb inner, Rgb outer, int seed) {
  double r = 6 + 24 * t;
  c.FillCircle(x + 32, y + 32, r, ShadeRgb(outer, 1.0 - 0.5 * t));
  c.FillCircle(x + 32, y + 32, r * 0.6 * (1.0 - t * 0.5), inner);
  for (int k = 0; k < 8; ++k) {
    double a = Hash01(k, seed, 3) * 2 * kPi, d = r + 4 * Hash01(k, seed, 4);
    c.FillCircle(x + 32 + std::cos(a) * d, y + 32 + std::sin(a) * d, 2.5 * (1.0 - t) + 0.8, inner);
  }
}

// hueShift is added to every hue() colour. Literal colours such as 0xFFF8E0 and 0xD0D8E0 stay the
// same on every sheet.
void PaintEffect(Canvas& c, int effect, int frame, int x, int y, double hueShift) {
  const double t = Progress(frame);
  auto hue = [&](double h, double s = 0.8, double v = 1.0) { return HsvRgb(h + hueShift, s, v); };
  switch (effect) {
    case kEffectSlash:
      Slash(c, x, y, t, hue(200, 0.2), 1);
      break;
    case kEffectPierce:
      // The line always ends at the right edge. Its left end and the star travel 50 pixels left as
      // t goes from 0 to 1.
      c.Line(x + 60 - static_cast<int>(50 * t), y + 32, x + 63, y + 32, hue(50, 0.3), 3);
      Star(c, x + 62 - 50 * t, y + 32, 8 * (1 - t) + 3, 4, 0, hue(50, 0.2));
      break;
    case kEffectSmash:
      Star(c, x + 32, y + 32, 8 + 22 * t, 6, t, hue(40, 0.9));
      Star(c, x + 32, y + 32, 6 + 10 * t, 6, t + 0.5, 0xFFF8E0);
      break;
    case kEffectArrow:
      c.Line(x + 63 - static_cast<int>(56 * t), y + 30, x + 63 - static_cast<int>(56 * t) + 18, y + 30,
             hue(30, 0.6, 0.7), 2);
      c.FillPolygon({x + 59.0 - 56 * t, y + 26.0, x + 53.0 - 56 * t, y + 30.5, x + 59.0 - 56 * t, y + 35.0},
                    0xD0D8E0);
      break;
    case kEffectFire:
      Burst(c, x, y, t, hue(50), hue(10), frame);
      break;
    case kEffectIce:
      for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3 + t, d = 6 + 20 * t;
        c.FillPolygon({x + 32 + std::cos(a) * d, y + 32 + std::sin(a) * d - 8, x + 32 + std::cos(a) * d + 4,
                       y + 32 + std::sin(a) * d, x + 32 + std::cos(a) * d, y + 32 + std::sin(a) * d + 8,
                       x + 32 + std::cos(a) * d - 4, y + 32 + std::sin(a) * d},
                      hue(195, 0.4));
      }
      break;
    case kEffectThunder: {
      int px = x + 34, py = y;
      // The bolt grows one 11-pixel segment per frame, starting with two at frame 0, up to six.
      // From frame 4 a flash appears at the tip, with a radius of 10 − frame.
      for (int k = 0; k < 6 && k <= frame + 1; ++k) {
        int nx = x + 24 + static_cast<int>(Hash01(k, frame, 5) * 18), ny = py + 11;
        c.Line(px, py, nx, ny, hue(55, 0.5), 3);
        px = nx, py = ny;
      }
      if (frame >= 4) c.FillCircle(px, py, 10 - frame, hue(55, 0.3));
      break;
    }
    case kEffectHeal:
      for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3 + t * 2, d = 22 * (1 - t) + 4;
        Star(c, x + 32 + std::cos(a) * d, y + 40 - 24 * t + std::sin(a) * d * 0.4, 4, 4, 0, hue(120, 0.5));
      }
      break;
    case kEffectBuff:
      c.Ring(x + 32, y + 56 - 40 * t, 20, 3, hue(45, 0.7));
      c.Ring(x + 32, y + 60 - 30 * t, 14, 2, hue(45, 0.4));
      break;
    case kEffectDark:
      // sin(t·pi) peaks at t = 0.5, so the orb swells and then shrinks back to its starting size.
      c.FillCircle(x + 32, y + 32, 4 + 24 * std::sin(t * kPi), hue(280, 0.7, 0.55));
      c.FillCircle(x + 32, y + 32, 2 + 10 * std::sin(t * kPi), hue(300, 0.4, 0.9));
      break;
    case kEffectWind:
      for (int k = 0; k < 3; ++k) c.Ring(x + 32, y + 32, 8 + k * 8 + 6 * t, 2, hue(150, 0.3));
      break;
    case kEffectBurst:
      Burst(c, x, y, t, 0xFFFFF0, hue(30, 0.9), frame + 50);
      break;
    case kEffectSparkle:
      for (int k = 0; k < 5; ++k)
        Star(c, x + 8 + Hash01(k, 0, 9) * 48, y + 8 + Hash01(k, 1, 9) * 48,
             7 * std::sin((t + k * 0.15) * kPi) + 1, 4, 0, hue(60, 0.3));
      break;
    case kEffectRing:
      c.Ring(x + 32, y + 32, 6 + 25 * t, 4 * (1 - t) + 1, hue(0, 0.6));
      break;
    case kEffectClaw:
      Slash(c, x, y, t, hue(0, 0.7), 3);
      break;
    default:
      break;
  }
}

}  // namespace

Canvas MakeEffectSheet(int sheet) {
  // The first sheet holds the effects of the sample data; the others carry
  // the same set in other hues, so every effect graphic number shows something.
  Canvas c(64 * kEffectFrames, 64 * 16, kKey);
  // Sheet 0 leaves row 0 empty. On other sheets row 0 repeats the burst effect, and every row is
  // hue-shifted by 45 degrees per sheet, so sheet 2 is shifted by 90.
  for (int row = sheet == 0 ? 1 : 0; row < 16; ++row) {
    int effect = row == 0 ? static_cast<int>(kEffectBurst) : row;
    for (int f = 0; f < kEffectFrames; ++f) PaintEffect(c, effect, f, f * 64, row * 64, sheet * 45.0);
  }
  return c;
}
