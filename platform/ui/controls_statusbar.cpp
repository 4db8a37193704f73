// msctls_statusbar32: kStatusBarHeight pixels at the bottom of its parent,
// full width, with parts (SB_SETPARTS) or one simple part (SB_SIMPLE; text
// for part SB_SIMPLEID). SBARS_SIZEGRIP gives a square grip at the right
// end that sizes the top-level window.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// Keeps a status bar docked to its parent's bottom or top edge and draws its parts. Messages
// arrive through Handle. The text and part messages change parts_ or simple_ and invalidate the
// window, and Paint later reads them back through GetRect, which derives each part's box from the
// previous part's right edge. Simple mode shows only simple_ but leaves parts_ untouched, so
// leaving it restores the old layout. Reposition runs on creation and on each forwarded WM_SIZE,
// and sizing_ stops the WM_SIZE caused by its own SetWindowPos from recursing.
constexpr LRESULT kHitBottomRight = 17;  // HTBOTTOMRIGHT
// The largest count SB_SETPARTS accepts; larger counts are refused before parts_ is resized.
constexpr int kMaxParts = 256;

struct StatusPart {
  // Right edge in client pixels; a negative value makes the part reach the client's right edge
  // (see GetRect).
  int right = -1;
  std::string text;
  // High byte of SB_SETTEXT's wParam (SBT_* drawing flags), returned as the high word by
  // SB_GETTEXT.
  WORD flags = 0;
};

class StatusBar {
 public:
  // Starts with one part so window text always has parts_[0]; SetParts refuses counts below one,
  // so that part never goes away.
  explicit StatusBar(HWND hwnd) : hwnd_(hwnd), parts_(1) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  void Reposition();
  StatusPart* PartOf(int index);
  LRESULT SetText(WPARAM wp, const char* text);
  LRESULT GetText(int index, char* out);
  LRESULT SetParts(int count, const int* rights);
  LRESULT GetRect(int index, RECT* rc) const;
  void PaintPart(HDC dc, const StatusPart& part, RECT r);

  HWND hwnd_;
  std::vector<StatusPart> parts_;
  // Text shown in simple mode, addressed by SB_SIMPLEID; kept apart from parts_ so switching modes
  // loses neither.
  StatusPart simple_;
  bool simpleMode_ = false;
  // Bar height used by Reposition; SB_SETMINHEIGHT can only raise it above kStatusBarHeight.
  int minHeight_ = kStatusBarHeight;
  bool sizing_ = false;
};

void StatusBar::Reposition() {
  HWND parent = GetParent(hwnd_);
  // With CCS_NORESIZE or CCS_NOPARENTALIGN the caller places the bar itself.
  if (sizing_ || parent == nullptr || (StyleOf(hwnd_) & (CCS_NORESIZE | CCS_NOPARENTALIGN))) return;
  sizing_ = true;
  SIZE size = ClientSize(parent);
  // The CCS_BOTTOM bits are compared as a field: only a value equal to CCS_TOP puts the bar at the
  // top, anything else at the bottom. For a 400x300 parent client and minHeight_ 20, the bar lands
  // at y 280 and is 400 wide.
  bool top = (StyleOf(hwnd_) & CCS_BOTTOM) == CCS_TOP;
  SetWindowPos(hwnd_, nullptr, 0, top ? 0 : size.cy - minHeight_, size.cx, minHeight_,
               SWP_NOZORDER | SWP_NOACTIVATE);
  sizing_ = false;
}

StatusPart* StatusBar::PartOf(int index) {
  // SB_SIMPLEID always selects simple_, tested before the range check; other indexes outside
  // parts_ give null.
  if (index == SB_SIMPLEID) return &simple_;
  if (index < 0 || index >= static_cast<int>(parts_.size())) return nullptr;
  return &parts_[static_cast<size_t>(index)];
}

LRESULT StatusBar::SetText(WPARAM wp, const char* text) {
  // Only the low byte of wParam picks the part; the high byte carries the SBT_* flags stored
  // below.
  StatusPart* part = PartOf(static_cast<int>(LOBYTE(wp)));
  if (part == nullptr) return FALSE;
  // A null pointer or a resource ID in place of a string clears the text instead of being read.
  part->text = text && !IS_INTRESOURCE(text) ? text : "";
  part->flags = static_cast<WORD>(wp & 0xFF00);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT StatusBar::GetText(int index, char* out) {
  StatusPart* part = PartOf(index);
  if (part == nullptr) return 0;
  if (out) {
    // The text is copied without a terminator and one is written after it, so the caller's buffer
    // must hold size + 1 bytes; no length is passed in.
    part->text.copy(out, part->text.size());
    out[part->text.size()] = '\0';
  }
  // Low word is the text length, high word the stored flags; SB_GETTEXTLENGTH reuses this by
  // passing a null buffer.
  return MAKELONG(static_cast<DWORD>(part->text.size()), part->flags);
}

LRESULT StatusBar::SetParts(int count, const int* rights) {
  if (count <= 0 || count > kMaxParts || rights == nullptr) return FALSE;
  // Parts that survive the resize keep their text and flags; new parts start empty.
  parts_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) parts_[static_cast<size_t>(i)].right = rights[i];
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT StatusBar::GetRect(int index, RECT* rc) const {
  if (rc == nullptr) return FALSE;
  SIZE size = ClientSize(hwnd_);
  // In simple mode every index, not only SB_SIMPLEID, maps to the full-width rectangle.
  if (simpleMode_ || index == SB_SIMPLEID) {
    *rc = RECT{0, 2, size.cx, size.cy};
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(parts_.size())) return FALSE;
  // A part starts where the previous part ends, and part 0 starts at 0. With rights {100, 250, -1}
  // on a 400-wide bar, part 1 spans 100..250 and part 2 spans 250..400.
  int left = index == 0 ? 0 : parts_[static_cast<size_t>(index) - 1].right;
  int right = parts_[static_cast<size_t>(index)].right;
  *rc = RECT{left, 2, right < 0 ? size.cx : right, size.cy};
  return TRUE;
}

// Each part is a sunken box with its text; the size grip fills the right
// end of the last part.
void StatusBar::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  const RECT& client = scope.client();
  theme::FillSys(dc, client, COLOR_BTNFACE);
  if (simpleMode_) {
    RECT r{};
    GetRect(SB_SIMPLEID, &r);
    PaintPart(dc, simple_, r);
  } else {
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
      RECT r{};
      GetRect(i, &r);
      // Leaves a 2-pixel gap between neighbouring parts; the last part keeps its full width.
      if (i + 1 < static_cast<int>(parts_.size())) r.right -= 2;
      PaintPart(dc, parts_[static_cast<size_t>(i)], r);
    }
  }
  if (StyleOf(hwnd_) & SBARS_SIZEGRIP) {
    // The grip is square, at most kScrollBarSize and at most the client height less 2.
    int size = std::min<int>(client.bottom - 2, kScrollBarSize);
    RECT grip{client.right - size, client.bottom - size, client.right, client.bottom};
    DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}

