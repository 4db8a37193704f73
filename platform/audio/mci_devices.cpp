/*
 * Implements the two MCI device kinds that MciDevice::Open creates: a WAV file played as a PCM
 * voice on the mixer, and a MIDI file played by a FluidSynth file player on a private synthesiser
 * that is itself a mixer source. Each device owes at most one MM_MCINOTIFY per play through a
 * PendingNotify. A later Play posts superseded and Stop posts aborted. The end of playback is
 * noticed around the mix and posted from AfterMix, outside the mixer's lock. Positions and lengths
 * are converted between milliseconds and bytes for wave files, or ticks for sequencer files, and
 * the destructors stop playback before taking the source out of the mixer.
 */
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mci_device.h"
#include "platform/audio/mixer.h"
#include "platform/audio/pcm_voice.h"
#include "platform/audio/stored_file.h"
#include "platform/audio/synth.h"
#include "platform/audio/wave_file.h"

namespace {

// The one notification a device owes for its current play.
class PendingNotify {
 public:
  // Arms the notification for a new play and overwrites any previous one, so callers post the old
  // one first.
  void Set(HWND window, MCIDEVICEID id) {
    window_ = window;
    id_ = id;
  }
  // Swapping the window for null means each Set yields at most one message, even when several
  // threads post. With no window armed, or a null notify window, nothing is sent. The device id
  // travels in lParam.
  void Post(WPARAM result) {
    HWND window = window_.exchange(nullptr);
    if (window != nullptr) PostAudioWindowMessage(window, MM_MCINOTIFY, result, static_cast<LPARAM>(id_));
  }

 private:
  std::atomic<HWND> window_{nullptr};
  MCIDEVICEID id_ = 0;
};

class WaveVoice : public PcmVoice {
 public:
  using PcmVoice::PcmVoice;
  PendingNotify notify;
  // Runs after each mix; once the voice has stopped playing it posts success, and the cleared
  // window keeps later mixes from posting again.
  void AfterMix() override {
    if (!Playing()) notify.Post(MCI_NOTIFY_SUCCESSFUL);
  }
};

class WaveDevice : public MciDevice {
 public:
  WaveDevice(MCIDEVICEID id, std::shared_ptr<WaveVoice> voice) : id_(id), voice_(std::move(voice)) {}
  // Stop posts aborted for a play still owed a notification before the voice leaves the mixer.
  ~WaveDevice() override {
    Stop();
    GetAudioMixer().Remove(voice_.get());
  }

  MCIERROR Play(LONG from, HWND notify) override {
    // The previous play's window, if still armed, is told it was superseded before the new window
    // is armed.
    voice_->notify.Post(MCI_NOTIFY_SUPERSEDED);
    if (from >= 0) voice_->SetBytePosition(MsToBytes(from));
    // Playing from the end rewinds. After Seek(-1) the position equals the sample size, so
    // Play(-1) starts at byte 0 rather than ending at once.
    if (voice_->BytePosition() >= voice_->Samples()->size()) voice_->SetBytePosition(0);
    voice_->notify.Set(notify, id_);
    voice_->Start(false);
    // Add ignores a voice already in the mixer, so repeated plays keep a single entry.
    GetAudioMixer().Add(voice_);
    LogAudioEvent("mci play waveaudio " + std::to_string(id_));
    return 0;
  }
  MCIERROR Pause() override {
    voice_->Halt();
    return 0;
  }
  MCIERROR Stop() override {
    if (voice_->Playing()) LogAudioEvent("mci stop waveaudio " + std::to_string(id_));
    voice_->Halt();
    voice_->notify.Post(MCI_NOTIFY_ABORTED);
    return 0;
  }
  MCIERROR Seek(LONG to) override {
    voice_->Halt();
    // A negative target parks the position at the end of the samples.
    voice_->SetBytePosition(to < 0 ? static_cast<uint32_t>(voice_->Samples()->size()) : MsToBytes(to));
    return 0;
  }
  DWORD Mode() const override { return voice_->Playing() ? MCI_MODE_PLAY : MCI_MODE_STOP; }
  DWORD LengthMs() const override { return BytesToMs(static_cast<uint32_t>(voice_->Samples()->size())); }
  DWORD PositionMs() const override { return BytesToMs(voice_->BytePosition()); }

