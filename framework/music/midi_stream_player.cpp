/*
 * Plays a SmfFormat image through a Windows MIDI stream whose buffer-done notifications go, by
 * CALLBACK_THREAD, to a playback thread of the player's own. FillBuffer converts image events into
 * one stream buffer; QueueBuffer fills the header at next_, sends it and flips next_. OnDone, on
 * that thread, refills each returned buffer, or at the end-of-track mark stops and restarts when
 * looping. The recursive mutex guards offset_, state_, next_ and stream_, since OnDone calls Stop
 * and Restart, which lock again. The destructor resets the stream and joins the thread before
 * unpreparing and closing.
 */
#include "framework/music/midi_stream_player.h"

#include <cstring>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"
#include "platform/ui/winuser.h"

namespace {

// OnDone compares the parameter of a buffer's callback event word with this value to detect the
// song's end.
constexpr DWORD kEndOfTrackEvent = 0x2FFF;  // FF 2F 00 as a short event
// Bytes of one stream event without its parameter bytes: three DWORDs (delta, stream id, event).
constexpr DWORD kEventHeader = 12;
constexpr UINT kSyncMessage = WM_APP + 1;  // lParam: the std::atomic<bool> to set

// Appends one 12-byte event at dwBytesRecorded; callers check the room left before calling, as
// nothing here bounds the copy.
void PutEvent(MIDIHDR& header, DWORD delta, DWORD event) {
  DWORD words[3] = {delta, 0, event};
  std::memcpy(header.lpData + header.dwBytesRecorded, words, sizeof words);
  header.dwBytesRecorded += kEventHeader;
}

// A function-local static, so every player reads the same setting; StartThread loads it once per
// thread start.
std::atomic<cSmfPlay::ThreadFault>& Fault() {
  static std::atomic<cSmfPlay::ThreadFault> fault{cSmfPlay::ThreadFault::kNone};
  return fault;
}

}  // namespace

void cSmfPlay::SetThreadFaultForTests(ThreadFault fault) { Fault() = fault; }

// When the file did not convert nothing opens and IsLoaded stays false.
cSmfPlay::cSmfPlay(const char* file) : SmfFormat(file) {
  if (HasImage()) Open();
}

cSmfPlay::~cSmfPlay() {
  {
    // closing_ is set under the lock, so an OnDone already holding it finishes first and any later
    // one returns at once, before midiOutReset hands the buffers back.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    closing_ = true;
  }
  if (stream_ != nullptr) Check(midiOutReset(reinterpret_cast<HMIDIOUT>(stream_)), "Reset");
  // The thread ends before anything it uses is freed.
  EndThread();
  // Without a stream no header was prepared and there is nothing to close.
  if (stream_ == nullptr) return;
  for (MIDIHDR& h : headers_) {
    if (h.dwFlags & MHDR_PREPARED) {
      Check(midiOutUnprepareHeader(reinterpret_cast<HMIDIOUT>(stream_), &h, sizeof h), "Unprepare");
    }
  }
  Check(midiStreamClose(stream_), "Close");
}

// Only failures are logged, with the system's text for the code; the caller still decides whether
// to go on.
void cSmfPlay::Check(MMRESULT result, const char* what) {
  if (result == MMSYSERR_NOERROR) return;
  mciGetErrorStringA(result, errorText_, sizeof errorText_);
  LogPrintfEc("Midi %s %s %s", file_.c_str(), what, errorText_);
}

bool cSmfPlay::StartThread() {
  try {
    const ThreadFault fault = Fault();
    if (fault == ThreadFault::kNotCreated)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    // The fault is handed to the thread by value, so a later change does not reach a running
    // thread.
    thread_ = std::thread(&cSmfPlay::ThreadMain, this, fault);
  } catch (const std::system_error&) {
    LogPrintfEc("Midi %s Open %s", file_.c_str(), "スレッドが作れません");
    return false;
  }
  // Notifications go to this thread's queue, so the queue must exist before midiStreamOpen. A
  // thread that never makes one keeps running until EndThread ends it.
  if (WaitForThreadQueue()) return true;
  LogPrintfEc("Midi %s Open %s", file_.c_str(), "スレッドが応答しません");
  return false;
}

