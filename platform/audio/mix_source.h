// Something the mixer plays: a sound buffer, a MIDI stream, a music player.
#pragma once

class MixSource {
 public:
  virtual ~MixSource() = default;
  // Adds `frames` frames of 48 kHz interleaved stereo into out. Returns
  // false once the source has finished, and the mixer then drops it.
  virtual bool Mix(float* out, int frames) = 0;
  // True while the source has nothing to play; checked again before the
  // mixer drops it, so a source started meanwhile stays.
  virtual bool Idle() const = 0;
  // Called after each mix outside the mixer's lock: the place to deliver
  // notifications that the mix produced.
  virtual void AfterMix() {}
};
