// A General MIDI synthesiser (FluidSynth with the system's GM soundfont),
// rendering at the mixer's rate. Not a public header of the layer's users.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/win32.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

class Synth {
 public:
  // Null when FluidSynth cannot start or no soundfont is found (the
  // soundfont comes from CV_SOUNDFONT or /usr/share/sounds/sf2). The
  // soundfont is read on a thread of its own, from the first call that
  // needs it (or Prepare) on: the calls below wait for it, but for those
  // that change nothing on a synth no message has reached yet: AllNotesOff
  // and Reset do nothing and Render adds nothing until it is read.
  static std::unique_ptr<Synth> Create();
  ~Synth();

  // Starts reading the soundfont if that has not begun (never waits).
  void Prepare();
  // True once the soundfont has been read (never waits).
  bool SoundfontRead();
  void WaitForSoundfont();

  // A channel message packed as status | data1 << 8 | data2 << 16. Status
  // 0xFF (a reset in the wire protocol, a meta event in files) is ignored.
  void ShortMessage(DWORD message);
  // A system-exclusive message starting with 0xF0 or 0xF7.
  void SystemExclusive(const uint8_t* data, size_t size);
  void AllNotesOff();
  void Reset();
  // Adds frames of stereo audio, times gain, into out.
  void Render(float* out, int frames, float gain);
  // The FluidSynth object, for a file player built on the same synth.
  _fluid_synth_t* Raw() {
    WaitForSoundfont();
    return synth_;
  }
  _fluid_hashtable_t* Settings() {
    WaitForSoundfont();
    return settings_;
  }

 private:
  Synth() = default;
  void LoadSoundfont();

  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  std::mutex loadMutex_;
  std::condition_variable loadDone_;
  std::string soundfont_;
  bool started_ = false;
  bool loaded_ = false;
  std::thread loader_;
};
