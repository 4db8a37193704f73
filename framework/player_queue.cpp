/*
 * A mutex-guarded message queue: Post and Quit wake one waiting Get, which blocks until a message
 * or a quit arrives.
 */
#include "framework/player_queue.h"

void PlayerQueue::Post(UINT message, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({message, lParam});
  }
  ready_.notify_one();
}

void PlayerQueue::Quit() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  ready_.notify_one();
}

bool PlayerQueue::Get(Message& out) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate also covers spurious wake-ups.
  ready_.wait(lock, [this] { return quit_ || !messages_.empty(); });
  if (quit_) return false;  // what is left is not handled once quitting
  out = messages_.front();
  messages_.pop_front();
  return true;
}
