// Switches that let tests (and the game's own restore tests) steer the
// renderer where a real device would decide by itself. Device loss never
// happens unless one of these asks for it.
#pragma once

#include "platform/core/win32.h"

class DeviceTestSwitches {
 public:
  // The next Present of every device reports D3DERR_DEVICELOST; the device is
  // then lost and ready to be reset (TestCooperativeLevel: DEVICENOTRESET).
  static void LoseDeviceOnNextPresent();
  // While held, devices stay lost and not ready: Present fails,
  // TestCooperativeLevel answers D3DERR_DEVICELOST and Reset fails.
  static void HoldDeviceLost(bool hold);
  // Extra D3DPTEXTURECAPS_* bits (POW2, SQUAREONLY) for GetDeviceCaps and
  // D3DX size fitting; 0 by default.
  static void SetExtraTextureCaps(DWORD caps);
  // Everything back to the defaults.
  static void ResetAll();

  // Read by the renderer.
  static bool TakePendingLoss();
  static bool LossHeld();
  static DWORD ExtraTextureCaps();
};
