// The process's one mixer: every playing source adds into a stereo float
// buffer at 48 kHz. A sink (SDL2 or the null sink) calls Render.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/mix_source.h"

class Mixer {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  // Starts mixing a source; adding one that is already there does nothing.
  void Add(const std::shared_ptr<MixSource>& source);
  void Remove(const MixSource* source);
  bool Contains(const MixSource* source) const;
  int SourceCount() const;
  // Fills out (frames x 2 floats) with the mix of all sources.
  void Render(float* out, int frames);

 private:
  mutable std::mutex mutex_;
  std::mutex renderMutex_;
  std::vector<std::shared_ptr<MixSource>> sources_;
};
