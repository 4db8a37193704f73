// Another program on an X server whose windows come and go under the
// pointer, as a notification or a tooltip of a busy program does. Kept
// apart from Xlib's names, which clash with the window system's.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace xscreen {

class ComingAndGoingWindows {
 public:
  // Starts, on its own connection and thread: an override-redirect window
  // at (x, y) of width x height holding a chain of nested windows, which
  // it destroys and makes again every periodMs while it moves the pointer
  // to and fro over them every millisecond or so. Running() is false when
  // the display did not open.
  ComingAndGoingWindows(const std::string& display, int x, int y, int width, int height, int periodMs);
  ~ComingAndGoingWindows();  // stops
  ComingAndGoingWindows(const ComingAndGoingWindows&) = delete;
  ComingAndGoingWindows& operator=(const ComingAndGoingWindows&) = delete;
  bool Running() const { return connection_ != nullptr; }
  // The chains destroyed so far.
  int Rounds() const { return rounds_; }
  void Stop();

 private:
  void Run();

  void* connection_ = nullptr;
  int x_, y_, width_, height_, periodMs_;
  std::atomic<bool> stop_{false};
  std::atomic<int> rounds_{0};
  std::thread thread_;
};

// Another program shows a window of its own at (x, y), gives it the input
// focus, to go back to the pointer's window when it goes (as many programs
// ask), and goes: with no window manager the keys then reach whatever
// window lies under the pointer. False when the display did not open.
bool TakeTheFocusAndGo(const std::string& display, int x, int y);

}  // namespace xscreen
