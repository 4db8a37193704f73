// Plays PCM samples (8-bit unsigned or 16-bit signed, mono or stereo, any
// rate) through the mixer, resampled linearly to 48 kHz. The samples may be
// shared by several voices (duplicated sound buffers).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/mix_source.h"

struct PcmFormat {
  int rate = 22050;
  int bits = 8;
  int channels = 1;
  int BlockAlign() const { return channels * bits / 8; }
  bool Valid() const;
};

class PcmVoice : public MixSource {
 public:
  PcmVoice(PcmFormat format, std::shared_ptr<std::vector<uint8_t>> samples);

  void Start(bool loop);
  // Stops and keeps the position.
  void Halt();
  bool Playing() const;
  bool Looping() const;
  void SetBytePosition(uint32_t position);
  uint32_t BytePosition() const;
  // Linear gain (1 = as recorded).
  void SetGain(float gain);
  float Gain() const;
  // Linear gains of the left and right output channels (1, 1 = centred).
  void SetPanGains(float left, float right);
  // Playback rate in frames per second (0: the format's own).
  void SetRate(int rate);
  int Rate() const;
  void SetFormat(PcmFormat format);
  const PcmFormat& Format() const { return format_; }
  const std::shared_ptr<std::vector<uint8_t>>& Samples() const { return samples_; }

  bool Mix(float* out, int frames) override;
  bool Idle() const override;

 private:
  float SampleAt(size_t frame, int channel) const;
  size_t FrameCount() const;

  mutable std::mutex mutex_;
  PcmFormat format_;
  std::shared_ptr<std::vector<uint8_t>> samples_;
  double position_ = 0;  // in source frames
  bool playing_ = false;
  bool loop_ = false;
  float gain_ = 1.0f;
  float panGains_[2] = {1.0f, 1.0f};
  int rate_ = 0;
};
