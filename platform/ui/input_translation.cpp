/*
 * Turns host-neutral key and mouse events into messages posted to the window that should get them.
 * A key event first updates the shared async key table, including the sided and plain modifier
 * entries. TranslateKey then builds the message and its lParam from the scan-code tables, and the
 * message is posted to the focus window, or else the active one. A mouse event first moves the
 * cursor, then picks a target: the capture window, else a window held by a caption press, else the
 * window under the point. For a press, WM_NCHITTEST gives a hit code that decides activation and
 * whether the press becomes a client or a non-client message. Apart from the key table, the only
 * state kept between events is the caption-press window.
 */
#include "platform/ui/input_translation.h"

#include <cstring>

#include "platform/ui/focus_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_table.h"

namespace ui {

namespace {

// A virtual key and its set 1 scan code. Several keys share a code, for example VK_OEM_2 and
// VK_DIVIDE both give 0x35, and ScanCode returns the first match in table order.
struct ScanPair {
  int vk;
  int scan;
};

// Keys outside the letter and digit rows (set 1 codes; the grey keys share
// their codes with the keypad and differ by the extended flag).
constexpr ScanPair kScanCodes[] = {
    {VK_ESCAPE, 0x01},  {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},   {VK_BACK, 0x0E},
    {VK_TAB, 0x0F},     {VK_OEM_4, 0x1A},     {VK_OEM_6, 0x1B},      {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D}, {VK_LCONTROL, 0x1D},  {VK_RCONTROL, 0x1D},   {VK_OEM_1, 0x27},
    {VK_OEM_7, 0x28},   {VK_OEM_3, 0x29},     {VK_SHIFT, 0x2A},      {VK_LSHIFT, 0x2A},
    {VK_OEM_5, 0x2B},   {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},
    {VK_DIVIDE, 0x35},  {VK_RSHIFT, 0x36},    {VK_MULTIPLY, 0x37},   {VK_SNAPSHOT, 0x37},
    {VK_MENU, 0x38},    {VK_LMENU, 0x38},     {VK_RMENU, 0x38},      {VK_SPACE, 0x39},
    {VK_CAPITAL, 0x3A}, {VK_NUMLOCK, 0x45},   {VK_PAUSE, 0x45},      {VK_SCROLL, 0x46},
    {VK_HOME, 0x47},    {VK_NUMPAD7, 0x47},   {VK_UP, 0x48},         {VK_NUMPAD8, 0x48},
    {VK_PRIOR, 0x49},   {VK_NUMPAD9, 0x49},   {VK_SUBTRACT, 0x4A},   {VK_LEFT, 0x4B},
    {VK_NUMPAD4, 0x4B}, {VK_NUMPAD5, 0x4C},   {VK_RIGHT, 0x4D},      {VK_NUMPAD6, 0x4D},
    {VK_ADD, 0x4E},     {VK_END, 0x4F},       {VK_NUMPAD1, 0x4F},    {VK_DOWN, 0x50},
    {VK_NUMPAD2, 0x50}, {VK_NEXT, 0x51},      {VK_NUMPAD3, 0x51},    {VK_INSERT, 0x52},
    {VK_NUMPAD0, 0x52}, {VK_DELETE, 0x53},    {VK_DECIMAL, 0x53},    {VK_F11, 0x57},
    {VK_F12, 0x58},     {VK_LWIN, 0x5B},      {VK_RWIN, 0x5C},       {VK_APPS, 0x5D},
    {VK_KANA, 0x70},    {VK_OEM_102, 0x73},   {VK_CONVERT, 0x79},    {VK_NONCONVERT, 0x7B},
};

// Keys that always carry the extended flag.
constexpr int kExtendedKeys[] = {VK_INSERT, VK_DELETE,  VK_HOME,     VK_END,  VK_PRIOR,    VK_NEXT,
                                 VK_LEFT,   VK_RIGHT,   VK_UP,       VK_DOWN, VK_RCONTROL, VK_RMENU,
                                 VK_DIVIDE, VK_NUMLOCK, VK_SNAPSHOT, VK_LWIN, VK_RWIN,     VK_APPS};

// WM_MOUSEACTIVATE's answer for no activation (the press is not dropped here).
constexpr LRESULT kNoActivateAndEat = 4;

// Key-message lParam bits: 24 is the extended flag, 29 the context (Alt held), 30 the previous
// state and 31 the transition (a release).
constexpr uint32_t kExtendedBit = 1u << 24;
constexpr uint32_t kContextBit = 1u << 29;
constexpr uint32_t kPreviousBit = 1u << 30;
constexpr uint32_t kTransitionBit = 1u << 31;

// Finds the letter in its keyboard row and adds its offset to the row's first code. For example,
// 'D' is index 2 of "ASDFGHJKL", so 0x1E + 2 = 0x20. It is called only for 'A' to 'Z'; a letter
// found in no row gives 0.
int RowScanCode(int vk) {
  static const char* const kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int kRowStart[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r) {
    const char* at = std::strchr(kRows[r], vk);
    if (at) return kRowStart[r] + static_cast<int>(at - kRows[r]);
  }
  return 0;
}

// Bit 0x80 of an entry means held down, and bit 0x01 is set on each fresh press, never on a
// repeat. A release clears only 0x80, so 0x01 survives it. Only the low byte of vk indexes the
// table, and the FocusState mutex guards every change.
void SetAsync(int vk, bool down) {
  auto& s = FocusState::Get();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  BYTE& key = s.asyncKeys[vk & 0xFF];
  if (down) {
    if (!(key & 0x80)) key |= 0x01;  // a press, not a repeat
    key |= 0x80;
  } else {
    key &= static_cast<BYTE>(~0x80);
  }
}

bool AsyncDown(int vk) { return AsyncKeyDown(vk); }

// The sided key an event names (a plain modifier key is the left one unless
// the extended flag says right).
int EventSidedKey(const KeyInput& key) {
  return SidedKey(key.virtualKey, ScanCode(key.virtualKey), key.extended);
}

// A key without a sided form updates only its own entry. For a modifier, the sided entry changes
// first and the plain entry is then recomputed from both sides, so releasing left Shift while
// right Shift is held leaves VK_SHIFT down.
void SetKeyState(const KeyInput& key) {
  int sided = EventSidedKey(key);
  if (!sided) {
    SetAsync(key.virtualKey, key.down);
    return;
  }
  SetAsync(sided, key.down);
  int plain = PlainKey(sided);
  int left = plain == VK_SHIFT ? VK_LSHIFT : plain == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
  // left + 1 is the right-hand key, since each left/right pair has consecutive codes (VK_LSHIFT
  // 0xA0, VK_RSHIFT 0xA1).
  SetAsync(plain, AsyncDown(left) || AsyncDown(left + 1));
}

// Null when no window has the focus and none is active; callers then post nothing.
HWND KeyTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

// Each coordinate is cut to 16 bits, so x = -5 becomes 0xFFFB in the low word, which GET_X_LPARAM
// reads back as -5.
LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

int ButtonKey(MouseButton b) {
  return b == MouseButton::kLeft ? VK_LBUTTON : b == MouseButton::kRight ? VK_RBUTTON : VK_MBUTTON;
}

// The button bits come from the key table and the Shift and Ctrl bits from the event's own
// modifiers. Button updates the table before posting, so a press includes its own button and a
// release leaves it out.
WPARAM MouseKeys(UINT modifiers) {
  WPARAM k = 0;
  if (AsyncDown(VK_LBUTTON)) k |= MK_LBUTTON;
  if (AsyncDown(VK_RBUTTON)) k |= MK_RBUTTON;
  if (AsyncDown(VK_MBUTTON)) k |= MK_MBUTTON;
  if (modifiers & kShiftHeld) k |= MK_SHIFT;
  if (modifiers & kControlHeld) k |= MK_CONTROL;
  return k;
}

UINT ButtonMessage(MouseButton b, bool down, bool dbl) {
  switch (b) {
    case MouseButton::kLeft:
      return down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    case MouseButton::kRight:
      return down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case MouseButton::kMiddle:
      return down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
  }
  return WM_NULL;
}

// A left press on a caption holds the mouse until the button comes up: the
// window system's move takes the capture only once the press is handled,
// and the moves and the release that come before go to the window too.
HWND& CaptionPress() {
  // One value for the whole process; Button sets and clears it, and MouseTarget reads it.
  static HWND held = nullptr;
  return held;
}

// The held caption window is used only while the left button is still down and the window still
// exists. The result can be null when nothing lies under the point and the event has no fallback.
HWND MouseTarget(const MouseInput& in) {
  HWND c = GetCapture();
  if (c) return c;
  HWND held = CaptionPress();
  if (held && AsyncDown(VK_LBUTTON) && IsWindow(held)) return held;
  HWND at = WindowFromPoint(in.screen);
  return at ? at : in.fallback;
}

// The hit code of a press: the capture takes everything as client input, and
// a point the window does not claim (outside it, or passed through) too.
int HitCode(HWND target, POINT screen) {
  if (GetCapture() == target) return HTCLIENT;
  auto hit = static_cast<int>(SendMessageA(target, WM_NCHITTEST, 0, PointParam(screen)));
  return hit == HTNOWHERE || hit == HTTRANSPARENT || hit == HTERROR ? HTCLIENT : hit;
}

// Does nothing when there is no top-level window, when that window is blocked or when it is
// already active. WM_MOUSEACTIVATE goes to the target itself, with the root window in wParam.
// Either no-activate answer leaves the active window as it is, but the press is still posted by
// Button.
void ActivateFor(HWND target, int hit, UINT message) {
  HWND root = RootOf(target);
  if (!root || IsInputBlocked(root) || GetActiveWindow() == root) return;
  LRESULT r = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                           MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (r == MA_NOACTIVATE || r == kNoActivateAndEat) return;
  LeaveBackground();  // a click brings the program to the front
  SetActiveWindow(root);
}

// Converts to the target's client coordinates. The key bits reflect the key table at the moment of
// posting.
void PostClient(HWND target, UINT message, POINT screen, UINT modifiers) {
  POINT p = screen;
  ScreenToClient(target, &p);
  PostInputMessage(target, message, MouseKeys(modifiers), PointParam(p));
}

void Move(const MouseInput& in) {
  HWND target = MouseTarget(in);
  if (!target || IsInputBlocked(target)) return;
  PostClient(target, WM_MOUSEMOVE, in.screen, in.modifiers);
}

// Steps run in this order: the hit code, activation, the key state, then posting. A blocked target
// still gets activation and key-state updates but no message.
void Button(const MouseInput& in) {
  bool down = in.action == MouseAction::kDown;
  HWND target = MouseTarget(in);
  // With no target the button state is still recorded, so later reads of the key table stay right.
  if (!target) {
    SetAsync(ButtonKey(in.button), down);
    return;
  }
  // Read before the release clears it, so the release that ends a caption press still reaches the
  // held window as client input.
  const bool held = target == CaptionPress();
  if (!down && in.button == MouseButton::kLeft) CaptionPress() = nullptr;
  int hit = held ? HTCLIENT : HitCode(target, in.screen);
  // Only a left press on the caption starts holding. Later moves and the release go to this window
  // with HTCLIENT until the button comes up.
  if (down && in.button == MouseButton::kLeft && hit == HTCAPTION) CaptionPress() = target;
  auto w = PeekWindowRecord(target);
  // A second click becomes a double click only when the window's class has CS_DBLCLKS; otherwise
  // it stays a plain press.
  bool dbl = down && in.clicks >= 2 && w && w->cls && (w->cls->style & CS_DBLCLKS);
  UINT message = ButtonMessage(in.button, down, dbl);
  if (down) ActivateFor(target, hit, message);
  SetAsync(ButtonKey(in.button), down);
  if (IsInputBlocked(target)) return;
  if (hit == HTCLIENT) {
    PostClient(target, message, in.screen, in.modifiers);
  } else if (down && in.button == MouseButton::kLeft) {
    PostInputMessage(target, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PointParam(in.screen));
  }
}

// The wheel goes to the keyboard target, not to the window under the pointer. The delta is cut to
// 16 bits in the high word, so -120 is stored as 0xFF88 and GET_WHEEL_DELTA_WPARAM reads it back
// as -120.
void Wheel(const MouseInput& in) {
  HWND target = KeyTarget();
  if (!target || IsInputBlocked(target)) return;
  WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseKeys(in.modifiers)), static_cast<WORD>(in.wheelDelta));
  PostInputMessage(target, WM_MOUSEWHEEL, wp, PointParam(in.screen));
}

}  // namespace

