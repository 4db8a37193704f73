/*
 * Decodes an in-memory Ogg Vorbis file with vorbisfile and mixes it into stereo output, resampled
 * by linear interpolation. Open gives the bytes to a Reader that serves vorbisfile's read, seek
 * and tell callbacks. Mix calls Fill to decode just enough frames ahead of a fractional position,
 * and Fill drops the consumed frames as it goes. At the end of the file Fill either seeks back for
 * another loop or reports the end, and Mix then stops and rewinds for the next Play. One mutex
 * guards all state, and the private helpers expect it to be held already.
 */
#include "platform/audio/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/mixer.h"

struct OggStream::Reader {
  std::vector<uint8_t> bytes;
  size_t at = 0;

  static size_t ReadCb(void* out, size_t size, size_t count, void* self) {
    auto* r = static_cast<Reader*>(self);
    const size_t want = size * count;
    // at never passes the size, so the subtraction cannot underflow; whole elements are returned,
    // e.g. size 1 with count 4096 reads up to 4096 bytes.
    const size_t n = std::min(want, r->bytes.size() - r->at);
    if (n == 0) return 0;
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
    return size != 0 ? n / size : 0;
  }
  static int SeekCb(void* self, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(self);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(r->at);
    if (whence == SEEK_END) base = static_cast<int64_t>(r->bytes.size());
    const int64_t target = base + offset;
    // A target outside [0, size] fails with -1 and leaves the position unchanged.
    if (target < 0 || target > static_cast<int64_t>(r->bytes.size())) return -1;
    r->at = static_cast<size_t>(target);
    return 0;
  }
  static long TellCb(void* self) { return static_cast<long>(static_cast<Reader*>(self)->at); }
};

OggStream::OggStream() = default;

OggStream::~OggStream() { Close(); }

bool OggStream::Open(std::vector<uint8_t> bytes) {
  // Close takes the mutex itself, so it must run before this function locks.
  Close();
  std::lock_guard<std::mutex> lock(mutex_);
  reader_ = std::make_unique<Reader>();
  reader_->bytes = std::move(bytes);
  file_ = std::make_unique<OggVorbis_File>();
  // With no close callback, the bytes live exactly as long as reader_.
  const ov_callbacks callbacks{&Reader::ReadCb, &Reader::SeekCb, nullptr, &Reader::TellCb};
  if (ov_open_callbacks(reader_.get(), file_.get(), nullptr, 0, callbacks) != 0) {
    file_.reset();
    reader_.reset();
    return false;
  }
  const vorbis_info* info = ov_info(file_.get(), -1);
  rate_ = info != nullptr && info->rate > 0 ? static_cast<int>(info->rate) : 44100;
  open_ = true;
  position_ = 0;
  bufferEnd_ = 0;
  buffer_.clear();
  return true;
}

void OggStream::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) ov_clear(file_.get());
  open_ = false;
  playing_ = false;
  file_.reset();
  reader_.reset();
  buffer_.clear();
}

bool OggStream::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_;
}

void OggStream::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A stream that is not open stays stopped.
  playing_ = open_;
}

void OggStream::Halt() {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

bool OggStream::Playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

void OggStream::SetLoops(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Negative counts mean no repeats; Fill never counts kForever down.
  loops_ = count < 0 ? 0 : count;
}

void OggStream::SetGain(float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  gain_ = std::clamp(gain, 0.0f, 1.0f);
}

bool OggStream::Seek(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) return false;
  buffer_.clear();
  position_ = 0;
  // Example: 2.5 s at 44100 Hz is frame 110250; the emptied buffer makes the next Fill decode from
  // there, and bufferEnd_ keeps Position in step.
  const int64_t frame = static_cast<int64_t>(std::max(0.0, seconds) * rate_);
  if (ov_pcm_seek(file_.get(), frame) != 0) return false;
  bufferEnd_ = frame;
  return true;
}

double OggStream::Position() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Frames decoded so far minus the buffered frames not yet played: with bufferEnd_ 8192, 4096
  // buffered frames and position_ 1000.5, this gives 5096.5 frames, about 0.1156 s at 44100 Hz.
  const double frames =
      static_cast<double>(bufferEnd_) - (static_cast<double>(buffer_.size() / 2) - position_);
  return std::max(0.0, frames) / rate_;
}

// Runs with the lock already held by Mix.
void OggStream::Rewind() {
  ov_pcm_seek(file_.get(), 0);
  buffer_.clear();
  position_ = 0;
  bufferEnd_ = 0;
}

void OggStream::DropConsumed() {
  // Only whole frames are dropped and the fraction is kept: position_ 5.25 drops five frames and
  // leaves 0.25.
  const size_t drop = static_cast<size_t>(position_);
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
  position_ -= static_cast<double>(drop);
}

// Makes sure the two frames around the position are decoded; false at the
// end of the file when no loop is left.
bool OggStream::Fill() {
  int holes = 0;
  // Two frames are needed because Mix interpolates between frame floor(position_) and the frame
  // after it.
  while (buffer_.size() / 2 < static_cast<size_t>(position_) + 2) {
    DropConsumed();
    float** pcm = nullptr;
    int section = 0;
    // Reads up to 4096 frames per call; pcm holds one array per channel.
    const long n = ov_read_float(file_.get(), &pcm, 4096, &section);
    if (n < 0) {
      // A negative result is a decoding hole; more than eight holes in one Fill end playback as if
      // the file had ended.
      if (++holes > 8) return false;
      continue;
    }
    if (n == 0) {
      if (loops_ == 0) return false;
      if (loops_ != kForever) --loops_;
      // Decoding resumes from the start, and bufferEnd_ restarts the count of file frames.
      ov_pcm_seek(file_.get(), 0);
      bufferEnd_ = 0;
      continue;
    }
    const vorbis_info* info = ov_info(file_.get(), section);
    const int channels = info != nullptr ? info->channels : 1;
    for (long i = 0; i < n; ++i) {
      buffer_.push_back(pcm[0][i]);
      // Mono is copied to both sides, and channels past the second are dropped.
      buffer_.push_back(channels > 1 ? pcm[1][i] : pcm[0][i]);
    }
    bufferEnd_ += n;
  }
  return true;
}

bool OggStream::Mix(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!playing_ || !open_) return false;
  // Source frames per output frame, e.g. 44100 / 48000 = 0.91875 at a 48 kHz mixer.
  const double step = static_cast<double>(rate_) / Mixer::kRate;
  for (int i = 0; i < frames; ++i) {
    if (!Fill()) {
      // The end: stopped and back at the start for the next Play.
      playing_ = false;
      Rewind();
      return false;
    }
    const size_t a = static_cast<size_t>(position_);
    const float t = static_cast<float>(position_ - static_cast<double>(a));
    for (int c = 0; c < 2; ++c) {
      const float s0 = buffer_[a * 2 + c];
      const float s1 = buffer_[(a + 1) * 2 + c];
      // Adds to whatever out already holds, so several sources sum into one buffer.
      out[i * 2 + c] += (s0 + (s1 - s0) * t) * gain_;
    }
    position_ += step;
  }
  return true;
}

bool OggStream::Idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !playing_;
}
