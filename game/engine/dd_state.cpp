/*
 * Holds the engine's state and device pointers, and keeps device listeners in registration order
 * without duplicates; both calls do nothing without state.
 */
#include "game/engine/dd_state.h"

#include <algorithm>

DDState* lpDTCon = nullptr;
IDirect3D9* lpD3D = nullptr;
IDirect3DDevice9* lpDevice = nullptr;

void DDAddDeviceListener(DDDeviceListener* listener) {
  if (!lpDTCon || !listener) return;
  auto& list = lpDTCon->deviceListeners;
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void DDRemoveDeviceListener(DDDeviceListener* listener) {
  if (lpDTCon) lpDTCon->deviceListeners.remove(listener);
}
