/*
 * Draws pen lines into a PixelSurface by stepping along the major axis and rounding the minor
 * coordinate, stamping a square for pens wider than one pixel. Styled pens walk a fixed on/off
 * pattern. The position in that pattern is carried between calls through the caller's styleStep
 * counter, so consecutive segments continue the dash sequence. Gaps are painted in the background
 * colour only when opaque. Every pixel goes through Plot, which drops points outside the clip.
 */
#include "platform/gdi/line_painter.h"

#include <algorithm>
#include <cstdlib>

namespace {

// On and off lengths of the styled pens, starting with "on".
struct Pattern {
  int count;
  int lengths[6];
  int Total() const {
    int t = 0;
    for (int i = 0; i < count; ++i) t += lengths[i];
    return t;
  }
};

// Any other style, PS_DOT included, gets the dot pattern.
const Pattern& PatternOf(int style) {
  static const Pattern kDash{2, {18, 6}};
  static const Pattern kDot{2, {3, 3}};
  static const Pattern kDashDot{4, {9, 6, 3, 6}};
  static const Pattern kDashDotDot{6, {9, 3, 3, 3, 3, 3}};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
  }
  return kDot;
}

}  // namespace

LinePainter::LinePainter(PixelSurface& surface, const RECT& clip, const GdiPen& pen, COLORREF bk, bool opaque,
                         int* styleStep)
    : surface_(surface),
      clip_(clip),
      pen_(pen),
      penRaw_(surface.FromColour(pen.Colour())),
      bkRaw_(surface.FromColour(bk)),
      opaque_(opaque),
      styleStep_(styleStep) {}

// The step is taken modulo the pattern length, and even-numbered segments are on. Example:
// dash-dot at step 17 gives 17 - 9 - 6 = 2, which falls in segment 2 and is on.
bool LinePainter::PatternOn(int64_t step) const {
  const Pattern& p = PatternOf(pen_.Style());
  int64_t pos = step % p.Total();
  for (int i = 0; i < p.count; ++i) {
    if (pos < p.lengths[i]) return i % 2 == 0;
    pos -= p.lengths[i];
  }
  return true;
}

void LinePainter::Plot(int64_t x, int64_t y, uint32_t raw) {
  if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
  surface_.SetRaw(static_cast<int>(x), static_cast<int>(y), raw);
}

// Width w stamps offsets [lo, hi). Example: width 3 gives -1..1 and width 4 gives -2..1.
void LinePainter::Line(POINT from, POINT to) {
  if (pen_.IsNull()) return;
  int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  bool xMajor = adx >= ady;
  int64_t steps = xMajor ? adx : ady;  // points drawn: steps, or steps + 1 for wide pens
  int width = pen_.Width();
  int64_t lo = -(width / 2), hi = width - width / 2;  // square stamp offsets [lo, hi)
  // One-pixel pens stop one short of `to`, while wider pens include it.
  int64_t last = width > 1 ? steps : steps - 1;
  // Only the steps whose major coordinate can reach the clip area.
  int64_t start = xMajor ? from.x : from.y, dir = (xMajor ? dx : dy) < 0 ? -1 : 1;
  // The clip is widened by the stamp so that a point whose centre lies outside can still touch it.
  // first and last then trim the loop to those steps in either direction. Example: start 0, dir 1,
  // clip left 100, width 1 gives clipLo 100 and first 100.
  int64_t clipLo = (xMajor ? clip_.left : clip_.top) - hi + 1,
          clipHi = (xMajor ? clip_.right : clip_.bottom) - lo;
  int64_t first = 0;
  if (dir > 0) {
    first = std::max<int64_t>(0, clipLo - start);
    last = std::min(last, clipHi - 1 - start);
  } else {
    first = std::max<int64_t>(0, start - (clipHi - 1));
    last = std::min(last, start - clipLo);
  }
  int64_t minorDelta = xMajor ? ady : adx, minorDir = (xMajor ? dy : dx) < 0 ? -1 : 1;
  if (minorDelta == 0 && width == 1 && !pen_.IsStyled()) {
    // A solid one-pixel line along an axis: no rounding, no stamp.
    for (int64_t i = first; i <= last; ++i)
      Plot(xMajor ? from.x + i * dir : from.x, xMajor ? from.y : from.y + i * dir, penRaw_);
    return;
  }
  for (int64_t i = first; i <= last; ++i) {
    // Minor coordinate by rounding the exact line, halves away from the start.
    int64_t minor = steps == 0 ? 0 : (2 * i * minorDelta + steps) / (2 * steps);
    int64_t px = xMajor ? from.x + i * dir : from.x + minor * minorDir;
    int64_t py = xMajor ? from.y + minor * minorDir : from.y + i * dir;
    uint32_t raw = penRaw_;
    if (pen_.IsStyled() && !PatternOn(*styleStep_ + i)) {
      if (!opaque_) continue;
      raw = bkRaw_;
    }
    for (int64_t oy = lo; oy < hi; ++oy)
      for (int64_t ox = lo; ox < hi; ++ox) Plot(px + ox, py + oy, raw);
  }
  // The pattern advances by the full segment length, not the clipped count, so clipping does not
  // shift the dashes of the next segment.
  if (pen_.IsStyled())
    *styleStep_ = static_cast<int>((*styleStep_ + steps) % PatternOf(pen_.Style()).Total());
}
