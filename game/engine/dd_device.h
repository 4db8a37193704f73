// The drawing engine's device: creation, scene, render targets, the
// transparent colour and release.
#pragma once

#include "game/engine/dd_state.h"

// Creates the device and the engine's surfaces. 1 or 0. The spare values are
// kept and not used.
int DDInit(int useDirect3D, HWND hWnd, int width, int height, int colorDepth, int vsync, int windowed, int spare1,
           int spare2, int spare3, SurfaceDesc* surfaceTable, const ImageFileEntry* imageTable, int tableCount);
// The device, its states and the back buffer for the given screen.
int DDInitD3D(HWND hWnd, int width, int height, int colorDepth);
// The fixed render and sampler states.
void DDSetDefaultRenderStates();
// Opens the frame's scene once. 1 or 0.
int DDBeginScene();
// Makes a render-target surface the device's target. 1 or 0.
int DDSetRenderTarget(SurfaceDesc* lpSD);
// The screen becomes the default render target.
void DDSetVirtualBackBuffer(int index);
// Sets the device back to the default render target.
void DDRestoreRenderTarget();
// The transparent colour and both key values.
void DDSetTransmit(BYTE red, BYTE green, BYTE blue);
// Releases every surface and the device.
void DDRelease();
// The key value that stands for a transparent pixel on a surface.
DWORD DDKeyValueOf(SurfaceDesc* lpSD);
// The message shown when a texture cannot be made.
void DDSetTextureFailureText(const char* text);
