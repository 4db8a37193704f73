// Top-level windows on the SDL display for tests that drive them with real
// X input and read the X server's screen and geometry. The first argument
// picks what is shown; the program says on stdout, one line per state:
//
// "dropdown": a dialog with a drop-down list of eight rows and a later,
// disabled button lying under the first rows of the drop area.
//   "ready list=l,t,r,b sibling=l,t,r,b row=h"
//                        where the dropped list and the button lie, relative
//                        to the dialog's window rectangle; h is a row's height
//   "select <i> <text>"  the list's selection changed (CBN_SELCHANGE)
//   "closed"             the list closed
// Escape (the list closed) ends the program.
//
// "place": framed windows shown where they do not fit: "partly" (running
// past the work area's right and bottom edges), "large" (taller than the
// work area), "away" (wholly off the screen) and "owned" (owned by "away",
// off the screen too).
//   "ready work=l,t,r,b grip=x,y"
//                        the work area, and a caption point relative to a
//                        window's rectangle
//   "key"                a 'K' reached "partly" (the keys before it were read)
//   "click" / "double"   a left press in a window's client area, the second
//                        of a double click
//   "moved <name> x,y b" an 'M': the window and screen point of the last
//                        mouse move and whether a button was held (1 or 0)
// 'Q' ends the program.
//
// "trace": one window, "trace", at (100, 100) on the screen, which tells
// the pointer's presses, held moves and releases in its client area.
//   "ready"              shown
//   "press x,y" / "move x,y" / "release x,y"
//                        a left press, a move with the left button held and
//                        a left release, each at its screen point
// 'Q' ends the program.
//
// "owner": "owner" and a window it owns, "owned" (active), side by side.
//   "ready"              shown
//   "hidden" / "shown"   an 'H' hid the owner, an 'S' showed it again
// 'Q' ends the program.
//
// "xerror": a window shown, then an X event sent to a window that is gone,
// as SDL's wake from another thread can be; then, once the display has
// stopped, another such event. SDL closes its own connections last, with
// the error handler it leaves in place: an error of one of its wakes that
// is still unread comes then.
//   "survived"           the program went on after the server's error
//   "stopped"            and after the second one
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/res/resource_formats.h"
#include "platform/ui/commctrl.h"

// After the window system's headers: Xlib's macros (None, Bool) stay out of them.
#include <X11/Xlib.h>

namespace {

constexpr int kComboId = 100;
constexpr int kBelowId = 101;
constexpr DWORD kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Joined(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

RECT RelativeTo(const RECT& r, const RECT& origin) {
  return RECT{r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top};
}

std::vector<uint8_t> DropDownDialog() {
  res::DialogTemplateData d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.cx = 160;
  d.cy = 120;
  d.caption = "dropdown";
  auto item = [&](const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
    res::DialogItem i;
    i.className = cls;
    i.text = text;
    i.id = static_cast<uint16_t>(id);
    i.style = WS_VISIBLE | WS_CHILD | style;
    i.x = static_cast<int16_t>(x);
    i.y = static_cast<int16_t>(y);
    i.cx = static_cast<int16_t>(cx);
    i.cy = static_cast<int16_t>(cy);
    d.items.push_back(i);
  };
  // The combo box's height is the dropped one: the field and eight rows.
  item("COMBOBOX", "", kComboId, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 8, 8, 100, 80);
  item("BUTTON", "b", kBelowId, BS_PUSHBUTTON | WS_DISABLED, 8, 22, 60, 30);
  return res::EncodeDialog(d);
}

INT_PTR CALLBACK DropDownProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, kComboId);
      for (int i = 0; i < 8; ++i) {
        const std::string text = "row" + std::to_string(i);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      }
      SendMessageA(combo, CB_SETCURSEL, 0, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_SELCHANGE) {
        HWND combo = GetDlgItem(dialog, kComboId);
        const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        char text[64] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        Say("select " + std::to_string(index) + " " + text);
      } else if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_CLOSEUP) {
        Say("closed");
      } else if (LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(dialog);
        PostQuitMessage(0);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

int ShowDropDown() {
  auto block = DropDownDialog();
  HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(block.data()), nullptr,
                                           DropDownProc, 0);
  if (!dialog) return 4;
  SetWindowPos(dialog, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(dialog, SW_SHOW);
  RECT frame{}, list{}, below{};
  GetWindowRect(dialog, &frame);
  SendMessageA(GetDlgItem(dialog, kComboId), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  GetWindowRect(GetDlgItem(dialog, kBelowId), &below);
  Say("ready list=" + Joined(RelativeTo(list, frame)) + " sibling=" + Joined(RelativeTo(below, frame)) +
      " row=" + std::to_string(SendMessageA(GetDlgItem(dialog, kComboId), CB_GETITEMHEIGHT, 0, 0)));
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (IsWindow(dialog) && IsDialogMessageA(dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}

LRESULT CALLBACK PlaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static std::string lastMove = "none";
  if (message == WM_MOUSEMOVE) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &p);
    char name[32] = {};
    GetWindowTextA(window, name, sizeof name);
    lastMove = std::string(name) + " " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
               ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) ? "1" : "0");
  }
  if (message == WM_KEYDOWN && wParam == 'M') Say("moved " + lastMove);
  if (message == WM_KEYDOWN && wParam == 'K') Say("key");
  if (message == WM_KEYDOWN && wParam == 'Q') PostQuitMessage(0);
  if (message == WM_LBUTTONDOWN) Say("click");
  if (message == WM_LBUTTONDBLCLK) Say("double");
  return DefWindowProcA(window, message, wParam, lParam);
}