void StatusBar::PaintPart(HDC dc, const StatusPart& part, RECT r) {
  if (!(part.flags & SBT_NOBORDERS))
    DrawEdge(dc, &r, (part.flags & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // Owner-drawn parts get only their border; their text is not drawn here.
  if (part.text.empty() || (part.flags & SBT_OWNERDRAW)) return;
  // Tabs split the text into left, centred and right pieces.
  std::string pieces[3];
  size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    // Only the first two tabs split the text; from the third piece on, further tabs stay in it, so
    // "a\tb\tc\td" gives "a", "b" and "c\td".
    size_t tab = k < 2 ? part.text.find('\t', start) : std::string::npos;
    pieces[k] = part.text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // All three pieces share one rectangle, inset 2 pixels, and differ only in alignment.
  RECT text{r.left + 2, r.top, r.right - 2, r.bottom};
  const UINT align[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  for (int k = 0; k < 3; ++k) {
    if (pieces[k].empty()) continue;
    DrawTextA(dc, pieces[k].c_str(), static_cast<int>(pieces[k].size()), &text,
              align[k] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

LRESULT StatusBar::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      // The creation text becomes part 0's text, as WM_SETTEXT would set it.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) parts_[0].text = cs->lpszName;
      Reposition();
      return 0;
    }
    // The parent forwards its WM_SIZE; the bar follows the parent's bottom edge.
    case WM_SIZE:
      Reposition();
      return 0;
    case WM_NCHITTEST: {
      if (StyleOf(hwnd_) & SBARS_SIZEGRIP) {
        POINT pt = PointFromLParam(lp);
        ScreenToClient(hwnd_, &pt);
        SIZE size = ClientSize(hwnd_);
        // The grip area is the square at the right end, as wide as the client is tall.
        if (pt.x >= size.cx - size.cy && pt.x < size.cx && pt.y >= 0 && pt.y < size.cy)
          return kHitBottomRight;
      }
      return HTCLIENT;
    }
    case WM_SETTEXT:
      // Window text is part 0, and setting it this way clears that part's flags.
      return SetText(0, reinterpret_cast<const char*>(lp));
    case WM_GETTEXT:
      return CopyOut(parts_[0].text, reinterpret_cast<char*>(lp), static_cast<int>(wp));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(parts_[0].text.size());
    case SB_SETTEXTA:
      return SetText(wp, reinterpret_cast<const char*>(lp));
    case SB_GETTEXTA:
      return GetText(static_cast<int>(wp), reinterpret_cast<char*>(lp));
    case SB_GETTEXTLENGTHA:
      return GetText(static_cast<int>(wp), nullptr);
    case SB_SETPARTS:
      return SetParts(static_cast<int>(wp), reinterpret_cast<const int*>(lp));
    case SB_GETPARTS: {
      int* out = reinterpret_cast<int*>(lp);
      // Copies at most wParam right edges but always returns the full part count.
      int n = std::min(static_cast<int>(wp), static_cast<int>(parts_.size()));
      for (int i = 0; out && i < n; ++i) out[i] = parts_[static_cast<size_t>(i)].right;
      return static_cast<LRESULT>(parts_.size());
    }
    case SB_GETBORDERS: {
      int* out = reinterpret_cast<int*>(lp);
      if (out) {
        out[0] = 0;
        out[1] = 2;
        out[2] = 2;
      }
      return TRUE;
    }
    case SB_SETMINHEIGHT:
      // Takes effect at the next Reposition; the bar is not moved here.
      minHeight_ = std::max(kStatusBarHeight, static_cast<int>(wp));
      return 0;
    case SB_SIMPLE:
      simpleMode_ = wp != 0;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case SB_ISSIMPLE:
      return simpleMode_;
    case SB_GETRECT:
      return GetRect(static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<StatusBar>);

}  // namespace

void RegisterStatusBarClass() { RegisterStateClass(STATUSCLASSNAMEA, StateProc<StatusBar>, CS_DBLCLKS); }

}  // namespace controls

// Created with zero size; the WM_CREATE handler's Reposition then gives the bar its place.
HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}
