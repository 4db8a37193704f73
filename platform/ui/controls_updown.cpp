// msctls_updown32: an up-down control with an optional buddy window. A
// click asks the parent first (UDN_DELTAPOS with iDelta +1 or -1; a
// non-zero answer keeps the position), then moves the position (clamped,
// or wrapped with UDS_WRAP), writes it into the buddy with UDS_SETBUDDYINT
// and reports WM_VSCROLL (UDS_HORZ: WM_HSCROLL) SB_THUMBPOSITION; the
// button's release reports SB_ENDSCROLL.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// The range may run either way between lower_ and upper_. pos_ always lies between their smaller
// and larger value.
class UpDown {
 public:
  explicit UpDown(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  bool Horizontal() const { return (StyleOf(hwnd_) & UDS_HORZ) != 0; }
  // With the default range, lower_ 100 and upper_ 0, positions are clamped to [0, 100].
  int Clamp(int pos) const { return std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_)); }
  void SetBuddy(HWND buddy);
  void AlignToBuddy();
  void ReadBuddy();
  void WriteBuddy() const;
  void Step(bool up);

  HWND hwnd_;
  HWND buddy_ = nullptr;
  int lower_ = 100;  // Windows' default range runs from 100 down to 0
  int upper_ = 0;
  int pos_ = 0;
  // Set by a press and cleared by the release or by capture loss, so each press reports
  // SB_ENDSCROLL at most once.
  bool pressed_ = false;
};

// Two arrow buttons splitting the control along its length.
void UpDown::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  RECT r = scope.client();
  UINT inactive = IsWindowEnabled(hwnd_) ? 0 : DFCS_INACTIVE;
  RECT first = r;
  RECT second = r;
  if (Horizontal()) {
    // The halves meet at the midpoint, the same one the click test in Handle uses.
    first.right = second.left = (r.left + r.right) / 2;
    DrawFrameControl(dc, &first, DFC_SCROLL, DFCS_SCROLLLEFT | inactive);
    DrawFrameControl(dc, &second, DFC_SCROLL, DFCS_SCROLLRIGHT | inactive);
  } else {
    first.bottom = second.top = (r.top + r.bottom) / 2;
    DrawFrameControl(dc, &first, DFC_SCROLL, DFCS_SCROLLUP | inactive);
    DrawFrameControl(dc, &second, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
  }
}

void UpDown::SetBuddy(HWND buddy) {
  // A handle that is not a window leaves no buddy. Alignment is redone on every call.
  buddy_ = IsWindow(buddy) ? buddy : nullptr;
  AlignToBuddy();
}

