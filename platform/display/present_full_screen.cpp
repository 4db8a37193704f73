/*
 * Keeps one mutex-guarded map from each window marked full screen to a copy of its latest frame.
 * StoreFrame fills a frame only for windows Set has already marked, and TakeFrame copies it out
 * only when its version differs from the caller's. Versions come from one counter shared by every
 * window, so each stored frame gets a new, nonzero number. Clear empties the map on a display
 * reset.
 */
#include "platform/display/present_full_screen.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/core/process_reset.h"

namespace display {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<HWND, FullScreenFrame> windows;
  uint64_t nextVersion = 1;
};

Registry& TheRegistry() {
  // Never freed, so no destructor runs on the registry at exit.
  static Registry* r = new Registry();
  return *r;
}

}  // namespace

void PresentFullScreen::Set(HWND window, bool fullScreen) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (fullScreen) {
    // Marking a window again keeps its entry and its stored frame, because emplace does not
    // overwrite.
    r.windows.emplace(window, FullScreenFrame{});
  } else {
    r.windows.erase(window);
  }
}

bool PresentFullScreen::IsFullScreen(HWND window) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.windows.count(window) != 0;
}

void PresentFullScreen::StoreFrame(HWND window, const uint32_t* pixels, int width, int height, int pitch) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.windows.find(window);
  if (found == r.windows.end() || width <= 0 || height <= 0) return;
  FullScreenFrame& f = found->second;
  f.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Pitch counts pixels, not bytes.
    const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    uint32_t* out = f.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    // Alpha is forced to opaque in every copied pixel.
    for (int x = 0; x < width; ++x) out[x] = row[x] | 0xFF000000u;
  }
  f.width = width;
  f.height = height;
  f.version = r.nextVersion++;
}

bool PresentFullScreen::TakeFrame(HWND window, uint64_t* version, FullScreenFrame* out) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto found = r.windows.find(window);
  // Version 0 means nothing has been stored yet; an equal version means the caller already has
  // this frame.
  if (found == r.windows.end() || found->second.version == 0 || found->second.version == *version)
    return false;
  *out = found->second;
  *version = out->version;
  return true;
}

void PresentFullScreen::Clear() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.windows.clear();
}

}  // namespace display

namespace {
const ProcessResetPart kResetFullScreen(RESET_DISPLAY, &display::PresentFullScreen::Clear);
}  // namespace