int PlainKey(int virtualKey) {
  switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return virtualKey;
  }
}

int SidedKey(int virtualKey, int scanCode, bool extended) {
  switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
      return virtualKey;
    case VK_SHIFT:
      // Only right Shift's own code, 0x36, picks the right key. Callers here pass ScanCode of the
      // key itself, which is 0x2A for VK_SHIFT, so a plain VK_SHIFT always resolves to VK_LSHIFT.
      return scanCode == ScanCode(VK_RSHIFT) ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
      return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return extended ? VK_RMENU : VK_LMENU;
    default:
      return 0;
  }
}

// '1'..'9' give 0x02..0x0A and '0' gives 0x0B. F1..F10 give 0x3B..0x44, so VK_F5 = VK_F1 + 4 gives
// 0x3F. Letters come from their row and the rest from the table, with 0 for unknown keys.
int ScanCode(int virtualKey) {
  if (virtualKey >= '1' && virtualKey <= '9') return 0x02 + virtualKey - '1';
  if (virtualKey == '0') return 0x0B;
  if (virtualKey >= VK_F1 && virtualKey <= VK_F10) return 0x3B + virtualKey - VK_F1;
  if (virtualKey >= 'A' && virtualKey <= 'Z') return RowScanCode(virtualKey);
  for (const ScanPair& p : kScanCodes) {
    if (p.vk == virtualKey) return p.scan;
  }
  return 0;
}