// UDS_ALIGNRIGHT / UDS_ALIGNLEFT: the control sits inside the buddy's edge
// and the buddy narrows by the control's width less a 2-pixel overlap.
void UpDown::AlignToBuddy() {
  DWORD style = StyleOf(hwnd_);
  if (buddy_ == nullptr || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
  HWND parent = GetParent(buddy_);
  RECT b{}, self{};
  GetWindowRect(buddy_, &b);
  GetWindowRect(hwnd_, &self);
  // The buddy's top-left corner in its parent's client coordinates, which SetWindowPos takes for
  // both windows.
  POINT corner{b.left, b.top};
  ScreenToClient(parent, &corner);
  int width = self.right - self.left;
  int height = b.bottom - b.top;
  // A 120-pixel buddy beside an 18-pixel control becomes 104 wide. With UDS_ALIGNRIGHT the control
  // then sits at corner.x + 102 and ends where the buddy used to.
  int buddyWidth = std::max(0, (b.right - b.left) - width + 2);
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(buddy_, nullptr, corner.x, corner.y, buddyWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd_, nullptr, corner.x + buddyWidth - 2, corner.y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(hwnd_, nullptr, corner.x, corner.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(buddy_, nullptr, corner.x + width - 2, corner.y, buddyWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void UpDown::ReadBuddy() {
  // Commas are stripped and the rest is parsed in base 10. pos_ changes only if the whole text is
  // a number: "1,234" gives 1234 (clamped), while "12a" or an empty text leave it as it was.
  if (buddy_ == nullptr || !(StyleOf(hwnd_) & UDS_SETBUDDYINT)) return;
  char text[64] = {};
  GetWindowTextA(buddy_, text, sizeof(text));
  std::string digits;
  for (const char* p = text; *p; ++p) {
    if (*p != ',') digits.push_back(*p);
  }
  char* end = nullptr;
  long value = std::strtol(digits.c_str(), &end, 10);
  if (end != digits.c_str() && *end == '\0') pos_ = Clamp(static_cast<int>(value));
}

void UpDown::WriteBuddy() const {
  if (buddy_ == nullptr || !(StyleOf(hwnd_) & UDS_SETBUDDYINT)) return;
  std::string digits = std::to_string(pos_);
  if (!(StyleOf(hwnd_) & UDS_NOTHOUSANDS)) {
    size_t first = pos_ < 0 ? 1 : 0;
    // Inserts a comma before every third digit from the right and skips a leading minus sign.
    // "-1234567" becomes "-1,234,567".
    for (size_t i = digits.size(); i > first + 3; i -= 3) digits.insert(i - 3, ",");
  }
  SetWindowTextA(buddy_, digits.c_str());
}

void UpDown::Step(bool up) {
  // The buddy's text is read first, so a number typed there is the step's starting point.
  ReadBuddy();
  int delta = up ? 1 : -1;
  // "Up" always steps toward upper_. With the default range (upper_ 0 below lower_ 100), the up
  // arrow gives delta -1.
  if (upper_ < lower_) delta = -delta;
  NMUPDOWN nm{};
  nm.iPos = pos_;
  nm.iDelta = delta;
  // A non-zero answer from the parent cancels the step. The parent may also change nm.iDelta, and
  // the changed value is the one applied.
  if (NotifyParent(hwnd_, &nm.hdr, UDN_DELTAPOS) != 0) return;
  // The sum is done in 64 bits so that pos_ plus a large iDelta cannot overflow.
  int64_t next = static_cast<int64_t>(pos_) + nm.iDelta;
  int lo = std::min(lower_, upper_);
  int hi = std::max(lower_, upper_);
  if (StyleOf(hwnd_) & UDS_WRAP) {
    // Stepping past an end jumps to the opposite end. In range 0..10, pos 10 stepped up becomes 11
    // and wraps to 0.
    if (next > hi) next = lo;
    if (next < lo) next = hi;
  }
  pos_ = static_cast<int>(std::clamp<int64_t>(next, lo, hi));
  WriteBuddy();
  // Not horizontal means vertical, so the report is WM_VSCROLL.
  NotifyScroll(hwnd_, !Horizontal(), SB_THUMBPOSITION, pos_);
}

LRESULT UpDown::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      // The buddy is the window just before this one in Z order.
      if (StyleOf(hwnd_) & UDS_AUTOBUDDY) SetBuddy(GetWindow(hwnd_, GW_HWNDPREV));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT pt = PointFromLParam(lp);
      SIZE size = ClientSize(hwnd_);
      // The top half steps up when vertical; the right half steps up when horizontal.
      bool up = Horizontal() ? pt.x >= size.cx / 2 : pt.y < size.cy / 2;
      SetCapture(hwnd_);
      pressed_ = true;
      Step(up);
      return 0;
    }
    case WM_LBUTTONUP:
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      NotifyScroll(hwnd_, !Horizontal(), SB_ENDSCROLL, pos_);
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
    case UDM_SETRANGE:
      // The low word is the upper end and the high word the lower end, each a signed 16-bit value.
      // MAKELONG(10, 0) sets upper 10 and lower 0.
      upper_ = static_cast<short>(LOWORD(lp));
      lower_ = static_cast<short>(HIWORD(lp));
      pos_ = Clamp(pos_);
      return 0;
    case UDM_GETRANGE:
      // Packed the same way as UDM_SETRANGE, with each end cut to 16 bits.
      return MAKELONG(static_cast<WORD>(upper_), static_cast<WORD>(lower_));
    case UDM_SETRANGE32:
      // wParam is the lower end and lParam the upper end.
      lower_ = static_cast<int>(wp);
      upper_ = static_cast<int>(lp);
      pos_ = Clamp(pos_);
      return 0;
    case UDM_GETRANGE32:
      if (wp) *reinterpret_cast<int*>(wp) = lower_;
      if (lp) *reinterpret_cast<int*>(lp) = upper_;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = pos_;
      // UDM_SETPOS takes a signed 16-bit value, UDM_SETPOS32 the full int. Neither sends a
      // notification; both return the previous position.
      pos_ = Clamp(msg == UDM_SETPOS ? static_cast<short>(LOWORD(lp)) : static_cast<int>(lp));
      WriteBuddy();
      return old;
    }
    case UDM_GETPOS:
      ReadBuddy();
      // The buddy is read first; the high word is always 0.
      return MAKELONG(static_cast<WORD>(pos_), 0);
    case UDM_GETPOS32:
      ReadBuddy();
      // Writes FALSE into the optional BOOL to report that the read succeeded.
      if (lp) *reinterpret_cast<BOOL*>(lp) = FALSE;
      return pos_;
    case UDM_SETBUDDY: {
      HWND old = buddy_;
      SetBuddy(reinterpret_cast<HWND>(wp));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(buddy_);
    case UDM_SETBASE:
      // Only base 10 is supported, and 10 is returned whatever was asked.
      return 10;
    case UDM_GETBASE:
      return 10;
    case UDM_SETACCEL:
      // Acceleration tables are accepted and ignored; UDM_GETACCEL reports none.
      return TRUE;
    case UDM_GETACCEL:
      return 0;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

static_assert(PaintsItself<UpDown>);

}  // namespace

// Without CS_DBLCLKS a quick second click arrives as another WM_LBUTTONDOWN and makes another
// step.
void RegisterUpDownClass() { RegisterStateClass(UPDOWN_CLASSA, StateProc<UpDown>, 0); }

}  // namespace controls
