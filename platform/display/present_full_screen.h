// The windows whose device presents full screen, and the last frame of
// each: the SDL back end shows such a window as a full-screen host window
// with the frame scaled to the screen (aspect kept), while the window
// system keeps the window where it is (its client area still gets every
// frame, so snapshots work the same).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/winuser.h"

namespace display {

// A frame kept for a full-screen window.
struct FullScreenFrame {
  std::vector<uint32_t> pixels;  // width * height X8R8G8B8, row by row
  int width = 0;
  int height = 0;
  uint64_t version = 0;  // grows with each stored frame
};

class PresentFullScreen {
 public:
  // Marks or unmarks a window as presented full screen (unmarking forgets
  // its frame).
  static void Set(HWND window, bool fullScreen);
  static bool IsFullScreen(HWND window);
  // Keeps a frame of a full-screen window (ignored for other windows).
  static void StoreFrame(HWND window, const uint32_t* pixels, int width, int height, int pitch);
  // Copies the window's frame when its version differs from *version
  // (which is updated); false when there is nothing new.
  static bool TakeFrame(HWND window, uint64_t* version, FullScreenFrame* out);
  // Forgets every window.
  static void Clear();
};

}  // namespace display