// On the keypad only Enter and divide carry the flag; its other keys share the plain virtual keys
// without it.
bool IsExtendedKey(int virtualKey, bool keypad) {
  if (keypad) return virtualKey == VK_RETURN || virtualKey == VK_DIVIDE;
  for (int vk : kExtendedKeys) {
    if (vk == virtualKey) return true;
  }
  return false;
}

// The named key's state comes from down rather than from the table, so callers can ask before the
// table changes. With the default 0, SidedKey returns 0, which matches no sided key, so the result
// comes from the table alone. For example, HeldModifiers(VK_LSHIFT, false) with only left Shift in
// the table gives no kShiftHeld.
UINT HeldModifiers(int virtualKey, bool down) {
  int changed = SidedKey(virtualKey, ScanCode(virtualKey), IsExtendedKey(virtualKey));
  auto held = [&](int sided) { return sided == changed ? down : AsyncDown(sided); };
  UINT m = 0;
  if (held(VK_LSHIFT) || held(VK_RSHIFT)) m |= kShiftHeld;
  if (held(VK_LCONTROL) || held(VK_RCONTROL)) m |= kControlHeld;
  if (held(VK_LMENU) || held(VK_RMENU)) m |= kAltHeld;
  return m;
}

// For example, Alt+F with kAltHeld is a system key. 'F' has scan code 0x1E + 3 = 0x21, so the
// message is WM_SYSKEYDOWN with lParam 0x20210001. With Ctrl also held it would be WM_KEYDOWN with
// lParam 0x00210001.
InputMessage TranslateKey(const KeyInput& key) {
  int plain = PlainKey(key.virtualKey);
  bool alt = (key.modifiers & kAltHeld) != 0;
  bool ctrl = (key.modifiers & kControlHeld) != 0;
  // Ctrl with Alt is AltGr on many layouts: such keys stay plain.
  bool sys = plain == VK_F10 || (!ctrl && (alt || plain == VK_MENU));
  // The repeat count is always 1, and the scan code fills bits 16-23.
  uint32_t lp = 1u | (static_cast<uint32_t>(ScanCode(key.virtualKey) & 0xFF) << 16);
  if (key.extended) lp |= kExtendedBit;
  if (sys && alt) lp |= kContextBit;
  // The previous-state bit is set on repeats and on every release; the transition bit only on
  // releases.
  if (key.repeat || !key.down) lp |= kPreviousBit;
  if (!key.down) lp |= kTransitionBit;
  InputMessage m;
  m.message = key.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // The plain key, so a sided event such as VK_RSHIFT reaches the window as VK_SHIFT.
  m.wParam = static_cast<WPARAM>(plain);
  m.lParam = static_cast<LPARAM>(lp);
  return m;
}

// The key table is updated even when there is no target or the target is blocked.
void DeliverKey(const KeyInput& key) {
  SetKeyState(key);
  HWND target = KeyTarget();
  if (!target || IsInputBlocked(target)) return;
  InputMessage m = TranslateKey(key);
  PostInputMessage(target, m.message, m.wParam, m.lParam);
}

void DeliverMouse(const MouseInput& mouse) {
  // Every event, the wheel included, moves the cursor to its point before it is routed.
  SetCursorPos(mouse.screen.x, mouse.screen.y);
  switch (mouse.action) {
    case MouseAction::kMove:
      Move(mouse);
      break;
    case MouseAction::kDown:
    case MouseAction::kUp:
      Button(mouse);
      break;
    case MouseAction::kWheel:
      Wheel(mouse);
      break;
  }
}

}  // namespace ui
