// Scroll bars: the SCROLLBAR control and a window's own WS_HSCROLL /
// WS_VSCROLL bars, with the Win32 scroll functions over both.
#include <algorithm>
#include <cstdint>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// The parameters of one bar.
struct ScrollData {
  // The range is inclusive, min to max; Apply keeps min no greater than max.
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  // The position shown while the thumb is dragged; setting pos through SIF_POS resets it to pos.
  int track = 0;
  // Set by SIF_DISABLENOSCROLL when no scrolling is needed, or by ESB_DISABLE_BOTH; it blocks
  // presses and greys the drawing.
  bool disabled = false;
};

// The highest position: max - max(page - 1, 0), never below min.
int HighestPos(const ScrollData& d) {
  // Works in 64 bits so max minus page cannot overflow. Example: min 0, max 99, page 10 gives 99 -
  // 9 = 90; page 0 gives 99.
  int64_t top = static_cast<int64_t>(d.max) - std::max<int64_t>(static_cast<int64_t>(d.page) - 1, 0);
  return static_cast<int>(std::max<int64_t>(top, d.min));
}

// The page is cut first because HighestPos depends on it. Example: range 0 to 9 with page 20 gives
// page 10, highest position 0, so pos and track become 0.
void Clamp(ScrollData& d) {
  int64_t span = static_cast<int64_t>(d.max) - d.min + 1;
  if (static_cast<int64_t>(d.page) > span) d.page = static_cast<UINT>(std::max<int64_t>(span, 0));
  d.pos = std::clamp(d.pos, d.min, HighestPos(d));
  d.track = std::clamp(d.track, d.min, HighestPos(d));
}

// Applies the fields of info that its mask names; returns the new position.
int Apply(ScrollData& d, const SCROLLINFO& info) {
  // A reversed range is ignored, but the other fields named in the mask still apply.
  if ((info.fMask & SIF_RANGE) && info.nMin <= info.nMax) {
    d.min = info.nMin;
    d.max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) d.page = info.nPage;
  if (info.fMask & SIF_POS) d.pos = info.nPos;
  // Clamping comes after all new fields are in, so pos is checked against the new range and page
  // together.
  Clamp(d);
  // Track is copied after clamping, so it equals the clamped position, not the raw nPos.
  if (info.fMask & SIF_POS) d.track = d.pos;
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    // Scrolling is needed when there is more than one position and the range holds more positions
    // than the page. Example: 0 to 9 with page 10 gives 10 positions, not more than 10, so it is
    // not needed. Any range or page change without SIF_DISABLENOSCROLL clears disabled.
    bool needed = static_cast<int64_t>(d.max) - d.min + 1 > static_cast<int64_t>(d.page) && d.max > d.min;
    d.disabled = !needed && (info.fMask & SIF_DISABLENOSCROLL);
  }
  // The clamped position, which can differ from info.nPos.
  return d.pos;
}

// Only the fields named in the mask are written; the rest of info keeps what the caller put there.
void Fill(const ScrollData& d, SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    info.nMin = d.min;
    info.nMax = d.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = d.page;
  if (info.fMask & SIF_POS) info.nPos = d.pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = d.track;
}

// A window's own bars live in window properties (freed with the window).
// Three pointer-sized values hold the seven fields.
const char* PropName(int bar, int part) {
  // Part 0 holds min and max, part 1 pos and track, part 2 the flags and page. Any bar other than
  // SB_VERT uses the horizontal row.
  static const char* const kNames[2][3] = {{"#cv.hscroll.range", "#cv.hscroll.pos", "#cv.hscroll.set"},
                                           {"#cv.vscroll.range", "#cv.vscroll.pos", "#cv.vscroll.set"}};
  return kNames[bar == SB_VERT ? 1 : 0][part];
}

// low fills the lower 32 bits and high the upper 32; negative ints pass through the uint32_t casts
// and come back unchanged when cast to int again.
HANDLE Pack(uint32_t low, uint32_t high) {
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(low) | (static_cast<uintptr_t>(high) << 32));
}

uint32_t Low(HANDLE h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)); }
uint32_t High(HANDLE h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h) >> 32); }

