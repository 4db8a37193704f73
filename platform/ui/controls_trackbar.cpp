// msctls_trackbar32: a position in a range moved by the mouse or the keys,
// reported to the parent as WM_HSCROLL (TBS_VERT: WM_VSCROLL) with lParam
// the trackbar. Programmatic changes report nothing.
#include <algorithm>
#include <cstdint>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// pos_ stays within [min_, max(min_, max_)]. PixelOf and PosOf map positions linearly onto the
// channel, which lies between kTrackMargin pixels at each end of the length.
class Trackbar {
 public:
  explicit Trackbar(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  bool Vertical() const { return (StyleOf(hwnd_) & TBS_VERT) != 0; }
  int Length() const;
  int PixelOf(int pos) const;
  int PosOf(int pixel) const;
  int Along(LPARAM lp) const { return Vertical() ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp); }
  // Using max(min_, max_) as the upper bound keeps std::clamp's low end at or below its high end.
  // With an inverted range such as min_ 50, max_ 10, every position pins to 50.
  void SetPos(int pos) { pos_ = std::clamp(pos, min_, std::max(min_, max_)); }
  void Move(int code, int pos);
  void OnButtonDown(int c);
  void OnKeyDown(int vk);
  void PaintTicks(HDC dc, int across);
  // A rectangle given along and across the control's length.
  RECT Span(int alongFrom, int alongTo, int acrossFrom, int acrossTo) const;

  HWND hwnd_;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int page_ = 20;
  int line_ = 1;
  // True only from a press on the thumb until the button is released or capture is lost; only then
  // does WM_MOUSEMOVE move the position.
  bool dragging_ = false;
};

RECT Trackbar::Span(int alongFrom, int alongTo, int acrossFrom, int acrossTo) const {
  return Vertical() ? RECT{acrossFrom, alongFrom, acrossTo, alongTo}
                    : RECT{alongFrom, acrossFrom, alongTo, acrossTo};
}

// A sunken channel through the middle, ticks below (or right of) it and a
// raised thumb over the position.
void Trackbar::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  const RECT& client = scope.client();
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &client, brush);
  // The client extent across the length. middle is capped at 13, so a 40-pixel-high horizontal bar
  // centres its channel at 13, and a 20-pixel one at 10.
  int thickness = Vertical() ? client.right : client.bottom;
  int middle = std::min(thickness / 2, 13);
  // The channel reaches 2 pixels past each margin and is 4 pixels thick around middle.
  RECT channel = Span(kTrackMargin - 2, Length() - kTrackMargin + 2, middle - 2, middle + 2);
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  DWORD style = StyleOf(hwnd_);
  // The ticks start 14 pixels past middle, which clears the thumb because the thumb ends at middle
  // + 10.
  if (!(style & TBS_NOTICKS)) PaintTicks(dc, middle + 14);
  if (style & TBS_NOTHUMB) return;
  int at = PixelOf(pos_);
  // The thumb is 2 * kTrackThumbHalf + 1 pixels along, centred on the position's pixel, and 20
  // pixels across.
  RECT thumb = Span(at - kTrackThumbHalf, at + kTrackThumbHalf + 1, middle - 10, middle + 10);
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
  if (!IsWindowEnabled(hwnd_)) {
    RECT inside = theme::Inset(thumb, 3);
    theme::FillSys(dc, inside, COLOR_3DHIGHLIGHT);
  }
  if (GetFocus() == hwnd_) {
    RECT focus = client;
    DrawFocusRect(dc, &focus);
  }
}

// A tick at each end, and at every position when the range is short
// enough for them to stand apart.
void Trackbar::PaintTicks(HDC dc, int across) {
  // Computed in 64 bits so that max_ - min_ cannot overflow int.
  int64_t span = static_cast<int64_t>(max_) - min_;
  // A tick at every position needs TBS_AUTOTICKS and at least 3 pixels per step. A 300-pixel
  // channel allows a span of up to 100.
  bool every = (StyleOf(hwnd_) & TBS_AUTOTICKS) && span > 0 && span <= (Length() - 2 * kTrackMargin) / 3;
  auto tick = [&](int pos, int length) {
    int at = PixelOf(pos);
    theme::FillSys(dc, Span(at, at + 1, across, across + length), COLOR_BTNTEXT);
  };
  if (every)
    for (int p = min_ + 1; p < max_; ++p) tick(p, 3);
  tick(min_, 4);
  // With an inverted range both end ticks land on min_.
  tick(std::max(min_, max_), 4);
}

int Trackbar::Length() const {
  SIZE size = ClientSize(hwnd_);
  return Vertical() ? size.cy : size.cx;
}

// The result truncates. The span is floored at 1 so an empty range cannot divide by zero. For a
// 200-pixel channel, range 0..100 and pos 25, the pixel is kTrackMargin + 50.
int Trackbar::PixelOf(int pos) const {
  int channel = std::max(1, Length() - 2 * kTrackMargin);
  int64_t span = std::max<int64_t>(1, static_cast<int64_t>(max_) - min_);
  return kTrackMargin + static_cast<int>(channel * (static_cast<int64_t>(pos) - min_) / span);
}

// The inverse of PixelOf, rounded to the nearest position by adding channel / 2. The pixel is
// clamped to the channel, so dragging past an end yields that end. For a 200-pixel channel, range
// 0..100 and pixel kTrackMargin + 51: (51 * 100 + 100) / 200 = 26.
int Trackbar::PosOf(int pixel) const {
  int channel = std::max(1, Length() - 2 * kTrackMargin);
  int64_t span = static_cast<int64_t>(max_) - min_;
  int64_t offset = std::clamp(pixel - kTrackMargin, 0, channel);
  return min_ + static_cast<int>((offset * span + channel / 2) / channel);
}

