// Sink on an SDL2 audio device (48 kHz stereo float).
#pragma once

#include <cstdint>

#include "platform/audio/audio_sink.h"

class SdlSink : public AudioSink {
 public:
  ~SdlSink() override;
  bool Open(Mixer& mixer) override;
  void Close() override;

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);
  Mixer* mixer_ = nullptr;
  uint32_t device_ = 0;
};
