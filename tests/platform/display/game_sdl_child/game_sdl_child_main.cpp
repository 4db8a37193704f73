// Runs the game's presentation and input on the SDL display (under the Xvfb
// server the test starts): presents a frame through the renderer into a
// real window and reads the SDL window back, then feeds keys and a virtual
// joystick through SDL's own queue and reads them with GetAsyncKeyState and
// joyGetPosEx. Prints one line per check ("frame=ok", "keys=ok",
// "joystick=ok" or what was seen instead). With --full-screen-first it
// only shows its first frame full screen and checks that the frame was
// announced ("announced=ok"). Exit status 0 when all pass, 2 when one
// fails, 3 when no SDL display could be opened.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/d3d/d3d9.h"
#include "platform/display/display.h"
#include "platform/display/joystick.h"
#include "platform/display/present_window_sink.h"
#include "platform/ui/winuser.h"

namespace {

constexpr char kTitle[] = "Game SDL";

LRESULT CALLBACK GameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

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
    if (w && std::strcmp(SDL_GetWindowTitle(w), kTitle) == 0) return w;
  }
  return nullptr;
}

// The colour shown at (x, y) of the SDL window, 0xRRGGBB; ~0 outside.
Uint32 ShownPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) return ~0u;
  Uint32 raw = 0;
  std::memcpy(&raw, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  Uint8 r, g, b;
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
}

HWND MakeGameWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = GameProc;
  wc.lpszClassName = "GameSdlChild";
  RegisterClassA(&wc);
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT r{0, 0, 640, 480};
  AdjustWindowRect(&r, style, FALSE);
  HWND w = CreateWindowExA(0, "GameSdlChild", kTitle, style, 40, 30, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, nullptr, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  return w;
}

IDirect3DDevice9* MakeDevice(IDirect3D9* d3d, HWND window, bool fullScreen = false) {
  D3DPRESENT_PARAMETERS p{};
  if (fullScreen) {
    p.BackBufferWidth = 640;
    p.BackBufferHeight = 480;
    p.FullScreen_RefreshRateInHz = 60;
  }
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.BackBufferCount = 1;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = window;
  p.Windowed = fullScreen ? FALSE : TRUE;
  p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  IDirect3DDevice9* device = nullptr;
  d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device);
  return device;
}

