// The playback thread's message queue: the stream's notifications are
// posted here and the thread takes them in order. (It stands where the
// thread's window-system queue would be: PostThreadMessageA/GetMessageA.)
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/core/win32.h"

class PlayerQueue {
 public:
  struct Message {
    UINT message;
    LPARAM lParam;
  };

  void Post(UINT message, LPARAM lParam);
  // Posts the quit message: Get then returns false.
  void Quit();
  // Waits for the next message; false for the quit message.
  bool Get(Message& out);

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Message> messages_;
  bool quit_ = false;
};
