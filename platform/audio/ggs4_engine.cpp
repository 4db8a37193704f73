/*
 * Implements the engine behind the exported GGS4 entries. One shared Ggs4Engine keeps MIDI files
 * by item number and plays one at a time with a FluidSynth player driving a Synth, which the audio
 * mixer renders as a mix source. mutex_ guards all state and is taken by both the API calls and
 * Mix. A play asked for before the soundfont is read is parked in pending_ and started later by
 * Mix, Pause or GetPlayerStatus.
 */
#include "platform/audio/ggs4_engine.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/stored_file.h"
#include "platform/audio/synth.h"

namespace {

// Both are allocated once and never destroyed, so calls made while static objects are being torn
// down still find them.
std::mutex& InstanceMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

std::shared_ptr<Ggs4Engine>& InstanceSlot() {
  static auto* slot = new std::shared_ptr<Ggs4Engine>;
  return *slot;
}

}  // namespace

std::shared_ptr<Ggs4Engine> Ggs4Engine::Instance() {
  std::lock_guard<std::mutex> lock(InstanceMutex());
  if (!InstanceSlot()) InstanceSlot() = std::make_shared<Ggs4Engine>();
  return InstanceSlot();
}

void Ggs4Engine::Unload() {
  std::shared_ptr<Ggs4Engine> engine;
  {
    std::lock_guard<std::mutex> lock(InstanceMutex());
    // Moves the engine out under the lock and closes it after the lock is released; the next
    // Instance call builds a new engine.
    engine = std::move(InstanceSlot());
  }
  if (engine) engine->CloseDevice();
}

int Ggs4Engine::OpenDevice(int device, HWND) {
  // Only -1 (the default) and 0 are accepted; a second open while a synth exists succeeds without
  // change.
  if (device != -1 && device != 0) return GGSERROR_INVALID_ARGUMENT;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (synth_) return GGSERROR_NOERROR;
    synth_ = Synth::Create();
    if (!synth_) return GGSERROR_FAILED;
  }
  EnsureAudioOutput();
  GetAudioMixer().Add(Instance());
  return GGSERROR_NOERROR;
}

void Ggs4Engine::CloseDevice() {
  GetAudioMixer().Remove(this);
  std::lock_guard<std::mutex> lock(mutex_);
  DropPlayer();
  list_.clear();
  synth_.reset();
}

int Ggs4Engine::AddListFromFile(const char* file, int, int item) {
  std::vector<uint8_t> bytes;
  if (!ReadStoredFile(file, bytes)) return GGSERROR_FILE_NOT_FOUND;
  // A standard MIDI file starts with the 14-byte "MThd" header chunk, so anything shorter or
  // differently tagged is refused. An item with the same number is replaced.
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return GGSERROR_INVALID_FILE;
  std::lock_guard<std::mutex> lock(mutex_);
  list_[item] = std::move(bytes);
  return GGSERROR_NOERROR;
}

void Ggs4Engine::DropPlayer() {
  pending_.reset();
  if (player_ != nullptr) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  if (synth_) synth_->AllNotesOff();
  state_ = GGS4_STATE_STOP;
}

int Ggs4Engine::StartPlayer(const std::vector<uint8_t>& file, int option, int start) {
  synth_->Reset();
  player_ = new_fluid_player(synth_->Raw());
  if (player_ == nullptr || fluid_player_add_mem(player_, file.data(), file.size()) != FLUID_OK) {
    DropPlayer();
    return GGSERROR_INVALID_FILE;
  }
  // -1 makes FluidSynth loop forever; 1 plays the file once.
  fluid_player_set_loop(player_, (option & GGS4PLAY_LOOP) ? -1 : 1);
  fluid_player_play(player_);
  if (start > 0) fluid_player_seek(player_, start);
  return GGSERROR_NOERROR;
}

void Ggs4Engine::StartPending() {
  std::unique_ptr<PendingPlay> play = std::move(pending_);
  // Moving pending_ out makes each parked play start at most once; its result is dropped, and a
  // failure leaves state STOP through DropPlayer.
  if (play) StartPlayer(play->file, play->option, play->start);
}

int Ggs4Engine::Play(int option, int item, int start, int fadeIn, int) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!synth_) return GGSERROR_NOT_READY;
  auto it = list_.find(item);
  if (it == list_.end()) return GGSERROR_INVALID_ARGUMENT;
  DropPlayer();
  if (synth_->SoundfontRead()) {
    const int result = StartPlayer(it->second, option, start);
    if (result != GGSERROR_NOERROR) return result;
  } else {
    // The caller does not wait for the soundfont: the mixer starts the
    // player before it renders anything.
    synth_->Prepare();
    // The file bytes are copied, so replacing the list item later does not change this play.
    pending_ = std::make_unique<PendingPlay>(PendingPlay{it->second, option, start});
  }
  // A fade-in of fadeIn ms lasts fadeIn * kRate / 1000 frames, so 1000 ms is exactly kRate frames;
  // 0 or negative means no fade. The 64-bit product keeps large values from overflowing int.
  fadeTotal_ = fadeIn > 0 ? static_cast<int64_t>(fadeIn) * Mixer::kRate / 1000 : 0;
  fadeDone_ = 0;
  state_ = GGS4_STATE_PLAY;
  LogAudioEvent("ggs4 play " + std::to_string(item) + " loop " + std::to_string(option & GGS4PLAY_LOOP) +
                " start " + std::to_string(start) + " fade " + std::to_string(fadeIn) + " volume " +
                std::to_string(volume_));
  return GGSERROR_NOERROR;
}