// Left half red, right half green, a blue square at (300, 200) - (340, 240).
void DrawFrame(IDirect3DDevice9* device) {
  D3DRECT left{0, 0, 320, 480}, right{320, 0, 640, 480}, square{300, 200, 340, 240};
  device->Clear(1, &left, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  device->Clear(1, &right, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  device->Clear(1, &square, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
}

bool CheckFrame(HWND window, IDirect3DDevice9* device) {
  DrawFrame(device);
  PumpUntil([] { return FindSdlWindow() != nullptr; }, 3000);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  SDL_Window* shown = FindSdlWindow();
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT outer;
  GetWindowRect(window, &outer);
  int ox = origin.x - outer.left, oy = origin.y - outer.top;
  struct Probe {
    int x, y;
    Uint32 rgb;
  };
  const Probe probes[] = {{5, 5, 0xFF0000}, {634, 474, 0x00FF00}, {320, 220, 0x0000FF}, {299, 220, 0xFF0000}};
  auto matches = [&] {
    for (const Probe& p : probes) {
      if (!shown || ShownPixel(shown, ox + p.x, oy + p.y) != p.rgb) return false;
    }
    return true;
  };
  if (PumpUntil(matches, 3000)) return true;
  std::printf("frame: window=%d", shown ? 1 : 0);
  for (const Probe& p : probes) std::printf(" %06X", shown ? ShownPixel(shown, ox + p.x, oy + p.y) : 0u);
  std::printf("\n");
  return false;
}

// The window covers the screen: SDL's full screen, or (where no window
// manager answers that) laid over the screen.
bool IsFullScreen(SDL_Window* w) {
  SDL_Rect screen{};
  if (!w || SDL_GetDisplayBounds(0, &screen) != 0) return false;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  return x == screen.x && y == screen.y && width == screen.w && height == screen.h;
}

// A full-screen device: the SDL window covers the screen (1024 x 768) and
// shows the frame scaled by 1.6; back in window mode it leaves full screen.
bool CheckFullScreen(IDirect3DDevice9* device, HWND window) {
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = 640;
  p.BackBufferHeight = 480;
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.BackBufferCount = 1;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = window;
  p.Windowed = FALSE;
  p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  p.FullScreen_RefreshRateInHz = 60;
  p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  if (device->Reset(&p) != D3D_OK) {
    std::printf("full screen: Reset failed\n");
    return false;
  }
  DrawFrame(device);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  struct Probe {
    int x, y;
    Uint32 rgb;
  };
  const Probe probes[] = {
      {5, 5, 0xFF0000}, {1018, 762, 0x00FF00}, {512, 352, 0x0000FF}, {478, 352, 0xFF0000}};
  auto matches = [&] {
    SDL_Window* shown = FindSdlWindow();
    if (!IsFullScreen(shown)) return false;
    for (const Probe& p : probes) {
      if (ShownPixel(shown, p.x, p.y) != p.rgb) return false;
    }
    return true;
  };
  bool full = PumpUntil(matches, 3000);
  if (!full) {
    SDL_Window* shown = FindSdlWindow();
    int w = 0, h = 0;
    if (shown) SDL_GetWindowSize(shown, &w, &h);
    std::printf("full screen: flag=%d size=%dx%d", IsFullScreen(shown), w, h);
    for (const Probe& p : probes) std::printf(" %06X", shown ? ShownPixel(shown, p.x, p.y) : 0u);
    std::printf("\n");
  }
  p.Windowed = TRUE;
  p.BackBufferWidth = p.BackBufferHeight = 0;
  p.FullScreen_RefreshRateInHz = 0;
  bool back = device->Reset(&p) == D3D_OK && PumpUntil([] { return !IsFullScreen(FindSdlWindow()); }, 3000);
  if (!back) std::printf("full screen: did not return to window mode\n");
  return full && back;
}

void PushKey(SDL_Keycode key, SDL_Scancode code, bool down, Uint32 windowId) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

bool Held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// Keys held through SDL show in GetAsyncKeyState even when no window of
// ours has the focus.
bool CheckKeys() {
  SetFocus(nullptr);
  Uint32 id = FindSdlWindow() ? SDL_GetWindowID(FindSdlWindow()) : 0;
  PushKey(SDLK_z, SDL_SCANCODE_Z, true, id);
  PushKey(SDLK_LEFT, SDL_SCANCODE_LEFT, true, id);
  bool down = PumpUntil([] { return Held('Z') && Held(VK_LEFT); }, 2000);
  PushKey(SDLK_z, SDL_SCANCODE_Z, false, id);
  bool zUp = PumpUntil([] { return !Held('Z'); }, 2000);
  bool leftStill = Held(VK_LEFT);
  PushKey(SDLK_LEFT, SDL_SCANCODE_LEFT, false, id);
  bool leftUp = PumpUntil([] { return !Held(VK_LEFT); }, 2000);
  if (down && zUp && leftStill && leftUp) return true;
  std::printf("keys: down=%d zUp=%d leftStill=%d leftUp=%d\n", down, zUp, leftStill, leftUp);
  return false;
}

MMRESULT ReadStick(UINT id, JOYINFOEX* info) {
  *info = JOYINFOEX{};
  info->dwSize = sizeof(JOYINFOEX);
  info->dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  return joyGetPosEx(id, info);
}

// A virtual SDL joystick: plugged in, pushed left and down with button 3
// held, then unplugged.
bool CheckJoystick() {
  JOYINFOEX info;
  bool absent = ReadStick(0, &info) == JOYERR_UNPLUGGED;
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
  if (index < 0) {
    std::printf("joystick: no virtual joystick: %s\n", SDL_GetError());
    return false;
  }
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  bool plugged = PumpUntil([&] { return ReadStick(0, &info) == JOYERR_NOERROR; }, 2000);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);
  SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
  bool moved = PumpUntil(
      [&] {
        return ReadStick(0, &info) == JOYERR_NOERROR && info.dwXpos == 0 && info.dwYpos == 65535 &&
               info.dwButtons == 0x4;
      },
      2000);
  std::printf("joystick: x=%lu y=%lu buttons=%lX\n", static_cast<unsigned long>(info.dwXpos),
              static_cast<unsigned long>(info.dwYpos), static_cast<unsigned long>(info.dwButtons));
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  bool unplugged = PumpUntil([&] { return ReadStick(0, &info) == JOYERR_UNPLUGGED; }, 2000);
  if (absent && plugged && moved && unplugged) return true;
  std::printf("joystick: absent=%d plugged=%d moved=%d unplugged=%d\n", absent, plugged, moved, unplugged);
  return false;
}

// The first frame shown full screen (a device made full screen, as the
// game's full-screen mode makes it): the byte of the frame announcement
// arrives on the descriptor named by CV_FRAME_SHOWN_FD.
int FullScreenFirst(IDirect3DDevice9* device, int announced) {
  if (!device) return 2;
  // The host window goes full screen before the first frame comes, as the
  // game's start-up takes its time between the two.
  if (!PumpUntil([] { return IsFullScreen(FindSdlWindow()); }, 3000)) std::printf("not full screen\n");
  DrawFrame(device);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  auto shown = [] {
    SDL_Window* w = FindSdlWindow();
    return IsFullScreen(w) && ShownPixel(w, 5, 5) == 0xFF0000 && ShownPixel(w, 1018, 762) == 0x00FF00;
  };
  const bool fullScreen = PumpUntil(shown, 3000);
  std::printf("fullscreen=%s\n", fullScreen ? "ok" : "failed");
  char byte = 0;
  bool told = PumpUntil([&] { return read(announced, &byte, 1) == 1; }, 3000) && byte == 'F';
  std::printf("announced=%s\n", told ? "ok" : "failed");
  return fullScreen && told ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool fullScreenFirst = argc > 1 && std::strcmp(argv[1], "--full-screen-first") == 0;
  int announced[2] = {-1, -1};
  if (fullScreenFirst) {
    if (pipe(announced) != 0) return 2;
    fcntl(announced[0], F_SETFL, O_NONBLOCK);
    setenv("CV_FRAME_SHOWN_FD", std::to_string(announced[1]).c_str(), 1);
  }
  display::DisplayBackend& backend = display::StartDisplay(argc, argv);
  if (backend.Name() != "sdl") {
    std::printf("no sdl display\n");
    return 3;
  }
  display::PresentWindowSink::Install();
  HWND window = MakeGameWindow();
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  IDirect3DDevice9* device = d3d ? MakeDevice(d3d, window, fullScreenFirst) : nullptr;
  if (fullScreenFirst) {
    const int status = FullScreenFirst(device, announced[0]);
    if (device) device->Release();
    if (d3d) d3d->Release();
    display::PresentWindowSink::Uninstall();
    DestroyWindow(window);
    display::StopDisplay();
    return status;
  }
  bool frame = device && CheckFrame(window, device);
  std::printf("frame=%s\n", frame ? "ok" : "failed");
  bool keys = CheckKeys();
  std::printf("keys=%s\n", keys ? "ok" : "failed");
  bool joystick = CheckJoystick();
  std::printf("joystick=%s\n", joystick ? "ok" : "failed");
  bool fullScreen = device && CheckFullScreen(device, window);
  std::printf("fullscreen=%s\n", fullScreen ? "ok" : "failed");
  if (device) device->Release();
  if (d3d) d3d->Release();
  display::PresentWindowSink::Uninstall();
  DestroyWindow(window);
  display::StopDisplay();
  return frame && keys && joystick && fullScreen ? 0 : 2;
}
