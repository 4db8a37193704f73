// The SDL back end's input and the test harness drive the same translation:
// each case runs through both and must give the same messages, key flags and
// key state.
#include "platform/display/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"

namespace {

// Each watched key is read twice per message, once through GetKeyState and once through
// GetAsyncKeyState, so a source that updates one view of the key state but not the other shows up
// as a difference; generic and left/right-sided modifiers are all listed because the harness
// presses generic ones and SDL names sided ones.
constexpr int kWatched[] = {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL,
                            VK_MENU,  VK_LMENU,  VK_RMENU,  VK_LBUTTON, VK_RBUTTON,  VK_MBUTTON};

// One message as the window procedure got it, with the key state then.
struct Got {
  UINT message;
  WPARAM wParam;
  // Narrowed to 32 bits so both sources compare equal on the bits both produce, whatever the width
  // of LPARAM.
  uint32_t lParam;
  // With twelve watched keys plus the case's key this is always 26 entries, in key order, two per
  // key.
  std::vector<bool> held;  // GetKeyState then GetAsyncKeyState of kWatched and the case's key
};

// Kept behind a function-local static because RecordingProc is a plain window procedure with no
// way to reach the fixture; Run clears it before each source's input.
std::vector<Got>& Log() {
  static std::vector<Got> log;
  return log;
}
// Set by the key test before each case and reset to 0 after it; it is read even when 0, so every
// Got has the same number of entries.
int g_caseKey = 0;

// Only keyboard messages, client mouse messages and the non-client left press are recorded, so
// activation, painting and other traffic never enter the comparison.
bool IsInput(UINT m) {
  return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
         m == WM_NCLBUTTONDOWN;
}

LRESULT CALLBACK RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (IsInput(m)) {
    Got g{m, wp, static_cast<uint32_t>(lp), {}};
    std::vector<int> keys(std::begin(kWatched), std::end(kWatched));
    keys.push_back(g_caseKey);
    for (int vk : keys) {
      g.held.push_back((GetKeyState(vk) & 0x8000) != 0);
      g.held.push_back((GetAsyncKeyState(vk) & 0x8000) != 0);
    }
    Log().push_back(g);
  }
  // Default handling still runs, so any follow-on messages it produces happen in both runs and are
  // logged too.
  return DefWindowProcA(w, m, wp, lp);
}

// A key as each source names it.
struct HostKey {
  int vk;  // harness
  // Passed to harness::KeyDown/KeyUp only; the SDL side tells keypad keys apart by keycode and
  // scancode.
  bool keypad;
  SDL_Keycode sym;
  SDL_Scancode code;
  // 0 for every key built with Plain, so only modifier keys add a bit to the SDL modifier mask.
  Uint16 mod;  // the SDL modifier bit of a modifier key
};

// Left-side modifiers use the generic virtual key on the harness side, while the right-side ones
// below use the sided key; both forms must end in the same messages and key state.
const HostKey kShift{VK_SHIFT, false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT};
const HostKey kCtrl{VK_CONTROL, false, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL};
const HostKey kAlt{VK_MENU, false, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT};
const HostKey kRightShift{VK_RSHIFT, false, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT};
const HostKey kRightCtrl{VK_RCONTROL, false, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL};
const HostKey kRightAlt{VK_RMENU, false, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT};

HostKey Plain(int vk, SDL_Keycode sym, SDL_Scancode code, bool keypad = false) {
  return HostKey{vk, keypad, sym, code, 0};
}

// message, wParam and extended describe only the key's own press, which the test finds at index
// modifiers.size() of the SDL log.
struct KeyCase {
  std::string name;
  std::vector<HostKey> modifiers;
  HostKey key;
  UINT message;  // of the key's press
  WPARAM wParam;
  bool extended;
};

