/*
 * Answers Direct3D 9 object queries for a single adapter, index 0, with a fixed identity, fixed
 * capabilities and fixed format support, and creates devices through Device::Create. The queries
 * reject other adapters and null output pointers with D3DERR_INVALIDCALL, and reject any device
 * type but HAL with D3DERR_NOTAVAILABLE or D3DERR_INVALIDCALL. The display mode comes from the
 * current presentation sink. The texture capability bits are ORed with Device::TextureCaps.
 */
#include "platform/d3d/direct3d9.h"

#include <cstring>

#include "platform/d3d/device.h"
#include "platform/d3d/presentation_sink.h"

IDirect3D9* Direct3DCreate9(UINT SDKVersion) {
  // A mismatched SDK version gets no object, since this entry point reports failure by returning
  // null.
  if (SDKVersion != D3D_SDK_VERSION) return nullptr;
  return new Direct3D9();
}

HRESULT Direct3D9::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER9* pIdentifier) {
  if (Adapter != 0 || !pIdentifier) return D3DERR_INVALIDCALL;
  // Zeroing leaves every field not set below at 0 and NUL-pads the strings; the Flags argument is
  // ignored.
  std::memset(pIdentifier, 0, sizeof(*pIdentifier));
  std::strcpy(pIdentifier->Driver, "swd3d9.so");
  std::strcpy(pIdentifier->Description, "Software renderer (ARGB8888)");
  std::strcpy(pIdentifier->DeviceName, "\\\\.\\DISPLAY1");
  pIdentifier->DriverVersion.HighPart = 9;
  pIdentifier->DriverVersion.LowPart = 1;
  return D3D_OK;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) {
  if (Adapter != 0 || !pMode) return D3DERR_INVALIDCALL;
  *pMode = PresentationSink::Current().DisplayMode();
  return D3D_OK;
}

// Fixed capabilities: any texture size up to 4096 (power-of-two or square
// only when a test switch asks), dynamic textures, two blend stages.
void Direct3D9::FillCaps(D3DCAPS9& caps) {
  // Cleared first so that every capability not listed below reads as absent.
  std::memset(&caps, 0, sizeof(caps));
  caps.DeviceType = D3DDEVTYPE_HAL;
  caps.Caps2 = D3DCAPS2_DYNAMICTEXTURES;
  caps.Caps3 = D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD;
  caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
  caps.TextureCaps = D3DPTEXTURECAPS_ALPHA | Device::TextureCaps();
  caps.TextureFilterCaps = 0x00000100 | 0x01000000;  // point min and mag filters
  caps.TextureAddressCaps = 0x00000001;              // wrap
  caps.MaxTextureWidth = Device::kMaxTextureSize;
  caps.MaxTextureHeight = Device::kMaxTextureSize;
  caps.MaxTextureBlendStages = 2;
  caps.MaxSimultaneousTextures = 2;
  caps.FVFCaps = 1;
  caps.MaxPrimitiveCount = 0xFFFFF;
  caps.MaxVertexIndex = 0xFFFFFF;
  caps.MaxStreams = 1;
}

HRESULT Direct3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) {
  if (Adapter != 0 || !pCaps) return D3DERR_INVALIDCALL;
  if (DeviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  FillCaps(*pCaps);
  // Only HAL gets this far, so this restates the value FillCaps already set.
  pCaps->DeviceType = DeviceType;
  return D3D_OK;
}

namespace {

// Only the two 32-bit formats may back textures.
bool IsTextureFormat(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }

// These are the formats accepted as the adapter's display format; plain surfaces may use them too.
bool IsDisplayFormat(D3DFORMAT f) {
  return f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_A1R5G5B5 || f == D3DFMT_X1R5G5B5;
}

}  // namespace

// Answers: render targets, dynamic and plain resources of the 32-bit
// formats can be made; depth buffers, mip generation and displacement maps
// cannot (D3DERR_NOTAVAILABLE); usages that only apply to buffers are not
// valid questions (D3DERR_INVALIDCALL).
HRESULT Direct3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                     DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) {
  if (Adapter != 0 || DeviceType != D3DDEVTYPE_HAL || !IsDisplayFormat(AdapterFormat))
    return D3DERR_INVALIDCALL;
  // Only surfaces and textures are answered; any other resource type is an invalid question here.
  if (RType != D3DRTYPE_SURFACE && RType != D3DRTYPE_TEXTURE) return D3DERR_INVALIDCALL;
  const DWORD bufferOnly = D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_DONOTCLIP |
                           D3DUSAGE_POINTS | D3DUSAGE_RTPATCHES | D3DUSAGE_NPATCHES;
  // This is checked before the unsupported usages, so D3DUSAGE_DEPTHSTENCIL together with
  // D3DUSAGE_WRITEONLY returns D3DERR_INVALIDCALL, not D3DERR_NOTAVAILABLE.
  if (Usage & bufferOnly) return D3DERR_INVALIDCALL;
  if (Usage & (D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_DMAP)) return D3DERR_NOTAVAILABLE;
  // For example, D3DFMT_R5G6B5 passes as a surface but is D3DERR_NOTAVAILABLE as a texture.
  bool ok = RType == D3DRTYPE_TEXTURE ? IsTextureFormat(CheckFormat)
                                      : IsTextureFormat(CheckFormat) || IsDisplayFormat(CheckFormat);
  return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD,
                                D3DPRESENT_PARAMETERS* pPresentationParameters,
                                IDirect3DDevice9** ppReturnedDeviceInterface) {
  // Once the out pointer is known to be usable it is set to null, so every failure after this
  // leaves the caller holding null.
  if (!ppReturnedDeviceInterface) return D3DERR_INVALIDCALL;
  *ppReturnedDeviceInterface = nullptr;
  if (Adapter != 0 || !pPresentationParameters) return D3DERR_INVALIDCALL;
  if (DeviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  // BehaviorFlags are ignored, and a null from Device::Create is reported as D3DERR_INVALIDCALL.
  Device* device = Device::Create(this, hFocusWindow, pPresentationParameters);
  if (!device) return D3DERR_INVALIDCALL;
  *ppReturnedDeviceInterface = device;
  return D3D_OK;
}
