/*
 * Mixes PCM samples into the output from a fractional position in source frames. Each output frame
 * advances the position by the playback rate over the mixer's rate, and the value is interpolated
 * linearly between neighbouring frames. Byte positions convert to and from frames through the
 * format's block alignment. Every public method takes the voice's mutex.
 */
#include "platform/audio/pcm_voice.h"

#include <cmath>
#include <cstring>

#include "platform/audio/mixer.h"

bool PcmFormat::Valid() const {
  return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) && rate >= 100 && rate <= 200000;
}

PcmVoice::PcmVoice(PcmFormat format, std::shared_ptr<std::vector<uint8_t>> samples)
    : format_(format), samples_(std::move(samples)) {}

void PcmVoice::Start(bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = true;
  loop_ = loop;
}

void PcmVoice::Halt() {
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

bool PcmVoice::Playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

bool PcmVoice::Looping() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_ && loop_;
}

void PcmVoice::SetBytePosition(uint32_t position) {
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t frame = position / static_cast<uint32_t>(format_.BlockAlign());
  // Partial frames are dropped and the end is the limit: with 16-bit stereo (4-byte blocks), byte
  // 1002 is frame 250.
  position_ = static_cast<double>(frame < FrameCount() ? frame : FrameCount());
}

uint32_t PcmVoice::BytePosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<uint32_t>(static_cast<size_t>(position_) * static_cast<size_t>(format_.BlockAlign()));
}

void PcmVoice::SetGain(float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  gain_ = gain;
}

float PcmVoice::Gain() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return gain_;
}

void PcmVoice::SetPanGains(float left, float right) {
  std::lock_guard<std::mutex> lock(mutex_);
  panGains_[0] = left;
  panGains_[1] = right;
}

void PcmVoice::SetRate(int rate) {
  std::lock_guard<std::mutex> lock(mutex_);
  rate_ = rate;
}

int PcmVoice::Rate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rate_ != 0 ? rate_ : format_.rate;
}

void PcmVoice::SetFormat(PcmFormat format) {
  std::lock_guard<std::mutex> lock(mutex_);
  format_ = format;
  // The position resets because the frame size can change with the format.
  position_ = 0;
}

// A trailing partial frame is ignored: 1001 bytes of 16-bit mono make 500 frames.
size_t PcmVoice::FrameCount() const { return samples_ ? samples_->size() / format_.BlockAlign() : 0; }

float PcmVoice::SampleAt(size_t frame, int channel) const {
  // A channel the source lacks reads channel 0, so mono plays on both sides.
  const int ch = channel < format_.channels ? channel : 0;
  const size_t offset = frame * format_.BlockAlign() + ch * (format_.bits / 8);
  const uint8_t* p = samples_->data() + offset;
  // 8-bit samples are unsigned around 128: 0 maps to -1.0 and 255 to 0.9921875.
  if (format_.bits == 8) return (static_cast<int>(p[0]) - 128) / 128.0f;
  int16_t v;
  // memcpy reads the two bytes in host order without casting the byte pointer.
  std::memcpy(&v, p, 2);
  return v / 32768.0f;
}

bool PcmVoice::Mix(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t count = FrameCount();
  if (!playing_ || count == 0) {
    playing_ = false;
    return false;
  }
  const double step = static_cast<double>(rate_ != 0 ? rate_ : format_.rate) / Mixer::kRate;
  for (int i = 0; i < frames; ++i) {
    if (position_ >= static_cast<double>(count)) {
      if (!loop_) {
        // Pinned at the end, so BytePosition reports the full length after a one-shot play.
        position_ = static_cast<double>(count);
        playing_ = false;
        return false;
      }
      // The fraction survives the wrap: 1000.3 in a 1000-frame sound becomes 0.3.
      position_ -= static_cast<double>(count);
    }
    const size_t a = static_cast<size_t>(position_);
    // The last frame interpolates toward frame 0 when looping and toward itself otherwise.
    const size_t b = a + 1 < count ? a + 1 : (loop_ ? 0 : a);
    const float t = static_cast<float>(position_ - static_cast<double>(a));
    for (int c = 0; c < Mixer::kChannels; ++c) {
      const float s = SampleAt(a, c) + (SampleAt(b, c) - SampleAt(a, c)) * t;
      out[i * Mixer::kChannels + c] += s * gain_ * panGains_[c];
    }
    position_ += step;
  }
  return true;
}

bool PcmVoice::Idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !playing_;
}
