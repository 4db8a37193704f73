/*
 * Computes a window's classic non-client layout from its styles, in window coordinates, and uses
 * that same layout to paint and to hit-test. PaintNonClient draws into the window DC in a fixed
 * order: frame, caption with its buttons, menu bar, then client edge. NonClientHitTest moves a
 * screen point into window coordinates and checks it against the layout's rectangles. Menu-bar
 * item rectangles are never stored: they are measured from the item texts each time they are
 * needed. The lit item index lives on the window record, and SetMenuBarLit repaints the bar when
 * that index changes.
 */
#include "platform/ui/nonclient_paint.h"

#include <string>

#include "platform/gdi/wingdi.h"
#include "platform/ui/classic_theme.h"
#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/window_table.h"

namespace ui {

namespace {

// Caption button size in pixels; Layout places the buttons 2 pixels in from the caption's top and
// right.
constexpr int kCaptionButtonWidth = 16;
constexpr int kCaptionButtonHeight = 14;
// Each item's width is its measured text width plus twice this, e.g. text 30 wide gives an item 44
// wide.
constexpr int kMenuItemPadding = 7;  // on each side of a menu-bar text

// The parts of a window in window coordinates (origin: its top-left).
struct FrameLayout {
  int frame = 0;   // frame thickness
  int edge = 0;    // client edge thickness
  RECT caption{};  // empty without a caption
  RECT menuBar{};  // empty without a menu bar
  RECT client{};
  // All three stay empty without WS_SYSMENU, and maximize and minimize stay empty without either
  // box style; an empty RECT matches no point in Inside, so hit tests pass over it.
  RECT close{}, maximize{}, minimize{};
};

// Both bits of WS_CAPTION must be set; either bit alone is not enough.
bool HasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }
// A child window never gets a menu bar, even when it has a menu handle.
bool HasMenuBar(const Window& w) { return w.menu && !(w.style & WS_CHILD); }

// Checked in priority order: a sizing frame beats a dialog frame, which beats a thin border; no
// frame style gives 0.
int FrameWidth(const Window& w) {
  if (w.style & WS_THICKFRAME) return kFrameSize;
  if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) return kDlgFrameSize;
  if (w.style & WS_BORDER) return kBorderSize;
  return 0;
}

// Parts are stacked from the top of the frame: the caption first, then the menu bar where the
// caption ends. The client rectangle comes from the window record, not from this stacking.
FrameLayout Layout(const Window& w) {
  FrameLayout l;
  RECT r = WindowRectOnScreen(w);
  int width = r.right - r.left;
  RECT c = ClientRectOnScreen(w);
  // The client rectangle moves from screen to window coordinates by subtracting the window's
  // top-left corner.
  l.client = RECT{c.left - r.left, c.top - r.top, c.right - r.left, c.bottom - r.top};
  l.frame = FrameWidth(w);
  int y = l.frame;
  if (HasCaption(w)) {
    // The bottom stops one row short of kCaptionHeight, leaving the row where PaintCaptionBar
    // draws its separator line; y still advances by the full kCaptionHeight.
    l.caption = RECT{l.frame, y, width - l.frame, y + kCaptionHeight - 1};
    y += kCaptionHeight;
    int top = l.caption.top + 2;
    int right = l.caption.right - 2;
    if (w.style & WS_SYSMENU) {
      // Buttons go right to left: close, a 2-pixel gap, maximize, then minimize touching maximize.
      // E.g. caption right 200: close spans 182..198, maximize 164..180, minimize 148..164.
      l.close = RECT{right - kCaptionButtonWidth, top, right, top + kCaptionButtonHeight};
      right = l.close.left - 2;
      // Both buttons are placed when either box style is set; PaintCaption draws the missing one
      // as inactive.
      if (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
        l.maximize = RECT{right - kCaptionButtonWidth, top, right, top + kCaptionButtonHeight};
        l.minimize =
            RECT{l.maximize.left - kCaptionButtonWidth, top, l.maximize.left, top + kCaptionButtonHeight};
      }
    }
  }
  // The menu bar starts below the caption, or right below the frame when there is no caption.
  if (HasMenuBar(w)) l.menuBar = RECT{l.frame, y, width - l.frame, y + kMenuHeight};
  // When both edge styles are set, their thicknesses add up.
  if (w.exStyle & WS_EX_CLIENTEDGE) l.edge += kEdgeSize;
  if (w.exStyle & WS_EX_STATICEDGE) l.edge += kBorderSize;
  return l;
}

