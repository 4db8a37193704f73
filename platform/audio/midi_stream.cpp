/*
 * Implements a MIDI stream that plays queued MIDIHDR buffers on a synthesiser as a mixer source.
 * Out appends buffers under mutex_. Mix then walks the events of the front buffer, schedules each
 * by its delta in samples, and cuts the render into chunks that end exactly at the next event.
 * Completions and position callbacks are queued in pending_ while the lock is held. Deliver sends
 * them from AfterMix or from the API call that produced them, with mutex_ released so a callback
 * may call back into the stream. A process-wide registry of weak pointers turns handles back into
 * live streams.
 */
#include "platform/audio/midi_stream.h"

#include <cmath>
#include <cstring>
#include <map>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"

namespace {

std::mutex& RegistryMutex() {
  // Heap-allocated and never destroyed, so lookups keep working whatever order statics are torn
  // down in.
  static std::mutex* m = new std::mutex;
  return *m;
}

// Keyed by the stream's address, which is also its handle; weak pointers let a lookup fail once
// the last owner drops the stream.
std::map<const void*, std::weak_ptr<MidiStream>>& Registry() {
  static auto* registry = new std::map<const void*, std::weak_ptr<MidiStream>>;
  return *registry;
}

constexpr DWORD kEventHeader = 12;  // delta, stream id, event word

// The event type without the callback flag (long events keep their 0x80).
BYTE EventType(DWORD event) { return MEVT_EVENTTYPE(event) & static_cast<BYTE>(~(MEVT_F_CALLBACK >> 24)); }

}  // namespace

// Unknown handles and destroyed streams both give null; the handle is only used as a map key and
// is never dereferenced.
std::shared_ptr<MidiStream> MidiStream::FromHandle(const void* handle) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto it = Registry().find(handle);
  return it != Registry().end() ? it->second.lock() : nullptr;
}

void MidiStream::Register(const std::shared_ptr<MidiStream>& stream) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry()[stream.get()] = stream;
}

MidiStream::MidiStream(std::unique_ptr<Synth> synth, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
    : synth_(std::move(synth)), callback_(callback), instance_(instance), flags_(flags) {}

MidiStream::~MidiStream() = default;

void MidiStream::NotifyOpen() {
  Notify(MOM_OPEN, nullptr);
  Deliver();
}

MMRESULT MidiStream::Property(LPBYTE data, DWORD property) {
  if (data == nullptr) return MMSYSERR_INVALPARAM;
  const bool set = (property & MIDIPROP_SET) != 0;
  // Exactly one of get and set must be given; both or neither is an error.
  if (set == ((property & MIDIPROP_GET) != 0)) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(mutex_);
  DWORD* value;
  if (property & MIDIPROP_TIMEDIV) {
    value = &timeDiv_;
  } else if (property & MIDIPROP_TEMPO) {
    value = &tempo_;
  } else {
    return MMSYSERR_INVALPARAM;
  }
  auto* prop = reinterpret_cast<MIDIPROPTIMEDIV*>(data);  // both property records share one layout
  // cbStruct is checked before any field is read or written.
  if (prop->cbStruct < sizeof(MIDIPROPTIMEDIV)) return MMSYSERR_INVALPARAM;
  if (!set) {
    prop->dwTimeDiv = *value;
    return MMSYSERR_NOERROR;
  }
  // Zero is refused because SamplesPerTick divides by the division and a zero tempo would stall
  // timing. The division may only change while the stream is not running, but the tempo may change
  // at any time.
  if (prop->dwTimeDiv == 0) return MMSYSERR_INVALPARAM;
  if (value == &timeDiv_ && running_) return MIDIERR_NOTREADY;
  *value = prop->dwTimeDiv;
  return MMSYSERR_NOERROR;
}

MMRESULT MidiStream::Out(LPMIDIHDR header) {
  if (header == nullptr || header->lpData == nullptr) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
  if (header->dwBytesRecorded > header->dwBufferLength) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(mutex_);
  // Checked under the lock because the mixer thread clears MHDR_INQUEUE when it hands a buffer
  // back.
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  // Buffers play in queue order, and this one starts at offset 0 once it reaches the front.
  header->dwFlags = (header->dwFlags | MHDR_INQUEUE | MHDR_ISSTRM) & ~MHDR_DONE;
  queue_.push_back(header);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiStream::Restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = true;
  return MMSYSERR_NOERROR;
}

// The sample position and the queue are kept, so Restart resumes at the same point; sounding notes
// are cut.
MMRESULT MidiStream::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = false;
  if (synth_) synth_->AllNotesOff();
  return MMSYSERR_NOERROR;
}