std::vector<KeyCase> KeyCases() {
  // Ctrl held with Alt turns the press into WM_KEYDOWN rather than WM_SYSKEYDOWN (see ctrl+alt+X
  // and ctrl+alt), Shift+F10 stays a system key, and among the bare modifiers only right Alt and
  // right Ctrl are extended while right Shift is not.
  std::vector<KeyCase> c = {
      {"A", {}, Plain('A', SDLK_a, SDL_SCANCODE_A), WM_KEYDOWN, 'A', false},
      {"Z", {}, Plain('Z', SDLK_z, SDL_SCANCODE_Z), WM_KEYDOWN, 'Z', false},
      {"0", {}, Plain('0', SDLK_0, SDL_SCANCODE_0), WM_KEYDOWN, '0', false},
      {"9", {}, Plain('9', SDLK_9, SDL_SCANCODE_9), WM_KEYDOWN, '9', false},
      {"shift+A", {kShift}, Plain('A', SDLK_a, SDL_SCANCODE_A), WM_KEYDOWN, 'A', false},
      {"ctrl+A", {kCtrl}, Plain('A', SDLK_a, SDL_SCANCODE_A), WM_KEYDOWN, 'A', false},
      {"alt+X", {kAlt}, Plain('X', SDLK_x, SDL_SCANCODE_X), WM_SYSKEYDOWN, 'X', false},
      {"ctrl+alt+X", {kCtrl, kAlt}, Plain('X', SDLK_x, SDL_SCANCODE_X), WM_KEYDOWN, 'X', false},
      {"right ctrl+right alt+X",
       {kRightCtrl, kRightAlt},
       Plain('X', SDLK_x, SDL_SCANCODE_X),
       WM_KEYDOWN,
       'X',
       false},
      {"shift+F10", {kShift}, Plain(VK_F10, SDLK_F10, SDL_SCANCODE_F10), WM_SYSKEYDOWN, VK_F10, false},
      {"alt", {}, kAlt, WM_SYSKEYDOWN, VK_MENU, false},
      {"right alt", {}, kRightAlt, WM_SYSKEYDOWN, VK_MENU, true},
      {"shift", {}, kShift, WM_KEYDOWN, VK_SHIFT, false},
      {"right shift", {}, kRightShift, WM_KEYDOWN, VK_SHIFT, false},
      {"ctrl", {}, kCtrl, WM_KEYDOWN, VK_CONTROL, false},
      {"right ctrl", {}, kRightCtrl, WM_KEYDOWN, VK_CONTROL, true},
      {"ctrl+alt", {kCtrl}, kAlt, WM_KEYDOWN, VK_MENU, false},
      {"up", {}, Plain(VK_UP, SDLK_UP, SDL_SCANCODE_UP), WM_KEYDOWN, VK_UP, true},
      {"down", {}, Plain(VK_DOWN, SDLK_DOWN, SDL_SCANCODE_DOWN), WM_KEYDOWN, VK_DOWN, true},
      {"alt+down", {kAlt}, Plain(VK_DOWN, SDLK_DOWN, SDL_SCANCODE_DOWN), WM_SYSKEYDOWN, VK_DOWN, true},
      {"alt+up", {kAlt}, Plain(VK_UP, SDLK_UP, SDL_SCANCODE_UP), WM_SYSKEYDOWN, VK_UP, true},
      {"left", {}, Plain(VK_LEFT, SDLK_LEFT, SDL_SCANCODE_LEFT), WM_KEYDOWN, VK_LEFT, true},
      {"shift+right", {kShift}, Plain(VK_RIGHT, SDLK_RIGHT, SDL_SCANCODE_RIGHT), WM_KEYDOWN, VK_RIGHT, true},
      {"insert", {}, Plain(VK_INSERT, SDLK_INSERT, SDL_SCANCODE_INSERT), WM_KEYDOWN, VK_INSERT, true},
      {"delete", {}, Plain(VK_DELETE, SDLK_DELETE, SDL_SCANCODE_DELETE), WM_KEYDOWN, VK_DELETE, true},
      {"home", {}, Plain(VK_HOME, SDLK_HOME, SDL_SCANCODE_HOME), WM_KEYDOWN, VK_HOME, true},
      {"end", {}, Plain(VK_END, SDLK_END, SDL_SCANCODE_END), WM_KEYDOWN, VK_END, true},
      {"page up", {}, Plain(VK_PRIOR, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), WM_KEYDOWN, VK_PRIOR, true},
      {"page down", {}, Plain(VK_NEXT, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), WM_KEYDOWN, VK_NEXT, true},
      {"enter", {}, Plain(VK_RETURN, SDLK_RETURN, SDL_SCANCODE_RETURN), WM_KEYDOWN, VK_RETURN, false},
      {"keypad enter",
       {},
       Plain(VK_RETURN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true),
       WM_KEYDOWN,
       VK_RETURN,
       true},
      {"escape", {}, Plain(VK_ESCAPE, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), WM_KEYDOWN, VK_ESCAPE, false},
      {"tab", {}, Plain(VK_TAB, SDLK_TAB, SDL_SCANCODE_TAB), WM_KEYDOWN, VK_TAB, false},
      {"shift+tab", {kShift}, Plain(VK_TAB, SDLK_TAB, SDL_SCANCODE_TAB), WM_KEYDOWN, VK_TAB, false},
      {"space", {}, Plain(VK_SPACE, SDLK_SPACE, SDL_SCANCODE_SPACE), WM_KEYDOWN, VK_SPACE, false},
  };
  // Appends F1 to F12; for i = 9, VK_F1 + 9 equals VK_F10, so F10 alone expects WM_SYSKEYDOWN.
  for (int i = 0; i < 12; ++i) {
    bool f10 = VK_F1 + i == VK_F10;
    c.push_back({"F" + std::to_string(i + 1),
                 {},
                 Plain(VK_F1 + i, SDLK_F1 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i)),
                 static_cast<UINT>(f10 ? WM_SYSKEYDOWN : WM_KEYDOWN),
                 static_cast<WPARAM>(VK_F1 + i),
                 false});
  }
  return c;
}

