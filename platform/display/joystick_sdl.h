// SDL joysticks feeding the joystick table: each device SDL reports gets the
// lowest free joystick id and is copied into the table at every pump. Used
// by the SDL back end only, on the thread that pumps SDL.
#pragma once

#include <vector>

struct _SDL_Joystick;

namespace display {

class SdlJoysticks {
 public:
  // Starts SDL's joystick subsystem (events also without host focus) and
  // opens the devices present; false when the subsystem cannot start.
  bool Start();
  // Closes every device, disconnects their ids and stops the subsystem.
  void Stop();
  // SDL_JOYDEVICEADDED (a device index) and SDL_JOYDEVICEREMOVED (an
  // instance id).
  void DeviceAdded(int deviceIndex);
  void DeviceRemoved(int instanceId);
  // Copies every open device's state into the table.
  void Poll();

 private:
  struct Device {
    _SDL_Joystick* joystick = nullptr;
    int instanceId = -1;
    unsigned id = 0;
  };
  bool IdInUse(unsigned id) const;

  bool started_ = false;
  std::vector<Device> devices_;
};

}  // namespace display
