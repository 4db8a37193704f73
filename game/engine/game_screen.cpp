/*
 * Keeps one Direct3D 9 device, its Direct3D object and a Shift-JIS font in a single function-local
 * state shared by the static GameScreen methods. Init builds them anew for a window, and Release
 * frees them and resets the state. Clear, Text and Present do nothing without a device or font; in
 * that case Present reports success.
 */
#include "game/engine/game_screen.h"

#include <cstring>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/d3dx9.h"

namespace {

struct ScreenState {
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  ID3DXFont* font = nullptr;
  int windowed = 1;
  D3DFORMAT format = D3DFMT_X8R8G8B8;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

ID3DXFont* MakeFont(IDirect3DDevice9* device) {
  D3DXFONT_DESCA desc{};
  desc.Height = -16;
  desc.Weight = 400;
  desc.MipLevels = 1;
  desc.CharSet = 128;  // SHIFTJIS_CHARSET
  std::strcpy(desc.FaceName, "ＭＳ ゴシック");
  ID3DXFont* font = nullptr;
  return D3DXCreateFontIndirectA(device, &desc, &font) == D3D_OK ? font : nullptr;
}

}  // namespace

int GameScreen::Init(HWND window, int windowed, int colorBits, int vsync) {
  ScreenState& s = State();
  // Released first, so a second Init does not keep the objects of the first.
  Release();
  s.d3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (!s.d3d) return 0;
  D3DPRESENT_PARAMETERS params{};
  params.BackBufferWidth = 640;
  params.BackBufferHeight = 480;
  // Only 16 picks R5G6B5; any other depth gets X8R8G8B8.
  params.BackBufferFormat = colorBits == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.hDeviceWindow = window;
  params.Windowed = windowed ? TRUE : FALSE;
  params.PresentationInterval = vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
  if (s.d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &s.device) !=
      D3D_OK) {
    // Release also frees the Direct3D object and resets the state, so a failed Init leaves a null
    // device and windowed at 1.
    Release();
    return 0;
  }
  s.windowed = windowed;
  s.format = params.BackBufferFormat;
  // A font that cannot be made does not fail Init; Text then draws nothing.
  s.font = MakeFont(s.device);
  return 1;
}

void GameScreen::Release() {
  ScreenState& s = State();
  if (s.font) s.font->Release();
  if (s.device) s.device->Release();
  if (s.d3d) s.d3d->Release();
  s = ScreenState{};
}

IDirect3DDevice9* GameScreen::Device() { return State().device; }

IDirect3D9* GameScreen::Direct3D() { return State().d3d; }

int GameScreen::BackBufferFormat() { return State().format; }

void GameScreen::Clear(DWORD argb) {
  if (IDirect3DDevice9* device = State().device) device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0);
}

void GameScreen::Text(int x, int y, const char* text, DWORD argb) {
  ScreenState& s = State();
  if (!s.font) return;
  RECT rect{x, y, 640, 480};
  s.font->DrawTextA(nullptr, text, -1, &rect, DT_LEFT | DT_TOP | DT_NOCLIP, argb);
}

int GameScreen::Present() {
  IDirect3DDevice9* device = State().device;
  if (!device) return 1;
  // Only D3DERR_DEVICELOST counts as a lost frame; any other result returns 1.
  return device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST ? 0 : 1;
}

int GameScreen::Windowed() { return State().windowed; }
