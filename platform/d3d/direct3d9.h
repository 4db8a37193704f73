// The Direct3D object: one adapter with fixed, documented capabilities.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/d3d/ref_counted.h"

// COM reference counting is handed to RefCounted's external count.
class Direct3D9 final : public IDirect3D9, public RefCounted {
 public:
  Direct3D9() = default;

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }
  // There is one adapter, so the queries accept only adapter index 0.
  UINT GetAdapterCount() override { return 1; }
  HRESULT GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override;
  HRESULT GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
  HRESULT GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override;
  HRESULT CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                            D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
  HRESULT CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                       D3DPRESENT_PARAMETERS* pPresentationParameters,
                       IDirect3DDevice9** ppReturnedDeviceInterface) override;

  // The capabilities every device of this renderer has.
  static void FillCaps(D3DCAPS9& caps);

 private:
  // Private so that code outside the class cannot delete the object; its lifetime ends through
  // Release.
  ~Direct3D9() override = default;
};
