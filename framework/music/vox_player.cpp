/*
 * Loads Vox.dll and its CreateVox entry, keeps one player per slot, and remembers in current_ the
 * slot last started, so Play and PlayLoop stop that player before starting another.
 */
#include "framework/music/vox_player.h"

#include "reportlog/report_log.h"

int Vox::Load() {
  module_ = LoadLibraryA("Vox.dll");
  if (module_ != nullptr) create_ = reinterpret_cast<VoxCreateFunc>(GetProcAddress(module_, "CreateVox"));
  // A missing library or entry point leaves module_ and create_ null, so CreatePlayers makes no
  // players and every Play returns 0.
  if (create_ == nullptr) {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
    ErrorBoxPrintf("oggの初期化に失敗！");
    return 0;
  }
  return 1;
}

int Vox::CreatePlayers(int n) {
  for (VoxPlayer* p : players_) p->Release();
  players_.clear();
  current_ = -1;
  if (create_ == nullptr) return 1;  // no library: Ogg entries fail quietly
  for (int i = 0; i < n; ++i) {
    VoxPlayer* p = create_();
    if (p == nullptr) {
      OutOfMemoryExit();
      return 0;
    }
    players_.push_back(p);
  }
  return 1;
}

VoxPlayer* Vox::Player(int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < players_.size() ? players_[slot] : nullptr;
}

int Vox::Play(int slot, const char* file, int loop, int volume) {
  if (file == nullptr || file[0] == '\0') return 0;
  StopCurrent();
  VoxPlayer* p = Player(slot);
  if (p == nullptr) return 0;
  p->Open();
  if (!p->Load(file)) {
    current_ = -1;
    return 0;
  }
  // Volume is a percent: 50 gives 0.5; 100 or more leaves the player's volume unchanged.
  if (volume < 100) p->SetVolume(static_cast<float>(volume * 0.01));
  p->SetLoop(loop ? 0x7FFFFFFF : 0);
  p->Play();
  current_ = slot;
  return 1;
}

void Vox::StopCurrent() {
  if (current_ == -1) return;
  if (VoxPlayer* p = Player(current_)) p->Stop();
  current_ = -1;
}

void Vox::SetVolume(int slot, float volume) {
  if (VoxPlayer* p = Player(slot)) p->SetVolume(volume);
}

void Vox::PlayLoop(int slot, int mode, int loop) {
  // The slot already current is left as it is.
  if (slot == current_) return;
  StopCurrent();
  VoxPlayer* p = Player(slot);
  if (p == nullptr) return;
  p->SetLoop(loop ? 0x7FFFFFFF : 0);
  // Other modes only mark the slot current without playing it.
  if (mode == 0) {
    p->Seek(0.0f);
    p->Play();
  } else if (mode == 1) {
    p->Play();
  }
  current_ = slot;
}

void Vox::Release() {
  for (VoxPlayer* p : players_) p->Release();
  players_.clear();
  current_ = -1;
  create_ = nullptr;
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
}