// A bar counts as present if the style shows it or if it has been stored before, even while
// hidden.
bool HasWindowBar(HWND hwnd, int bar) {
  DWORD style = StyleOf(hwnd);
  return (style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0 ||
         GetPropA(hwnd, PropName(bar, 2)) != nullptr;
}

ScrollData LoadWindowBar(HWND hwnd, int bar) {
  ScrollData d;
  // The set property also marks presence: StoreWindowBar always puts bit 1 in its low word, so it
  // is never null after a store.
  HANDLE set = GetPropA(hwnd, PropName(bar, 2));
  if (set == nullptr) {
    d.max = 100;  // a window's bar starts with the range 0 to 100
    return d;
  }
  HANDLE range = GetPropA(hwnd, PropName(bar, 0));
  HANDLE pos = GetPropA(hwnd, PropName(bar, 1));
  d.min = static_cast<int>(Low(range));
  d.max = static_cast<int>(High(range));
  d.pos = static_cast<int>(Low(pos));
  d.track = static_cast<int>(High(pos));
  // The low word of set holds flags: bit 1 marks a stored bar, bit 2 marks it disabled.
  d.page = High(set);
  d.disabled = (Low(set) & 2) != 0;
  return d;
}

// All three properties are rewritten each time, so callers load, change and store; fields they do
// not touch keep their loaded values.
void StoreWindowBar(HWND hwnd, int bar, const ScrollData& d) {
  SetPropA(hwnd, PropName(bar, 0), Pack(static_cast<uint32_t>(d.min), static_cast<uint32_t>(d.max)));
  SetPropA(hwnd, PropName(bar, 1), Pack(static_cast<uint32_t>(d.pos), static_cast<uint32_t>(d.track)));
  SetPropA(hwnd, PropName(bar, 2), Pack(1u | (d.disabled ? 2u : 0u), d.page));
}

// The SCROLLBAR control.
class ScrollBar {
 public:
  explicit ScrollBar(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  bool Vertical() const { return (StyleOf(hwnd_) & SBS_VERT) != 0; }
  int Length() const;
  // When the bar is shorter than two full arrows, each arrow gets half the length.
  int Arrow() const { return std::min(kScrollBarSize, Length() / 2); }
  int ThumbSize() const;
  int ThumbStart() const;
  int Along(LPARAM lp) const { return Vertical() ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp); }
  void Send(int code, int pos = 0) { NotifyScroll(hwnd_, Vertical(), code, pos); }
  void OnButtonDown(int c);
  void OnDrag(int c);
  void OnButtonUp(int c);
  void OnKeyDown(int vk);

  HWND hwnd_;
  ScrollData data_;
  // True from a press on an enabled bar until release or loss of capture.
  bool pressed_ = false;
  bool dragging_ = false;
  // The distance from the thumb's start to the pointer at the press, so the thumb does not jump
  // under the pointer.
  int dragOffset_ = 0;
};

int ScrollBar::Length() const {
  SIZE size = ClientSize(hwnd_);
  return Vertical() ? size.cy : size.cx;
}

int ScrollBar::ThumbSize() const {
  // track is the pixel length between the arrows. With page 0 the thumb is arrow-sized. Otherwise
  // it is track * page / span, at least 8 pixels and never more than track. Example: length 200
  // and arrows of 16 give track 168; range 0 to 99 with page 10 gives 16.
  int track = std::max(0, Length() - 2 * Arrow());
  if (data_.page == 0) return std::min(track, Arrow());
  int64_t span = static_cast<int64_t>(data_.max) - data_.min + 1;
  int size = static_cast<int>(static_cast<int64_t>(track) * data_.page / std::max<int64_t>(span, 1));
  return std::min(track, std::max(size, 8));
}

int ScrollBar::ThumbStart() const {
  // Maps pos from min..HighestPos onto the free pixels after the top arrow. Example, from the
  // sizes above: room 152, steps 90, pos 45 gives 16 + 76 = 92. With a single position the thumb
  // sits just after the arrow.
  int room = std::max(0, Length() - 2 * Arrow() - ThumbSize());
  int64_t steps = static_cast<int64_t>(HighestPos(data_)) - data_.min;
  if (steps <= 0) return Arrow();
  return Arrow() + static_cast<int>(room * (static_cast<int64_t>(data_.pos) - data_.min) / steps);
}

void ScrollBar::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  RECT r = scope.client();
  DWORD style = StyleOf(hwnd_);
  // Size-box and size-grip styles draw only the grip, with no arrows or thumb.
  if (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) {
    DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return;
  }
  // While dragging, the thumb is drawn at track, so it follows the pointer before any new position
  // is set.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL,    data_.min,
                data_.max,          data_.page, dragging_ ? data_.track : data_.pos,
                data_.track};
  theme::DrawScrollBar(dc, r, Vertical(), si, !data_.disabled && IsWindowEnabled(hwnd_));
}