 private:
  uint32_t MsToBytes(LONG ms) const {
    const PcmFormat& f = voice_->Format();
    // Frames are truncated before scaling by the block size, so the offset stays on a frame
    // boundary: at 22050 Hz with 4-byte blocks, 1500 ms gives 33075 frames, or 132300 bytes.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms) * f.rate / 1000 * f.BlockAlign());
  }
  DWORD BytesToMs(uint32_t bytes) const {
    const PcmFormat& f = voice_->Format();
    // The inverse of MsToBytes: 132300 bytes in 4-byte blocks at 22050 Hz is 33075 frames, or 1500
    // ms; the 64-bit widening keeps the multiply by 1000 from overflowing.
    return static_cast<DWORD>(static_cast<uint64_t>(bytes / f.BlockAlign()) * 1000 / f.rate);
  }

  MCIDEVICEID id_;
  std::shared_ptr<WaveVoice> voice_;
};

// A MIDI file on its own synthesiser and FluidSynth file player.
class SequencerSource : public MixSource {
 public:
  SequencerSource(std::unique_ptr<Synth> synth, std::vector<uint8_t> bytes)
      : synth_(std::move(synth)), bytes_(std::move(bytes)) {
    // Bytes 12 and 13 of the MThd header hold the big-endian division in ticks per quarter note; a
    // file too short for it falls back to 96.
    division_ = bytes_.size() >= 14 ? (bytes_[12] << 8 | bytes_[13]) : 96;
    // Zero, or a value with the top bit set (SMPTE timing rather than ticks per quarter), would
    // break the tick conversions, so 96 is used instead.
    if (division_ <= 0 || division_ >= 0x8000) division_ = 96;
  }
  ~SequencerSource() override { Drop(); }

  void Play(LONG fromMs, HWND notify, MCIDEVICEID id) {
    std::lock_guard<std::mutex> lock(mutex_);
    notify_.Post(MCI_NOTIFY_SUPERSEDED);
    // A fresh player is built when none exists or an explicit start is given. A negative start
    // with a player present resumes it where Pause left it.
    if (player_ == nullptr || fromMs >= 0) {
      Drop();
      player_ = new_fluid_player(synth_->Raw());
      fluid_player_add_mem(player_, bytes_.data(), bytes_.size());
      fluid_player_play(player_);
      // A start of 0 needs no seek, since a new player begins at tick 0.
      if (fromMs > 0) fluid_player_seek(player_, MsToTicks(fromMs));
    } else {
      fluid_player_play(player_);
    }
    playing_ = true;
    notify_.Set(notify, id);
  }
  // With rewind the player is deleted, so the next Play builds a new one from the start, and
  // position and length read 0 until then.
  void Halt(bool rewind) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (player_ != nullptr) fluid_player_stop(player_);
    synth_->AllNotesOff();
    if (rewind) Drop();
    playing_ = false;
    notify_.Post(MCI_NOTIFY_ABORTED);
  }
  bool Playing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_;
  }
  DWORD PositionMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return player_ != nullptr ? TicksToMs(fluid_player_get_current_tick(player_)) : 0;
  }
  DWORD LengthMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return player_ != nullptr ? TicksToMs(fluid_player_get_total_ticks(player_)) : 0;
  }

  // The synthesiser is rendered even when stopped, so released notes still fade out. The end of
  // the file is only flagged here, and the message goes out in AfterMix.
  bool Mix(float* out, int frames) override {
    std::lock_guard<std::mutex> lock(mutex_);
    synth_->Render(out, frames, 1.0f);
    if (playing_ && player_ != nullptr && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
      playing_ = false;
      ended_ = true;
    }
    return true;
  }
  // Never idle, so the mixer keeps this source until the device removes it.
  bool Idle() const override { return false; }
  void AfterMix() override {
    if (ended_.exchange(false)) notify_.Post(MCI_NOTIFY_SUCCESSFUL);
  }

 private:
  void Drop() {
    if (player_ != nullptr) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      player_ = nullptr;
    }
  }
  // Positions are converted at the file's first tempo.
  int MsToTicks(LONG ms) const {
    // With division 96 and a tempo of 500000 microseconds per quarter, 1000 ms becomes
    // 1000*1000*96/500000 = 192 ticks.
    return static_cast<int>(static_cast<int64_t>(ms) * 1000 * division_ / Tempo());
  }
  DWORD TicksToMs(int ticks) const {
    // Negative ticks read as 0. With the same tempo and division, 192 ticks give
    // 192*500000/1000/96 = 1000 ms.
    return static_cast<DWORD>(static_cast<int64_t>(std::max(ticks, 0)) * Tempo() / 1000 / division_);
  }
  int64_t Tempo() const {
    const int t = player_ != nullptr ? fluid_player_get_midi_tempo(player_) : 0;
    // Uses the player's reported tempo, falling back to the MIDI default of 500000 microseconds
    // per quarter when there is no player or it reports none.
    return t > 0 ? t : 500000;
  }

  mutable std::mutex mutex_;
  std::unique_ptr<Synth> synth_;
  std::vector<uint8_t> bytes_;
  int division_;
  fluid_player_t* player_ = nullptr;
  bool playing_ = false;
  std::atomic<bool> ended_{false};
  PendingNotify notify_;
};

