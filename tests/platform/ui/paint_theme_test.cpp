// The classic theme's drawing primitives on a plain pixel buffer, control
// fonts, and the measured caret of an edit.
#include <vector>

#include "platform/ui/classic_theme_draw.h"
#include "tests/platform/ui/paint_support.h"

namespace {

// A white 32 x 32 surface DC.
class Canvas {
 public:
  // pixels_ is declared before dc_, so the buffer is filled white before the DC is made over it:
  // 32 pixels a row, 4 bytes each, at 32 bits. Installing the classic colours fixes the
  // GetSysColor values the checks compare with.
  Canvas() : pixels_(32 * 32, 0x00FFFFFFu), dc_(CreateSurfaceDC(pixels_.data(), 32, 32, 32 * 4, 32)) {
    theme::InstallClassicColours();
  }
  // The DC is deleted before pixels_ is destroyed, the reverse of their construction order.
  ~Canvas() { DeleteDC(dc_); }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  std::vector<uint32_t> pixels_;
  HDC dc_;
};

// Indices out of range (-1 and one past COLOR_MENUBAR) give colour 0, and an unknown index gives
// no brush. Asking for the same brush twice returns the same handle.
TEST(ClassicThemeTest, SystemColoursFollowTheClassicScheme) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(64, 64, 64));
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_MENUBAR + 1), 0u);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
  Canvas c;
  RECT r{0, 0, 4, 4};
  FillRect(c.dc(), &r, face);
  EXPECT_EQ(c.At(2, 2), GetSysColor(COLOR_BTNFACE));
}

