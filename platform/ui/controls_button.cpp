// BUTTON: push, default push, check box, 3-state, radio and group box.
// BN_CLICKED reaches the parent for user clicks (and BM_CLICK) only.
#include <algorithm>
#include <string>

#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/control_internal.h"

namespace controls {
namespace {

// Per-window state of a BUTTON, created and deleted by StateProc. check_ holds a BST_ value
// limited by MaxCheck. pushed_ is the sunken look shown while a press lasts. capturing_ marks a
// left-button press that holds the mouse capture; only such a press can end in a click on release.
class Button {
 public:
  explicit Button(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

 private:
  // The style is read on every call rather than cached, so a type changed by BM_SETSTYLE takes
  // effect on the next message.
  DWORD Type() const { return StyleOf(hwnd_) & BS_TYPEMASK; }
  bool IsCheckType() const;
  bool IsRadio() const { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }
  bool Notifies() const { return (StyleOf(hwnd_) & BS_NOTIFY) != 0; }
  int MaxCheck() const;
  void SetCheck(WPARAM state);
  void SetPushed(bool pushed);
  void Click();
  void CheckAutoRadio();
  LRESULT DialogCode() const;
  void OnButtonUp(POINT pt);
  void PaintPush(HDC dc, RECT r, const std::string& text);
  void PaintCheck(HDC dc, RECT r, const std::string& text);
  void PaintGroup(HDC dc, RECT r, const std::string& text);
  std::string Text() const;

  HWND hwnd_;
  int check_ = BST_UNCHECKED;
  bool pushed_ = false;
  bool focused_ = false;
  bool capturing_ = false;
};

bool Button::IsCheckType() const {
  DWORD t = Type();
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE || IsRadio();
}

// The highest value SetCheck may store: BST_INDETERMINATE (2) for the two 3-state types,
// BST_CHECKED (1) for the other check and radio types, and BST_UNCHECKED (0) for push buttons and
// group boxes, which can therefore never hold a check.
int Button::MaxCheck() const {
  DWORD t = Type();
  if (t == BS_3STATE || t == BS_AUTO3STATE) return BST_INDETERMINATE;
  return IsCheckType() ? BST_CHECKED : BST_UNCHECKED;
}

// Out-of-range values are clamped rather than refused: BM_SETCHECK 2 on a plain check box stores
// BST_CHECKED, and 7 on a 3-state box stores BST_INDETERMINATE. Nothing repaints unless the value
// changes.
void Button::SetCheck(WPARAM state) {
  int value = static_cast<int>(std::min<WPARAM>(state, static_cast<WPARAM>(MaxCheck())));
  if (value == check_) return;
  check_ = value;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// Repaints only on a real change, because WM_MOUSEMOVE and key auto-repeat call this with the same
// value many times.
void Button::SetPushed(bool pushed) {
  if (pushed == pushed_) return;
  pushed_ = pushed;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The other auto radio buttons of the group lose their check.
std::string Button::Text() const {
  // The buffer gets one extra byte for the terminator. It is then cut to the count GetWindowTextA
  // reports, so a shorter result leaves no trailing NULs.
  int length = GetWindowTextLengthA(hwnd_);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd_, text.data(), length + 1)));
  return text;
}

// A BS_PUSHLIKE check or radio box falls through to PaintPush, where its check value decides
// whether it looks pressed.
void Button::Paint() {
  theme::PaintScope scope(hwnd_);
  HDC dc = scope.dc();
  if (!dc) return;
  std::string text = Text();
  DWORD t = Type();
  if (t == BS_GROUPBOX) return PaintGroup(dc, scope.client(), text);
  if (IsCheckType() && !(StyleOf(hwnd_) & BS_PUSHLIKE)) return PaintCheck(dc, scope.client(), text);
  PaintPush(dc, scope.client(), text);
}

// BS_CENTER is BS_LEFT | BS_RIGHT, so the mask yields one of four cases. With neither bit set the
// caller's fallback applies: centred for push buttons, left for check boxes.
UINT HorizontalAlign(DWORD style, UINT fallback) {
  switch (style & BS_CENTER) {
    case BS_LEFT:
      return DT_LEFT;
    case BS_RIGHT:
      return DT_RIGHT;
    case BS_CENTER:
      return DT_CENTER;
    default:
      return fallback;
  }
}

// Push buttons: the default one has a black frame round its bevel; pressed,
// the bevel becomes a flat shadow and the label moves one pixel.
void Button::PaintPush(HDC dc, RECT r, const std::string& text) {
  DWORD style = StyleOf(hwnd_);
  // A push-like box stays down while its check is anything but unchecked, indeterminate included.
  bool down = pushed_ || ((style & BS_PUSHLIKE) && check_ != BST_UNCHECKED);
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
  (void)brush;
  // The default button's one-pixel frame takes the outer ring, so the bevel, label and focus
  // rectangle are all inset by one more pixel.
  if (Type() == BS_DEFPUSHBUTTON) {
    theme::FrameSys(dc, r, COLOR_WINDOWFRAME);
    r = theme::Inset(r, 1);
  }
  RECT face = r;
  // DFCS_ADJUSTRECT shrinks the rectangle it is given, so the bevel gets a copy and r stays the
  // outer rectangle for the label and focus insets.
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0));
  RECT label = theme::Inset(r, 2);
  if (down) label = {label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
  UINT format = HorizontalAlign(style, DT_CENTER) |
                ((style & BS_MULTILINE) ? DT_WORDBREAK | DT_VCENTER : DT_SINGLELINE | DT_VCENTER);
  theme::DrawLabel(dc, text, label, format, IsWindowEnabled(hwnd_) != FALSE, GetSysColor(COLOR_BTNTEXT));
  if (focused_) {
    RECT focus = theme::Inset(r, 3);
    DrawFocusRect(dc, &focus);
  }
}

void Button::PaintCheck(HDC dc, RECT r, const std::string& text) {
  DWORD style = StyleOf(hwnd_);
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, brush);
  // The box column is 13 pixels wide on the left, or on the right with BS_LEFTTEXT, and the label
  // keeps 4 pixels clear of it. At width 100 with left text, the box spans 87 to 100 and the label
  // 0 to 83.
  constexpr int kBox = 13;
  bool leftText = (style & BS_LEFTTEXT) != 0;
  RECT box{leftText ? r.right - kBox : r.left, r.top, leftText ? r.right : r.left + kBox, r.bottom};
  UINT state = IsRadio() ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (check_ != BST_UNCHECKED) state |= DFCS_CHECKED;
  // Indeterminate sets both DFCS_CHECKED and DFCS_BUTTON3STATE, the pair that draws the greyed
  // check.
  if (check_ == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE;
  if (pushed_) state |= DFCS_PUSHED;
  bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  if (!enabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &box, DFC_BUTTON, state);
  RECT label{leftText ? r.left : r.left + kBox + 4, r.top, leftText ? r.right - kBox - 4 : r.right, r.bottom};
  UINT format = HorizontalAlign(style, DT_LEFT) |
                ((style & BS_MULTILINE) ? DT_WORDBREAK | DT_VCENTER : DT_SINGLELINE | DT_VCENTER);
  theme::DrawLabel(dc, text, label, format, enabled, GetTextColor(dc));
  // The focus rectangle hugs the text rather than the label area. The text is measured, centred
  // vertically the way the label was drawn, and framed one pixel wider on every side. Its right
  // edge is capped at the label's right. For a 20-pixel label and a 13-pixel text line, top is
  // label.top + 3.
  if (focused_ && !text.empty()) {
    RECT measure = label;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure,
              (format & ~DT_VCENTER) | DT_CALCRECT);
    int height = measure.bottom - measure.top;
    int top = label.top + (label.bottom - label.top - height) / 2;
    RECT focus{label.left - 1, top - 1, std::min(measure.right, label.right) + 1, top + height + 1};
    DrawFocusRect(dc, &focus);
  }
}

