/*
 * Wraps a FluidSynth instance that runs at the mixer's sample rate. Create only finds a soundfont
 * and builds the synthesiser; the font itself is read on a background thread that Prepare starts.
 * Calls that send MIDI wait for that read to finish. AllNotesOff, Reset and Render do nothing
 * until it has finished, so rendering never waits on it.
 */
#include "platform/audio/synth.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace {

const char* FindSoundfont() {
  const char* env = std::getenv("CV_SOUNDFONT");
  // The CV_SOUNDFONT setting wins when it is readable; otherwise the first readable of two system
  // paths is used, or null, and then there is no synthesiser.
  if (env != nullptr && access(env, R_OK) == 0) return env;
  static const char* const kPaths[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
  for (const char* path : kPaths) {
    if (access(path, R_OK) == 0) return path;
  }
  return nullptr;
}

void QuietLogs() {
  // A static initialiser, so FluidSynth's log handlers are cleared once per process, even under
  // concurrent calls.
  static const bool done = [] {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    return true;
  }();
  (void)done;
}

}  // namespace

std::unique_ptr<Synth> Synth::Create() {
  QuietLogs();
  const char* soundfont = FindSoundfont();
  if (soundfont == nullptr) return nullptr;
  std::unique_ptr<Synth> synth(new Synth);
  synth->settings_ = new_fluid_settings();
  // Early returns rely on the destructor to free whatever was made, since it skips null members.
  if (synth->settings_ == nullptr) return nullptr;
  // Settings must be in place before new_fluid_synth reads them.
  fluid_settings_setnum(synth->settings_, "synth.sample-rate", Mixer::kRate);
  // Samples are loaded when a preset is first used: the GM font is large.
  fluid_settings_setint(synth->settings_, "synth.dynamic-sample-loading", 1);
  // File players advance with the rendered samples, not the wall clock.
  fluid_settings_setstr(synth->settings_, "player.timing-source", "sample");
  fluid_settings_setint(synth->settings_, "synth.threadsafe-api", 1);
  synth->synth_ = new_fluid_synth(synth->settings_);
  if (synth->synth_ == nullptr) return nullptr;
  synth->soundfont_ = soundfont;
  return synth;
}

void Synth::LoadSoundfont() {
  fluid_synth_sfload(synth_, soundfont_.c_str(), 1);
  std::lock_guard<std::mutex> lock(loadMutex_);
  loaded_ = true;
  loadDone_.notify_all();
}

// The GM font takes long to read even with its samples left on disk.
void Synth::Prepare() {
  std::lock_guard<std::mutex> lock(loadMutex_);
  // started_ ensures a single loader thread, which the destructor joins.
  if (started_) return;
  started_ = true;
  loader_ = std::thread([this] { LoadSoundfont(); });
}

void Synth::WaitForSoundfont() {
  Prepare();
  std::unique_lock<std::mutex> lock(loadMutex_);
  loadDone_.wait(lock, [this] { return loaded_; });
}

bool Synth::SoundfontRead() {
  std::lock_guard<std::mutex> lock(loadMutex_);
  return loaded_;
}

Synth::~Synth() {
  // Joined first, so the loader cannot still be using synth_ while it is deleted.
  if (loader_.joinable()) loader_.join();
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

void Synth::ShortMessage(DWORD message) {
  WaitForSoundfont();
  // Packed low byte first: 0x00403C90 is a note-on (0x90) on channel 0 with key 60 and velocity
  // 64.
  const int status = message & 0xFF;
  const int d1 = (message >> 8) & 0x7F;
  const int d2 = (message >> 16) & 0x7F;
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, channel, d1);
      break;
    case 0x90:
      // Velocity 0 counts as a note-off by MIDI convention.
      if (d2 == 0) {
        fluid_synth_noteoff(synth_, channel, d1);
      } else {
        fluid_synth_noteon(synth_, channel, d1, d2);
      }
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth_, channel, d1, d2);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, channel, d1, d2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, channel, d1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth_, channel, d1);
      break;
    case 0xE0:
      // A 14-bit value with data 1 as the low part: bytes 0x00, 0x40 give 8192, the centre.
      fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7));
      break;
    default:
      break;  // system messages, and 0xFF, are not for the synthesiser
  }
}

void Synth::SystemExclusive(const uint8_t* data, size_t size) {
  // FluidSynth wants the message without its framing bytes.
  if (size < 2) return;
  WaitForSoundfont();
  size_t end = size;
  // Example: F0 7E 7F 09 01 F7 (6 bytes) loses both framing bytes and passes the 4 bytes 7E 7F 09
  // 01.
  if (data[end - 1] == 0xF7) --end;
  if (end <= 1) return;
  fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data + 1), static_cast<int>(end - 1), nullptr,
                    nullptr, nullptr, 0);
}

void Synth::AllNotesOff() {
  if (SoundfontRead()) fluid_synth_all_notes_off(synth_, -1);
}

void Synth::Reset() {
  if (SoundfontRead()) fluid_synth_system_reset(synth_);
}

void Synth::Render(float* out, int frames, float gain) {
  if (!SoundfontRead()) return;
  std::vector<float> left(frames), right(frames);
  // Renders each side into its own buffer, then interleaves them, scaled by gain and added into
  // out.
  fluid_synth_write_float(synth_, frames, left.data(), 0, 1, right.data(), 0, 1);
  for (int i = 0; i < frames; ++i) {
    out[2 * i] += left[i] * gain;
    out[2 * i + 1] += right[i] * gain;
  }
}
