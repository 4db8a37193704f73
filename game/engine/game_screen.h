// The game's drawing device until the drawing engine takes over: a Direct3D
// 9 device on the main window with a 640 x 480 back buffer, one font, and
// present.
#pragma once

#include "platform/core/win32.h"

struct IDirect3D9;
struct IDirect3DDevice9;
struct ID3DXFont;

class GameScreen {
 public:
  // Creates the device. 1 on success.
  static int Init(HWND window, int windowed, int colorBits, int vsync);
  // Releases what Init made (safe when nothing was made).
  static void Release();
  // The device and its Direct3D object, or null.
  static IDirect3DDevice9* Device();
  static IDirect3D9* Direct3D();
  // The back-buffer format in use (a D3DFORMAT).
  static int BackBufferFormat();
  // Fills the back buffer.
  static void Clear(DWORD argb);
  // Text at a point of the back buffer.
  static void Text(int x, int y, const char* text, DWORD argb);
  // Presents the frame. 0 when the device was lost.
  static int Present();
  // 1 while the device runs in a window.
  static int Windowed();
};