void ScrollBar::OnButtonDown(int c) {
  if (data_.disabled) return;
  // Capture is taken for every press, so a release outside the bar still reaches it. The line and
  // page codes are only sent; data_.pos changes only through the SBM_ messages.
  SetCapture(hwnd_);
  pressed_ = true;
  int start = ThumbStart();
  // Arrows are tested first, then the areas on either side of the thumb; only a hit on the thumb
  // itself starts a drag.
  if (c < Arrow()) return Send(SB_LINEUP);
  if (c >= Length() - Arrow()) return Send(SB_LINEDOWN);
  if (c < start) return Send(SB_PAGEUP);
  if (c >= start + ThumbSize()) return Send(SB_PAGEDOWN);
  dragging_ = true;
  dragOffset_ = c - start;
  data_.track = data_.pos;
}

void ScrollBar::OnDrag(int c) {
  if (!dragging_) return;
  // The inverse of ThumbStart: find the thumb's pixel start and scale it by steps / room, adding
  // room / 2 to round. Example: room 152, steps 90, thumb at 92 gives moved 76 and (6840 + 76) /
  // 152 = 45. room is at least 1 so the division is never by zero.
  int room = std::max(1, Length() - 2 * Arrow() - ThumbSize());
  int64_t steps = static_cast<int64_t>(HighestPos(data_)) - data_.min;
  int64_t moved = static_cast<int64_t>(c - dragOffset_ - Arrow());
  int track = data_.min + static_cast<int>((moved * steps + room / 2) / room);
  track = std::clamp(track, data_.min, HighestPos(data_));
  // A move that stays within one position step sends nothing.
  if (track == data_.track) return;
  data_.track = track;
  Send(SB_THUMBTRACK, track);
}

// The thumb ends where the button is let go, whether or not a move was
// told there first.
void ScrollBar::OnButtonUp(int c) {
  // A release with no press recorded on this bar, or one that comes after capture was lost, is
  // ignored.
  if (!pressed_) return;
  pressed_ = false;
  if (dragging_) {
    OnDrag(c);
    dragging_ = false;
    // The final track goes out with SB_THUMBPOSITION; data_.pos itself is left unchanged.
    Send(SB_THUMBPOSITION, data_.track);
  }
  Send(SB_ENDSCROLL);
  // The flags are already cleared, so the WM_CAPTURECHANGED caused here finds nothing left to end.
  ReleaseCapture();
}

void ScrollBar::OnKeyDown(int vk) {
  // Keys only send codes; SB_ENDSCROLL follows when the key is released.
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      return Send(SB_LINEUP);
    case VK_DOWN:
    case VK_RIGHT:
      return Send(SB_LINEDOWN);
    case VK_PRIOR:
      return Send(SB_PAGEUP);
    case VK_NEXT:
      return Send(SB_PAGEDOWN);
    case VK_HOME:
      return Send(SB_TOP);
    case VK_END:
      return Send(SB_BOTTOM);
    default:
      return;
  }
}