MMRESULT MidiStream::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    // Every queued buffer gets MOM_DONE and the timeline returns to zero, so the next buffer's
    // first delta counts from a fresh start.
    ReturnQueued();
    position_ = 0;
    lastEvent_ = 0;
    haveDue_ = false;
    if (synth_) synth_->AllNotesOff();
  }
  // Delivered after the lock is released, so a callback may queue new buffers from inside its
  // MOM_DONE.
  Deliver();
  return MMSYSERR_NOERROR;
}

MMRESULT MidiStream::ShortMessage(DWORD message) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (synth_) synth_->ShortMessage(message);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiStream::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_.empty()) return MIDIERR_STILLPLAYING;
  }
  // Pending messages go out before MOM_CLOSE, so MOM_CLOSE is the last message. Setting closed_
  // afterwards makes any later Deliver do nothing.
  Deliver();
  Send(MOM_CLOSE, nullptr);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    pending_.clear();
  }
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    // From here on, handle lookups fail and the API calls return MMSYSERR_INVALHANDLE.
    Registry().erase(this);
  }
  GetAudioMixer().Remove(this);
  // Waits for a delivery still running on the mixer's thread.
  std::lock_guard<std::recursive_mutex> wait(deliverMutex_);
  return MMSYSERR_NOERROR;
}

void MidiStream::ReturnQueued() {
  for (MIDIHDR* header : queue_) {
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    pending_.emplace_back(MOM_DONE, header);
  }
  queue_.clear();
  offset_ = 0;
}

double MidiStream::SamplesPerTick() const {
  // Samples per tick at the mixer rate: tempo 500000 with division 96 gives 500000*48000/(1e6*96)
  // = 250.
  return static_cast<double>(tempo_) * Mixer::kRate / (1000000.0 * static_cast<double>(timeDiv_));
}

bool MidiStream::ExecuteNext(MIDIHDR* header) {
  const auto* data = reinterpret_cast<const uint8_t*>(header->lpData);
  const DWORD end = header->dwBytesRecorded;
  // Fewer bytes left than an event header means the buffer is finished; DispatchDue checks the
  // same before calling.
  if (end - offset_ < kEventHeader) return false;
  MIDIEVENT event;
  std::memcpy(&event, data + offset_, kEventHeader);
  if (!haveDue_) {
    // Due times build on the previous event's time as doubles, so fractional samples per tick do
    // not drift. Each is computed once and kept until the event fires, so a tempo change only
    // affects later deltas.
    due_ = lastEvent_ + event.dwDeltaTime * SamplesPerTick();
    haveDue_ = true;
  }
  // Not yet due, so the offset and due_ stay for a later mix.
  if (due_ > static_cast<double>(position_)) return false;
  DWORD size = kEventHeader;
  if (event.dwEvent & MEVT_F_LONG) {
    const DWORD length = MEVT_EVENTPARM(event.dwEvent);
    // Long data is padded to 4 bytes: a 6-byte message takes 8, so the whole event is 20 bytes.
    const DWORD padded = (length + 3) & ~3u;
    if (padded > end - offset_ - kEventHeader) {
      offset_ = end;  // a damaged buffer ends here
      return true;
    }
    // Only MEVT_LONGMSG data reaches the synthesiser; other long events are stepped over.
    if (EventType(event.dwEvent) == MEVT_LONGMSG && synth_)
      synth_->SystemExclusive(data + offset_ + kEventHeader, length);
    size += padded;
  } else {
    const BYTE type = EventType(event.dwEvent);
    if (type == MEVT_SHORTMSG && synth_) synth_->ShortMessage(MEVT_EVENTPARM(event.dwEvent));
    // A tempo event of zero is ignored.
    if (type == MEVT_TEMPO && MEVT_EVENTPARM(event.dwEvent) != 0) tempo_ = MEVT_EVENTPARM(event.dwEvent);
  }
  if (event.dwEvent & MEVT_F_CALLBACK) {
    // dwOffset tells the client which event raised the callback: it is this event's offset in the
    // buffer.
    header->dwOffset = offset_;
    pending_.emplace_back(MOM_POSITIONCB, header);
  }
  lastEvent_ = due_;
  haveDue_ = false;
  offset_ += size;
  return true;
}

