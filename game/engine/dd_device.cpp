/*
 * Creates and tears down the Direct3D 9 device and the engine state lpDTCon that the other drawing
 * code reads. DDInit fills a fresh DDState from its arguments. DDInitD3D then creates the Direct3D
 * object, may ask for 60 Hz, and fills the present parameters from the device caps. It creates the
 * device, trying hardware vertex processing before software, sets the fixed render states, and
 * builds the back-buffer descriptor and a render-target work surface. DDRelease undoes this,
 * releasing surfaces before the device, and is also registered as a process reset part.
 * EngineHooks lets message boxes end an open scene and switch the device to dialog-box mode while
 * in full screen.
 */
#include "game/engine/dd_device.h"

#include <cstring>

#include "game/engine/dd_quad.h"
#include "game/engine/dd_surface.h"
#include "platform/core/process_reset.h"
#include "platform/core/services.h"
#include "platform/display/present_display_settings.h"
#include "reportlog/dd_message_box.h"
#include "reportlog/report_log.h"

namespace {

// Message boxes go through the engine in full screen.
class EngineHooks : public DrawingEngineHooks {
 public:
  // Counts as full screen only while an engine state exists and was created unwindowed.
  bool IsFullScreen() override { return lpDTCon && !lpDTCon->bWindowed; }
  int SetDialogBoxMode(int on) override {
    if (!lpDevice) return 0;
    // An open scene is closed only when dialog mode is switched on; switching it off leaves the
    // scene flag as it is.
    if (on) DDEndSceneIfOpen();
    return SUCCEEDED(lpDevice->SetDialogBoxMode(on ? TRUE : FALSE)) ? 1 : 0;
  }
  void EndSceneIfOpen() override {
    // EndScene is called only for a scene DDBeginScene opened, and clearing the flag lets the next
    // DDBeginScene open a new one.
    if (lpDTCon && lpDTCon->bSceneOpen && lpDevice) {
      lpDevice->EndScene();
      lpDTCon->bSceneOpen = 0;
    }
  }
  HWND DisplayWindow() override { return lpDTCon ? lpDTCon->hWnd : nullptr; }
};

// The single hooks instance: DDInit installs it, and DDRelease removes it only while it is still
// the installed one.
EngineHooks g_hooks;

// Names the back-buffer format for the log; any format other than the three listed is reported as
// A4R4G4B4.
const char* FormatName(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8:
      return "X8R8G8B8";
    case D3DFMT_R5G6B5:
      return "R5G6B5";
    case D3DFMT_A1R5G5B5:
      return "A1R5G5B5";
    default:
      return "A4R4G4B4";
  }
}

// Asks the display for 60 Hz; false when vertical sync must go off.
bool AskFor60Hz() {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_DISPLAYFREQUENCY;
  mode.dmDisplayFrequency = 60;
  // CDS_TEST checks the mode without applying it, and the real change is made only when that test
  // passes.
  if (ChangeDisplaySettingsA(&mode, CDS_TEST) != DISP_CHANGE_SUCCESSFUL) {
    LogPrintf("ChangeDisplaySettings != DISP_CHANGE_SUCCESSFUL");
  } else {
    LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result != DISP_CHANGE_SUCCESSFUL) LogPrintf("ChangeDisplaySettings Err = %x", static_cast<unsigned>(result));
  }
  // The result is judged by the adapter's actual mode, so it holds whether or not the change above
  // ran or succeeded.
  D3DDISPLAYMODE current{};
  lpD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &current);
  LogPrintf("RefreshRate : %d", static_cast<int>(current.RefreshRate));
  if (current.RefreshRate == 60) return true;
  LogPrintf("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
  return false;
}

// The present parameters for the screen. The back buffer is always given
// the screen's size, so a window resized later keeps 640 x 480 pixels.
bool FillPresentParameters(DDState& s, int width, int height, int colorDepth) {
  D3DPRESENT_PARAMETERS& p = s.d3dpp;
  p = D3DPRESENT_PARAMETERS{};
  p.BackBufferWidth = static_cast<UINT>(width);
  p.BackBufferHeight = static_cast<UINT>(height);
  // Only depths 32 and 16 are accepted, and 16-bit uses A1R5G5B5 windowed but R5G6B5 full screen;
  // for example, colorDepth 24 returns false and DDInitD3D fails.
  if (colorDepth == 32) {
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
  } else if (colorDepth == 16) {
    p.BackBufferFormat = s.bWindowed ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
  } else {
    return false;
  }
  p.BackBufferCount = 1;
  // Reads s.caps, so the caps must be fetched first, as DDInitD3D does.
  p.SwapEffect = (s.caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD
                                                                            : D3DSWAPEFFECT_COPY;
  p.hDeviceWindow = s.hWnd;
  p.Windowed = s.bWindowed ? TRUE : FALSE;
  p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  // A windowed device must give refresh rate 0; full screen asks for 60.
  p.FullScreen_RefreshRateInHz = s.bWindowed ? 0 : 60;
  // bVSync has already been cleared by DDInitD3D if 60 Hz could not be had, which selects the
  // immediate interval here.
  p.PresentationInterval = s.bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  s.backBufferFormat = s.backBufferFormatCopy = p.BackBufferFormat;
  return true;
}

bool CreateDevice(DDState& s) {
  // Both attempts use the HAL device; software vertex processing is tried only if hardware vertex
  // processing fails.
  if (SUCCEEDED(lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, s.hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                    &s.d3dpp, &lpDevice))) {
    LogPrintf("Device HAL-HARD");
  } else if (SUCCEEDED(lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, s.hWnd,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &s.d3dpp, &lpDevice))) {
    LogPrintf("Device HAL-SOFT");
  } else {
    return false;
  }
  LogPrintf("%s", FormatName(s.backBufferFormat));
  return true;
}

