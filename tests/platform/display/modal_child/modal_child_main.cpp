// A window that opens a modal dialog from a mouse press, as the stage
// editor's map does, on the SDL display; the test drives it with real X
// input and reads what it says on stdout, one line per state:
//   "ready"                     the owner is shown
//   "dialog <x> <y>"            the press opened the dialog; its OK button's
//                               middle, from the dialog's top-left corner
//   "edit <t>"                  the dialog's edit changed to t
//   "closed text=<t> capture=<0|1>"
//                               the dialog ended with its edit's text t
//                               (each "\r\n" written as "|")
//   "owner key" / "owner press" / "other press"
//                               a key or a press reached that window
// Like the editor's dialogs, the dialog gets a copy of every key (a keyboard
// hook posts one). 'q' ends the program. With "--owned" or "--owned-first"
// the owner also has an owned tool window, named "tool", as the stage editor
// has its palette.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display/display.h"
#include "platform/res/resource_formats.h"
#include "platform/ui/commctrl.h"

namespace {

constexpr int kEditId = 200;
constexpr int kOkId = 1006;
constexpr int kCancelId = 1007;
HWND g_owner = nullptr;
HWND g_other = nullptr;
bool g_inDialog = false;
HHOOK g_hook = nullptr;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::vector<uint8_t> DialogTemplate() {
  res::DialogTemplateData d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.x = 20;
  d.y = 20;
  d.cx = 160;
  d.cy = 80;
  d.caption = "modal";
  auto item = [&](const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
    res::DialogItem i;
    i.className = cls;
    i.text = text;
    i.id = static_cast<uint16_t>(id);
    i.style = WS_VISIBLE | WS_TABSTOP | style;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    d.items.push_back(i);
  };
  item("EDIT", "", kEditId, WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 8, 8, 140, 36);
  item("BUTTON", "OK", kOkId, BS_DEFPUSHBUTTON, 8, 56, 50, 14);
  item("BUTTON", "Cancel", kCancelId, BS_PUSHBUTTON, 64, 56, 50, 14);
  return res::EncodeDialog(d);
}

std::string g_text;

// The text as one line: "\r\n" written as "|".
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? '|' : c;
  }
  return line;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT frame{}, ok{};
      GetWindowRect(dialog, &frame);
      GetWindowRect(GetDlgItem(dialog, kOkId), &ok);
      Say("dialog " + std::to_string((ok.left + ok.right) / 2 - frame.left) + " " +
          std::to_string((ok.top + ok.bottom) / 2 - frame.top));
      return TRUE;
    }
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (id == kEditId && HIWORD(wParam) == EN_CHANGE) {
        char text[256] = {};
        GetDlgItemTextA(dialog, kEditId, text, sizeof text);
        Say("edit " + OneLine(text));
      }
      if (id == kOkId || id == kCancelId || id == IDCANCEL) {
        char text[256] = {};
        GetDlgItemTextA(dialog, kEditId, text, sizeof text);
        g_text = text;
        EndDialog(dialog, id == kOkId);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT CALLBACK CopyKeys(int code, WPARAM key, LPARAM lParam) {
  if (code >= 0 && code != HC_NOREMOVE && !(lParam & 0x80000000) && g_inDialog)
    PostMessageA(GetActiveWindow(), WM_KEYDOWN, key, lParam);
  return CallNextHookEx(g_hook, code, key, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      Say(window == g_owner ? "owner press" : "other press");
      if (window != g_owner) return 0;
      SetCapture(window);  // a drag would follow; the dialog takes it away
      auto block = DialogTemplate();
      g_inDialog = true;
      DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(block.data()), window, DialogProc,
                              0);
      g_inDialog = false;
      Say("closed text=" + OneLine(g_text) + " capture=" + (GetCapture() ? "1" : "0"));
      return 0;
    }
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_KEYDOWN:
      if (wParam == 'Q') PostQuitMessage(0);
      if (wParam == 'K' && window == g_owner) Say("owner key");
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  display::DisplayBackend& backend = display::StartDisplay(argc, argv);
  if (backend.Name() != "sdl") {
    Say("no sdl display");
    return 3;
  }
  WNDCLASSA c{};
  c.lpfnWndProc = WindowProc;
  c.lpszClassName = "ModalChild";
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&c);
  // "--owned": the tool window is shown with its owner; "--owned-first":
  // before it, while the owner has no host window yet.
  std::string owned;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--owned") == 0 || std::strcmp(argv[i], "--owned-first") == 0) owned = argv[i];
  }
  g_owner = CreateWindowExA(0, "ModalChild", "owner", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr, nullptr,
                            nullptr, nullptr);
  if (!owned.empty()) {
    CreateWindowExA(WS_EX_TOOLWINDOW, "ModalChild", "tool", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                    300, 80, 240, 200, g_owner, nullptr, nullptr, nullptr);
    if (owned == "--owned-first") backend.Pump();
  }
  ShowWindow(g_owner, SW_SHOW);
  g_other = CreateWindowExA(0, "ModalChild", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 40, 200, 200,
                            nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(g_owner);
  g_hook = SetWindowsHookExA(WH_KEYBOARD, CopyKeys, nullptr, GetCurrentThreadId());
  Say("ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  UnhookWindowsHookEx(g_hook);
  DestroyWindow(g_other);
  DestroyWindow(g_owner);
  display::StopDisplay();
  return 0;
}