// A fade-out is not kept: the music stops at once.
void Ggs4Engine::Stop(int) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != GGS4_STATE_STOP) LogAudioEvent("ggs4 stop");
  DropPlayer();
}

void Ggs4Engine::Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != GGS4_STATE_PLAY) return;
  // A parked play becomes a real player first so the pause has a position to keep; if starting
  // fails, state is already STOP.
  StartPending();
  if (player_ == nullptr) return;
  fluid_player_stop(player_);  // keeps the position
  synth_->AllNotesOff();
  state_ = GGS4_STATE_PAUSE;
  LogAudioEvent("ggs4 pause");
}

void Ggs4Engine::Restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != GGS4_STATE_PAUSE) return;
  // Reached only from PAUSE, which Pause sets only with a live player; the fade progress is left
  // as it was.
  fluid_player_play(player_);
  state_ = GGS4_STATE_PLAY;
}

void Ggs4Engine::SetMasterVolume(int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  volume_ = std::clamp(volume, -127, 0);
  LogAudioEvent("ggs4 volume " + std::to_string(volume_));
}

void Ggs4Engine::GetPlayerStatus(GGS4PLAYERSTATUS* status, int size) {
  if (status == nullptr || size <= 0) return;
  GGS4PLAYERSTATUS s{};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_ && synth_->SoundfontRead()) StartPending();
    if (state_ == GGS4_STATE_PLAY && player_ != nullptr &&
        fluid_player_get_status(player_) == FLUID_PLAYER_DONE)
      DropPlayer();
    s.State = state_;
    if (player_ != nullptr) {
      s.Tempo = fluid_player_get_midi_tempo(player_);
      s.Tick = fluid_player_get_current_tick(player_);
    }
  }
  // Copies at most size bytes: size 8 fills only State and Tempo. Time and LoopCount stay 0.
  std::memcpy(status, &s, std::min<size_t>(static_cast<size_t>(size), sizeof s));
}

float Ggs4Engine::Gain() {
  // Volume -127 gives 0, 0 gives 1 and -64 gives 63/127. During a fade-in the gain is scaled by
  // fadeDone_/fadeTotal_; with fadeTotal_ 0 the test fails and no fade applies.
  float gain = (127.0f + static_cast<float>(volume_)) / 127.0f;
  if (fadeDone_ < fadeTotal_) gain *= static_cast<float>(fadeDone_) / static_cast<float>(fadeTotal_);
  return gain;
}

bool Ggs4Engine::Mix(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!synth_) return false;
  StartPending();
  synth_->Render(out, frames, Gain());
  // The fade advances only while playing, so a pause holds it, and it stops at fadeTotal_.
  if (state_ == GGS4_STATE_PLAY) fadeDone_ = std::min(fadeTotal_, fadeDone_ + frames);
  return true;
}

bool Ggs4Engine::Idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !synth_;
}

// Every entry goes through Instance(), so any call after Unload creates a new engine.
int WINAPI GGS4OpenDevice(int device, HWND window) {
  return Ggs4Engine::Instance()->OpenDevice(device, window);
}
void WINAPI GGS4CloseDevice() { Ggs4Engine::Instance()->CloseDevice(); }
int WINAPI GGS4Play(int option, int item, int start, int fadeIn, int keyShift) {
  return Ggs4Engine::Instance()->Play(option, item, start, fadeIn, keyShift);
}
void WINAPI GGS4Stop(int fadeOut) { Ggs4Engine::Instance()->Stop(fadeOut); }
void WINAPI GGS4Pause() { Ggs4Engine::Instance()->Pause(); }
void WINAPI GGS4Restart() { Ggs4Engine::Instance()->Restart(); }
void WINAPI GGS4SetMasterVolume(int volume) { Ggs4Engine::Instance()->SetMasterVolume(volume); }
void WINAPI GGS4GetPlayerStatus(GGS4PLAYERSTATUS* status, int size) {
  Ggs4Engine::Instance()->GetPlayerStatus(status, size);
}
int WINAPI GGS4AddListFromFileA(const char* file, int option, int item) {
  return Ggs4Engine::Instance()->AddListFromFile(file, option, item);
}
