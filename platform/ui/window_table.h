// The window manager's records: classes and live windows, found by name and
// by handle. One process-wide table behind one lock; a window's record is
// shared so that a caller holding it survives the window's destruction.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/winuser.h"

namespace ui {

struct DialogState;

// A registered window class.
struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  int menuId = 0;  // when the menu name was an integer resource
  ATOM atom = 0;
};

// The input method's state of one window.
struct ImeState {
  bool open = true;
  std::string composition;
  std::string result;
};

// A live window.
struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level windows only
  LONG_PTR id = 0;        // children: the control id
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;
  std::string text;
  RECT rect{};  // children: in the parent's client coordinates; others: screen
  HMENU menu = nullptr;
  int menuBarLit = -1;      // the menu-bar item the menu loop lights
  HICON bigIcon = nullptr;  // WM_SETICON
  HICON smallIcon = nullptr;
  DWORD thread = 0;
  std::vector<HWND> children;  // z-order, top first
  std::vector<std::pair<std::string, HANDLE>> props;
  std::map<int, std::shared_ptr<void>> extensions;
  bool destroying = false;
  // Procedures of the window running on its thread (nested calls each
  // count): the extensions of a window destroyed under them are released
  // when the last returns.
  int procedures = 0;
  bool destroyed = false;
  bool minimized = false;
  bool maximized = false;
  // Made wholly off the screen (on no monitor): kept there on purpose.
  bool madeOffScreen = false;
  bool needsPaint = false;
  bool eraseOnPaint = false;
  RECT updateRect{};
  bool sizeSent = false;
  MINMAXINFO trackLimits{};  // the last WM_GETMINMAXINFO answer
  bool trackLimitsAsked = false;
  ImeState ime;
  std::shared_ptr<DialogState> dialog;  // set for windows the dialog manager made
};

typedef std::shared_ptr<Window> WindowPtr;

// The process-wide table.
class WindowTable {
 public:
  static WindowTable& Get();

  std::recursive_mutex& Lock() { return mutex_; }

  // Classes.
  std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom);
  ATOM AddClass(std::shared_ptr<WindowClass> cls);
  bool RemoveClass(LPCSTR nameOrAtom);

  // Windows.
  HWND Add(WindowPtr window);
  WindowPtr Find(HWND handle);
  void Remove(HWND handle);
  std::vector<WindowPtr> TopLevel();  // z-order, top first
  void AddTopLevel(HWND handle, bool atTop);
  void RemoveTopLevel(HWND handle);
  // Moves a top-level window in the z-order; the windows it owns stay above it.
  void MoveTopLevel(HWND handle, HWND insertAfter);
  std::vector<WindowPtr> All();

 private:
  WindowTable() = default;
  void LiftOwned(HWND owner);
  std::recursive_mutex mutex_;
  std::vector<std::shared_ptr<WindowClass>> classes_;
  std::map<uintptr_t, WindowPtr> windows_;
  std::vector<HWND> topLevel_;
  uintptr_t nextHandle_ = 0x10000;
  ATOM nextAtom_ = 0xC000;
};

// The window or null (sets ERROR_INVALID_WINDOW_HANDLE when null).
WindowPtr FindWindowRecord(HWND handle);
// The same without touching the last error.
WindowPtr PeekWindowRecord(HWND handle);

// Case-insensitive ASCII comparison of names.
bool SameName(const std::string& a, const std::string& b);

// Frame insets of a window: the distance from each window edge to the
// client area, from its styles (caption, frame, menu bar, scroll bars, edges).
RECT FrameInsets(DWORD style, DWORD exStyle, bool hasMenu);
// The window's client rectangle in screen coordinates.
RECT ClientRectOnScreen(const Window& w);
// The window's rectangle in screen coordinates.
RECT WindowRectOnScreen(const Window& w);
// True for a top-level window lying wholly outside the screen (on no
// monitor): kept there on purpose, it is never meant to be seen.
bool OffTheScreen(const Window& w);
// A monitor's area and work area, in screen coordinates.
struct MonitorRects {
  RECT area, work;
};
// The monitor a rectangle lies on (the one it overlaps most); for one on
// no monitor, the nearest, or the primary when nearest is false.
MonitorRects MonitorOf(const RECT& r, bool nearest = true);
// After the monitors changed: each shown top-level window of the calling
// thread that lies partly or wholly off them comes onto its nearest
// monitor's work area; an owned window whose owner came first moves with it
// by the same offset, then is kept on its monitor. A window wholly on the
// monitors stays where it is, and so does one kept off the screen on purpose.
void BringOntoMonitors();

// The top-level window that holds the window (itself when top-level).
HWND RootOf(HWND window);

}  // namespace ui
