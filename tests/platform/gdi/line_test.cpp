/*
 * Checks lines, rectangle fills and frames drawn on Canvas bitmaps, comparing each result as a
 * text picture from Picture. Pen selects an ink pen for the length of a scope and restores the
 * previous one. Each test fills the canvas with white first, so only pixels the drawing wrote in
 * kInk show as '#'.
 */
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "platform/gdi/wingdi.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kInk = RGB(200, 0, 50);

// The canvas as rows of '#' (ink) and '.' (anything else).
std::string Picture(const Canvas& c, int w, int h) {
  std::string out;
  for (int y = 0; y < h; ++y) {
    // Only an exact kInk match counts as '#', so the black background of opaque gaps still shows
    // as '.'.
    for (int x = 0; x < w; ++x) out += c.At(x, y) == kInk ? '#' : '.';
    out += '\n';
  }
  return out;
}

struct Pen {
  // The members are set up in declaration order: the pen is created before SelectObject receives
  // it, and old keeps the pen being replaced.
  Pen(HDC dc, int style, int width)
      : dc(dc), pen(CreatePen(style, width, kInk)), old(SelectObject(dc, pen)) {}
  ~Pen() {
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  HDC dc;
  HPEN pen;
  HGDIOBJ old;
};

// A line covers its start and stops one pixel short of its end. For example, (4,1) to (0,1) draws
// columns 4 down to 1. A line of zero length draws nothing, and one starting at y -3 is clipped to
// rows 0 to 2.
TEST(GdiLine, LineToLeavesItsEndPixelOut) {
  struct Case {
    int x0, y0, x1, y1;
    const char* picture;
  } cases[] = {
      {0, 0, 4, 0, "####.\n.....\n.....\n.....\n.....\n"},
      {4, 4, 4, 0, ".....\n....#\n....#\n....#\n....#\n"},
      {4, 1, 0, 1, ".....\n.####\n.....\n.....\n.....\n"},
      {1, -3, 1, 3, ".#...\n.#...\n.#...\n.....\n.....\n"},
      {0, 0, 4, 4, "#....\n.#...\n..#..\n...#.\n.....\n"},
      {0, 4, 4, 2, ".....\n.....\n...#.\n.##..\n#....\n"},
      {2, 2, 2, 2, ".....\n.....\n.....\n.....\n.....\n"},
  };
  for (const Case& k : cases) {
    Canvas c(5, 5);
    c.Fill(kWhite);
    Pen pen(c.dc, PS_SOLID, 1);
    MoveToEx(c.dc, k.x0, k.y0, nullptr);
    LineTo(c.dc, k.x1, k.y1);
    EXPECT_EQ(Picture(c, 5, 5), k.picture) << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1;
    POINT p;
    // The current position always ends at the requested end point, whether that point was drawn or
    // not.
    GetCurrentPositionEx(c.dc, &p);
    EXPECT_EQ(p.x, k.x1);
    EXPECT_EQ(p.y, k.y1);
  }
}

// Row 0 has a transparent background and row 1 an opaque black one. The dot pattern runs three on
// and three off from the start, so columns 12 and 13 are on again.
TEST(GdiLine, DottedPenDrawsThreeOnThreeOffAndLeavesGapsWhenTransparent) {
  Canvas c(14, 2);
  c.Fill(kWhite);
  Pen pen(c.dc, PS_DOT, 1);
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 14, 0);
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(0, 0, 0));
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, 14, 1);
  EXPECT_EQ(Picture(c, 14, 1), "###...###...##\n");
  EXPECT_EQ(c.At(4, 1), RGB(0, 0, 0)) << "opaque gaps take the background colour";
}