// The back buffer's descriptor: number 0, render target, no colour key.
bool MakeBackBuffer(DDState& s, int width, int height, int colorDepth) {
  SurfaceDesc& bb = s.backBuffer;
  // The back buffer's DTSurface comes from new, not from the surface blocks, which is why
  // ReleaseEngineSurface deletes it itself.
  bb.lpDT = new DTSurface;
  std::strcpy(bb.szSurfaceType, "BackBuffer");
  std::strcpy(bb.szFileName, "E");
  bb.nWidth = bb.nTexWidth = width;
  bb.nHeight = bb.nTexHeight = height;
  DTSurface& dt = *bb.lpDT;
  dt.nBitDepth = colorDepth;
  dt.bRenderTarget = 1;
  dt.nWidth = width;
  dt.nHeight = height;
  HRESULT hr = lpDevice->CreateVertexBuffer(kDDQuadBytes, D3DUSAGE_WRITEONLY, kDDVertexFvf, D3DPOOL_MANAGED,
                                            &dt.lpVertexBuffer, nullptr);
  if (FAILED(hr)) {
    LogPrintf("Back CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
    return false;
  }
  // GetBackBuffer adds a reference to the surface, which ReleaseEngineSurface releases.
  lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &dt.lpSurface);
  dt.lpSurface->GetDesc(&dt.levelDesc);
  // Surface numbering restarts at 1 because the back buffer is number 0, and font numbering
  // restarts at 0.
  s.nNextSurfaceNumber = 1;
  s.nNextFontNumber = 0;
  return true;
}

void ReleaseEngineSurface(SurfaceDesc& sd) {
  DTSurface* dt = sd.lpDT;
  if (!dt) return;
  if (dt->lpVertexBuffer) dt->lpVertexBuffer->Release();
  if (dt->lpSurface) dt->lpSurface->Release();
  delete dt;
  sd.lpDT = nullptr;
}

}  // namespace

int DDInit(int, HWND hWnd, int width, int height, int colorDepth, int vsync, int windowed, int spare1, int spare2,
           int spare3, SurfaceDesc* surfaceTable, const ImageFileEntry* imageTable, int tableCount) {
  // Calling DDInit again releases the previous state and device before building new ones.
  if (lpDTCon) DDRelease();
  lpDTCon = new DDState;
  DDState& s = *lpDTCon;
  s.hWnd = hWnd;
  s.nWidth = width;
  s.nHeight = height;
  s.nColorDepth = colorDepth;
  // For example, 32 gives 4 bytes per pixel and 16 gives 2.
  s.nBytesPerPixel = colorDepth / 8;
  s.bVSync = vsync ? 1 : 0;
  s.bWindowed = windowed ? 1 : 0;
  s.nSpare[0] = spare1;
  s.nSpare[1] = spare2;
  s.nSpare[2] = spare3;
  s.lpSurfaceTable = surfaceTable;
  s.lpImageTable = imageTable;
  s.nTableCount = tableCount;
  // On failure DDRelease frees whatever was partly built, and the hooks are not installed.
  if (!DDInitD3D(hWnd, width, height, colorDepth)) {
    DDRelease();
    return 0;
  }
  SetDrawingEngineHooks(&g_hooks);
  return 1;
}

