// Window DCs over the top-level surfaces: a DC held across moves, resizes,
// hiding and destruction draws where its window is now, and every use of a
// window DC marks the surface changed for the display back end.
#include <climits>
#include <functional>

#include "tests/platform/ui/paint_support.h"

namespace {

// MarkedArea compares only the low 24 bits of each surface pixel with this value, so whatever a
// pixel's top byte holds never affects a match.
constexpr uint32_t kMark = 0x00123456u;  // the colour drawn, as stored
constexpr COLORREF kMarkColour = RGB(0x12, 0x34, 0x56);

// SetUp nests three windows: a 200 x 150 frame, a 120 x 90 panel at (20, 20) in it, and a 30 x 20
// child at (10, 10) in the panel; the tests hold DCs of the child.
class WindowSurfacesTest : public painttest::PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    top = MakeFrame("surfaces", 200, 150);
    panel = Make(top, "STATIC", 0, 20, 20, 120, 90, 1);
    child = Make(panel, "STATIC", 0, 10, 10, 30, 20, 2);
    PaintAll(top);
  }
  void TearDown() override {
    // Only the child's DC is released here, so a test that destroys the child must release and
    // null held itself.
    if (held) ReleaseDC(child, held);
    PaintTest::TearDown();
  }

  // Fills the held DC's whole client area with the mark.
  void FillHeld(int width = 30, int height = 20) {
    HBRUSH brush = CreateSolidBrush(kMarkColour);
    RECT r{0, 0, width, height};
    FillRect(held, &r, brush);
    DeleteObject(brush);
  }

  // The rectangle of the top-level surface that carries the mark (empty
  // when none does), and how many pixels carry it.
  static RECT MarkedArea(HWND window, int* count) {
    auto s = ui::CurrentWindowSurfaces()->SurfaceOf(window);
    // The box starts inverted, so the first marked pixel sets all four edges through the min and
    // max below.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    *count = 0;
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) {
        if ((s->pixels[static_cast<size_t>(y) * s->width + x] & 0xFFFFFFu) != kMark) continue;
        ++*count;
        // Right and bottom are exclusive: a single marked pixel at (3, 4) gives {3, 4, 4, 5}.
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
      }
    // No marked pixel gives the zero rectangle, the same value the hidden and destroyed cases
    // expect.
    return *count ? box : RECT{0, 0, 0, 0};
  }

  // A client rectangle of a window on its top-level surface.
  static RECT OnSurface(HWND window, RECT client) {
    RECT outer{};
    // The top-level window's outer rectangle, frame included, is taken as the surface origin, so
    // subtracting it turns screen points into surface pixels.
    GetWindowRect(GetAncestor(window, GA_ROOT), &outer);
    POINT a{client.left, client.top}, b{client.right, client.bottom};
    ClientToScreen(window, &a);
    ClientToScreen(window, &b);
    return RECT{a.x - outer.left, a.y - outer.top, b.x - outer.left, b.y - outer.top};
  }

  static void ExpectArea(HWND top, const RECT& want, const char* name) {
    int count = 0;
    RECT got = MarkedArea(top, &count);
    EXPECT_EQ(got.left, want.left) << name;
    EXPECT_EQ(got.top, want.top) << name;
    EXPECT_EQ(got.right, want.right) << name;
    EXPECT_EQ(got.bottom, want.bottom) << name;
    // The box bounds every marked pixel, so a count equal to its area means the mark fills it
    // solidly with no holes.
    EXPECT_EQ(count, (want.right - want.left) * (want.bottom - want.top)) << name;
  }

  HWND top = nullptr, panel = nullptr, child = nullptr;
  HDC held = nullptr;
};

struct HeldCase {
  const char* name;
  std::function<void(HWND top, HWND panel, HWND child)> change;
  RECT visible;  // of the child's client area; empty: nothing may show
};

