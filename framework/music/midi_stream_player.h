// cSmfPlay: plays a SmfFormat image through a MIDI stream, converting its
// events into two alternating stream buffers on a playback thread of its
// own, and looping when asked.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/music/midi_file.h"
#include "platform/audio/mmsystem.h"

class cSmfPlay : public SmfFormat {
 public:
  static constexpr DWORD kBufferSize = 24000;
  // How long start-up tries, 1 ms apart, to reach the playback thread's queue.
  static constexpr DWORD kQueueWaitMs = 1000;
  enum { STATE_STOPPED = 0, STATE_PLAYING = 1, STATE_PAUSED = 2 };

  // Faults the tests can ask the playback thread's start-up to show.
  enum class ThreadFault { kNone, kNotCreated, kNoQueue };
  static void SetThreadFaultForTests(ThreadFault fault);

  // Reads the file; when it converted, starts the playback thread, opens the
  // stream with its notifications going to that thread and queues the first
  // buffer (nothing sounds before Restart).
  explicit cSmfPlay(const char* file);
  // Stops the stream, ends and joins the playback thread, then frees.
  ~cSmfPlay() override;

  // True when the file converted, the thread runs and the stream is open.
  bool IsLoaded() const { return stream_ != nullptr; }
  // Plays (from where it paused, or from the start when stopped).
  void Restart(int loop);
  // Pause keeps the position; otherwise stops and rewinds.
  void Stop(int pause);
  // STATE_STOPPED, STATE_PLAYING or STATE_PAUSED.
  int State();
  // The playback thread's id (0 when it did not start).
  DWORD ThreadId() const { return threadId_; }
  // Tests: returns once the playback thread has handled every notification
  // posted to it before the call (at once when it has no queue).
  void SyncWithThread();

  // Fills a stream buffer from image events at `events` (at most `available`
  // bytes); returns the image bytes consumed. Public for tests.
  static DWORD FillBuffer(const uint8_t* events, size_t available, MIDIHDR& header);

 private:
  void Open();
  bool StartThread();
  bool WaitForThreadQueue();
  void EndThread();
  void QueueBuffer();
  void ThreadMain(ThreadFault fault);
  void OnDone(MIDIHDR* header);
  void Check(MMRESULT result, const char* what);

  std::recursive_mutex mutex_;  // read offset, state, header index
  MIDIHDR headers_[2] = {};
  std::vector<char> buffers_[2];
  int next_ = 0;
  size_t offset_ = kEventsOffset;
  int state_ = STATE_STOPPED;
  int loop_ = 0;
  bool closing_ = false;  // the destructor runs: notifications are ignored
  HMIDISTRM stream_ = nullptr;
  std::thread thread_;
  std::atomic<DWORD> threadId_{0};
  std::atomic<bool> quit_{false};
  char errorText_[512] = "";
};
