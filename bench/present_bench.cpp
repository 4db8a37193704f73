// What presenting one 640 x 480 frame costs on a real display: the game's
// path from the device's Present through the window sink into its window and
// the SDL back end's upload to the X server (one pump of the window system,
// as the game's main thread runs it), against a memcpy of the frame's bytes.
// Runs on DISPLAY, or on an Xvfb of its own when none is named.
//
//   present_bench [--rounds N] [--frames N]
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "platform/d3d/d3d9.h"
#include "platform/display/display.h"
#include "platform/display/present_window_sink.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"

namespace {

constexpr int kW = 640, kH = 480;

LRESULT CALLBACK GameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

HWND MakeGameWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = GameProc;
  wc.lpszClassName = "PresentBench";
  RegisterClassA(&wc);
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT r{0, 0, kW, kH};
  AdjustWindowRect(&r, style, FALSE);
  HWND w = CreateWindowExA(0, "PresentBench", "Present bench", style, 20, 20, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  return w;
}

IDirect3DDevice9* MakeDevice(IDirect3D9* d3d, HWND window) {
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = kW;
  p.BackBufferHeight = kH;
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.BackBufferCount = 1;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = window;
  p.Windowed = TRUE;
  p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;  // no pacing: the cost alone
  IDirect3DDevice9* device = nullptr;
  d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device);
  return device;
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9, frames = 200;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds"))
      rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--frames"))
      frames = std::atoi(argv[++i]);
  }
  std::unique_ptr<xvfb::Server> server;
  if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
    const char* binary = xvfb::FindXvfb();
    if (!binary) {
      std::fprintf(stderr, "no DISPLAY and no Xvfb\n");
      return 1;
    }
    server = std::make_unique<xvfb::Server>(binary);
    setenv("DISPLAY", server->Display().c_str(), 1);
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  display::DisplayBackend& backend = display::StartDisplay(display::BackendKind::kSdl);
  if (backend.Name() != "sdl") {
    std::fprintf(stderr, "the SDL display did not start\n");
    return 1;
  }
  display::PresentWindowSink::Install();
  HWND window = MakeGameWindow();
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  IDirect3DDevice9* device = MakeDevice(d3d, window);
  if (!device) {
    std::fprintf(stderr, "no device\n");
    return 1;
  }
  for (int i = 0; i < 20; ++i) Pump();  // the window is mapped and shown

  std::vector<uint32_t> from(static_cast<size_t>(kW) * kH, 0xFF336699u), to(from.size());
  Samples present, copy;
  for (int r = 0; r < rounds; ++r) {
    present.Time([&] {
      for (int f = 0; f < frames; ++f) {
        D3DRECT band{0, (f * 8) % kH, kW, (f * 8) % kH + 8};
        device->Clear(1, &band, D3DCLEAR_TARGET, 0xFF000000u | static_cast<DWORD>(f * 2654435761u), 1.0f, 0);
        device->Present(nullptr, nullptr, nullptr, nullptr);
        Pump();
      }
    });
    copy.Time([&] {
      for (int f = 0; f < frames; ++f) {
        from[static_cast<size_t>(f)] = static_cast<uint32_t>(f);
        std::memcpy(to.data(), from.data(), from.size() * 4);
      }
    });
  }
  std::printf("%d frames of %d x %d per round\n", frames, kW, kH);
  present.Print("present through SDL");
  copy.Print("memcpy of the frame");
  PrintRatio("present / memcpy", present, copy);
  if (to[1] == 1234567u) std::printf("-\n");  // keeps the copies
  device->Release();
  d3d->Release();
  DestroyWindow(window);
  display::StopDisplay();
  return 0;
}