// The frame runs through the middle of the caption's first line.
void Button::PaintGroup(HDC dc, RECT r, const std::string& text) {
  HBRUSH brush = theme::ControlColours(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The etched frame starts half a text line down; with tmHeight 13 it starts 6 pixels below the
  // top.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  // DT_CALCRECT shrinks label to the caption's extent. The gap then widens that by 2 pixels each
  // side and is filled with the background, wiping the frame line under the caption. Its right end
  // stops 6 pixels short of the edge so the frame's corner survives.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_CALCRECT);
  RECT gap{label.left - 2, label.top, std::min(label.right + 2, r.right - 6), label.bottom};
  FillRect(dc, &gap, brush);
  theme::DrawLabel(dc, text, label, DT_SINGLELINE, IsWindowEnabled(hwnd_) != FALSE, GetTextColor(dc));
}

// The group runs from the nearest earlier sibling with WS_GROUP (or the first sibling) up to, but
// not including, the next WS_GROUP window. Only auto radio buttons of the same parent are
// unchecked. BM_SETCHECK lets each one repaint through its own SetCheck without sending
// BN_CLICKED.
void Button::CheckAutoRadio() {
  HWND parent = GetParent(hwnd_);
  HWND start = hwnd_;
  while (!(StyleOf(start) & WS_GROUP)) {
    HWND prev = GetWindow(start, GW_HWNDPREV);
    if (prev == nullptr) break;
    start = prev;
  }
  for (HWND w = start; w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != start && (StyleOf(w) & WS_GROUP)) break;
    if (w == hwnd_ || GetParent(w) != parent) continue;
    if ((SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0 &&
        (StyleOf(w) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
      SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SetCheck(BST_CHECKED);
}

// Auto types change their check before BN_CLICKED goes out, so a parent that reads BM_GETCHECK in
// its handler sees the new value. BS_AUTO3STATE cycles 0, 1, 2, 0.
void Button::Click() {
  switch (Type()) {
    case BS_AUTOCHECKBOX:
      SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      SetCheck(static_cast<WPARAM>((check_ + 1) % 3));
      break;
    case BS_AUTORADIOBUTTON:
      CheckAutoRadio();
      break;
    default:
      break;
  }
  NotifyCommand(hwnd_, BN_CLICKED);
}

// The dialog manager uses these codes to find the default button and radio groups. Group boxes
// answer as statics so they never take part.
LRESULT Button::DialogCode() const {
  switch (Type()) {
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
    case BS_USERBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

// A click needs two things: the button still drawn pushed, meaning the pointer is back inside
// after any excursion, and a release point inside the client area. capturing_ is cleared before
// ReleaseCapture so the WM_CAPTURECHANGED it sends finds nothing left to undo.
void Button::OnButtonUp(POINT pt) {
  if (!capturing_) return;
  bool wasPushed = pushed_;
  capturing_ = false;
  ReleaseCapture();
  SetPushed(false);
  SIZE size = ClientSize(hwnd_);
  bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < size.cx && pt.y < size.cy;
  if (wasPushed && inside) Click();
}

LRESULT Button::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      // Clicks on a group box pass to the windows beneath it.
      return Type() == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProcA(hwnd_, msg, wp, lp);
    case WM_GETDLGCODE:
      return DialogCode();
    case WM_LBUTTONDBLCLK:
      // Only these types report BN_DOUBLECLICKED. For the rest, the second press of a quick pair,
      // which CS_DBLCLKS turns into WM_LBUTTONDBLCLK, is handled as an ordinary press.
      if (Notifies() || Type() == BS_RADIOBUTTON || Type() == BS_OWNERDRAW || Type() == BS_USERBUTTON) {
        NotifyCommand(hwnd_, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (Type() == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd_) SetFocus(hwnd_);
      SetCapture(hwnd_);
      capturing_ = true;
      SetPushed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (capturing_) {
        POINT pt = PointFromLParam(lp);
        SIZE size = ClientSize(hwnd_);
        // While captured, the pushed look follows the pointer in and out of the client area.
        SetPushed(pt.x >= 0 && pt.y >= 0 && pt.x < size.cx && pt.y < size.cy);
      }
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(PointFromLParam(lp));
      return 0;
    case WM_CAPTURECHANGED:
      if (capturing_) {
        capturing_ = false;
        SetPushed(false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && Type() != BS_GROUPBOX) SetPushed(true);
      return 0;
    case WM_KEYUP:
      // The click fires on key-up only if the button is still pushed. A focus loss in between
      // clears pushed_ and so cancels it.
      if (wp == VK_SPACE && pushed_) {
        SetPushed(false);
        Click();
      }
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      if (Notifies()) NotifyCommand(hwnd_, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      if (Notifies()) NotifyCommand(hwnd_, BN_KILLFOCUS);
      // Releasing the capture sends WM_CAPTURECHANGED, which clears capturing_, so a press
      // interrupted by a focus change never clicks.
      if (capturing_) ReleaseCapture();
      SetPushed(false);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(hwnd_, msg, wp, lp);
      // The label is drawn from the window text, so new text needs a repaint.
      InvalidateRect(hwnd_, nullptr, TRUE);
      return r;
    }
    case BM_GETCHECK:
      return check_;
    case BM_SETCHECK:
      SetCheck(wp);
      return 0;
    case BM_GETSTATE:
      // The check value fills the low bits, with BST_PUSHED and BST_FOCUS added on top.
      return check_ | (pushed_ ? BST_PUSHED : 0) | (focused_ ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(wp != 0);
      return 0;
    case BM_SETSTYLE: {
      // Only the BS_TYPEMASK bits are replaced; every other style bit is kept. A nonzero
      // LOWORD(lp) asks for a redraw.
      DWORD style =
          (StyleOf(hwnd_) & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wp) & BS_TYPEMASK);
      SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(style));
      if (LOWORD(lp)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // BM_CLICK skips the press sequence: no focus, no capture, no pushed look, and nothing
      // happens while disabled.
      if (IsWindowEnabled(hwnd_) && Type() != BS_GROUPBOX) Click();
      return 0;
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

// Ensures StateProc routes WM_PAINT to Paint and skips background erasing for buttons.
static_assert(PaintsItself<Button>);

}  // namespace

// CS_DBLCLKS is what makes the WM_LBUTTONDBLCLK case in Handle reachable.
void RegisterButtonClass() { RegisterStateClass(WC_BUTTONA, StateProc<Button>, CS_DBLCLKS); }

}  // namespace controls
