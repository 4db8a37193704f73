// The picture wrapper: its back buffer reaches the screen where its control
// is now, after the control or its dialog moved or was resized.
#include <climits>
#include <functional>

#include "ctrl_test_support.h"
#include "picture_test_dialog.h"
#include "tests/platform/ui/paint_support.h"

namespace {

using picturetest::kHeight;
using picturetest::kLeft;
using picturetest::kRight;
using picturetest::kWidth;
using picturetest::PictureDlg;

// ResetAll runs before PaintTest::SetUp and after PaintTest::TearDown, so the paint setup sits
// inside a reset control state.
class CtrlPictureTest : public painttest::PaintTest {
 protected:
  void SetUp() override {
    ctrltest::ResetAll();
    PaintTest::SetUp();
  }
  void TearDown() override {
    PaintTest::TearDown();
    ctrltest::ResetAll();
  }

  // Where a colour shows on the dialog's surface: its bounding box and
  // pixel count.
  static RECT Area(HWND top, COLORREF colour, int* count) {
    auto s = ui::CurrentWindowSurfaces()->SurfaceOf(top);
    // COLORREF keeps red in the low byte while the surface pixels hold red in bits 16 to 23, so
    // the colour is repacked and the top byte of each pixel is ignored.
    uint32_t want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    // The box starts inverted so the first match sets every side; right and bottom end one past
    // the last match. With no match the box stays inverted and count is 0.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    *count = 0;
    for (int y = 0; y < s->height; ++y)
      for (int x = 0; x < s->width; ++x) {
        if ((s->pixels[static_cast<size_t>(y) * s->width + x] & 0xFFFFFFu) != want) continue;
        ++*count;
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
      }
    return box;
  }

  // The control's client rectangle (left, top, width, height given) on the
  // dialog's surface.
  static RECT OnSurface(HWND control, int left, int width) {
    RECT outer{};
    // Screen points minus the root window's outer top-left give surface coordinates; left shifts
    // the start along row 0 of the control's client area.
    GetWindowRect(GetAncestor(control, GA_ROOT), &outer);
    POINT p{left, 0};
    ClientToScreen(control, &p);
    return RECT{p.x - outer.left, p.y - outer.top, p.x - outer.left + width, p.y - outer.top + kHeight};
  }

  // Expects colour to fill exactly the half of the control that starts at left: the box must match
  // and the count must equal the half's area, so no copy shows elsewhere.
  static void ExpectHalf(HWND control, COLORREF colour, int left, const char* name) {
    int count = 0;
    RECT got = Area(GetAncestor(control, GA_ROOT), colour, &count);
    RECT want = OnSurface(control, left, kWidth / 2);
    EXPECT_EQ(got.left, want.left) << name;
    EXPECT_EQ(got.top, want.top) << name;
    EXPECT_EQ(got.right, want.right) << name;
    EXPECT_EQ(got.bottom, want.bottom) << name;
    EXPECT_EQ(count, kWidth / 2 * kHeight) << name;
  }
};

struct PlaceCase {
  const char* name;
  std::function<void(PictureDlg& dlg, HWND control)> change;
};

TEST_F(CtrlPictureTest, PresentDrawsWhereTheControlIsNow) {
  const PlaceCase cases[] = {
      {"as attached", [](PictureDlg&, HWND) {}},
      {"control moved",
       [](PictureDlg&, HWND c) { SetWindowPos(c, nullptr, 150, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
      {"control moved by its wrapper", [](PictureDlg& d, HWND) { d.m_View.MoveTo(40, 100); }},
      {"dialog resized",
       [](PictureDlg& d, HWND) {
         SetWindowPos(d.m_hWnd, nullptr, 0, 0, 520, 410, SWP_NOMOVE | SWP_NOZORDER);
       }},
      {"dialog moved",
       [](PictureDlg& d, HWND) {
         SetWindowPos(d.m_hWnd, nullptr, 310, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
       }},
      {"dialog resized, then control moved",
       [](PictureDlg& d, HWND c) {
         SetWindowPos(d.m_hWnd, nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
         SetWindowPos(c, nullptr, 420, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
       }},
  };
  for (const PlaceCase& c : cases) {
    PictureDlg dlg;
    dlg.CreateModeless(0, 1);
    harness::Pump();
    // m_nAttached of 1 shows the view attached once after the pump, before the case changes any
    // place.
    ASSERT_EQ(dlg.m_nAttached, 1) << c.name;
    HWND control = dlg.m_View.Window();
    c.change(dlg, control);
    // The dialog is painted after the change, then Draw presents the back buffer; both halves must
    // then sit where the control is now.
    PaintAll(dlg.m_hWnd);
    dlg.Draw();
    ExpectHalf(control, kLeft, 0, c.name);
    ExpectHalf(control, kRight, kWidth / 2, c.name);
  }
}

TEST_F(CtrlPictureTest, PictureOutsideTheDialogsClientIsCut) {
  PictureDlg dlg;
  dlg.CreateModeless(0, 1);
  harness::Pump();
  RECT client{};
  GetClientRect(dlg.m_hWnd, &client);
  HWND control = dlg.m_View.Window();
  // Placed 40 pixels inside the client's right edge, the control shows only its first 40 columns;
  // with kWidth/2 = 32 that is the whole left half and 8 columns of the right.
  SetWindowPos(control, nullptr, client.right - 40, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PaintAll(dlg.m_hWnd);
  dlg.Draw();
  int count = 0;
  Area(dlg.m_hWnd, kLeft, &count);
  EXPECT_EQ(count, kWidth / 2 * kHeight);
  Area(dlg.m_hWnd, kRight, &count);
  EXPECT_EQ(count, 8 * kHeight);  // 40 columns show: 32 of the left half, 8 of the right
}

}  // namespace