// The thread's queue exists once a message can be posted to it. Sleep and
// the clock are the platform's, so a virtual clock runs the limit out at once.
bool cSmfPlay::WaitForThreadQueue() {
  const DWORD deadline = timeGetTime() + kQueueWaitMs;
  for (;;) {
    const DWORD id = threadId_;
    // Posting WM_APP is the probe: it succeeds only once ThreadMain's PeekMessageA has made the
    // queue, and ThreadMain's loop ignores WM_APP.
    if (id != 0 && PostThreadMessageA(id, WM_APP, 0, 0)) return true;
    if (TimeReached(timeGetTime(), deadline)) return false;
    Sleep(1);
  }
}

void cSmfPlay::SyncWithThread() {
  const DWORD id = threadId_;
  if (id == 0 || !thread_.joinable()) return;
  std::atomic<bool> handled{false};
  // handled lives on this stack until wait returns, so the pointer the thread gets stays valid; a
  // failed post returns at once instead of waiting forever.
  if (!PostThreadMessageA(id, kSyncMessage, 0, reinterpret_cast<LPARAM>(&handled))) return;
  // Messages are handled in order, so once the flag is set every notification posted before it has
  // been handled.
  handled.wait(false);
}

// A quit message ends the GetMessageA loop; the flag covers a thread whose
// queue does not exist yet (it looks at the flag once its queue is made).
void cSmfPlay::EndThread() {
  if (!thread_.joinable()) return;
  // The flag goes first: a thread that makes its queue only after the post below fails still sees
  // quit_ right after PeekMessageA.
  quit_ = true;
  quit_.notify_all();
  const DWORD id = threadId_;
  if (id != 0) PostThreadMessageA(id, WM_QUIT, 0, 0);
  thread_.join();
}

void cSmfPlay::Open() {
  // Each header points at its own 24000-byte buffer; dwUser keeps the header's index.
  for (int i = 0; i < 2; ++i) {
    buffers_[i].assign(kBufferSize, 0);
    headers_[i].lpData = buffers_[i].data();
    headers_[i].dwBufferLength = kBufferSize;
    headers_[i].dwUser = static_cast<DWORD_PTR>(i);
  }
  // Without its thread nothing would refill the buffers: the player stays
  // unloaded.
  if (!StartThread()) return;
  UINT device = MIDI_MAPPER;
  HMIDISTRM stream = nullptr;
  const MMRESULT opened =
      midiStreamOpen(&stream, &device, 1, static_cast<DWORD_PTR>(threadId_.load()), 0, CALLBACK_THREAD);
  Check(opened, "Open");
  // On failure stream_ stays null, so IsLoaded is false; the thread runs on until the destructor
  // ends it.
  if (opened != MMSYSERR_NOERROR) return;
  MIDIPROPTIMEDIV div{sizeof div, static_cast<DWORD>(Division())};
  Check(midiStreamProperty(stream, reinterpret_cast<LPBYTE>(&div), MIDIPROP_SET | MIDIPROP_TIMEDIV),
        "Property");
  // stream_ is published under the lock only after the time division is set, so QueueBuffer on the
  // thread sees either no stream or a ready one.
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  stream_ = stream;
  offset_ = kEventsOffset;
  state_ = STATE_STOPPED;
  // The stream is paused after opening. The first Restart finds STATE_STOPPED and queues the
  // second buffer.
  QueueBuffer();
}

