/*
 * Keeps process-wide test switches as atomics in one function-local static. The test-facing
 * setters write them and the renderer reads them through the getters. ResetAll puts every switch
 * back to false or zero, and it is tied to RESET_DEVICES below.
 */
#include "platform/d3d/device_test_switches.h"

#include <atomic>

#include "platform/core/process_reset.h"

namespace {

struct Switches {
  std::atomic<bool> pendingLoss{false};
  std::atomic<bool> hold{false};
  std::atomic<DWORD> textureCaps{0};
};

Switches& State() {
  static Switches switches;
  return switches;
}

}  // namespace

void DeviceTestSwitches::LoseDeviceOnNextPresent() { State().pendingLoss = true; }
void DeviceTestSwitches::HoldDeviceLost(bool hold) { State().hold = hold; }
void DeviceTestSwitches::SetExtraTextureCaps(DWORD caps) { State().textureCaps = caps; }

void DeviceTestSwitches::ResetAll() {
  State().pendingLoss = false;
  State().hold = false;
  State().textureCaps = 0;
}

// exchange consumes the request: one LoseDeviceOnNextPresent makes a single TakePendingLoss answer
// true, and later calls answer false until it is set again.
bool DeviceTestSwitches::TakePendingLoss() { return State().pendingLoss.exchange(false); }
bool DeviceTestSwitches::LossHeld() { return State().hold; }
DWORD DeviceTestSwitches::ExtraTextureCaps() { return State().textureCaps; }

namespace {
const ProcessResetPart kResetSwitches(RESET_DEVICES, &DeviceTestSwitches::ResetAll);
}  // namespace