// mod is the whole modifier mask as it stands after this event, so callers pass a running mask;
// window id and timestamp stay 0.
SDL_Event SdlKey(const HostKey& k, bool down, Uint16 mod) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = k.sym;
  e.key.keysym.scancode = k.code;
  e.key.keysym.mod = mod;
  return e;
}

// Coordinates are host-window points as HostPoint gives them, relative to the window's outer
// corner.
SDL_Event SdlMotion(POINT at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = at.x;
  e.motion.y = at.y;
  return e;
}

// clicks is SDL's own count; DoubleClicksFollowTheSystemMetrics shows it does not decide double
// clicks.
SDL_Event SdlButton(Uint8 button, bool down, int clicks, POINT at) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<Uint8>(clicks);
  e.button.x = at.x;
  e.button.y = at.y;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test runs on the headless back end, so no real display is needed.
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    // The class is registered once per process; the flag outlives each fixture because it is
    // static.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would come for the double-click cases.
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = "SdlInputMain";
      RegisterClassA(&wc);
      registered = true;
    }
    window_ = CreateWindowExA(0, "SdlInputMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(window_);
    // Pumped here so the window's creation and activation traffic is delivered before any case
    // starts.
    harness::Pump();
  }
  void TearDown() override { harness::Reset(); }

  // What one source gives for a run of input, from a clean key state.
  std::vector<Got> Run(const std::function<void()>& input) {
    // Reset is followed by a fresh window, so each source starts from the same window and key
    // state; window_ is replaced, and input_'s origin callback follows it.
    harness::Reset();
    window_ = CreateWindowExA(0, "SdlInputMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(window_);
    harness::Pump();
    // Cleared after the pump so nothing from creating and activating the window is compared.
    Log().clear();
    input();
    return Log();
  }

  void Feed(const SDL_Event& e) {
    input_.Feed(e);
    // Pumping after every event lets each event's messages be dispatched, and the key state read,
    // before the next event arrives.
    harness::Pump();
  }

  // The host window's point for a client point of the window.
  POINT HostPoint(int x, int y) const {
    // Client point to screen, then minus the outer window's corner: for client (30,20) this is the
    // offset inside the outer window rectangle, which SdlInput turns back into a screen point by
    // adding the origin from the callback below.
    POINT p{x, y};
    ClientToScreen(window_, &p);
    RECT r;
    GetWindowRect(window_, &r);
    return POINT{p.x - r.left, p.y - r.top};
  }

  HWND window_ = nullptr;
  // The window id argument is ignored; the origin is read from window_ at call time, so it is
  // right after Run makes a new window.
  display::SdlInput input_{[this](uint32_t) {
    RECT r;
    GetWindowRect(window_, &r);
    return POINT{r.left, r.top};
  }};
};

void ExpectSame(const std::vector<Got>& harness, const std::vector<Got>& sdl, const std::string& name) {
  // A size mismatch ends only this helper; the caller's checks that follow still run.
  ASSERT_EQ(harness.size(), sdl.size()) << name;
  for (size_t i = 0; i < harness.size(); ++i) {
    EXPECT_EQ(harness[i].message, sdl[i].message) << name << " #" << i;
    EXPECT_EQ(harness[i].wParam, sdl[i].wParam) << name << " #" << i;
    EXPECT_EQ(harness[i].lParam, sdl[i].lParam) << name << " #" << i;
    EXPECT_EQ(harness[i].held, sdl[i].held) << name << " #" << i;
  }
}

