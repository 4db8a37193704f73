/*
 * Keeps SDL joystick devices open and mirrors each one into the joystick table. Start opens the
 * devices already present. DeviceAdded and DeviceRemoved follow hot-plugging: a new device takes
 * the lowest free id, and a removed device frees its id and disconnects it. Poll rereads every
 * open device into its id. DeviceAdded does nothing until Start has succeeded, and Stop unplugs
 * every id it used before closing the subsystem.
 */
#include "platform/display/joystick_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/joystick_table.h"

namespace display {

namespace {

// SDL's hat positions in hundredths of a degree, clockwise from forward.
uint32_t PovOf(Uint8 hat) {
  // Diagonals lie halfway between their neighbours; for example, right-up is 4500. The centred hat
  // and any unknown value give 0xFFFF, the centred POV.
  switch (hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return 0xFFFF;
  }
}

JoystickState StateOf(SDL_Joystick* joystick) {
  JoystickState s;
  s.connected = true;
  // Only the first six axes and the first 32 buttons fit the table's fields, so the rest are
  // dropped. A device without a hat keeps the centred POV.
  int axes = std::min(SDL_JoystickNumAxes(joystick), 6);
  for (int i = 0; i < axes; ++i) s.axes[i] = JoystickTable::AxisFromSigned(SDL_JoystickGetAxis(joystick, i));
  int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
  for (int i = 0; i < buttons; ++i) {
    if (SDL_JoystickGetButton(joystick, i)) s.buttons |= 1u << i;
  }
  if (SDL_JoystickNumHats(joystick) > 0) s.pov = PovOf(SDL_JoystickGetHat(joystick, 0));
  return s;
}

}  // namespace

bool SdlJoysticks::Start() {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  started_ = true;
  // Devices present at start also arrive as SDL_JOYDEVICEADDED events;
  // DeviceAdded ignores a device that is already open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) DeviceAdded(i);
  return true;
}

void SdlJoysticks::Stop() {
  if (!started_) return;
  // Each id is reset to the disconnected default before its device is closed, so the program never
  // reads a stale state from it.
  for (const Device& d : devices_) {
    JoystickTable::Set(d.id, JoystickState{});
    SDL_JoystickClose(d.joystick);
  }
  devices_.clear();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  started_ = false;
}

bool SdlJoysticks::IdInUse(unsigned id) const {
  for (const Device& d : devices_) {
    if (d.id == id) return true;
  }
  return false;
}

void SdlJoysticks::DeviceAdded(int deviceIndex) {
  if (!started_) return;
  // Devices are matched by instance id, so a device opened in Start and then reported again by its
  // added event is not opened twice.
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Device& d : devices_) {
    if (d.instanceId == instance) return;
  }
  // For example, if ids 0 and 2 are taken, the new device gets id 1. If all 16 ids are taken, the
  // device is not opened.
  unsigned id = 0;
  while (id < JoystickTable::kIds && IdInUse(id)) ++id;
  if (id == JoystickTable::kIds) return;
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) return;
  devices_.push_back(Device{joystick, SDL_JoystickInstanceID(joystick), id});
  JoystickTable::Set(id, StateOf(joystick));
}

void SdlJoysticks::DeviceRemoved(int instanceId) {
  // The loop returns right after the erase, so the iterator is never used afterwards. An unknown
  // instance id changes nothing.
  for (auto it = devices_.begin(); it != devices_.end(); ++it) {
    if (it->instanceId != instanceId) continue;
    JoystickTable::Set(it->id, JoystickState{});
    SDL_JoystickClose(it->joystick);
    devices_.erase(it);
    return;
  }
}

void SdlJoysticks::Poll() {
  for (const Device& d : devices_) JoystickTable::Set(d.id, StateOf(d.joystick));
}

}  // namespace display
