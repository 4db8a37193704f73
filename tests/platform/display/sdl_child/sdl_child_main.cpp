// Opens a dialog on the SDL display, clicks into its edit, types a key and
// committed Japanese text, clicks its button, then right-clicks it: the hit
// test of that click opens a popup menu (as the editor's pages do), picked
// with the keys that follow the click. All input is pushed into SDL's own
// queue: keys and text as SDL events, the pointer as the X events SDL hands
// on (on X the pointer is read from those). Reports what the dialog received:
//   "clicked=<0|1> text=<the edit's text as UTF-8> menu=<chosen id>"
// Exit status 0 when the click, the text and the menu choice arrived, 2 when
// they did not, 3 when no SDL display could be opened.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/cp932.h"
#include "platform/display/display.h"
#include "platform/res/resource_formats.h"
#include "platform/ui/commctrl.h"

// After the window system's headers: Xlib's macros (None, Bool) stay out of them.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

constexpr int kEditId = 200;
constexpr int kButtonId = 100;
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kFirstItem = 11;
constexpr UINT kSecondItem = 12;

bool g_clicked = false;
int g_step = 0;
bool g_menuArmed = false;
bool g_inMenu = false;
UINT g_chosen = 0;

std::vector<uint8_t> DialogTemplate() {
  res::DialogTemplateData d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
  d.x = 20;
  d.y = 20;
  d.cx = 160;
  d.cy = 60;
  d.caption = "SDL dialog";
  res::DialogItem edit;
  edit.className = "EDIT";
  edit.style = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  edit.id = kEditId;
  edit.x = 10;
  edit.y = 10;
  edit.cx = 90;
  edit.cy = 12;
  d.items.push_back(edit);
  res::DialogItem button;
  button.className = "BUTTON";
  button.text = "OK";
  button.style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  button.id = kButtonId;
  button.x = 10;
  button.y = 32;
  button.cx = 50;
  button.cy = 14;
  d.items.push_back(button);
  return res::EncodeDialog(d);
}

Uint32 SdlWindowOf(HWND dialog) {
  RECT r;
  GetWindowRect(dialog, &r);
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), "SDL dialog") == 0) return id;
  }
  return 0;
}

// Pushes the X server's press and release of a button at a point on the
// screen, as SDL hands them on.
void PushXClick(unsigned button, POINT at) {
  for (int type : {ButtonPress, ButtonRelease}) {
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    XButtonEvent& b = message.msg.x11.event.xbutton;
    b.type = type;
    b.button = button;
    b.x_root = at.x;
    b.y_root = at.y;
    b.time = SDL_GetTicks();
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &message;
    SDL_PushEvent(&e);  // the message is copied
  }
}

// Pushes a left click at the centre of a control.
void PushClick(HWND dialog, int controlId) {
  RECT c;
  GetWindowRect(GetDlgItem(dialog, controlId), &c);
  PushXClick(Button1, POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2});
}

void PushKey(SDL_Keycode key, SDL_Scancode code, Uint32 windowId) {
  SDL_Event e{};
  e.key.windowID = windowId;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = code;
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8, Uint32 windowId) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = windowId;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  SDL_PushEvent(&e);
}

// One step per timer tick, so each step's events are translated first.
void Step(HWND dialog) {
  if (g_inMenu) return;
  Uint32 id = SdlWindowOf(dialog);
  if (!id) return;
  switch (g_step++) {
    case 0:
      PushClick(dialog, kEditId);
      break;
    case 1:
      PushKey(SDLK_a, SDL_SCANCODE_A, id);
      PushText("a", id);             // the key already gives 'a': not typed twice
      PushText("\xE3\x81\x82", id);  // "あ" in UTF-8
      break;
    case 2:
      PushClick(dialog, kButtonId);
      break;
    case 3: {  // the menu opens inside the click's hit test; the keys pick its second item
      RECT r;
      GetWindowRect(dialog, &r);
      g_menuArmed = true;
      PushXClick(Button3, POINT{r.right - 20, r.bottom - 10});
      PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, id);
      PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, id);
      PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, id);
      break;
    }
    default:
      PostQuitMessage(0);
      break;
  }
}

// Runs a popup menu away from the click, so the button's release misses it.
void OpenMenu(HWND dialog) {
  g_menuArmed = false;
  g_inMenu = true;
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, kFirstItem, "One");
  AppendMenuA(menu, MF_STRING, kSecondItem, "Two");
  RECT r;
  GetWindowRect(dialog, &r);
  g_chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, r.right + 40, r.bottom + 40, 0, dialog, nullptr));
  DestroyMenu(menu);
  g_inMenu = false;
}

INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, kStepTimer, 200, nullptr);
      return TRUE;
    case WM_TIMER:
      Step(dialog);
      return TRUE;
    case WM_NCHITTEST:
      if (g_menuArmed) OpenMenu(dialog);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) g_clicked = true;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int main(int argc, char** argv) {
  display::DisplayBackend& backend = display::StartDisplay(argc, argv);
  if (backend.Name() != "sdl") {
    std::printf("no sdl display\n");
    return 3;
  }
  auto block = DialogTemplate();
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(block.data()), nullptr, Proc, 0);
  SetTimer(nullptr, 0, 45000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); });
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  char text[64] = {};
  GetDlgItemTextA(dialog, kEditId, text, sizeof text);
  std::printf("clicked=%d text=%s menu=%u\n", g_clicked ? 1 : 0, cp932::ToUtf8(text).c_str(), g_chosen);
  bool ok = g_clicked && cp932::ToUtf8(text) == "a\xE3\x81\x82" && g_chosen == kSecondItem;
  DestroyWindow(dialog);
  display::StopDisplay();
  return ok ? 0 : 2;
}