// The position is clamped before reporting. Only the thumb codes carry the clamped pos_; every
// other code carries 0.
void Trackbar::Move(int code, int pos) {
  SetPos(pos);
  InvalidateRect(hwnd_, nullptr, TRUE);
  NotifyScroll(hwnd_, Vertical(), code, code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? pos_ : 0);
}

// c is the coordinate along the length. Focus and capture are taken first so the release comes
// back here. A press within the thumb's half-width starts a drag without moving; any other press
// moves one page toward the click.
void Trackbar::OnButtonDown(int c) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  SetCapture(hwnd_);
  int thumb = PixelOf(pos_);
  if (c >= thumb - kTrackThumbHalf && c <= thumb + kTrackThumbHalf) {
    dragging_ = true;
    return;
  }
  if (c < thumb) return Move(TB_PAGEUP, pos_ - page_);
  Move(TB_PAGEDOWN, pos_ + page_);
}

// Left and Up lower the position, Right and Down raise it. Home and End jump to min_ and max_, and
// SetPos clamps both.
void Trackbar::OnKeyDown(int vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
      return Move(TB_LINEUP, pos_ - line_);
    case VK_RIGHT:
    case VK_DOWN:
      return Move(TB_LINEDOWN, pos_ + line_);
    case VK_PRIOR:
      return Move(TB_PAGEUP, pos_ - page_);
    case VK_NEXT:
      return Move(TB_PAGEDOWN, pos_ + page_);
    case VK_HOME:
      return Move(TB_TOP, min_);
    case VK_END:
      return Move(TB_BOTTOM, max_);
    default:
      return;
  }
}

LRESULT Trackbar::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      // Asks the dialog manager to hand the arrow keys to the trackbar instead of moving focus.
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(Along(lp));
      return 0;
    case WM_MOUSEMOVE:
      // Motion that rounds to the current position sends nothing, so each step is reported once.
      if (dragging_ && PosOf(Along(lp)) != pos_) Move(TB_THUMBTRACK, PosOf(Along(lp)));
      return 0;
    case WM_LBUTTONUP:
      // A drag ends with TB_THUMBPOSITION and then TB_ENDTRACK. A paging click ends with
      // TB_ENDTRACK alone.
      if (GetCapture() != hwnd_) return 0;
      if (dragging_) NotifyScroll(hwnd_, Vertical(), TB_THUMBPOSITION, pos_);
      dragging_ = false;
      ReleaseCapture();
      NotifyScroll(hwnd_, Vertical(), TB_ENDTRACK, 0);
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture ends a drag silently, with no end notification.
      dragging_ = false;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wp));
      return 0;
    case WM_KEYUP:
      // VK_PRIOR through VK_DOWN covers Page Up, Page Down, End, Home and the four arrows, the
      // keys OnKeyDown acts on.
      if (wp >= VK_PRIOR && wp <= VK_DOWN) NotifyScroll(hwnd_, Vertical(), TB_ENDTRACK, 0);
      return 0;
    case TBM_GETPOS:
      return pos_;
    case TBM_GETRANGEMIN:
      return min_;
    case TBM_GETRANGEMAX:
      return max_;
    case TBM_SETPOS:
      // No notification is sent; a non-zero wParam asks for a repaint.
      SetPos(static_cast<int>(lp));
      if (wp) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    // The two halves are 16-bit signed values.
    case TBM_SETRANGE:
      min_ = static_cast<short>(LOWORD(lp));
      max_ = static_cast<short>(HIWORD(lp));
      // Re-clamps the current position into the new range.
      SetPos(pos_);
      return 0;
    case TBM_SETRANGEMIN:
      min_ = static_cast<int>(lp);
      SetPos(pos_);
      return 0;
    case TBM_SETRANGEMAX:
      max_ = static_cast<int>(lp);
      SetPos(pos_);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = page_;
      page_ = static_cast<int>(lp);
      return old;
    }
    case TBM_GETPAGESIZE:
      return page_;
    case TBM_SETLINESIZE: {
      int old = line_;
      line_ = static_cast<int>(lp);
      return old;
    }
    case TBM_GETLINESIZE:
      return line_;
    case TBM_SETTICFREQ:
      // The frequency is ignored; ticks depend only on the range and TBS_AUTOTICKS.
      return 0;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT: {
      RECT* rc = reinterpret_cast<RECT*>(lp);
      if (rc == nullptr) return 0;
      SIZE size = ClientSize(hwnd_);
      int c = PixelOf(pos_);
      // The thumb rectangle spans the thumb's width around pos_; the channel rectangle spans the
      // margins. Both take the full client extent across.
      int from = msg == TBM_GETTHUMBRECT ? c - kTrackThumbHalf : kTrackMargin;
      int to = msg == TBM_GETTHUMBRECT ? c + kTrackThumbHalf + 1 : Length() - kTrackMargin;
      *rc = Vertical() ? RECT{0, from, size.cx, to} : RECT{from, 0, to, size.cy};
      return 0;
    }
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<Trackbar>);

}  // namespace

// CS_DBLCLKS makes a quick second click arrive as WM_LBUTTONDBLCLK, which Handle treats as a
// press.
void RegisterTrackbarClass() { RegisterStateClass(TRACKBAR_CLASSA, StateProc<Trackbar>, CS_DBLCLKS); }

}  // namespace controls