// Unlike the one-pixel pen, width 2 reaches one pixel before the start at column 1 and includes
// the end column 5. It covers rows 1 and 2.
TEST(GdiLine, WidthTwoPenCoversTwoRowsAndBothEnds) {
  Canvas c(8, 5);
  c.Fill(kWhite);
  Pen pen(c.dc, PS_SOLID, 2);
  MoveToEx(c.dc, 2, 2, nullptr);
  LineTo(c.dc, 5, 2);
  EXPECT_EQ(Picture(c, 8, 5), "........\n.#####..\n.#####..\n........\n........\n");
}

TEST(GdiLine, NullPenDrawsNothing) {
  Canvas c(4, 1);
  c.Fill(kWhite);
  HGDIOBJ old = SelectObject(c.dc, GetStockObject(NULL_PEN));
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 4, 0);
  EXPECT_EQ(Picture(c, 4, 1), "....\n");
  SelectObject(c.dc, old);
}

// The span of about 4,000,000,000 pixels does not fit in a 32-bit int, yet only row 1 of the 4 x 4
// canvas may change.
TEST(GdiLine, LinesFarOutsideTheBitmapAreClippedQuickly) {
  Canvas c(4, 4);
  c.Fill(kWhite);
  Pen pen(c.dc, PS_SOLID, 1);
  MoveToEx(c.dc, -2000000000, 1, nullptr);
  LineTo(c.dc, 2000000000, 1);
  EXPECT_EQ(Picture(c, 4, 4), "....\n####\n....\n....\n");
}

// The pen draws the boundary from (1,1) to (5,4), leaving the right and bottom edges out, and the
// brush fills the inside.
TEST(GdiShape, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas c(7, 6);
  c.Fill(kWhite);
  Pen pen(c.dc, PS_SOLID, 1);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(c.dc, brush);
  Rectangle(c.dc, 1, 1, 6, 5);
  EXPECT_EQ(Picture(c, 7, 6), ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n");
  EXPECT_EQ(c.At(3, 2), RGB(0, 0, 255));
  EXPECT_EQ(c.At(6, 5), kWhite);
  // With the null pen, the brush fills only up to x 4 and y 3, one pixel short of the outline's
  // right and bottom.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  c.Fill(kWhite);
  Rectangle(c.dc, 1, 1, 6, 5);  // the null pen fills one pixel less each way
  EXPECT_EQ(c.At(4, 3), RGB(0, 0, 255));
  EXPECT_EQ(c.At(5, 3), kWhite);
  EXPECT_EQ(c.At(4, 4), kWhite);
  SelectObject(c.dc, oldBrush);
  DeleteObject(brush);
}

// FillRect covers columns 1 to 3 and rows 1 to 2. FrameRect draws a one-pixel border whose right
// and bottom lie at 4.
TEST(GdiShape, FillRectAndFrameRectStopBeforeRightAndBottom) {
  Canvas c(6, 5);
  c.Fill(kWhite);
  HBRUSH ink = CreateSolidBrush(kInk);
  RECT r{1, 1, 4, 3};
  FillRect(c.dc, &r, ink);
  EXPECT_EQ(Picture(c, 6, 5), "......\n.###..\n.###..\n......\n......\n");
  c.Fill(kWhite);
  RECT f{0, 0, 5, 5};
  FrameRect(c.dc, &f, ink);
  EXPECT_EQ(Picture(c, 6, 5), "#####.\n#...#.\n#...#.\n#...#.\n#####.\n");
  DeleteObject(ink);
}

// A brush handle of 16 stands for system colour 15 plus one. It fails while no colour source is
// set and paints that colour once one is.
TEST(GdiShape, SystemColourBrushValuesNeedTheWindowSystem) {
  Canvas c(2, 1);
  c.Fill(kWhite);
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(16)), 0);
  SetGdiSysColorSource([](int index) { return index == 15 ? RGB(200, 0, 50) : RGB(0, 0, 0); });
  EXPECT_EQ(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(16)), 1);  // COLOR_BTNFACE + 1
  EXPECT_EQ(c.At(0, 0), kInk);
  // The colour source is process-wide state, so it is cleared for later tests.
  SetGdiSysColorSource(nullptr);
}

}  // namespace