DWORD cSmfPlay::FillBuffer(const uint8_t* events, size_t available, MIDIHDR& header) {
  std::memset(header.lpData, 0, header.dwBufferLength);
  header.dwBytesRecorded = 0;
  // When dwOffset equals the buffer length, OnDone reads no event word, since dwOffset + 12 never
  // fits in dwBytesRecorded.
  header.dwOffset = header.dwBufferLength;  // no event reached yet
  size_t at = 0;
  DWORD carried = 0;      // delta of skipped meta events
  size_t carriedFrom = 0;  // where the skipped run began: a buffer ending there resumes at it
  DWORD lastEvent = ~0u;  // offset of the last event written
  // Sets MEVT_F_CALLBACK in the event word (third DWORD) of the event at offset.
  auto mark = [&header](DWORD offset) {
    DWORD word;
    std::memcpy(&word, header.lpData + offset + 8, 4);
    word |= MEVT_F_CALLBACK;
    std::memcpy(header.lpData + offset + 8, &word, 4);
  };
  while (at < available) {
    uint32_t delta;
    size_t p = at + SmfFormat::ReadVarLen(events + at, &delta, available - at);
    // A delta with no status byte after it ends the fill; at still points at that delta, so the
    // next fill reads it again.
    if (p >= available) break;
    const uint8_t status = events[p++];
    const DWORD room = header.dwBufferLength - header.dwBytesRecorded;
    // Time of dropped events is added here so later events keep their timing: a text meta at delta
    // 10, then a note at delta 5, sends the note at 15.
    delta += carried;
    if (status == 0xFF) {
      if (p >= available) break;
      const uint8_t type = events[p++];
      uint32_t count;
      p += SmfFormat::ReadVarLen(events + p, &count, available - p);
      // A meta event whose data runs past the image ends the fill before that event.
      if (count > available - p) break;
      const uint8_t* data = events + p;
      p += count;
      if (type == 0x2F) {
        if (room < kEventHeader) break;
        PutEvent(header, delta, MEVT_F_CALLBACK | kEndOfTrackEvent);
        // The fill returns right after end of track, without flagging lastEvent; this flagged
        // event is what OnDone finds through dwOffset.
        return static_cast<DWORD>(p);
      }
      // A tempo meta with exactly 3 data bytes becomes MEVT_TEMPO with those bytes, big-endian, as
      // microseconds per quarter note.
      if (type == 0x51 && count == 3) {
        if (room < kEventHeader) break;
        lastEvent = header.dwBytesRecorded;
        PutEvent(header, delta,
                 static_cast<DWORD>(MEVT_TEMPO) << 24 | data[0] << 16 | data[1] << 8 | data[2]);
        carried = 0;
      } else {
        // carriedFrom records the start of a run of dropped events. If the buffer fills before a
        // later event is written, the return points there, so the next fill reads the run again
        // and keeps its time.
        if (carried == 0) carriedFrom = at;
        carried = delta;  // other meta events keep their time for the next event
      }
    } else if (status == 0xF0 || status == 0xF7) {
      uint32_t count;
      p += SmfFormat::ReadVarLen(events + p, &count, available - p);
      if (count > available - p) break;
      // Status byte plus data, rounded up to 4 bytes: count 5 gives 6 bytes, padded to 8.
      const DWORD padded = (count + 1 + 3) & ~3u;
      // A sysex that would not fit even in an empty buffer keeps only its time.
      if (kEventHeader + padded > header.dwBufferLength) {
        if (carried == 0) carriedFrom = at;
        carried = delta;  // can never fit: dropped rather than stalling
      } else {
        if (room < kEventHeader + padded) break;
        lastEvent = header.dwBytesRecorded;
        PutEvent(header, delta, MEVT_F_LONG | (count + 1));
        // The status byte goes first, ahead of the count bytes of data.
        header.lpData[header.dwBytesRecorded] = static_cast<char>(status);
        std::memcpy(header.lpData + header.dwBytesRecorded + 1, events + p, count);
        header.dwBytesRecorded += padded;
        carried = 0;
      }
      p += count;
    } else {
      // Status and up to two data bytes pack low byte first: note-on 90 3C 64 gives 0x643C90.
      const size_t length = SmfFormat::DataLength(status);
      if (length > available - p) break;
      // A full buffer stops before this event; at still points at its delta, so the next fill
      // starts with it.
      if (room < kEventHeader) break;
      const DWORD d1 = length >= 1 ? events[p] : 0;
      const DWORD d2 = length == 2 ? events[p + 1] : 0;
      lastEvent = header.dwBytesRecorded;
      PutEvent(header, delta, status | d1 << 8 | d2 << 16);
      p += length;
      carried = 0;
    }
    at = p;
  }
  // Only the last event written carries the callback flag.
  if (lastEvent != ~0u) mark(lastEvent);
  return static_cast<DWORD>(carried != 0 ? carriedFrom : at);
}

