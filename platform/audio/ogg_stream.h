// An Ogg Vorbis file decoded as it plays, resampled to the mixer's rate.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/mix_source.h"

struct OggVorbis_File;

class OggStream : public MixSource {
 public:
  static constexpr int kForever = 0x7FFFFFFF;

  OggStream();
  ~OggStream() override;

  // Opens the file's bytes; false when they are not Ogg Vorbis.
  bool Open(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const;
  void Start();
  void Halt();
  bool Playing() const;
  void SetLoops(int count);
  void SetGain(float gain);
  bool Seek(double seconds);
  double Position() const;

  bool Mix(float* out, int frames) override;
  bool Idle() const override;

 private:
  struct Reader;
  bool Fill();
  void DropConsumed();
  void Rewind();

  mutable std::mutex mutex_;
  std::unique_ptr<Reader> reader_;
  std::unique_ptr<OggVorbis_File> file_;
  bool open_ = false;
  bool playing_ = false;
  int loops_ = 0;
  float gain_ = 1.0f;
  int rate_ = 44100;
  std::vector<float> buffer_;  // decoded stereo frames
  double position_ = 0;        // in frames of buffer_
  int64_t bufferEnd_ = 0;      // file position (frames) just after buffer_
};