LRESULT ScrollBar::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(Along(lp));
      return 0;
    case WM_MOUSEMOVE:
      OnDrag(Along(lp));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(Along(lp));
      return 0;
    case WM_CAPTURECHANGED:
      // A drag cut off by losing capture ends with no SB_THUMBPOSITION or SB_ENDSCROLL.
      pressed_ = dragging_ = false;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wp));
      return 0;
    case WM_KEYUP:
      // Releasing Shift or Control does not end a scroll.
      if (wp != VK_SHIFT && wp != VK_CONTROL) Send(SB_ENDSCROLL);
      return 0;
    // A scroll bar offers no context menu.
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      return 0;
    case SBM_SETSCROLLINFO: {
      const SCROLLINFO* info = reinterpret_cast<const SCROLLINFO*>(lp);
      // A null info changes nothing and returns the current position.
      if (!info) return data_.pos;
      int pos = Apply(data_, *info);
      // wp is the redraw flag. FALSE skips erasing, since Paint covers the whole client area.
      if (wp) InvalidateRect(hwnd_, nullptr, FALSE);  // the new thumb shows
      return pos;
    }
    case SBM_GETSCROLLINFO: {
      SCROLLINFO* info = reinterpret_cast<SCROLLINFO*>(lp);
      if (info == nullptr) return FALSE;
      Fill(data_, *info);
      return TRUE;
    }
    case SBM_SETPOS: {
      int old = data_.pos;
      // Returns the old position; the new one is clamped into the range.
      Apply(data_, SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wp), 0});
      if (lp) InvalidateRect(hwnd_, nullptr, FALSE);
      return old;
    }
    case SBM_GETPOS:
      return data_.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = data_.pos;
      Apply(data_,
            SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0});
      if (msg == SBM_SETRANGEREDRAW) InvalidateRect(hwnd_, nullptr, FALSE);
      return old;
    }
    case SBM_GETRANGE:
      // Either pointer may be null; only the ones given are written.
      if (wp) *reinterpret_cast<int*>(wp) = data_.min;
      if (lp) *reinterpret_cast<int*>(lp) = data_.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      // Only ESB_DISABLE_BOTH disables; any other value, including one for a single arrow,
      // enables.
      data_.disabled = wp == ESB_DISABLE_BOTH;
      return TRUE;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<ScrollBar>);

}  // namespace

// CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which is handled as a press.
void RegisterScrollBarClass() { RegisterStateClass(WC_SCROLLBARA, StateProc<ScrollBar>, CS_DBLCLKS); }

}  // namespace controls

using controls::ScrollData;

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  // Returns 0 for a bad window, a null info or an unknown bar. redraw is used only for SB_CTL.
  if (!IsWindow(window) || info == nullptr) return 0;
  if (bar == SB_CTL)
    return static_cast<int>(SendMessageA(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  // A bar never set starts from the 0 to 100 default, so this call creates it.
  ScrollData d = controls::LoadWindowBar(window, bar);
  int pos = controls::Apply(d, *info);
  controls::StoreWindowBar(window, bar, d);
  return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!IsWindow(window) || info == nullptr) return FALSE;
  if (bar == SB_CTL)
    return static_cast<BOOL>(SendMessageA(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  // A window bar not shown in the style and never stored fails.
  if ((bar != SB_HORZ && bar != SB_VERT) || !controls::HasWindowBar(window, bar)) return FALSE;
  controls::Fill(controls::LoadWindowBar(window, bar), *info);
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  // The old position is read first. For a window bar not yet present this gives 0, and the set
  // that follows creates the bar.
  int old = GetScrollPos(window, bar);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
  // A reversed range fails here, while SetScrollInfo would quietly ignore it.
  if (!IsWindow(window) || minPos > maxPos) return FALSE;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(window, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  BOOL ok = GetScrollInfo(window, bar, &si);
  // On failure, any outputs given are set to 0.
  if (minPos) *minPos = ok ? si.nMin : 0;
  if (maxPos) *maxPos = ok ? si.nMax : 0;
  return ok;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!IsWindow(window)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  // Any bar other than SB_HORZ or SB_VERT, such as SB_BOTH, changes both style bits.
  DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
  DWORD style = controls::StyleOf(window);
  DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (wanted != style) {
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(wanted));
    // SWP_FRAMECHANGED makes the window recompute its frame, so the bar appears or goes away. It
    // is sent only when the style really changed.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  if (!IsWindow(window)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(window, SBM_ENABLE_ARROWS, arrows, 0));
  for (int b : {SB_HORZ, SB_VERT}) {
    // SB_BOTH updates both bars. Each is stored, so a bar that was never set becomes present with
    // the default range.
    if (bar != static_cast<UINT>(b) && bar != SB_BOTH) continue;
    ScrollData d = controls::LoadWindowBar(window, b);
    d.disabled = arrows == ESB_DISABLE_BOTH;
    controls::StoreWindowBar(window, b, d);
  }
  return TRUE;
}