TEST_F(WindowSurfacesTest, HeldDcDrawsWhereItsWindowIsNow) {
  // For "child half outside its parent", the child at (105, 80) inside the 120 x 90 panel keeps
  // 120 - 105 = 15 by 90 - 80 = 10 pixels, hence {0, 0, 15, 10}.
  const HeldCase cases[] = {
      {"unchanged", [](HWND, HWND, HWND) {}, RECT{0, 0, 30, 20}},
      {"child moved",
       [](HWND, HWND, HWND c) { SetWindowPos(c, nullptr, 50, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       RECT{0, 0, 30, 20}},
      {"child grown", [](HWND, HWND, HWND c) { SetWindowPos(c, nullptr, 5, 5, 60, 50, SWP_NOZORDER); },
       RECT{0, 0, 30, 20}},
      {"parent moved",
       [](HWND, HWND p, HWND) { SetWindowPos(p, nullptr, 60, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       RECT{0, 0, 30, 20}},
      {"top moved",
       [](HWND t, HWND, HWND) { SetWindowPos(t, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       RECT{0, 0, 30, 20}},
      {"top resized",
       [](HWND t, HWND, HWND) { SetWindowPos(t, nullptr, 0, 0, 400, 320, SWP_NOMOVE | SWP_NOZORDER); },
       RECT{0, 0, 30, 20}},
      {"child half outside its parent",
       [](HWND, HWND, HWND c) { SetWindowPos(c, nullptr, 105, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       RECT{0, 0, 15, 10}},
      {"child hidden", [](HWND, HWND, HWND c) { ShowWindow(c, SW_HIDE); }, RECT{0, 0, 0, 0}},
      {"parent hidden", [](HWND, HWND p, HWND) { ShowWindow(p, SW_HIDE); }, RECT{0, 0, 0, 0}},
  };
  for (const HeldCase& c : cases) {
    // Each case rebuilds the windows: TearDown releases the previous case's DC, and SetUp makes
    // fresh windows and paints them.
    TearDown();
    SetUp();
    held = GetDC(child);
    ASSERT_NE(held, nullptr) << c.name;
    c.change(top, panel, child);
    PaintAll(top);
    FillHeld();
    // The expected area is mapped from the child's position after the change, so a DC taken before
    // a move must follow the window.
    RECT want = c.visible.right > c.visible.left ? OnSurface(child, c.visible) : RECT{0, 0, 0, 0};
    ExpectArea(top, want, c.name);
  }
}

TEST_F(WindowSurfacesTest, HeldDcOfADestroyedWindowDrawsNothing) {
  held = GetDC(child);
  DestroyWindow(child);
  FillHeld();
  ExpectArea(top, RECT{0, 0, 0, 0}, "destroyed");
  // Once released, held is cleared so TearDown does not release the same DC twice.
  EXPECT_EQ(ReleaseDC(nullptr, held), 1);
  held = nullptr;
}

TEST_F(WindowSurfacesTest, OwnOriginClipAndSavedStatesMoveWithTheWindow) {
  held = GetDC(child);
  OffsetViewportOrgEx(held, 4, 2, nullptr);
  IntersectClipRect(held, 0, 0, 6, 5);  // client (4, 2) - (10, 7)
  // The save captures the offset origin and the clip; the origin reset after it must be undone by
  // RestoreDC even though the window moves in between.
  int saved = SaveDC(held);
  SetViewportOrgEx(held, 0, 0, nullptr);
  SetWindowPos(child, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PaintAll(top);
  ASSERT_TRUE(RestoreDC(held, saved));
  FillHeld();
  ExpectArea(top, OnSurface(child, RECT{4, 2, 10, 7}), "restored");
  RECT box{};
  // GetClipBox reports logical coordinates, so with the restored (4, 2) origin the clip reads back
  // as 0, 0, 6, 5 rather than the client rectangle.
  EXPECT_EQ(GetClipBox(held, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 6);
  EXPECT_EQ(box.bottom, 5);
}

TEST_F(WindowSurfacesTest, EveryUseOfAWindowDcMarksTheSurfaceChanged) {
  auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
  held = GetDC(child);
  uint64_t before = surface->version;
  FillHeld();
  uint64_t drawn = surface->version;
  EXPECT_NE(drawn, before);
  SetPixelV(held, 1, 1, RGB(1, 2, 3));
  EXPECT_NE(surface->version, drawn);
  // A remade surface never repeats a version shown before.
  SetWindowPos(top, nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER);
  FillHeld();
  auto remade = ui::CurrentWindowSurfaces()->PeekSurface(top);
  ASSERT_NE(remade, surface);
  EXPECT_GT(remade->version, surface->version);
  // Pixel (1, 1) was set to RGB(1, 2, 3) before the resize, but the fill after it covers it with
  // the mark.
  EXPECT_EQ(GetPixel(held, 1, 1), kMarkColour);  // reads come from the remade surface too
}

TEST_F(WindowSurfacesTest, ReleasedDcMarksTheSurfaceChanged) {
  auto surface = ui::CurrentWindowSurfaces()->SurfaceOf(top);
  HDC dc = GetDC(child);
  uint64_t before = surface->version;
  // Releasing without drawing anything must still change the version.
  ReleaseDC(child, dc);
  EXPECT_NE(surface->version, before);
}

}  // namespace
