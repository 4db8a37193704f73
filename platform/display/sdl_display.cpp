// The SDL back end: each visible top-level window is a borderless SDL
// window showing its surface (the frame and caption are our own painting);
// host events become the window system's input inside its message waits.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/host_screen.h"
#include "platform/core/process_handles.h"
#include "platform/display/close_requests.h"
#include "platform/display/frame_announce.h"
#include "platform/display/host_input.h"
#include "platform/display/host_quit.h"
#include "platform/display/joystick_sdl.h"
#include "platform/display/present_full_screen.h"
#include "platform/display/present_sdl_full_screen.h"
#include "platform/display/sdl_cursor_service.h"
#include "platform/display/sdl_display_factory.h"
#include "platform/display/sdl_input.h"
#include "platform/display/x_map_waits.h"
#include "platform/display/x_monitors.h"
#include "platform/display/x_owner.h"
#include "platform/display/x_pointer.h"
#include "platform/display/x_stacking.h"
#include "platform/display/x_window_manager.h"
#include "platform/display/x_windows.h"
#include "platform/ui/classic_theme_draw.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/focus_state.h"
#include "platform/ui/icon_table.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/nonclient_paint.h"
#include "platform/ui/track_limits.h"
#include "platform/ui/window_surfaces.h"
#include "platform/ui/window_table.h"

namespace display {

namespace {

struct HostWindow {
  SDL_Window* sdl = nullptr;
  Uint32 id = 0;
  bool gone = false;  // another program destroyed it: it is made again
  RECT rect{};        // where we last put it, in screen coordinates
  uint64_t shown = ~0ull;
  std::string title;
  bool fullScreen = false;  // a device presents to it full screen
  uint64_t frameShown = 0;  // the full-screen frame last shown
  FullScreenShown screen;   // its pixels
  POINT minSize{};          // the size limits last given to SDL
  POINT maxSize{};
  HICON icon = nullptr;         // the icon last shown
  bool movedWhileHeld = false;  // moved by the window system while the mouse is held
  bool iconic = false;          // iconified (or asked to be) for a minimised window
  bool transient = false;       // shown above its owner's host window (a window manager minimises it with it)
  HWND owner = nullptr;         // the window whose host window it is shown for
  bool covering = false;        // full screen laid over the screen by us (no window manager)
};

bool IsPopupKind(const ui::Window& w) {
  return (w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION && w.owner;
}

bool IsModifierScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_MODE:
      return true;
    default:
      return false;
  }
}

SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* area, void* data) {
  HWND window = static_cast<HWND>(data);
  RECT r;
  if (!GetWindowRect(window, &r)) return SDL_HITTEST_NORMAL;
  switch (ui::NonClientHitTest(window, POINT{r.left + area->x, r.top + area->y})) {
    // A caption drag is the window system's own move (it needs no window manager).
    case HTLEFT:
      return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT:
      return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP:
      return SDL_HITTEST_RESIZE_TOP;
    case HTBOTTOM:
      return SDL_HITTEST_RESIZE_BOTTOM;
    case HTTOPLEFT:
      return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT:
      return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOMLEFT:
      return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT:
      return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default:
      return SDL_HITTEST_NORMAL;
  }
}

class SdlDisplay : public DisplayBackend {
 public:
  static SdlDisplay*& Instance() {
    static SdlDisplay* instance = nullptr;
    return instance;
  }