TEST_F(SdlInputTest, EveryKeyGivesTheSameMessagesFromBothSources) {
  for (const KeyCase& c : KeyCases()) {
    g_caseKey = c.key.vk;
    // Modifiers go down in order and come up in reverse, as in the SDL run below.
    auto fromHarness = Run([&] {
      for (const HostKey& m : c.modifiers) harness::KeyDown(m.vk);
      harness::KeyDown(c.key.vk, c.key.keypad);
      harness::KeyUp(c.key.vk, c.key.keypad);
      for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m) harness::KeyUp(m->vk);
    });
    auto fromSdl = Run([&] {
      Uint16 mod = 0;
      // Each modifier's press carries the mask including itself: for ctrl+alt+X, Ctrl's press has
      // KMOD_LCTRL and Alt's has KMOD_LCTRL|KMOD_LALT.
      for (const HostKey& m : c.modifiers) Feed(SdlKey(m, true, mod |= m.mod));
      // c.key.mod is nonzero only when the key is itself a modifier: for "alt" the press carries
      // KMOD_LALT and its release carries 0.
      Feed(SdlKey(c.key, true, mod | c.key.mod));
      Feed(SdlKey(c.key, false, mod));
      // Each modifier's bit is cleared before its release event is built, so the release reports
      // the mask without that key.
      for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m)
        Feed(SdlKey(*m, false, mod &= ~m->mod));
    });
    ExpectSame(fromHarness, fromSdl, c.name);
    // The key's own press comes after one press per modifier.
    ASSERT_GT(fromSdl.size(), c.modifiers.size()) << c.name;
    const Got& press = fromSdl[c.modifiers.size()];
    EXPECT_EQ(press.message, c.message) << c.name;
    EXPECT_EQ(press.wParam, c.wParam) << c.name;
    // Bit 24 of a key message's lParam is the extended-key flag.
    EXPECT_EQ((press.lParam >> 24) & 1, c.extended ? 1u : 0u) << c.name;
    // The mask keeps the repeat count (low 16 bits) and bits 30 and 31; a value of 1 means a count
    // of 1, key previously up and being pressed, while the scan code and the context bit are left
    // out.
    EXPECT_EQ(press.lParam & 0xC000FFFF, 1u) << c.name;
    // The last message's key state must show every watched key and the case's key released in both
    // views.
    for (bool held : fromSdl.back().held) EXPECT_FALSE(held) << c.name;  // all released at the end
  }
  // Reset so later tests read key 0 in RecordingProc.
  g_caseKey = 0;
}

