/*
 * Holds two pieces of process-wide state: a flag that marks a device frame drawn into a window,
 * and a one-shot announcement to a descriptor named in CV_FRAME_SHOWN_FD. The first announcement
 * attempt reads the environment and caches the result in a static atomic. Later attempts reuse
 * that cached value. Only the running back end whose name matches may take the descriptor, write
 * one byte to it and close it.
 */
#include "platform/display/frame_announce.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/display/display.h"

namespace display {

namespace {

constexpr int kNotRead = -2;
constexpr int kNone = -1;

// Only a whole decimal from 0 to 1023 counts as a descriptor. "7" gives 7, while "7x", "-1" and
// "2000" all give kNone.
int ReadDescriptor() {
  const char* value = std::getenv("CV_FRAME_SHOWN_FD");
  if (!value || !*value) return kNone;
  char* end = nullptr;
  long fd = std::strtol(value, &end, 10);
  return *end == 0 && fd >= 0 && fd < 1024 ? static_cast<int>(fd) : kNone;
}

std::atomic<bool> g_presented{false};

}  // namespace

void NoteFramePresented() { g_presented.store(true, std::memory_order_release); }

bool FramePresented() { return g_presented.load(std::memory_order_acquire); }

void AnnounceFrameShown(const char* backend) {
  static std::atomic<int> target{kNotRead};
  int fd = target.load(std::memory_order_relaxed);
  if (fd == kNone) return;
  if (fd == kNotRead) {
    int read = ReadDescriptor();
    // If another thread stored its reading first, the exchange fails and leaves that value in
    // place. The reload then makes every caller use the same cached result.
    target.compare_exchange_strong(fd, read);
    fd = target.load();
    if (fd == kNone) return;
  }
  DisplayBackend* running = CurrentDisplay();
  if (!running || running->Name() != backend) return;
  // Swapping in kNone lets exactly one concurrent caller get the descriptor. Any later caller sees
  // kNone and returns.
  fd = target.exchange(kNone);
  if (fd < 0) return;
  const char shown = 'F';
  ssize_t written = write(fd, &shown, 1);
  (void)written;
  close(fd);
  // A program started from here (a test play) must not write into whatever
  // later takes this descriptor's number.
  unsetenv("CV_FRAME_SHOWN_FD");
}

}  // namespace display