  bool Start() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Quitting is the main window's close (host_quit.h), never SDL's own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Window surfaces go to the display server as they are (shared memory on
    // X11). Left to itself SDL backs them with an OpenGL texture, which on a
    // machine without a GPU is drawn by a software rasteriser: many times
    // the cost of the copy, on every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    HandleXErrorsBeforeSdl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0) {
      HandleXErrors();
      SetDisplayStallHelp(&TellWaitingWindowsMapped);  // SDL waits for each map (host_quit.h)
    }
    fromX_ = ForwardXPointerEvents();
    thread_ = GetCurrentThreadId();
    FollowScreen();
    joysticks_.Start();  // without joysticks the keyboard still works
    theme::InstallClassicColours();
    ui::InstallWindowSurfaces();
    SetMessageBoxService(&boxes_);
    SetFileChooserService(&choosers_);
    SetCursorService(&cursors_);
    ui::SetPopupMenuRunner(&ui::RunPopupMenu);
    SDL_StartTextInput();
    wakeEvent_ = SDL_RegisterEvents(1);
    Instance() = this;
    // Waits end on host events (SDL's wait) or a wake from another thread:
    // an idle program sleeps until input or its next timer. Without an
    // event to wake it with, the wait polls.
    if (wakeEvent_ != static_cast<Uint32>(-1)) {
      ui::SetWaitHook(&PumpHook, 0);
      ui::SetHostWait(&HostWait, &HostWake);
    } else {
      ui::SetWaitHook(&PumpHook, 10);
    }
    return true;
  }

  std::string Name() const override { return "sdl"; }

  // Re-entered when delivering an event runs a modal loop (a popup menu
  // opened from a hit test): the inner pump goes on with the queued events
  // in order, so the loop gets the input that follows.
  void Pump() override {
    if (GetCurrentThreadId() != thread_) return;
    if (!reconciling_) {
      reconciling_ = true;
      Reconcile();
      reconciling_ = false;
    }
    // A game's main loop asks about a thousand times a second: the display
    // server is read at most every few milliseconds (its events wait in
    // its queue), or at once when SDL already holds events.
    const Uint32 now = SDL_GetTicks();
    const bool due = now - lastPoll_ >= kPollEveryMs ||
                     SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    if (!polling_ && due) {  // SDL calls back into us while it polls (hit tests)
      lastPoll_ = now;
      PollHost();
      joysticks_.Poll();
    }
    // Pointer events the host made before it told the pointer's place go
    // first (a few rounds at most: a pointer that keeps moving is followed
    // at the next poll).
    for (int round = 0; round < 4; ++round) {
      while (!pending_.empty()) {
        Polled p = pending_.front();
        pending_.pop_front();
        if (p.fromX) {
          XPointer(p.pointer);
        } else {
          Translate(p.event);
        }
      }
      if (!due || FollowCapturedPointer()) break;
    }
    ApplyFocusChange();
    // What a window manager's minimise or restore changed shows at once.
    if (std::exchange(reconcileAgain_, false) && !reconciling_) {
      reconciling_ = true;
      Reconcile();
      reconciling_ = false;
    }
    Present();
  }

  void Stop() override {
    DisplayCall call;
    SetDisplayStallHelp(nullptr);
    ui::SetHostWait(nullptr, nullptr);
    ui::SetWaitHook(nullptr, 0);
    ui::SetPopupMenuRunner(nullptr);
    SetMessageBoxService(nullptr);
    SetFileChooserService(nullptr);
    SetCursorService(nullptr);
    for (auto& [hwnd, host] : windows_) SDL_DestroyWindow(host.sdl);
    windows_.clear();
    cursors_.Release();
    joysticks_.Stop();
    if (fromX_) StopXPointerEvents();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SetHostScreen({}, {});
    Instance() = nullptr;
  }

 private:
  // The host's focus changes seen so far take effect: before the keys that
  // came after them (they go to the window the host gave the focus to), at
  // the latest once the events read are delivered.
  void ApplyFocusChange() {
    if (HWND gained = std::exchange(gained_, nullptr)) {
      lost_ = false;
      host_input::HostActivated(gained);
      // The host gave the active window the focus: nothing to ask for (asked
      // late, on a busy machine, it would take the focus back from a window
      // the host gave it to since). A window a modal dialog disabled took
      // the host's focus: the dialog it holds, activated instead, gets it
      // back, asked for at the end of this read (nothing else may come to
      // wake the program before a key is typed).
      raised_ = ui::RootOf(gained) == GetActiveWindow() ? GetActiveWindow() : nullptr;
      if (!raised_) reconcileAgain_ = true;
    } else if (std::exchange(lost_, false)) {
      host_input::HostDeactivated();
      // Only another program's window puts the program in the background;
      // a focus that lies nowhere, or already in a window of ours, does not.
      std::vector<SDL_Window*> ours;
      for (auto& [hwnd, host] : windows_) ours.push_back(host.sdl);
      if (!FocusInAnotherProgram(ours)) ui::LeaveBackground();
      // Another program has the keys: the window the program activates
      // next (brought to the front by it) asks for them back.
      raised_ = nullptr;
    }
  }

  // The host gave a key to one of our windows while none had its focus
  // (another program's window had it and went: with no window manager the
  // keys then go to the window under the pointer). The key is the
  // program's: the window active last takes it at once, and asks for the
  // focus.
  void KeyWithoutFocus() {
    HWND active = GetActiveWindow();
    if (!active) {
      ui::FocusState& s = ui::FocusState::Get();
      std::lock_guard<std::recursive_mutex> lock(s.mutex);
      active = s.lastActive;
    }
    if (!active || !IsWindow(active)) return;
    host_input::HostActivated(active);
    raised_ = nullptr;
  }

  // A close request brought a blocked window's dialog forward: it is raised
  // and given the keys at the next reconcile, active already or not.
  static void BroughtForward(HWND) {
    if (SdlDisplay* self = Instance()) self->raised_ = nullptr;
    HostWake();
  }

  static void PumpHook() {
    if (Instance()) Instance()->Pump();
  }

  static void HostWait(DWORD ms) {
    // While a window holds the mouse or a button is down the pointer is
    // looked at every few milliseconds (FollowCapturedPointer).
    if (PointerHeld()) ms = std::min<DWORD>(ms, kPollEveryMs);
    SDL_WaitEventTimeout(nullptr, ms == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(ms, 0x7FFFFFFF)));
  }

  static bool PointerHeld() {
    return GetCapture() || ui::AsyncKeyDown(VK_LBUTTON) || ui::AsyncKeyDown(VK_RBUTTON) ||
           ui::AsyncKeyDown(VK_MBUTTON);
  }

  // While a window holds the mouse (a caption drag moving it, a drop-down
  // list) or a button is down, the pointer's place on the screen is asked
  // for: the host gives no motion for a pointer that keeps its place in a
  // window moving with it, and may give none for the moves and the release
  // either (SDL lets the X server's hold of the pressed window go whenever
  // the keyboard focus moves). False, with nothing done, when pointer
  // events made before the answer wait to be delivered: the answer is ahead
  // of them (a quick drag on a busy machine can be over, button released,
  // before its steps are read).
  bool FollowCapturedPointer() {
    if (!PointerHeld()) {
      for (auto& [hwnd, host] : windows_) host.movedWhileHeld = false;
      return true;
    }
    int x = 0, y = 0;
    Uint32 buttons = 0;
    if (!AskPointer(&x, &y, &buttons)) return true;
    if (PointerEventsWaiting()) return false;
    ui::MouseInput in;
    GetCursorPos(&in.screen);
    in.modifiers = ui::HeldModifiers();
    if ((in.screen.x != x || in.screen.y != y) && !EventsTellPointerAt(x, y)) {
      in.screen = POINT{x, y};
      ui::DeliverMouse(in);
    }
    // A release the host did not tell: the button comes up where the pointer
    // is (a release lost while the program was busy was made on the way there).
    for (auto [vk, mask, button] : {std::tuple{VK_LBUTTON, SDL_BUTTON_LMASK, ui::MouseButton::kLeft},
                                    std::tuple{VK_RBUTTON, SDL_BUTTON_RMASK, ui::MouseButton::kRight},
                                    std::tuple{VK_MBUTTON, SDL_BUTTON_MMASK, ui::MouseButton::kMiddle}}) {
      if ((buttons & mask) || !ui::AsyncKeyDown(vk)) continue;
      ui::MouseInput up = in;
      up.action = ui::MouseAction::kUp;
      up.button = button;
      ui::DeliverMouse(up);
    }
    return true;
  }

  // Where the pointer is and the buttons held (SDL_BUTTON masks), as the
  // host has them now. On X the server is asked (SDL keeps an old answer
  // while a button is held); false when it cannot tell.
  bool AskPointer(int* x, int* y, Uint32* buttons) {
    if (!fromX_) {
      *buttons = SDL_GetGlobalMouseState(x, y);
      return true;
    }
    if (windows_.empty()) return false;
    XPointerNow now;
    if (!QueryXPointer(windows_.begin()->second.sdl, &now)) return false;
    *x = now.x;
    *y = now.y;
    *buttons = (now.left ? SDL_BUTTON_LMASK : 0) | (now.middle ? SDL_BUTTON_MMASK : 0) |
               (now.right ? SDL_BUTTON_RMASK : 0);
    return true;
  }

  // True when the host's own events tell the pointer at (x, y) on the
  // screen: on X, over one of our windows (with the button's hold or not,
  // the window under the pointer gets its moves). Elsewhere only the
  // pointer's place tells where it went.
  bool EventsTellPointerAt(int x, int y) {
    if (!fromX_) return false;
    std::vector<SDL_Window*> ours;
    for (auto& [hwnd, host] : windows_) ours.push_back(host.sdl);
    return XPointOnOneOf(ours, x, y);
  }

  // Reads what the host has made so far behind the events not yet
  // delivered; true when a pointer motion or button event is among them.
  bool PointerEventsWaiting() {
    PollHost();
    return std::any_of(pending_.begin(), pending_.end(), [](const Polled& p) {
      return p.fromX || p.event.type == SDL_MOUSEMOTION || p.event.type == SDL_MOUSEBUTTONDOWN ||
             p.event.type == SDL_MOUSEBUTTONUP;
    });
  }

  // Reads what the host has made into pending_. An X event SDL handed on is
  // read at once (what it points to lasts until the next poll) and kept
  // only when it is a pointer event.
  void PollHost() {
    if (polling_) return;  // SDL calls back into us while it polls (hit tests)
    DisplayCall call;
    polling_ = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      Polled p;
      if (XMonitorsChanged(e)) {
        // SDL tells of no monitor switched off or on: the X server's word
        // stands for its display event, in its turn among the events.
        e = SDL_Event{};
        e.type = SDL_DISPLAYEVENT;
      } else if (e.type == SDL_SYSWMEVENT) {
        FollowXWindowNews(e);
        FollowLateMap(e);
        if (!ReadXPointerEvent(e, &p.pointer)) continue;
        p.fromX = true;
      }
      p.event = e;
      pending_.push_back(p);
    }
    polling_ = false;
  }

  // A host window another program destroyed is made again at the next
  // reconcile (nothing on it is waited for meanwhile). A window mapped,
  // unmapped or given a state by its window manager has its minimise or
  // restore read again, in order with the events: a window manager
  // iconifies it some time after the state SDL told (openbox after an
  // animation), and SDL tells each change once.
  void FollowXWindowNews(const SDL_Event& e) {
    unsigned long x = 0;
    const XWindowNews news = ReadXWindowNews(e, &x);
    if (news == XWindowNews::kNone) return;
    for (auto& [hwnd, host] : windows_) {
      _XDisplay* d = nullptr;
      unsigned long own = 0;
      if (host.gone || !XWindowOf(host.sdl, &d, &own) || own != x) continue;
      if (news == XWindowNews::kDestroyed) {
        host.gone = true;
        reconcileAgain_ = true;
        return;
      }
      Polled again;
      again.event.type = SDL_WINDOWEVENT;
      again.event.window.windowID = host.id;
      again.event.window.event = host.iconic ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
      pending_.push_back(again);
      return;
    }
  }

  // A window told mapped before its window manager mapped it (x_map_waits.h)
  // is mapped now: when it is the active one, it asks for the keys again.
  void FollowLateMap(const SDL_Event& e) {
    unsigned long x = 0;
    if (!ReadLateMap(e, &x)) return;
    for (auto& [hwnd, host] : windows_) {
      _XDisplay* d = nullptr;
      unsigned long own = 0;
      if (hwnd != raised_ || !XWindowOf(host.sdl, &d, &own) || own != x) continue;
      raised_ = nullptr;
      reconcileAgain_ = true;
    }
  }

  // On X the pointer is the server's own events: exact places on the
  // screen, every move of a held button, and its release.
  void XPointer(const XPointerEvent& p) {
    heldOver_ = false;
    const POINT screen{p.x, p.y};
    const bool afterPress = std::exchange(pressed_, false);
    switch (p.kind) {
      case XPointerEvent::Kind::kMove:
        // The first move after a press may stand for every move made while
        // a window manager held that press.
        if (afterPress) {
          for (const XPointerEvent& on : XMovesBetween(press_, p)) input_.Move(POINT{on.x, on.y});
        }
        input_.Move(screen);
        break;
      case XPointerEvent::Kind::kPress:
      case XPointerEvent::Kind::kRelease: {
        // A press of a button still down here follows a release the server
        // gave elsewhere (SDL let its hold go) before it could be followed:
        // the button comes up first, where the pointer was last followed.
        const int held = p.button == 1   ? VK_LBUTTON
                         : p.button == 2 ? VK_MBUTTON
                         : p.button == 3 ? VK_RBUTTON
                                         : 0;
        if (p.kind == XPointerEvent::Kind::kPress && held && ui::AsyncKeyDown(held)) {
          POINT last{};
          GetCursorPos(&last);
          input_.Button(p.button, false, p.time, last);
        }
        input_.Button(p.button, p.kind == XPointerEvent::Kind::kPress, p.time, screen);
        if (p.kind == XPointerEvent::Kind::kPress) {
          pressed_ = true;
          press_ = p;
        }
        // A press while the host's keyboard focus is none of our windows
        // (another program's window had it and went: with no window manager
        // it then lies nowhere) gives the active window the keys again.
        if (p.kind == XPointerEvent::Kind::kPress && !SDL_GetKeyboardFocus()) raised_ = nullptr;
        break;
      }
    }
  }

  // Any thread: an event that only ends the wait.
  static void HostWake() {
    SdlDisplay* self = Instance();
    if (!self) return;
    SDL_Event e{};
    e.type = self->wakeEvent_;
    SDL_PushEvent(&e);
  }

  // The window system's screen metrics and work areas are the real
  // displays' (the X server's monitors, else SDL's displays, the primary
  // first): windows are placed and kept inside what a person sees, on any
  // monitor. True when they changed.
  static bool FollowScreen() {
    std::vector<HostMonitor> monitors;
    const int count = XMonitors(&monitors) ? 0 : SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
      SDL_Rect all{}, usable{};
      if (SDL_GetDisplayBounds(i, &all) != 0) continue;
      if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = all;
      monitors.push_back(
          HostMonitor{ScreenBounds{all.x, all.y, all.x + all.w, all.y + all.h},
                      ScreenBounds{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h}});
    }
    if (monitors.empty()) return false;
    const std::vector<HostMonitor> before = HostMonitors();
    SetHostMonitors(monitors);
    auto same = [](const ScreenBounds& a, const ScreenBounds& b) {
      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    const std::vector<HostMonitor> after = HostMonitors();
    return !std::equal(before.begin(), before.end(), after.begin(), after.end(),
                       [&](const HostMonitor& a, const HostMonitor& b) {
                         return same(a.area, b.area) && same(a.work, b.work);
                       });
  }

  HWND WindowOf(Uint32 id) const {
    for (auto& [hwnd, host] : windows_) {
      if (host.id == id) return hwnd;
    }
    return nullptr;
  }

  void Create(const ui::Window& w, const RECT& r) {
    // A minimised window is an icon a window manager can restore, never shown first.
    Uint32 flags = SDL_WINDOW_BORDERLESS | (w.minimized ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (IsPopupKind(w)) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    // An owned window stays above its owner, also for a window manager
    // (the owner, lower in the z-order, has its host window already), and
    // has no taskbar entry of its own. One whose owner is no window on the
    // host (hidden, or kept off the screen) stands for it there.
    auto owner = windows_.find(HostOwner(w));
    if (owner != windows_.end()) flags |= SDL_WINDOW_SKIP_TASKBAR;
    std::string title = cp932::ToUtf8(w.text);
    SDL_Window* s = SDL_CreateWindow(title.c_str(), r.left, r.top, std::max<int>(r.right - r.left, 1),
                                     std::max<int>(r.bottom - r.top, 1), flags);
    if (!s) return;
    SDL_SetWindowHitTest(s, &HitTest, w.handle);
    if (owner != windows_.end()) SDL_SetWindowModalFor(s, owner->second.sdl);
    if (w.minimized && !MapIconic(s)) {
      SDL_ShowWindow(s);
      SDL_MinimizeWindow(s);
    }
    HostWindow host;
    host.iconic = w.minimized;
    host.transient = owner != windows_.end();
    if (host.transient) host.owner = owner->first;
    host.sdl = s;
    host.id = SDL_GetWindowID(s);
    host.rect = r;
    host.title = w.text;
    if (ui::HasTrackLimits(w.style)) ui::AskTrackLimits(w.handle, nullptr);
    FollowLimits(w, host);
    FollowIcon(w, host);
    windows_[w.handle] = host;
  }

  // SDL holds a person's resize to the window's track limits.
  void FollowLimits(const ui::Window& w, HostWindow& host) {
    if (!ui::HasTrackLimits(w.style)) return;
    MINMAXINFO m = ui::KeptTrackLimits(w.handle);
    POINT low{std::max<LONG>(m.ptMinTrackSize.x, 1), std::max<LONG>(m.ptMinTrackSize.y, 1)};
    POINT high{std::max<LONG>(m.ptMaxTrackSize.x, low.x), std::max<LONG>(m.ptMaxTrackSize.y, low.y)};
    if (low.x == host.minSize.x && low.y == host.minSize.y && high.x == host.maxSize.x &&
        high.y == host.maxSize.y)
      return;
    SDL_SetWindowMinimumSize(host.sdl, low.x, low.y);
    SDL_SetWindowMaximumSize(host.sdl, high.x, high.y);
    host.minSize = low;
    host.maxSize = high;
  }

  void FollowIcon(const ui::Window& w, HostWindow& host) {
    HICON icon = ui::WindowIcon(w.handle);
    if (icon == host.icon) return;
    host.icon = icon;
    auto image = ui::IconTable::Get().Find(icon);
    if (!image) return;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image->pixels.data()), image->width,
                                           image->height, 32, image->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(host.sdl, s);
    SDL_FreeSurface(s);
  }

  // Full screen: the host window covers the screen and shows the frames;
  // the window system keeps the window where it is.
  void FollowFullScreen(const ui::Window& w, HostWindow& host) {
    bool fullScreen = PresentFullScreen::IsFullScreen(w.handle);
    if (fullScreen == host.fullScreen) return;
    if (fullScreen && !WindowManagerRuns()) {
      CoverScreen(host);
    } else if (host.covering) {
      host.covering = false;  // Follow puts it back where the window is
    } else {
      SDL_SetWindowFullscreen(host.sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    host.fullScreen = fullScreen;
    host.shown = ~0ull;
    host.frameShown = 0;
  }

  // Without a window manager nothing answers SDL's full-screen request (the
  // window would keep its size and place): the host window is laid over the
  // screen as it is, free of the window's size limits meanwhile.
  void CoverScreen(HostWindow& host) {
    SDL_Rect all{};
    const int index = SDL_GetWindowDisplayIndex(host.sdl);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &all) != 0) return;
    if (host.maxSize.x > 0) {
      SDL_SetWindowMinimumSize(host.sdl, 1, 1);
      SDL_SetWindowMaximumSize(host.sdl, all.w, all.h);
      host.minSize = host.maxSize = POINT{};  // given again once it leaves full screen
    }
    SDL_SetWindowPosition(host.sdl, all.x, all.y);
    SDL_SetWindowSize(host.sdl, all.w, all.h);
    SDL_RaiseWindow(host.sdl);
    host.rect = RECT{all.x, all.y, all.x + all.w, all.y + all.h};
    host.covering = true;
  }

  // A minimised window's host window is iconified; one restored by the
  // program (not from its icon) is made anew (false: the caller drops it).
  bool FollowMinimised(const ui::Window& w, HostWindow& host) {
    if (w.minimized && !host.iconic) {
      SDL_MinimizeWindow(host.sdl);
      host.iconic = true;
    }
    return w.minimized || !host.iconic;
  }

  void Follow(const ui::Window& w, const RECT& r, HostWindow& host) {
    FollowFullScreen(w, host);
    if (host.fullScreen) {
      if (!host.covering) host.rect = r;
    } else {
      FollowGeometry(r, host);
    }
    if (host.title != w.text) {
      host.title = w.text;
      SDL_SetWindowTitle(host.sdl, cp932::ToUtf8(w.text).c_str());
    }
    if (!host.fullScreen) FollowLimits(w, host);
    FollowIcon(w, host);
  }

  void FollowGeometry(const RECT& r, HostWindow& host) {
    if (r.left != host.rect.left || r.top != host.rect.top) {
      SDL_SetWindowPosition(host.sdl, r.left, r.top);
      if (GetCapture()) host.movedWhileHeld = true;
    }
    if (r.right - r.left != host.rect.right - host.rect.left ||
        r.bottom - r.top != host.rect.bottom - host.rect.top) {
      SDL_SetWindowSize(host.sdl, std::max<int>(r.right - r.left, 1), std::max<int>(r.bottom - r.top, 1));
      host.shown = ~0ull;
    }
    host.rect = r;
  }

  // Makes the SDL windows match the visible top-level windows. A host
  // window made again goes under the windows above it in the window
  // system's z-order, the windows it owns and the active window with its
  // own (a modal dialog, a menu). What SDL asks of the X server here, in
  // the poll and the present may keep the thread waiting: a signal then
  // still ends the program (host_quit.h).
  void Reconcile() {
    RestoreWhereNothingCould();
    DisplayCall call;
    std::set<HWND> live;
    std::vector<HWND> remade;
    auto tops = ui::WindowTable::Get().TopLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {  // bottom first, so the top is raised last
      const ui::Window& w = **it;
      if (!Hosted(w)) continue;
      RECT r = ui::WindowRectOnScreen(w);
      auto found = windows_.find(w.handle);
      if (found != windows_.end() && (found->second.gone || !FollowMinimised(w, found->second))) {
        Drop(found->first, found->second);
        windows_.erase(found);
        found = windows_.end();
        remade.push_back(w.handle);
      }
      live.insert(w.handle);
      if (found == windows_.end()) {
        Create(w, r);
      } else {
        Follow(w, r, found->second);
      }
    }
    for (auto it = windows_.begin(); it != windows_.end();) {
      if (live.count(it->first)) {
        ++it;
        continue;
      }
      Drop(it->first, it->second);
      it = windows_.erase(it);
    }
    FollowOwners();
    for (HWND h : remade) {
      RaiseOwned(h);
      raised_ = nullptr;
    }
    FollowActivation();
  }

  // Whether the window has a host window. A window kept wholly off the
  // screen is never meant to be seen: it has none (a window manager would
  // bring one to the screen).
  static bool Hosted(const ui::Window& w) {
    return (w.style & WS_VISIBLE) && !w.destroying && (w.minimized || !ui::OffTheScreen(w));
  }

  // The window whose host window w's is shown for: its owner, while that
  // has a host window (null when it has none: hidden, or kept off the screen).
  static HWND HostOwner(const ui::Window& w) {
    if (!w.owner) return nullptr;
    auto owner = ui::PeekWindowRecord(ui::RootOf(w.owner));
    return owner && owner->handle != w.handle && Hosted(*owner) ? owner->handle : nullptr;
  }

  // A window whose owner's host window went is no longer shown for it: the
  // window manager takes it for a top window of the program, with a taskbar
  // entry (the program keeps one while any of its windows shows), until
  // the owner's host window comes back.
  void FollowOwners() {
    for (auto& [hwnd, host] : windows_) {
      auto w = ui::PeekWindowRecord(hwnd);
      if (!w || IsPopupKind(*w)) continue;
      HWND owner = HostOwner(*w);
      auto found = windows_.find(owner);
      if (found == windows_.end()) owner = nullptr;
      if (owner == host.owner) continue;
      TellOwner(host.sdl, owner ? found->second.sdl : nullptr);
      host.owner = owner;
      host.transient = owner != nullptr;
    }
  }

  void Drop(HWND hwnd, const HostWindow& host) {
    // A menu that held the host's focus gives it back to the active window,
    // before it goes: without a window manager the focus would lie nowhere
    // meanwhile, and a key typed then (a second Escape) would be lost.
    if (SDL_GetKeyboardFocus() == host.sdl) {
      raised_ = nullptr;
      auto active = windows_.find(GetActiveWindow());
      if (active != windows_.end() && active->first != hwnd) {
        echoes_.Asked(active->first, SDL_GetTicks());
        SDL_SetWindowInputFocus(active->second.sdl);
      }
    }
    echoes_.Forget(hwnd);
    // SDL waits for the unmap of a window it takes as shown (its word on a
    // window another program destroyed is no longer sure), which that
    // window never sends.
    if (host.gone || HostWindowGone(host.sdl)) TellSdlGoneWindowUnmapped(host.sdl);
    SDL_DestroyWindow(host.sdl);
  }

  // Without a window manager nothing could restore an iconified window:
  // a window minimised there is restored at once (asked once while it
  // stays minimised: its program may keep it so).
  void RestoreWhereNothingCould() {
    std::vector<HWND> minimised;
    for (const auto& w : ui::WindowTable::Get().TopLevel()) {
      if (!(w->style & WS_VISIBLE) || !w->minimized || w->destroying || w->thread != thread_) continue;
      auto host = windows_.find(w->handle);
      if (host == windows_.end() || !host->second.iconic) minimised.push_back(w->handle);
    }
    std::erase_if(restoreAsked_, [&](HWND h) {
      return std::find(minimised.begin(), minimised.end(), h) == minimised.end();
    });
    std::erase_if(minimised, [&](HWND h) { return restoreAsked_.count(h) != 0; });
    if (minimised.empty() || WindowManagerRuns()) return;
    for (HWND h : minimised) {
      restoreAsked_.insert(h);
      SendMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
  }

  // The active window is raised and has the host's keyboard focus: when a
  // modal dialog ends its owner gets the keys back, and a box shows above
  // the window that opened it, with or without a window manager. The
  // windows it owns come back above it, as in the window system's z-order.
  void FollowActivation() {
    HWND active = GetActiveWindow();
    if (!active || active == raised_) return;
    auto found = windows_.find(active);
    if (found == windows_.end()) return;  // not shown yet
    raised_ = active;
    SDL_RaiseWindow(found->second.sdl);
    RaiseOwned(active);
    if (SDL_GetKeyboardFocus() != found->second.sdl) echoes_.Asked(active, SDL_GetTicks());
    SDL_SetWindowInputFocus(found->second.sdl);
    found->second.shown = ~0ull;
  }

  // Raises the shown windows owned by owner (and by those), bottom first in
  // the window system's z-order, without taking the focus from it.
  void RaiseOwned(HWND owner) {
    auto tops = ui::WindowTable::Get().TopLevel();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      const ui::Window& w = **it;
      if (w.handle == owner) continue;
      bool owned = false;
      auto up = ui::PeekWindowRecord(ui::RootOf(w.owner));
      for (int depth = 0; up && !owned && depth < 64; ++depth) {
        owned = up->handle == owner;
        up = ui::PeekWindowRecord(ui::RootOf(up->owner));
      }
      if (!owned) continue;
      auto host = windows_.find(w.handle);
      if (host != windows_.end()) RaiseWithoutFocus(host->second.sdl);
    }
  }

  void Present() {
    ui::WindowSurfaces* surfaces = ui::CurrentWindowSurfaces();
    if (!surfaces) return;
    DisplayCall call;
    for (auto& [hwnd, host] : windows_) {
      if (host.fullScreen) {
        if (ShowFullScreenFrame(host.sdl, hwnd, &host.frameShown, &host.screen)) AnnounceFrameShown("sdl");
        continue;
      }
      const bool framed = FramePresented();  // before the version: the frame is in it
      auto s = surfaces->PeekSurface(hwnd);
      uint64_t version = s ? s->version.load() : host.shown;
      if (version == host.shown) continue;
      SDL_Surface* target = SDL_GetWindowSurface(host.sdl);
      if (!target) continue;
      // What the window showed is still there unless it was exposed, moved
      // to full screen or resized: then the whole surface goes again.
      if (host.shown == ~0ull || !ShowChangedRows(*s, target, host.sdl)) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels.data(), s->width, s->height, 32,
                                                                 s->width * 4, SDL_PIXELFORMAT_RGB888);
        if (!source) continue;
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(host.sdl);
        SDL_FreeSurface(source);
      }
      host.shown = version;  // read before the copy: drawing during it shows next time
      if (framed) AnnounceFrameShown("sdl");
    }
  }

  // Copies the rows of the window's pixels that differ from the SDL surface
  // (the frame it shows) and sends only that band to the display server;
  // nothing when no row changed. False when the two are not alike enough to
  // compare (then the caller copies everything).
  static bool ShowChangedRows(const ui::WindowSurface& s, SDL_Surface* target, SDL_Window* window) {
    if (target->w != s.width || target->h != s.height || target->format->format != SDL_PIXELFORMAT_RGB888 ||
        SDL_MUSTLOCK(target) || s.pixels.size() < static_cast<size_t>(s.width) * s.height)
      return false;
    const size_t rowBytes = static_cast<size_t>(s.width) * 4;
    int first = -1, last = -1;
    for (int y = 0; y < s.height; ++y) {
      const uint32_t* from = s.pixels.data() + static_cast<size_t>(y) * s.width;
      auto* to = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch;
      if (std::memcmp(to, from, rowBytes) == 0) continue;
      std::memcpy(to, from, rowBytes);
      if (first < 0) first = y;
      last = y;
    }
    if (first < 0) return true;
    SDL_Rect band{0, first, s.width, last - first + 1};
    SDL_UpdateWindowSurfaceRects(window, &band, 1);
    return true;
  }

  POINT ScreenPoint(Uint32 windowId, int x, int y) const {
    HWND h = WindowOf(windowId);
    auto it = windows_.find(h);
    if (it == windows_.end()) return POINT{x, y};
    return POINT{it->second.rect.left + x, it->second.rect.top + y};
  }

  void WindowEvent(const SDL_WindowEvent& e) {
    HWND h = WindowOf(e.windowID);
    if (!h) return;
    HostWindow& host = windows_[h];
    if (host.gone) return;  // what it told as it went is no change of the window's
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: {
        // Without a window manager SDL focuses every window it shows, a
        // menu too: the menu is not activated (its owner stays active), and
        // the modifiers SDL reports held as it takes the focus are no new
        // presses (Alt still held from Alt+letter would close the menu).
        auto record = ui::PeekWindowRecord(h);
        const bool popup = record && IsPopupKind(*record);
        if (popup) heldOver_ = true;
        if (echoes_.IsEcho(h, SDL_GetTicks())) {
          lost_ = false;  // the focus stays with our windows
          break;
        }
        gained_ = popup ? ui::RootOf(record->owner) : h;
        break;
      }
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // A gain before it is over (the focus came and went again).
        gained_ = nullptr;
        lost_ = true;
        break;
      case SDL_WINDOWEVENT_MOVED: {
        if (host.fullScreen || host.iconic) break;
        // A window manager showing the icon of a window kept off the screen
        // places it on the screen: the window stays where it is kept.
        auto kept = ui::PeekWindowRecord(h);
        if (kept && ui::OffTheScreen(*kept)) break;
        host.rect = RECT{e.data1, e.data2, e.data1 + host.rect.right - host.rect.left,
                         e.data2 + host.rect.bottom - host.rect.top};
        SetWindowPos(h, nullptr, e.data1, e.data2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A window manager's own answer to a monitor change (openbox leaves
        // a strip of the window on the screen) can come after ours.
        if (monitorsChanged_ && SDL_GetTicks() - monitorsChanged_ < kMonitorsSettleMs) {
          ui::BringOntoMonitors();
          reconcileAgain_ = true;
        }
        break;
      }
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        host.frameShown = 0;
        if (host.fullScreen) break;
        host.rect.right = host.rect.left + e.data1;
        host.rect.bottom = host.rect.top + e.data2;
        host.shown = ~0ull;
        ui::ResizeFromHost(h, e.data1, e.data2);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        host.shown = ~0ull;
        host.frameShown = 0;
        break;
      case SDL_WINDOWEVENT_CLOSE:  // the desktop's close (close_requests.h)
        RequestClose(h, &BroughtForward);
        break;
      // A window manager iconified or restored the window: its program
      // minimises or restores it (or refuses, and Reconcile puts it back).
      // A window shown above its owner goes with the owner. An unmap is no
      // minimise by itself (the window may have gone with another desktop):
      // the window manager's word on the window decides.
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        if (host.iconic || host.transient || !Minimised(host, true)) break;
        host.iconic = true;
        reconcileAgain_ = true;
        if (!IsIconic(h)) SendMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        if (!host.iconic || host.transient || Minimised(host, false)) break;
        host.iconic = false;
        host.shown = ~0ull;
        host.frameShown = 0;
        reconcileAgain_ = true;
        if (IsIconic(h)) SendMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
      default:
        break;
    }
  }

  // Whether the host keeps the window minimised: what its window manager
  // says, else what SDL's event told.
  static bool Minimised(const HostWindow& host, bool told) {
    bool minimised = told;
    MinimisedByWindowManager(host.sdl, &minimised);
    return minimised;
  }

  // A window the window system moves while the mouse is held (a caption
  // drag) gets pointer events placed where it was when they were made, and
  // none while the pointer keeps its place in it: its pointer is followed
  // on the screen instead (FollowCapturedPointer).
  bool FollowedOnScreen(const SDL_Event& e) {
    const bool motion = e.type == SDL_MOUSEMOTION;
    if (!motion && !(e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)) return false;
    auto found = windows_.find(WindowOf(motion ? e.motion.windowID : e.button.windowID));
    if (found == windows_.end() || !found->second.movedWhileHeld) return false;
    if (motion) {
      FollowCapturedPointer();  // when later pointer events wait, the last of them is followed
    } else if (ui::AsyncKeyDown(VK_LBUTTON)) {
      // The release ends the drag where the pointer was at the release: its
      // place now when no pointer event came after it (the steps before it
      // may have gone unfollowed), else where it was last followed.
      int x = 0, y = 0;
      SDL_GetGlobalMouseState(&x, &y);
      ui::MouseInput in;
      GetCursorPos(&in.screen);
      in.modifiers = ui::HeldModifiers();
      if (!PointerEventsWaiting() && (in.screen.x != x || in.screen.y != y)) {
        in.screen = POINT{x, y};
        ui::DeliverMouse(in);
      }
      in.action = ui::MouseAction::kUp;
      ui::DeliverMouse(in);
    }
    return true;
  }

  void Translate(const SDL_Event& e) {
    if (heldOver_) {
      if (e.type == SDL_KEYDOWN && IsModifierScancode(e.key.keysym.scancode)) return;
      heldOver_ = false;
    }
    const bool pointer =
        e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
    if (pointer && fromX_) return;  // the X server's own events give the pointer
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT) ApplyFocusChange();
    if (e.type == SDL_KEYDOWN && !e.key.windowID) KeyWithoutFocus();
    if (FollowedOnScreen(e) || input_.Feed(e)) return;
    switch (e.type) {
      case SDL_WINDOWEVENT:
        WindowEvent(e.window);
        break;
      case SDL_QUIT:
        AskMainWindowToClose();
        break;
      case SDL_DISPLAYEVENT:  // a monitor came or went
        if (FollowScreen()) {
          monitorsChanged_ = std::max<Uint32>(SDL_GetTicks(), 1);
          ui::BringOntoMonitors();
          reconcileAgain_ = true;
        }
        break;
      case SDL_JOYDEVICEADDED:
        joysticks_.DeviceAdded(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        joysticks_.DeviceRemoved(e.jdevice.which);
        break;
      default:
        break;
    }
  }

  DWORD thread_ = 0;
  Uint32 wakeEvent_ = 0;
  std::map<HWND, HostWindow> windows_;
  std::set<HWND> restoreAsked_;  // minimised with no window manager to restore them
  Uint32 monitorsChanged_ = 0;   // when the monitors last changed (SDL_GetTicks; 0: never)
  static constexpr Uint32 kMonitorsSettleMs = 5000;
  bool reconcileAgain_ = false;  // a host event minimised, restored or focused a window
  struct Polled {
    SDL_Event event{};
    bool fromX = false;  // an X pointer event SDL handed on, read into pointer
    XPointerEvent pointer;
  };
  std::deque<Polled> pending_;  // polled, not yet delivered
  bool fromX_ = false;          // the pointer comes from the X server's events
  bool pressed_ = false;        // the last X pointer event was press_
  XPointerEvent press_;
  bool reconciling_ = false;
  bool polling_ = false;
  static constexpr Uint32 kPollEveryMs = 4;
  Uint32 lastPoll_ = 0;
  HWND raised_ = nullptr;  // the active window the host last gave the focus to
  HWND gained_ = nullptr;  // focus changes seen since the last delivery
  host_input::FocusEchoes echoes_;
  bool lost_ = false;
  bool heldOver_ = false;  // a menu took the focus: SDL's modifier presses that follow are held over
  ui::MessageBoxDialog boxes_;
  ui::FileChooserDialog choosers_;
  SdlCursorService cursors_;
  SdlJoysticks joysticks_;
  SdlInput input_{[this](uint32_t id) { return ScreenPoint(id, 0, 0); }};
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeSdlDisplay() {
  auto d = std::make_unique<SdlDisplay>();
  if (!d->Start()) return nullptr;
  return d;
}

}  // namespace display