class SequencerDevice : public MciDevice {
 public:
  SequencerDevice(MCIDEVICEID id, std::shared_ptr<SequencerSource> source)
      : id_(id), source_(std::move(source)) {
    // The source joins the mixer for the whole life of the device, since it never reports itself
    // idle.
    GetAudioMixer().Add(source_);
  }
  ~SequencerDevice() override {
    source_->Halt(true);
    GetAudioMixer().Remove(source_.get());
  }
  MCIERROR Play(LONG from, HWND notify) override {
    source_->Play(from, notify, id_);
    LogAudioEvent("mci play sequencer " + std::to_string(id_));
    return 0;
  }
  MCIERROR Pause() override {
    source_->Halt(false);
    return 0;
  }
  MCIERROR Stop() override {
    if (source_->Playing()) LogAudioEvent("mci stop sequencer " + std::to_string(id_));
    source_->Halt(false);
    return 0;
  }
  // The target is not used: every seek halts and drops the player, so the next Play starts from
  // the beginning.
  MCIERROR Seek(LONG) override {
    source_->Halt(true);
    return 0;
  }
  DWORD Mode() const override { return source_->Playing() ? MCI_MODE_PLAY : MCI_MODE_STOP; }
  DWORD LengthMs() const override { return source_->LengthMs(); }
  DWORD PositionMs() const override { return source_->PositionMs(); }

 private:
  MCIDEVICEID id_;
  std::shared_ptr<SequencerSource> source_;
};

bool SameType(const std::string& a, const char* b) {
  // Matches the whole type name ignoring case, so "WaveAudio" opens but "wave" does not.
  return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

}  // namespace

std::unique_ptr<MciDevice> MciDevice::Open(MCIDEVICEID id, const std::string& type, const char* file,
                                           MCIERROR& error) {
  error = 0;
  if (SameType(type, "waveaudio")) {
    PcmFormat format;
    auto samples = std::make_shared<std::vector<uint8_t>>();
    std::vector<uint8_t> probe;
    // Reading the raw file first tells a missing file apart from one that exists but is not a
    // usable PCM WAV.
    if (!ReadStoredFile(file, probe)) {
      error = MCIERR_FILE_NOT_FOUND;
      return nullptr;
    }
    if (!LoadPcmWaveFile(file, format, *samples)) {
      error = MCIERR_INVALID_FILE;
      return nullptr;
    }
    EnsureAudioOutput();
    return std::make_unique<WaveDevice>(id, std::make_shared<WaveVoice>(format, samples));
  }
  if (SameType(type, "sequencer")) {
    std::vector<uint8_t> bytes;
    if (!ReadStoredFile(file, bytes)) {
      error = MCIERR_FILE_NOT_FOUND;
      return nullptr;
    }
    // An MThd header needs 14 bytes, which is also where the constructor reads the division.
    if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) {
      error = MCIERR_INVALID_FILE;
      return nullptr;
    }
    // A sequencer without a synthesiser is refused with a hardware error.
    auto synth = Synth::Create();
    if (!synth) {
      error = MCIERR_HARDWARE;
      return nullptr;
    }
    EnsureAudioOutput();
    return std::make_unique<SequencerDevice>(id, std::make_shared<SequencerSource>(std::move(synth), bytes));
  }
  // Any other type name is unknown.
  error = MCIERR_INVALID_DEVICE_NAME;
  return nullptr;
}
