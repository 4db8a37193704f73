// What the controls and the drawing layer need of the window system beyond
// the Win32 functions of winuser.h. Kept small on purpose.
#pragma once

#include <memory>

#include "platform/ui/winuser.h"

namespace ui {

// Per-window data that the window system owns and frees after the window's
// WM_NCDESTROY (control state, scroll-bar state, ...). One slot per key.
enum WindowExtensionKey {
  kExtControl = 1,     // the control's own state
  kExtScrollBars = 2,  // the window's WS_HSCROLL / WS_VSCROLL bars
  kExtTooltip = 3,
  kExtFont = 6,        // a control's WM_SETFONT font
  kExtSurface = 4,     // a top-level window's pixels (window_surfaces.h)
  kExtMenuWindow = 5,  // what a popup-menu window shows (menu_paint.h)
  kExtFirstFree = 16,  // keys from here on are free for later layers
};
// Stores data under key (replacing and releasing an earlier value). FALSE for a dead window.
BOOL SetWindowExtension(HWND window, int key, std::shared_ptr<void> data);
// The data under key, or null.
void* GetWindowExtension(HWND window, int key);
template <class T>
T* GetWindowExtensionAs(HWND window, int key) {
  return static_cast<T*>(GetWindowExtension(window, key));
}

// Where windows draw: the drawing layer installs one back end; without one
// every DC is null and painting is only message semantics.
class PaintBackend {
 public:
  virtual ~PaintBackend() = default;
  // A DC for the window's client area (whole window when wholeWindow).
  virtual HDC AcquireDC(HWND window, bool wholeWindow) = 0;
  virtual void ReleaseDC(HWND window, HDC dc) = 0;
};
// Installs the back end (null: none). Not owned.
void SetPaintBackend(PaintBackend* backend);

// Runs on a thread that is about to wait for messages (GetMessage,
// WaitMessage, modal loops) and at each PeekMessage: the display back end
// pumps its host events here. The hook is re-entered when a window procedure
// it reaches runs a modal loop (a popup menu opened from a hit test), so it
// must guard its own state; the wait after it lasts at most maxWaitMs.
typedef void (*WaitHook)();
// Installs the hook (null: none). maxWaitMs bounds each wait while it is set.
void SetWaitHook(WaitHook hook, DWORD maxWaitMs);
// Calls the installed hook, if any.
void RunWaitHook();

// The host's own wait, used by the thread that installed it in place of its
// plain wait: blocks until host input arrives, a wake comes or ms pass
// (INFINITE: no limit). The wake runs when another thread posts or sends
// to that thread. Null wait: none.
typedef void (*HostWait)(DWORD ms);
typedef void (*HostWake)();
void SetHostWait(HostWait wait, HostWake wake);

// The window system's clock in ms (timers, message times, double clicks):
// the real monotonic clock, or the virtual one the harness drives.
DWORD Now();

// True when input to the window is blocked: it or an ancestor has WS_DISABLED.
bool IsInputBlocked(HWND window);

}  // namespace ui
