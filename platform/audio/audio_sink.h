// Where the mix goes: a device, or nowhere (headless).
#pragma once

class Mixer;

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts pulling the mixer; false when the back end cannot start.
  virtual bool Open(Mixer& mixer) = 0;
  virtual void Close() {}
  // True when the sink is headless and tests drive it by hand.
  virtual bool IsNull() const { return false; }
};
