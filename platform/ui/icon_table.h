// Icons: pictures made from the program's resources, found by handle, and
// the icon a window shows.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/winuser.h"

namespace ui {

// A picture: rows top-down, pixels 0xAARRGGBB.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// The process-wide table of live icons.
class IconTable {
 public:
  static IconTable& Get();
  // A new handle for the picture.
  HICON Add(std::shared_ptr<const IconImage> image);
  // The picture of a live icon, or null.
  std::shared_ptr<const IconImage> Find(HICON icon);
  // Forgets the icon; false when it was not live.
  bool Remove(HICON icon);

 private:
  IconTable() = default;
  std::mutex mutex_;
  std::map<uintptr_t, std::shared_ptr<const IconImage>> icons_;
  uintptr_t next_ = 0x30000;
};

// The icon a window shows on the task bar: its WM_SETICON large icon, else
// its class's icon, else its WM_SETICON small icon, else the class's small
// icon; null when it has none.
HICON WindowIcon(HWND window);

}  // namespace ui
