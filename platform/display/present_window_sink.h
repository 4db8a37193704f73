// Presented frames shown in the game's window: each frame of the renderer
// is drawn into the client area of the device's window (so snapshots of the
// window show it and the display back end puts it on the screen), scaled
// to the client size with its aspect kept and black bars around it. With
// vertical sync (any interval but IMMEDIATE) presents are paced to the
// display's refresh (PresentPacer). The last frame is also kept by the
// renderer's headless sink, where tests read its pixels, checksum and PNG,
// and a running GameInputScript moves to its next frame after each present.
// A full-screen device's frames are also handed to PresentFullScreen.
#pragma once

#include "platform/d3d/presentation_sink.h"
#include "platform/display/present_pacer.h"

namespace display {

class PresentWindowSink : public PresentationSink {
 public:
  void PresentFrame(HWND window, const uint32_t* pixels, int width, int height, int pitch,
                    UINT interval) override;
  // The window's client size (640 x 480 for a window that is not alive).
  SIZE ClientSize(HWND window) override;
  // The window system's screen, X8R8G8B8 at 60 Hz.
  D3DDISPLAYMODE DisplayMode() override;
  // Full screen: the window's frames are also kept for the display back
  // end to show full screen (PresentFullScreen).
  void DeviceWindowMode(HWND window, BOOL windowed) override;

  // The process's sink.
  static PresentWindowSink& Instance();
  // Makes it the renderer's presentation sink (the game calls this once
  // after starting the display); Uninstall returns to the headless sink.
  static void Install();
  static void Uninstall();
  // Forgets the refresh grid: the next paced present starts a new one.
  void RestartPacing() { pacer_.Restart(); }

  // Where a width x height frame goes in a client area of clientWidth x
  // clientHeight: as large as fits with the aspect kept, centred.
  static RECT FitRect(int width, int height, int clientWidth, int clientHeight);

 private:
  void DrawIntoClient(HWND window, const uint32_t* pixels, int width, int height, int pitch);

  PresentPacer pacer_;
};

}  // namespace display