int DDInitD3D(HWND hWnd, int width, int height, int colorDepth) {
  DDState& s = *lpDTCon;
  lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!lpD3D) {
    LogPrintf("ビデオカードがDirectX9をサポートしていません！");
    return 0;
  }
  s.hWnd = hWnd;
  // Only a windowed game with vertical sync asks for 60 Hz; this must come before
  // FillPresentParameters, which reads bVSync.
  if (s.bWindowed && s.bVSync && !AskFor60Hz()) s.bVSync = 0;
  lpD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &s.caps);
  if (!FillPresentParameters(s, width, height, colorDepth)) return 0;
  // Records whether textures must be power-of-two sized or square and whether dynamic textures
  // exist.
  s.bPow2 = (s.caps.TextureCaps & D3DPTEXTURECAPS_POW2) ? 1 : 0;
  s.bSquare = (s.caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) ? 1 : 0;
  s.bDynamicTexture = (s.caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) ? 1 : 0;
  if (!CreateDevice(s)) return 0;
  DDSetDefaultRenderStates();
  // Opaque white vertex colour and one default stage record are the starting draw state.
  s.dwDrawColor = 0xFFFFFFFF;
  s.stageStates.assign(1, TexStageState{});
  if (!MakeBackBuffer(s, width, height, colorDepth)) return 0;
  // Makes the back buffer both the device's target and the default target.
  DDSetVirtualBackBuffer(0);
  if (!DDCreateSurface(&s.workSD, width, height, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return 0;
  std::strcpy(s.workSD.szSurfaceType, "WorkSD");
  // ShowCursor keeps a display counter; calling it until the counter is negative hides the cursor
  // however many times it was shown before.
  if (!s.bWindowed)
    while (ShowCursor(FALSE) >= 0) {
    }
  return 1;
}

void DDSetDefaultRenderStates() {
  if (!lpDevice) return;
  // Settings for 2D quads: no culling or depth test, result = source × alpha + destination × (1 −
  // alpha), and the vertex colour as diffuse.
  lpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  lpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  lpDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  lpDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  // Both samplers wrap and use point filtering, so texels are never blended with their neighbours.
  for (DWORD sampler = 0; sampler < 2; ++sampler) {
    lpDevice->SetSamplerState(sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    lpDevice->SetSamplerState(sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    lpDevice->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    lpDevice->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
}

int DDBeginScene() {
  if (!lpDevice) return 0;
  // A second call in the same frame returns 1 without calling BeginScene again.
  if (lpDTCon->bSceneOpen) return 1;
  HRESULT hr = lpDevice->BeginScene();
  if (FAILED(hr)) {
    LogPrintf("BeginScene Err %x", static_cast<unsigned>(hr));
    return 0;
  }
  lpDTCon->bSceneOpen = 1;
  return 1;
}

int DDSetRenderTarget(SurfaceDesc* lpSD) {
  // Returns 0 and leaves the device's target unchanged unless the surface is marked as a render
  // target and has a surface.
  if (!lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !lpSD->lpDT->lpSurface) return 0;
  HRESULT hr = lpDevice->SetRenderTarget(0, lpSD->lpDT->lpSurface);
  if (FAILED(hr)) {
    LogPrintf("SetRenderTarget Err %x (%s)", static_cast<unsigned>(hr), lpSD->szFileName);
    return 0;
  }
  return 1;
}

// The index is ignored; the back buffer is always used.
void DDSetVirtualBackBuffer(int) {
  if (!lpDTCon) return;
  lpDTCon->lpDefaultTarget = &lpDTCon->backBuffer;
  DDSetRenderTarget(lpDTCon->lpDefaultTarget);
}

void DDRestoreRenderTarget() {
  if (lpDTCon && lpDTCon->lpDefaultTarget) DDSetRenderTarget(lpDTCon->lpDefaultTarget);
}

void DDSetTransmit(BYTE red, BYTE green, BYTE blue) {
  if (!lpDTCon) return;
  // Stored blue first; LoadTexture reads it back in that order. For red 255, green 0, blue 255,
  // dwBackBufferKey is 0xFFFF00FF while textures use key value 0.
  lpDTCon->rgbTransmit[0] = blue;
  lpDTCon->rgbTransmit[1] = green;
  lpDTCon->rgbTransmit[2] = red;
  lpDTCon->dwTextureKey = 0;
  lpDTCon->dwBackBufferKey = 0xFF000000u | DWORD{red} << 16 | DWORD{green} << 8 | blue;
}

DWORD DDKeyValueOf(SurfaceDesc* lpSD) {
  if (!lpDTCon) return 0;
  // Matches on the DTSurface pointer, so any descriptor sharing the back buffer's DTSurface gets
  // the back-buffer key.
  return lpSD && lpSD->lpDT == lpDTCon->backBuffer.lpDT ? lpDTCon->dwBackBufferKey : lpDTCon->dwTextureKey;
}

void DDSetTextureFailureText(const char* text) {
  // Null is stored as an empty string, which CloseOnTextureFailure treats as no message.
  if (lpDTCon) lpDTCon->strTextureFailure = text ? text : "";
}

void DDRelease() {
  if (!lpDTCon) return;
  // Surfaces are released before the device, with table slots first and the back buffer last.
  if (lpDTCon->lpSurfaceTable)
    for (int i = 0; i < lpDTCon->nTableCount; ++i) DDReleaseSurface(&lpDTCon->lpSurfaceTable[i]);
  DDReleaseSurface(&lpDTCon->workSD);
  DDFreeAllSurfaceBlocks();
  ReleaseEngineSurface(lpDTCon->backBuffer);
  if (lpDevice) {
    // Stream, indices and texture are unbound before the device is released.
    lpDevice->SetStreamSource(0, nullptr, 0, 0);
    lpDevice->SetIndices(nullptr);
    lpDevice->SetTexture(0, nullptr);
    lpDevice->Release();
  }
  if (lpD3D) lpD3D->Release();
  lpDevice = nullptr;
  lpD3D = nullptr;
  delete lpDTCon;
  lpDTCon = nullptr;
  if (GetDrawingEngineHooks() == &g_hooks) SetDrawingEngineHooks(nullptr);
}

namespace {
// Registers DDRelease as the part run for RESET_DRAWING.
const ProcessResetPart kResetEngine(RESET_DRAWING, &DDRelease);
}  // namespace
