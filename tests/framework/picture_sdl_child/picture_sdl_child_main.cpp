// Opens a dialog with a picture wrapper on the SDL display and draws its
// back buffer, then makes the dialog larger and moves the control to a
// place only the larger dialog has, draws again and reads the SDL window
// back there. Prints "picture=ok" or what was shown instead. Exit status
// 0 when the picture showed at both places, 2 when not, 3 when no SDL
// display could be opened.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/display/display.h"
#include "tests/framework/picture_test_dialog.h"

namespace {

using picturetest::kLeft;
using picturetest::kRight;
using picturetest::PictureDlg;

// Serves the window system (and so the SDL pump) until done() holds or
// timeoutMs passes.
bool PumpUntil(const std::function<bool()>& done, Uint32 timeoutMs) {
  Uint32 start = SDL_GetTicks();
  for (;;) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (done()) return true;
    if (SDL_GetTicks() - start > timeoutMs) return false;
    SDL_Delay(5);
  }
}

SDL_Window* FindSdlWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), "picture") == 0) return w;
  }
  return nullptr;
}

// The colour the SDL window shows at a client point of a window, as a
// COLORREF; CLR_INVALID outside.
COLORREF Shown(HWND window, int x, int y) {
  SDL_Window* sdl = FindSdlWindow();
  SDL_Surface* s = sdl ? SDL_GetWindowSurface(sdl) : nullptr;
  RECT outer{};
  GetWindowRect(GetAncestor(window, GA_ROOT), &outer);
  POINT p{x, y};
  ClientToScreen(window, &p);
  int sx = p.x - outer.left, sy = p.y - outer.top;
  if (!s || sx < 0 || sy < 0 || sx >= s->w || sy >= s->h || s->format->BytesPerPixel != 4) return CLR_INVALID;
  Uint32 raw = 0;
  std::memcpy(&raw, static_cast<Uint8*>(s->pixels) + sy * s->pitch + sx * 4, 4);
  Uint8 r, g, b;
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return RGB(r, g, b);
}

// Draws on every round, as the editor's views do, until both halves show
// at the control's place (and, when given, the old place shows neither).
bool ShowsPicture(PictureDlg& dlg, const char* step, const POINT* oldPlace) {
  HWND control = dlg.m_View.Window();
  auto matches = [&] {
    dlg.Draw();
    if (Shown(control, 4, 24) != kLeft || Shown(control, 60, 24) != kRight) return false;
    return !oldPlace || Shown(dlg.m_hWnd, oldPlace->x, oldPlace->y) != kLeft;
  };
  if (PumpUntil(matches, 5000)) return true;
  std::printf("%s: left %06lX right %06lX", step, static_cast<unsigned long>(Shown(control, 4, 24)),
              static_cast<unsigned long>(Shown(control, 60, 24)));
  if (oldPlace)
    std::printf(" old place %06lX", static_cast<unsigned long>(Shown(dlg.m_hWnd, oldPlace->x, oldPlace->y)));
  std::printf("\n");
  return false;
}

bool Run() {
  PictureDlg dlg;
  dlg.CreateModeless(0, 1);
  if (!dlg.m_hWnd || !PumpUntil([] { return FindSdlWindow() != nullptr; }, 3000)) {
    std::printf("no dialog window\n");
    return false;
  }
  if (!ShowsPicture(dlg, "attached", nullptr)) return false;
  HWND control = dlg.m_View.Window();
  POINT old{4, 24};
  MapWindowPoints(control, dlg.m_hWnd, &old, 1);
  RECT client{}, outer{};
  GetClientRect(dlg.m_hWnd, &client);
  GetWindowRect(dlg.m_hWnd, &outer);
  SetWindowPos(dlg.m_hWnd, nullptr, 0, 0, outer.right - outer.left + 160, outer.bottom - outer.top + 120,
               SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(control, nullptr, client.right + 40, client.bottom + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return ShowsPicture(dlg, "resized", &old);
}

}  // namespace

int main(int argc, char** argv) {
  display::DisplayBackend& backend = display::StartDisplay(argc, argv);
  if (backend.Name() != "sdl") {
    std::printf("no sdl display\n");
    return 3;
  }
  bool ok = Run();
  if (ok) std::printf("picture=ok\n");
  display::StopDisplay();
  return ok ? 0 : 2;
}