TEST_F(SdlInputTest, ClicksGiveTheSameMessagesFromBothSources) {
  struct Case {
    const char* name;
    Uint8 sdlButton;
    UINT modifiers;  // MK_SHIFT / MK_CONTROL
    bool doubleClick;
    UINT lastMessage;
    WPARAM keysOnPress;
  };
  const Case cases[] = {
      {"left", SDL_BUTTON_LEFT, 0, false, WM_LBUTTONUP, MK_LBUTTON},
      {"shift+left", SDL_BUTTON_LEFT, MK_SHIFT, false, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT},
      {"ctrl+left", SDL_BUTTON_LEFT, MK_CONTROL, false, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL},
      {"double left", SDL_BUTTON_LEFT, 0, true, WM_LBUTTONUP, MK_LBUTTON},
      {"right", SDL_BUTTON_RIGHT, 0, false, WM_RBUTTONUP, MK_RBUTTON},
      {"shift+right", SDL_BUTTON_RIGHT, MK_SHIFT, false, WM_RBUTTONUP, MK_RBUTTON | MK_SHIFT},
      {"ctrl+right", SDL_BUTTON_RIGHT, MK_CONTROL, false, WM_RBUTTONUP, MK_RBUTTON | MK_CONTROL},
      {"middle", SDL_BUTTON_MIDDLE, 0, false, WM_MBUTTONUP, MK_MBUTTON},
      {"shift+middle", SDL_BUTTON_MIDDLE, MK_SHIFT, false, WM_MBUTTONUP, MK_MBUTTON | MK_SHIFT},
      {"ctrl+middle", SDL_BUTTON_MIDDLE, MK_CONTROL, false, WM_MBUTTONUP, MK_MBUTTON | MK_CONTROL},
  };
  for (const Case& c : cases) {
    auto fromHarness = Run([&] {
      if (c.doubleClick) {
        harness::DoubleClick(window_, 30, 20, c.modifiers);
      } else if (c.sdlButton == SDL_BUTTON_LEFT) {
        harness::Click(window_, 30, 20, c.modifiers);
      } else if (c.sdlButton == SDL_BUTTON_RIGHT) {
        harness::RightClick(window_, 30, 20, c.modifiers);
      } else {
        harness::MiddleClick(window_, 30, 20, c.modifiers);
      }
    });
    auto fromSdl = Run([&] {
      // Shift is checked first; no case holds both, so at most one modifier key is fed.
      const HostKey* held = (c.modifiers & MK_SHIFT)     ? &kShift
                            : (c.modifiers & MK_CONTROL) ? &kCtrl
                                                         : nullptr;
      if (held) Feed(SdlKey(*held, true, held->mod));
      POINT at = HostPoint(30, 20);
      // The pointer is moved first so the press lands at a known point, as the harness clicks do.
      Feed(SdlMotion(at));
      // SDL's click count rises 1 then 2 for a double click, as SDL would report it.
      for (int i = 1; i <= (c.doubleClick ? 2 : 1); ++i) {
        Feed(SdlButton(c.sdlButton, true, i, at));
        Feed(SdlButton(c.sdlButton, false, i, at));
      }
      if (held) Feed(SdlKey(*held, false, 0));
    });
    ExpectSame(fromHarness, fromSdl, c.name);
    std::vector<Got> mouse;
    for (const Got& g : fromSdl)
      if (g.message >= WM_MOUSEFIRST && g.message <= WM_MOUSELAST) mouse.push_back(g);
    // A single click logs motion, press and release (3); a double click adds a WM_LBUTTONDBLCLK
    // and a second release (5), so mouse[1] is always the first press and mouse[3] the
    // double-click message.
    ASSERT_EQ(mouse.size(), c.doubleClick ? 5u : 3u) << c.name;
    EXPECT_EQ(mouse[1].wParam, c.keysOnPress) << c.name;
    // Button messages carry client coordinates: the (30,20) the SDL point was built from.
    EXPECT_EQ(mouse[1].lParam, static_cast<uint32_t>(MAKELPARAM(30, 20))) << c.name;
    EXPECT_EQ(mouse.back().message, c.lastMessage) << c.name;
    if (c.doubleClick) {
      EXPECT_EQ(mouse[3].message, static_cast<UINT>(WM_LBUTTONDBLCLK));
    }
  }
}

// A double click is two presses within the system's double-click time and
// its small rectangle, whatever SDL's own click count says: two quick
// presses on cells 32 pixels apart are two single clicks, and a third press
// after a double click starts a new count.
TEST_F(SdlInputTest, DoubleClicksFollowTheSystemMetrics) {
  struct Press {
    int dx;         // from the first press, in pixels
    Uint32 time;    // SDL's timestamp, ms
    int sdlClicks;  // what SDL counted
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<UINT> messages;  // of the presses
  };
  const UINT down = WM_LBUTTONDOWN, dbl = WM_LBUTTONDBLCLK;
  const UINT limit = GetDoubleClickTime();
  // Half the rectangle's width is the furthest a second press may be from the first on either
  // side.
  const int half = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  // The time limit is inclusive: a second press at exactly 1000 + limit is still a double click,
  // at 1001 + limit it is not; likewise half pixels counts and half + 1 does not.
  const Case cases[] = {
      {"same point, quick", {{0, 1000, 1}, {0, 1100, 2}}, {down, dbl}},
      {"next cell, quick", {{0, 1000, 1}, {32, 1100, 2}}, {down, down}},
      {"inside the rectangle, at the time limit", {{0, 1000, 1}, {half, 1000 + limit, 2}}, {down, dbl}},
      {"just outside the rectangle", {{0, 1000, 1}, {half + 1, 1100, 2}}, {down, down}},
      {"too slow", {{0, 1000, 1}, {0, 1001 + limit, 1}}, {down, down}},
      {"SDL saw one click each", {{0, 1000, 1}, {0, 1200, 1}}, {down, dbl}},
      {"third press", {{0, 1000, 1}, {0, 1100, 2}, {0, 1200, 3}}, {down, dbl, down}},
  };
  for (const Case& c : cases) {
    auto got = Run([&] {
      for (const Press& p : c.presses) {
        // Every press is at y = 20, shifted along x only.
        POINT at = HostPoint(30 + p.dx, 20);
        Feed(SdlMotion(at));
        SDL_Event e = SdlButton(SDL_BUTTON_LEFT, true, p.sdlClicks, at);
        e.button.timestamp = p.time;
        Feed(e);
        e = SdlButton(SDL_BUTTON_LEFT, false, p.sdlClicks, at);
        // Each release is 10 ms after its press, so releases never push a press outside the limit.
        e.button.timestamp = p.time + 10;
        Feed(e);
      }
    });
    // Motion and release messages are dropped so only the kind of each press is compared.
    std::vector<UINT> presses;
    for (const Got& g : got)
      if (g.message == down || g.message == dbl) presses.push_back(g.message);
    EXPECT_EQ(presses, c.messages) << c.name;
  }
}

