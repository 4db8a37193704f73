// What a desktop's other programs ask of a program's windows on an X
// server: a taskbar's or pager's Close, and what the test sees of a
// program's notices to itself. Kept apart from Xlib's names, which clash
// with the window system's.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace xscreen {

// A taskbar's or pager's Close for a program's window (client): with a
// window manager, _NET_CLOSE_WINDOW to the root window, which the manager
// passes on as WM_DELETE_WINDOW; with none, WM_DELETE_WINDOW sent to the
// window as a manager sends it. False when the display did not open.
bool AskToClose(const std::string& display, unsigned long client, bool throughManager);

// Watches, on its own connection and thread from its start, the windows
// made on the server for a map notice a program sent rather than the server
// made (a program telling its own wait that a window is mapped).
class SentMapNotices {
 public:
  explicit SentMapNotices(const std::string& display);
  ~SentMapNotices();
  SentMapNotices(const SentMapNotices&) = delete;
  SentMapNotices& operator=(const SentMapNotices&) = delete;
  bool Running() const { return connection_ != nullptr; }
  int Count() const { return count_; }

 private:
  void Run();

  void* connection_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<int> count_{0};
  std::thread thread_;
};

}  // namespace xscreen