// Each field holds a system colour index for one ring of the two-pixel bevel.
struct EdgeCase {
  UINT edge;
  UINT flags;
  int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

TEST(ClassicThemeTest, EdgesPutEachBevelColourOnItsSide) {
  const EdgeCase cases[] = {
      {EDGE_RAISED, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
      {EDGE_RAISED, BF_RECT | BF_SOFT, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_3DSHADOW},
      {EDGE_SUNKEN, BF_RECT, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
      {EDGE_ETCHED, BF_RECT, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW},
  };
  for (const EdgeCase& e : cases) {
    Canvas c;
    RECT r{2, 2, 20, 20};
    // On {2,2,20,20} the outer ring lies at 2 and 19 and the inner at 3 and 18. BF_ADJUST shrinks
    // the rectangle by both rings (left 2→4, bottom 20→18), and BF_MIDDLE fills what is left with
    // the face colour.
    ASSERT_TRUE(DrawEdge(c.dc(), &r, e.edge, e.flags | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(c.At(10, 2), GetSysColor(e.outerTopLeft)) << e.edge << " " << e.flags;
    EXPECT_EQ(c.At(2, 10), GetSysColor(e.outerTopLeft));
    EXPECT_EQ(c.At(19, 10), GetSysColor(e.outerBottomRight));
    // The bottom edge owns the bottom-left corner, so it takes the bottom-right colour.
    EXPECT_EQ(c.At(2, 19), GetSysColor(e.outerBottomRight));  // bottom-left corner
    EXPECT_EQ(c.At(10, 3), GetSysColor(e.innerTopLeft));
    EXPECT_EQ(c.At(10, 18), GetSysColor(e.innerBottomRight));
    EXPECT_EQ(c.At(10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.bottom, 18);
  }
}

// The dots alternate from the top-left pixel: 4 and 6 black, 5 white. Drawing the same rectangle
// again turns every pixel back to white.
TEST(ClassicThemeTest, FocusRectangleIsDottedAndUndoneByDrawingItAgain) {
  Canvas c;
  RECT r{4, 4, 14, 10};
  ASSERT_TRUE(DrawFocusRect(c.dc(), &r));
  EXPECT_EQ(c.At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(c.At(5, 4), RGB(255, 255, 255));
  EXPECT_EQ(c.At(6, 4), RGB(0, 0, 0));
  EXPECT_EQ(c.At(8, 7), RGB(255, 255, 255));  // inside stays
  DrawFocusRect(c.dc(), &r);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(c.At(x, y), RGB(255, 255, 255)) << x << "," << y;
}

TEST(ClassicThemeTest, FrameControlsDrawCheckMarksRadioDotsAndArrows) {
  Canvas c;
  RECT box{0, 0, 13, 13};
  // A 13x13 check box: shadow at the outer corner, window colour inside, and black mark pixels at
  // (6,7), (3,7) and (9,3).
  ASSERT_TRUE(DrawFrameControl(c.dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
  EXPECT_EQ(c.At(3 + 3, 3 + 4), RGB(0, 0, 0));  // the check mark's corner
  EXPECT_EQ(c.At(3, 3 + 4), RGB(0, 0, 0));
  EXPECT_EQ(c.At(3, 3), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(c.At(9, 3), RGB(0, 0, 0));
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_3DSHADOW));

  Canvas radio;
  RECT r{0, 0, 12, 12};
  // DFCS_INACTIVE draws the checked dot in grey text.
  DrawFrameControl(radio.dc(), &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE);
  EXPECT_EQ(radio.At(5, 5), GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(radio.At(5, 3), GetSysColor(COLOR_BTNFACE));

  Canvas arrow;
  RECT a{0, 0, 16, 16};
  DrawFrameControl(arrow.dc(), &a, DFC_SCROLL, DFCS_SCROLLDOWN);
  EXPECT_EQ(arrow.At(7, 8), GetSysColor(COLOR_BTNTEXT));  // the arrow's tip column
  EXPECT_EQ(arrow.At(7, 3), GetSysColor(COLOR_BTNFACE));
  // An unknown frame-control type (99) fails and returns FALSE.
  EXPECT_FALSE(DrawFrameControl(arrow.dc(), &a, 99, 0));
}

using painttest::PaintTest;

TEST_F(PaintTest, ControlsKeepTheirFontAndDefaultToTheDialogFont) {
  HWND frame = MakeFrame("font", 100, 50);
  HWND button = Make(frame, WC_BUTTONA, BS_PUSHBUTTON, 0, 0, 50, 20, 1, "A");
  // A button that was never sent WM_SETFONT reports 0, yet ControlFont falls back to
  // DEFAULT_GUI_FONT.
  EXPECT_EQ(SendMessageA(button, WM_GETFONT, 0, 0), 0);
  EXPECT_EQ(theme::ControlFont(button), GetStockObject(DEFAULT_GUI_FONT));
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(theme::ControlFont(button), font);
  // The frame is destroyed before the font is deleted, so no live control holds a deleted font.
  DestroyWindow(frame);
  DeleteObject(font);
}

// The caret stands after the measured width of the text before it.
TEST_F(PaintTest, EditCaretAndClicksFollowMeasuredGlyphs) {
  HWND frame = MakeFrame("edit", 200, 40);
  HWND edit = Make(frame, WC_EDITA, 0, 10, 10, 180, 16, 1, "WWii");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 2, 2);
  theme::TextMeasure m(edit);
  // The text is taken to start 2 pixels in, so the caret after "WW" stands at 2 plus their
  // measured width.
  int x = 2 + m.Width("WW");
  // Shows the measure is proportional: two Ws are wider than two is.
  EXPECT_GT(m.Width("WW"), 2 * m.Width("i"));
  PaintAll(frame);
  Snapshot(frame, "paint_edit_caret.png");
  EXPECT_EQ(Pixel(edit, x, 6), RGB(0, 0, 0));
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, x);
  // A click just right of the first W's middle lands after it.
  harness::Click(edit, 2 + m.Width("W") / 2 + 1, 5);
  // EM_GETSEL writes the selection start through the wParam pointer. The click lies one pixel past
  // the first W's middle, so it rounds to the boundary after it: 1.
  DWORD start = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(start, 1u);
}

}  // namespace