TEST_F(SdlInputTest, WheelGivesTheSameMessageFromBothSources) {
  struct Case {
    const char* name;
    int notches;
    bool flipped;
    bool ctrl;
  };
  const Case cases[] = {{"away", 1, false, false},
                        {"toward", -2, false, false},
                        {"flipped", 1, true, false},
                        {"ctrl+away", 1, false, true}};
  for (const Case& c : cases) {
    // flipped negates the notches: "toward" gives -2 × WHEEL_DELTA, "flipped" with 1 notch gives
    // -WHEEL_DELTA.
    int delta = (c.flipped ? -c.notches : c.notches) * WHEEL_DELTA;
    auto fromHarness = Run([&] {
      if (c.ctrl) harness::KeyDown(VK_CONTROL);
      harness::MoveMouse(window_, 40, 50);
      harness::TurnWheel(window_, 40, 50, delta);
      if (c.ctrl) harness::KeyUp(VK_CONTROL);
    });
    auto fromSdl = Run([&] {
      if (c.ctrl) Feed(SdlKey(kCtrl, true, KMOD_LCTRL));
      Feed(SdlMotion(HostPoint(40, 50)));
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      // SDL gets the raw notch count and the direction flag, so SdlInput has to apply the flip
      // itself to match the harness's delta.
      e.wheel.y = c.notches;
      e.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
      Feed(e);
      if (c.ctrl) Feed(SdlKey(kCtrl, false, 0));
    });
    ExpectSame(fromHarness, fromSdl, c.name);
    std::vector<Got> wheels;
    for (const Got& g : fromSdl)
      if (g.message == WM_MOUSEWHEEL) wheels.push_back(g);
    ASSERT_EQ(wheels.size(), 1u) << c.name;
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), delta) << c.name;
    // The low word holds the MK_ key flags; Ctrl held must give MK_CONTROL and nothing else.
    EXPECT_EQ(LOWORD(wheels[0].wParam), c.ctrl ? MK_CONTROL : 0) << c.name;
    // Unlike button messages, the wheel message's lParam is in screen coordinates.
    POINT screen{40, 50};
    ClientToScreen(window_, &screen);
    EXPECT_EQ(wheels[0].lParam, static_cast<uint32_t>(MAKELPARAM(screen.x, screen.y))) << c.name;
  }
}

// A person's Alt+Down and Alt+Up at the host drop and close a focused
// drop-down list, closing it on the row Down highlighted.
TEST_F(SdlInputTest, AltDownAndAltUpFromTheHostDropAndCloseAList) {
  // The height leaves room below the closed box for the dropped list's rows.
  HWND combo = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10,
                               120, kComboHeight + 12 * 4, window_, nullptr, nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  for (const char* text : {"zero", "one", "two"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // Row 0 is selected before the list is first dropped.
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SetFocus(combo);
  const HostKey down = Plain(VK_DOWN, SDLK_DOWN, SDL_SCANCODE_DOWN);
  const HostKey up = Plain(VK_UP, SDLK_UP, SDL_SCANCODE_UP);
  // Alt stays down through the key's press and release, then is released with an empty mask, as a
  // person's chord would be.
  auto withAlt = [&](const HostKey& key) {
    Feed(SdlKey(kAlt, true, KMOD_LALT));
    Feed(SdlKey(key, true, KMOD_LALT));
    Feed(SdlKey(key, false, KMOD_LALT));
    Feed(SdlKey(kAlt, false, 0));
  };
  withAlt(down);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  // A plain Down while the list is dropped moves the highlight from row 0 to row 1.
  Feed(SdlKey(down, true, 0));
  Feed(SdlKey(down, false, 0));
  withAlt(up);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  // Closing with Alt+Up keeps the row Down highlighted as the selection, and the focus stays on
  // the combo box.
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetFocus(), combo);
  // Either chord toggles: Alt+Up also drops a closed list and Alt+Down closes an open one.
  withAlt(up);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  withAlt(down);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

}  // namespace
