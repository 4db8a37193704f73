// Where presented frames go. The device hands every finished frame to the
// current sink: headless by default (kept in memory for tests); the display
// back end installs a sink that shows frames in the game's window.
#pragma once

#include <cstdint>

#include "platform/d3d/d3d9.h"

class PresentationSink {
 public:
  virtual ~PresentationSink() = default;

  // A finished frame: width x height X8R8G8B8 pixels (the top byte is
  // undefined), pitch in pixels. interval is the device's presentation interval (vertical sync).
  virtual void PresentFrame(HWND window, const uint32_t* pixels, int width, int height, int pitch,
                            UINT interval) = 0;
  // Client size of a window, for a windowed back buffer of size 0 (640 x 480
  // unless the back end knows the window).
  virtual SIZE ClientSize(HWND window);
  // The desktop's display mode.
  virtual D3DDISPLAYMODE DisplayMode();
  // A device began presenting to window in window mode or full screen
  // (creation and Reset); a released device reports window mode.
  virtual void DeviceWindowMode(HWND window, BOOL windowed);

  // The sink in use (the headless sink unless another was installed).
  static PresentationSink& Current();
  // Installs a sink (null: back to the headless one). The caller keeps it
  // alive while installed.
  static void Install(PresentationSink* sink);
};
