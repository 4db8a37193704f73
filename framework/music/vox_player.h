// The Ogg side of the music manager, over "Vox.dll": one player object per
// slot, one playing at a time.
#pragma once

#include <vector>

#include "platform/audio/modules.h"
#include "platform/audio/vox.h"

class Vox {
 public:
  Vox() = default;
  ~Vox() { Release(); }
  Vox(const Vox&) = delete;
  Vox& operator=(const Vox&) = delete;

  // Loads the library and its "CreateVox" entry; a missing one is shown
  // ("oggの初期化に失敗！") and gives 0.
  int Load();
  bool IsLoaded() const { return create_ != nullptr; }
  // Replaces the players by n new ones (none without the library).
  int CreatePlayers(int n);
  // Plays a file on a slot's player; 0 for an empty name, a missing
  // library or a file that does not load.
  int Play(int slot, const char* file, int loop, int volume);
  void StopCurrent();
  void SetVolume(int slot, float volume);
  // Resumes or restarts a slot's player (mode 0: from the start, 1: from
  // where it stopped, other: no play).
  void PlayLoop(int slot, int mode, int loop);
  // Releases every player and frees the library; safe to repeat.
  void Release();
  int Current() const { return current_; }

 private:
  VoxPlayer* Player(int slot);

  std::vector<VoxPlayer*> players_;
  int current_ = -1;
  HMODULE module_ = nullptr;
  VoxCreateFunc create_ = nullptr;
};