void MidiStream::DispatchDue() {
  while (!queue_.empty()) {
    MIDIHDR* header = queue_.front();
    if (offset_ < header->dwBytesRecorded && header->dwBytesRecorded - offset_ >= kEventHeader) {
      // Stops at the first event not yet due, leaving haveDue_ set so that Mix can time its next
      // chunk.
      if (!ExecuteNext(header)) return;
      continue;
    }
    // The buffer is finished, and trailing bytes shorter than an event header are dropped; it is
    // handed back and the next buffer starts at offset 0.
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    pending_.emplace_back(MOM_DONE, header);
    queue_.pop_front();
    offset_ = 0;
  }
}

bool MidiStream::Mix(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_) return false;
  int done = 0;
  // Each chunk ends at the next due event, so events land on their exact sample: with position
  // 1000, due_ 1250 and 512 frames left, the first chunk is 250.
  while (done < frames) {
    int chunk = frames - done;
    if (running_) {
      DispatchDue();
      if (haveDue_) {
        const double wait = due_ - static_cast<double>(position_);
        // At least one frame per chunk, so a due time inside the current sample still makes
        // progress: a wait of 0.4 gives 1.
        const int until = wait < 1.0 ? 1 : static_cast<int>(std::ceil(wait));
        if (until < chunk) chunk = until;
      }
    }
    // The output is interleaved stereo, so frame `done` starts at float 2*done. A paused stream
    // still renders the synthesiser, but its position does not advance.
    if (synth_) synth_->Render(out + 2 * static_cast<size_t>(done), chunk, 1.0f);
    if (running_) position_ += static_cast<uint64_t>(chunk);
    done += chunk;
  }
  // Events that fall due exactly at the end of the span fire now, so their messages go out in this
  // mix's AfterMix.
  if (running_) DispatchDue();
  return true;
}

// Idle only once closed, which is also when Mix starts returning false, so only then may the mixer
// drop it.
bool MidiStream::Idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}

void MidiStream::Notify(UINT message, MIDIHDR* header) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.emplace_back(message, header);
}

void MidiStream::Deliver() {
  // Recursive, so a callback sent from here that calls Stop on the same thread can deliver again;
  // Close locks it to wait out a delivery on the mixer thread.
  std::lock_guard<std::recursive_mutex> deliver(deliverMutex_);
  for (;;) {
    std::pair<UINT, MIDIHDR*> next;
    {
      // One message is popped per pass and sent with mutex_ released, so a callback may call into
      // the stream.
      std::lock_guard<std::mutex> lock(mutex_);
      if (closed_ || pending_.empty()) return;
      next = pending_.front();
      pending_.erase(pending_.begin());
    }
    Send(next.first, next.second);
  }
}

void MidiStream::Send(UINT message, MIDIHDR* header) {
  const auto param = reinterpret_cast<DWORD_PTR>(header);
  // CALLBACK_NULL sends nothing. Thread and window callbacks get the stream handle in wParam and
  // the header in lParam. A function callback gets the handle as HMIDIOUT, the caller's instance
  // and the header.
  switch (flags_ & CALLBACK_TYPEMASK) {
    case CALLBACK_THREAD:
      PostAudioThreadMessage(static_cast<DWORD>(callback_), message, reinterpret_cast<WPARAM>(this),
                             static_cast<LPARAM>(param));
      break;
    case CALLBACK_WINDOW:
      PostAudioWindowMessage(reinterpret_cast<HWND>(callback_), message, reinterpret_cast<WPARAM>(this),
                             static_cast<LPARAM>(param));
      break;
    case CALLBACK_FUNCTION:
      reinterpret_cast<MIDICALLBACK>(callback_)(reinterpret_cast<HMIDIOUT>(this), message, instance_, param,
                                                0);
      break;
    default:
      break;
  }
}