// Half-open test: right and bottom are excluded, so an empty RECT{} contains no point.
bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A 1-pixel border is one system-colour rectangle. A thicker frame gets a 2-pixel raised edge,
// which BF_ADJUST shrinks r past, then one 1-pixel ring per remaining pixel. E.g. frame 4 gives
// the edge plus two rings.
void PaintFrame(HDC dc, const Window& w, const RECT& whole, int frame) {
  if (frame == 0) return;
  if (frame == kBorderSize) {
    theme::FrameSys(dc, whole, COLOR_WINDOWFRAME);
    return;
  }
  RECT r = whole;
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  for (int i = 2; i < frame; ++i) {
    // A sizing frame's rings use the active-border colour; a dialog frame's rings use the button
    // face.
    theme::FrameSys(dc, r, (w.style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_BTNFACE);
    r = theme::Inset(r, 1);
  }
}

// The caption bar: a gradient from the caption colour to its gradient colour.
void PaintCaptionBar(HDC dc, const RECT& bar, bool active) {
  COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  int width = bar.right - bar.left;
  // Draws one column per pixel, with each channel interpolated so that column 0 is exactly from
  // and the last column exactly to. E.g. width 101, red 0 to 200: column 50 gets 200*50/100 = 100.
  // Dividing by width-1, floored at 1, keeps a 1-pixel bar from dividing by zero.
  for (int x = 0; x < width; ++x) {
    auto mix = [&](int shift) {
      // COLORREF holds red in the low byte, green at bit 8 and blue at bit 16; each channel is
      // extracted, mixed and shifted back into place.
      int a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
      return static_cast<COLORREF>((a + (b - a) * x / (width > 1 ? width - 1 : 1)) & 0xFF) << shift;
    };
    RECT column{bar.left + x, bar.top, bar.left + x + 1, bar.bottom};
    theme::FillColour(dc, column, mix(0) | mix(8) | mix(16));
  }
  // This fills the row just below bar, the one Layout left out of the caption rectangle.
  RECT line{bar.left, bar.bottom, bar.right, bar.bottom + 1};
  theme::FillSys(dc, line, COLOR_BTNFACE);
}

void PaintCaption(HDC dc, const Window& w, const FrameLayout& l, bool active) {
  PaintCaptionBar(dc, l.caption, active);
  RECT text = l.caption;
  // The title starts 4 pixels in and stops 2 pixels left of the leftmost button; without buttons
  // it runs to the caption's right edge.
  text.left += 4;
  if (l.close.right > l.close.left)
    text.right = (l.minimize.right > l.minimize.left ? l.minimize.left : l.close.left) - 2;
  // The caption font is selected only around the text, and the previous object is restored before
  // the buttons are drawn.
  HGDIOBJ old = SelectObject(dc, CaptionFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawTextA(dc, w.text.c_str(), static_cast<int>(w.text.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
  RECT b = l.close;
  if (b.right > b.left) DrawFrameControl(dc, &b, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  if (l.maximize.right > l.maximize.left) {
    b = l.maximize;
    // Maximize shows the restore glyph while the window is maximised; a button whose box style is
    // missing is drawn inactive rather than left out.
    UINT state = (w.maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
                 ((w.style & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &b, DFC_CAPTION, state);
    b = l.minimize;
    DrawFrameControl(dc, &b, DFC_CAPTION, DFCS_CAPTIONMIN | ((w.style & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE));
  }
}

// Reads an item's text by position, cut to 255 characters; a failed call yields an empty string
// because the buffer starts zeroed.
std::string MenuText(HMENU menu, int position) {
  char buffer[256] = {};
  GetMenuStringA(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
  return buffer;
}

// Menu-bar item rectangles in window coordinates, laid out left to right.
std::vector<RECT> MenuBarItems(HDC measure, HMENU menu, const RECT& bar) {
  // Widths come from DT_CALCRECT with whatever font is selected in measure, so every caller must
  // select DEFAULT_GUI_FONT for hit tests to match painting. Items are inset one pixel from the
  // bar's top and bottom and do not wrap, so they can run past the bar's right edge.
  std::vector<RECT> items;
  int x = bar.left;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    std::string text = MenuText(menu, i);
    RECT size{0, 0, 0, 0};
    DrawTextA(measure, text.c_str(), static_cast<int>(text.size()), &size, DT_SINGLELINE | DT_CALCRECT);
    int width = size.right + 2 * kMenuItemPadding;
    items.push_back(RECT{x, bar.top + 1, x + width, bar.bottom - 1});
    x += width;
  }
  return items;
}

// A memory DC with the dialog font, for measuring.
class MeasureDC {
 public:
  // A memory DC with the same stock font that PaintMenuBar selects, so item widths measured here
  // match the painted ones. A failed DC stays null and is not deleted.
  MeasureDC() : dc_(CreateCompatibleDC(nullptr)) {
    if (dc_) SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
  }
  ~MeasureDC() {
    if (dc_) DeleteDC(dc_);
  }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Fills the bar, then for each item paints the highlight behind the lit one and draws its label,
// disabled when the item is greyed or disabled. Text and state are read by position, matching the
// order MenuBarItems measured.
void PaintMenuBar(HDC dc, const Window& w, const FrameLayout& l) {
  theme::FillSys(dc, l.menuBar, COLOR_MENU);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  auto items = MenuBarItems(dc, w.menu, l.menuBar);
  for (size_t i = 0; i < items.size(); ++i) {
    std::string text = MenuText(w.menu, static_cast<int>(i));
    UINT state = GetMenuState(w.menu, static_cast<UINT>(i), MF_BYPOSITION);
    bool enabled = !(state & (MF_GRAYED | MF_DISABLED));
    // A menuBarLit of -1 matches no index, so no item is lit.
    const bool lit = static_cast<int>(i) == w.menuBarLit;
    if (lit) theme::FillSys(dc, items[i], COLOR_HIGHLIGHT);
    theme::DrawLabel(dc, text, items[i], DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled,
                     GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
  if (old) SelectObject(dc, old);
}

void PaintClientEdge(HDC dc, const Window& w, const FrameLayout& l) {
  if (l.edge == 0) return;
  // Grows the client rectangle outward by the edge thickness, then adds room for scroll bars on
  // the right and bottom. With both edge styles, the sunken edge is drawn first and BF_ADJUST puts
  // the static edge inside it.
  RECT r = theme::Inset(l.client, -l.edge);
  if (w.style & WS_VSCROLL) r.right += kScrollBarSize;
  if (w.style & WS_HSCROLL) r.bottom += kScrollBarSize;
  if (w.exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (w.exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

// Corners take precedence over sides. E.g. frame 4, width 200, point x=197 y=1: right (197 >= 196)
// and top (1 < 4) give HTTOPRIGHT.
int SizingHit(const RECT& r, POINT p, int frame) {
  bool left = p.x < r.left + frame, right = p.x >= r.right - frame;
  bool top = p.y < r.top + frame, bottom = p.y >= r.bottom - frame;
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTNOWHERE;
}

}  // namespace

// Created on the first call and shared for the life of the process; if creation fails, every later
// call also returns null.
HFONT CaptionFont() {
  static HFONT font = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, VARIABLE_PITCH,
                                  "ＭＳ Ｐゴシック");
  return font;
}

bool HasNonClientArea(HWND window) {
  auto w = PeekWindowRecord(window);
  if (!w) return false;
  // Decided from the styles' frame insets, not from Layout.
  RECT in = FrameInsets(w->style, w->exStyle, HasMenuBar(*w));
  return in.left || in.top || in.right || in.bottom;
}

void PaintNonClient(HWND window, bool active) {
  auto w = PeekWindowRecord(window);
  if (!w || !HasNonClientArea(window)) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  // Runs before any painting, since the painting below reads system colours.
  theme::InstallClassicColours();
  FrameLayout l = Layout(*w);
  RECT r = WindowRectOnScreen(*w);
  RECT whole{0, 0, r.right - r.left, r.bottom - r.top};
  // Order matters: the frame covers the whole window first, then the caption, menu bar and edge
  // are drawn on top of it.
  PaintFrame(dc, *w, whole, l.frame);
  if (HasCaption(*w)) PaintCaption(dc, *w, l, active);
  if (HasMenuBar(*w)) PaintMenuBar(dc, *w, l);
  PaintClientEdge(dc, *w, l);
  ReleaseDC(window, dc);
}

int NonClientHitTest(HWND window, POINT screen) {
  auto w = PeekWindowRecord(window);
  if (!w) return HTNOWHERE;
  RECT r = WindowRectOnScreen(*w);
  POINT p{screen.x - r.left, screen.y - r.top};
  RECT whole{0, 0, r.right - r.left, r.bottom - r.top};
  if (!Inside(whole, p)) return HTNOWHERE;
  // Order resolves overlaps: client first, then buttons before the caption that contains them,
  // then the menu bar. Only the remaining frame pixels reach the sizing test.
  FrameLayout l = Layout(*w);
  if (Inside(l.client, p)) return HTCLIENT;
  if (Inside(l.close, p)) return HTCLOSE;
  if (Inside(l.maximize, p)) return HTMAXBUTTON;
  if (Inside(l.minimize, p)) return HTMINBUTTON;
  if (Inside(l.caption, p)) return HTCAPTION;
  if (Inside(l.menuBar, p)) return HTMENU;
  // A maximised or non-sizing window reports plain HTBORDER, so its frame cannot be used to
  // resize; points in the client edge also land here.
  if ((w->style & WS_THICKFRAME) && !w->maximized) {
    int hit = SizingHit(whole, p, l.frame);
    if (hit != HTNOWHERE) return hit;
  }
  return HTBORDER;
}

int MenuBarItemAt(HWND window, POINT screen) {
  auto w = PeekWindowRecord(window);
  if (!w || !HasMenuBar(*w)) return -1;
  RECT r = WindowRectOnScreen(*w);
  POINT p{screen.x - r.left, screen.y - r.top};
  // Measures with its own DC rather than the window DC; the returned index is the GetMenuStringA
  // position. Points past the last item give -1.
  MeasureDC measure;
  auto items = MenuBarItems(measure.get(), w->menu, Layout(*w).menuBar);
  for (size_t i = 0; i < items.size(); ++i) {
    if (Inside(items[i], p)) return static_cast<int>(i);
  }
  return -1;
}

bool MenuBarItemRect(HWND window, int position, RECT* rect) {
  auto w = PeekWindowRecord(window);
  if (!w || !HasMenuBar(*w) || !rect) return false;
  MeasureDC measure;
  auto items = MenuBarItems(measure.get(), w->menu, Layout(*w).menuBar);
  if (position < 0 || static_cast<size_t>(position) >= items.size()) return false;
  RECT r = WindowRectOnScreen(*w);
  const RECT& i = items[static_cast<size_t>(position)];
  *rect = RECT{i.left + r.left, i.top + r.top, i.right + r.left, i.bottom + r.top};
  return true;
}

void SetMenuBarLit(HWND window, int position) {
  auto w = PeekWindowRecord(window);
  // An unchanged index causes no repaint; the index is stored even without a menu bar, but only
  // repainted when a bar is shown, using the current active state for the caption colours.
  if (!w || w->menuBarLit == position) return;
  w->menuBarLit = position;
  if (HasMenuBar(*w)) PaintNonClient(window, GetActiveWindow() == window);
}

int MenuBarLit(HWND window) {
  auto w = PeekWindowRecord(window);
  return w ? w->menuBarLit : -1;
}

}  // namespace ui