int ShowPlaced() {
  WNDCLASSA c{};
  c.lpfnWndProc = PlaceProc;
  c.lpszClassName = "PlaceChild";
  c.style = CS_DBLCLKS;
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&c);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  auto make = [&](const char* name, int x, int y, int width, int height, HWND owner) {
    return CreateWindowExA(0, "PlaceChild", name, kFramed, x, y, width, height, owner, nullptr, nullptr,
                           nullptr);
  };
  HWND away = make("away", 9999, 9999, 300, 200, nullptr);
  HWND owned = make("owned", 9999 + 50, 9999 + 50, 300, 200, away);
  HWND large = make("large", 30, 40, 400, work.bottom - work.top + 100, nullptr);
  HWND partly = make("partly", work.right - 100, work.bottom - 80, 300, 200, nullptr);
  for (HWND w : {away, owned, large, partly}) ShowWindow(w, SW_SHOW);
  // A point in the caption, beside the system menu.
  RECT outer{}, frame{0, 0, 0, 0};
  GetWindowRect(partly, &outer);
  AdjustWindowRectEx(&frame, kFramed, FALSE, 0);
  const POINT grip{80, -frame.top - GetSystemMetrics(SM_CYCAPTION) / 2};
  if (SendMessageA(partly, WM_NCHITTEST, 0, MAKELPARAM(outer.left + grip.x, outer.top + grip.y)) != HTCAPTION)
    return 5;
  Say("ready work=" + Joined(work) + " grip=" + std::to_string(grip.x) + "," + std::to_string(grip.y));
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  for (HWND w : {partly, large, owned, away}) DestroyWindow(w);
  return 0;
}

LRESULT CALLBACK TraceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* what = message == WM_LBUTTONDOWN                          ? "press"
                     : message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) ? "move"
                     : message == WM_LBUTTONUP                          ? "release"
                                                                        : nullptr;
  if (what) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &p);
    Say(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  // The button's moves reach the window wherever the pointer goes.
  if (message == WM_LBUTTONDOWN) SetCapture(window);
  if (message == WM_LBUTTONUP) ReleaseCapture();
  if (message == WM_KEYDOWN && wParam == 'Q') PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

int ShowTrace() {
  WNDCLASSA c{};
  c.lpfnWndProc = TraceProc;
  c.lpszClassName = "TraceChild";
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&c);
  HWND window = CreateWindowExA(0, "TraceChild", "trace", kFramed, 100, 100, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  Say("ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  DestroyWindow(window);
  return 0;
}

HWND g_owner = nullptr;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == 'H') {
    ShowWindow(g_owner, SW_HIDE);
    Say("hidden");
  }
  if (message == WM_KEYDOWN && wParam == 'S') {
    ShowWindow(g_owner, SW_SHOWNA);
    Say("shown");
  }
  if (message == WM_KEYDOWN && wParam == 'Q') PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

int ShowOwned() {
  WNDCLASSA c{};
  c.lpfnWndProc = OwnerProc;
  c.lpszClassName = "OwnerChild";
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&c);
  g_owner = CreateWindowExA(0, "OwnerChild", "owner", kFramed, 100, 100, 300, 200, nullptr, nullptr, nullptr,
                            nullptr);
  HWND owned = CreateWindowExA(0, "OwnerChild", "owned", kFramed, 450, 100, 300, 200, g_owner, nullptr,
                               nullptr, nullptr);
  ShowWindow(g_owner, SW_SHOW);
  ShowWindow(owned, SW_SHOW);
  Say("ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  DestroyWindow(owned);
  DestroyWindow(g_owner);
  return 0;
}

bool SendToAGoneWindowOnANewConnection() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(x, gone);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = gone;
  e.xclient.format = 32;
  XSendEvent(x, gone, False, NoEventMask, &e);
  XSync(x, False);
  XCloseDisplay(x);
  return true;
}

int SendToAGoneWindow() {
  WNDCLASSA c{};
  c.lpfnWndProc = DefWindowProcA;
  c.lpszClassName = "ErrorChild";
  RegisterClassA(&c);
  HWND main = CreateWindowExA(0, "ErrorChild", "xerror", kFramed, 100, 100, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
  ShowWindow(main, SW_SHOW);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  if (!SendToAGoneWindowOnANewConnection()) return 6;
  Say("survived");
  DestroyWindow(main);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  display::DisplayBackend& backend = display::StartDisplay(argc, argv);
  if (backend.Name() != "sdl") {
    Say("no sdl display");
    return 3;
  }
  const std::string what = argc > 1 ? argv[1] : "";
  const int result = what == "dropdown" ? ShowDropDown()
                     : what == "xerror" ? SendToAGoneWindow()
                     : what == "trace"  ? ShowTrace()
                     : what == "owner"  ? ShowOwned()
                                        : ShowPlaced();
  display::StopDisplay();
  if (what == "xerror" && result == 0) {
    if (!SendToAGoneWindowOnANewConnection()) return 6;
    Say("stopped");
  }
  return result;
}
