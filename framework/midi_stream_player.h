// cSmfPlay: plays a SmfFormat image through a MIDI stream, converting its
// events into two alternating stream buffers on a playback thread of its
// own, and looping when asked.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "framework/midi_file.h"
#include "framework/player_queue.h"
#include "platform/audio/mmsystem.h"

class cSmfPlay : public SmfFormat {
 public:
  static constexpr DWORD kBufferSize = 24000;
  enum { STATE_STOPPED = 0, STATE_PLAYING = 1, STATE_PAUSED = 2 };

  // Reads the file; when it converted, opens the stream and queues the
  // first buffer (nothing sounds before Restart).
  explicit cSmfPlay(const char* file);
  // Stops the stream, ends and joins the playback thread, then frees.
  ~cSmfPlay() override;

  // True when the file converted and the stream is open.
  bool IsLoaded() const { return stream_ != nullptr; }
  // Plays (from where it paused, or from the start when stopped).
  void Restart(int loop);
  // Pause keeps the position; otherwise stops and rewinds.
  void Stop(int pause);
  int State();

  // Fills a stream buffer from image events at `events` (at most `available`
  // bytes); returns the image bytes consumed. Public for tests.
  static DWORD FillBuffer(const uint8_t* events, size_t available, MIDIHDR& header);

 private:
  void Open();
  void QueueBuffer();
  void ThreadMain();
  void OnDone(MIDIHDR* header);
  void Check(MMRESULT result, const char* what);
  static void CALLBACK StreamProc(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR param, DWORD_PTR);

  std::recursive_mutex mutex_;  // read offset, state, header index
  MIDIHDR headers_[2] = {};
  std::vector<char> buffers_[2];
  int next_ = 0;
  size_t offset_ = kEventsOffset;
  int state_ = STATE_STOPPED;
  int loop_ = 0;
  HMIDISTRM stream_ = nullptr;
  PlayerQueue queue_;
  std::thread thread_;
  char errorText_[512] = "";
};
