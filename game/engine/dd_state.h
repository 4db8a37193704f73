// The drawing engine's state record, reached through lpDTCon, and the
// device globals beside it.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/engine/image_file_entry.h"
#include "game/engine/surface_desc.h"
#include "platform/d3d/d3d9.h"

// The states of one texture stage for textured draws.
struct TexStageState {
  int nColorArg1 = D3DTA_TEXTURE;
  int nColorArg2 = D3DTA_DIFFUSE;
  int nColorOp = D3DTOP_MODULATE;
  int nAlphaOp = D3DTOP_SELECTARG1;
  int nAlphaArg1 = D3DTA_TEXTURE;
  int nAlphaArg2 = D3DTA_DIFFUSE;
  bool operator==(const TexStageState&) const = default;
};

// A vertex colour and a stage record for tinted or specially blended draws.
struct DrawEffect {
  DWORD dwColor = 0xFFFFFFFF;
  TexStageState stage;
};

// Told of device loss and of a successful restore (fonts, textures).
class DDDeviceListener {
 public:
  virtual ~DDDeviceListener() = default;
  // Before the device is reset: release what the device owns.
  virtual void OnLostDevice() = 0;
  // After the surfaces have been re-created.
  virtual void OnResetDevice() = 0;
};

struct DDState {
  D3DFORMAT backBufferFormat = D3DFMT_X8R8G8B8;
  D3DFORMAT textureFormat = D3DFMT_A8R8G8B8;
  D3DPRESENT_PARAMETERS d3dpp{};
  int nAdapter = 0;
  int nDeviceType = D3DDEVTYPE_HAL;
  D3DFORMAT backBufferFormatCopy = D3DFMT_X8R8G8B8;
  D3DCAPS9 caps{};
  int bPow2 = 0;
  int bSquare = 0;
  int bDynamicTexture = 0;
  SurfaceDesc* lpDefaultTarget = nullptr;
  BYTE rgbTransmit[3] = {};  // blue, green, red
  DWORD dwTextureKey = 0;
  DWORD dwBackBufferKey = 0xFF000000;
  int bSceneOpen = 0;
  DWORD dwDrawColor = 0xFFFFFFFF;
  DWORD dwTextureFactor = 0xFFFFFFFF;
  std::vector<TexStageState> stageStates{TexStageState{}};
  int nNextSurfaceNumber = 0;
  int nNextFontNumber = 0;
  std::string strTextureFailure;

  // What DDInit was given.
  HWND hWnd = nullptr;
  int nWidth = 640, nHeight = 480;
  int nColorDepth = 32;
  int nBytesPerPixel = 4;
  int bVSync = 0;
  int bWindowed = 1;
  int nSpare[3] = {};
  SurfaceDesc* lpSurfaceTable = nullptr;
  const ImageFileEntry* lpImageTable = nullptr;
  int nTableCount = 0;

  // The engine's own surfaces. The screen is one surface: "VirBackBuffer"
  // is the back buffer itself.
  SurfaceDesc backBuffer;
  SurfaceDesc workSD;

  // Every surface made by DDCreateSurface or DDCreateSurfaceFromFile, in
  // creation order (not aliases, not the back buffer).
  std::list<DTSurface*> liveSurfaces;
  // Told of device loss and restore, in registration order.
  std::list<DDDeviceListener*> deviceListeners;
};

// The engine's state; null while no device exists.
extern DDState* lpDTCon;
extern IDirect3D9* lpD3D;
extern IDirect3DDevice9* lpDevice;

// Registers a listener for device loss and restore (fonts, textures).
void DDAddDeviceListener(DDDeviceListener* listener);
void DDRemoveDeviceListener(DDDeviceListener* listener);
