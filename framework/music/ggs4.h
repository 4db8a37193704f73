// The MIDI side of the music manager over "GuruGuruSMF4.dll", when the
// library is there and its device opens.
#pragma once

#include "platform/audio/guruguru_smf4.h"
#include "platform/audio/modules.h"

class Ggs4 {
 public:
  Ggs4() = default;
  ~Ggs4() { Release(); }
  Ggs4(const Ggs4&) = delete;
  Ggs4& operator=(const Ggs4&) = delete;

  // Loads the library and opens its device; 0 (silently) when either fails.
  int Open();
  // Remembers what plays (item, position, volume), then pauses or stops.
  void StopCurrent(int pause);
  // Pauses the music, then plays a ".mid" file as list item `slot`.
  int Play(int slot, const char* file, int loop, int volume);
  // Plays an item, resuming the remembered position with a 1 s fade-in
  // when asked and the item is the one remembered.
  void PlayLoop(int item, int resume, int loop);
  // Closes the device and frees the library; safe to repeat.
  void Release();
  int RememberedItem() const { return pausedItem_; }
  int RememberedPosition() const { return pausedPosition_; }
  int Volume() const { return volume_; }

 private:
  int LoadLibrary();

  HMODULE module_ = nullptr;
  bool deviceOpen_ = false;
  GGS4OpenDeviceFunc openDevice_ = nullptr;
  GGS4CloseDeviceFunc closeDevice_ = nullptr;
  GGS4PlayFunc play_ = nullptr;
  GGS4StopFunc stop_ = nullptr;
  GGS4PauseFunc pause_ = nullptr;
  GGS4SetMasterVolumeFunc setVolume_ = nullptr;
  GGS4GetPlayerStatusFunc status_ = nullptr;
  GGS4AddListFromFileAFunc addFile_ = nullptr;
  int current_ = -1;
  int volume_ = 0;
  int pausedItem_ = -1;
  int pausedPosition_ = 0;
  int pausedVolume_ = 0;
};