// A closed stream, an image read to its end, or a next_ header still in the stream's queue makes
// this do nothing, so extra calls queue no more.
void cSmfPlay::QueueBuffer() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  MIDIHDR& h = headers_[next_];
  if (stream_ == nullptr || offset_ >= image_.size() || (h.dwFlags & MHDR_INQUEUE)) return;
  offset_ += FillBuffer(image_.data() + offset_, image_.size() - offset_, h);
  Check(midiOutPrepareHeader(reinterpret_cast<HMIDIOUT>(stream_), &h, sizeof h), "Prepare");
  Check(midiStreamOut(stream_, &h, sizeof h), "Out");
  // next_ alternates 0, 1, 0, … so one buffer plays while the other is refilled.
  next_ = (next_ + 1) % 2;
}

void cSmfPlay::Restart(int loop) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stream_ == nullptr) return;
  // loop_ is updated even while playing, so a repeated call can change looping.
  loop_ = loop;
  if (state_ == STATE_PLAYING) return;
  Check(midiStreamRestart(stream_), "Restart");
  const bool wasStopped = state_ == STATE_STOPPED;
  state_ = STATE_PLAYING;
  // From a stop, buffer 0 is already queued (by Open or Stop), so only the second is added here;
  // after a pause both are still in the stream.
  if (wasStopped) QueueBuffer();
}

void cSmfPlay::Stop(int pause) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (stream_ == nullptr) return;
  if (pause) {
    if (state_ == STATE_PLAYING) {
      Check(midiStreamPause(stream_), "Pause");
      state_ = STATE_PAUSED;
    }
    return;
  }
  // midiStreamStop returns every queued buffer, and their MM_MOM_DONE messages arrive later. Since
  // buffer 0 is queued again below, its late notification finds MHDR_INQUEUE and is ignored.
  Check(midiStreamStop(stream_), "Stop");
  // A returned buffer's end-of-song mark must not be taken for a new end.
  for (MIDIHDR& h : headers_) h.dwOffset = h.dwBufferLength;
  state_ = STATE_STOPPED;
  offset_ = kEventsOffset;
  next_ = 0;
  QueueBuffer();
}

int cSmfPlay::State() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return state_;
}

void cSmfPlay::OnDone(MIDIHDR* header) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (closing_) return;
  if (header->dwFlags & MHDR_INQUEUE) return;  // already queued again after a stop
  DWORD word = 0;
  // The event word is read only when a whole event lies at dwOffset; the reset value, the buffer
  // length, never passes.
  if (header->dwOffset + kEventHeader <= header->dwBytesRecorded) {
    std::memcpy(&word, header->lpData + header->dwOffset + 8, 4);
  }
  if (MEVT_EVENTPARM(word) == kEndOfTrackEvent) {
    // Cleared so a later return of this header is not taken for the end again.
    header->dwOffset = header->dwBufferLength;
    // Stop(0) rewinds and queues buffer 0; with looping, Restart from STATE_STOPPED starts the
    // stream and queues buffer 1. Both lock the recursive mutex again on this thread.
    Stop(0);
    if (loop_) Restart(1);
    return;
  }
  // The header just returned is refilled only when it is the one at next_.
  QueueBuffer();
}

void cSmfPlay::ThreadMain(ThreadFault fault) {
  // Published first so WaitForThreadQueue can begin probing; its posts fail until the queue
  // exists.
  threadId_ = GetCurrentThreadId();
  if (fault == ThreadFault::kNoQueue) {
    // Never makes a queue, so the start-up wait runs out; only EndThread's notify on quit_ ends
    // this thread.
    quit_.wait(false);
    return;
  }
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
  // A quit asked before the queue existed could not be posted, so the flag is checked once here.
  if (quit_) return;
  for (;;) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // 0 means WM_QUIT from EndThread, -1 an error; either ends the thread.
    if (got == 0 || got == -1) return;
    if (msg.message == MM_MOM_DONE) OnDone(reinterpret_cast<MIDIHDR*>(msg.lParam));
    if (msg.message == kSyncMessage) {
      auto* handled = reinterpret_cast<std::atomic<bool>*>(msg.lParam);
      handled->store(true);
      handled->notify_all();
    }
  }
}

namespace {
// Registered for RESET_FRAMEWORK; its lambda puts the fault back to kNone.
const ProcessResetPart kResetThreadFault(RESET_FRAMEWORK, [] { Fault() = cSmfPlay::ThreadFault::kNone; });
}  // namespace
