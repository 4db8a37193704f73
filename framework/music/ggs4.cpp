/*
 * Drives MIDI playback through functions looked up by name in a library that is loaded on first
 * Open. Every call through an entry point first checks it for null, so a missing export just does
 * nothing. StopCurrent records the playing item, tick and volume before pausing or stopping, and
 * PlayLoop uses that record to resume the same item. Release closes the device, unloads the
 * library and clears every pointer.
 */
#include "framework/music/ggs4.h"

#include <cstring>

#include "reportlog/report_log.h"
#include "framework/base/paths.h"

namespace {

template <typename F>
void Resolve(HMODULE module, const char* name, F& entry) {
  // A name the library does not export leaves entry null.
  entry = reinterpret_cast<F>(GetProcAddress(module, name));
}

}  // namespace

// The library lies next to the program; built-in modules are found by name.
int Ggs4::LoadLibrary() {
  // An already loaded library counts as success, so a second Open only reopens the device.
  if (module_ != nullptr) return 0;
  module_ = LoadLibraryA("GuruGuruSMF4.dll");
  if (module_ == nullptr) return 1;
  Resolve(module_, "GGS4OpenDevice", openDevice_);
  Resolve(module_, "GGS4CloseDevice", closeDevice_);
  Resolve(module_, "GGS4Play", play_);
  Resolve(module_, "GGS4Stop", stop_);
  Resolve(module_, "GGS4Pause", pause_);
  Resolve(module_, "GGS4SetMasterVolume", setVolume_);
  Resolve(module_, "GGS4GetPlayerStatus", status_);
  Resolve(module_, "GGS4AddListFromFileA", addFile_);
  return 0;
}

int Ggs4::Open() {
  if (LoadLibrary() != 0) {
    ECMSP("dllがないテスト");
    return 0;
  }
  // Without the open entry the result is non-zero, so Open fails.
  const int result = openDevice_ != nullptr ? openDevice_(-1, nullptr) : 15;
  if (result != 0) return 0;
  deviceOpen_ = true;
  pausedItem_ = -1;
  pausedPosition_ = 0;
  pausedVolume_ = 0;
  return 1;
}

void Ggs4::StopCurrent(int pause) {
  GGS4PLAYERSTATUS status{};
  if (status_ != nullptr) status_(&status, 20);
  // Only a playing state is recorded, so a second pause leaves the first record intact.
  if (status.State == GGS4_STATE_PLAY) {
    pausedItem_ = current_;
    pausedPosition_ = status.Tick;
    pausedVolume_ = volume_;
  }
  if (pause) {
    if (pause_ != nullptr) pause_();
  } else if (stop_ != nullptr) {
    stop_(0);
  }
}

int Ggs4::Play(int slot, const char* file, int loop, int volume) {
  StopCurrent(1);
  char extension[MAX_PATH] = "";
  if (file == nullptr || !GetExtension(extension, file) || std::strcmp(extension, "mid") != 0) return 0;
  if ((addFile_ != nullptr ? addFile_(file, 0, slot) : 15) != 0) return 0;
  // Maps 0..100 to -127..0: e.g. 100 gives 127 - 127 = 0, and 50 gives 63 - 127 = -64.
  volume_ = static_cast<int>(volume * 1.27) - 127;
  if (setVolume_ != nullptr) setVolume_(volume_);
  if (play_ != nullptr) play_(loop ? 1 : 0, slot, 0, 0, 0);
  current_ = slot;
  return 1;
}

void Ggs4::PlayLoop(int item, int resume, int loop) {
  int start = 0;
  int fadeIn = 0;
  if (resume && item == pausedItem_) {
    volume_ = pausedVolume_;
    if (setVolume_ != nullptr) setVolume_(volume_);
    start = pausedPosition_;
    fadeIn = 1000;
  }
  if (play_ != nullptr) play_(loop ? 1 : 0, item, start, fadeIn, 0);
  current_ = item;
}

void Ggs4::Release() {
  if (deviceOpen_ && closeDevice_ != nullptr) closeDevice_();
  deviceOpen_ = false;
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
  openDevice_ = nullptr;
  closeDevice_ = nullptr;
  play_ = nullptr;
  stop_ = nullptr;
  pause_ = nullptr;
  setVolume_ = nullptr;
  status_ = nullptr;
  addFile_ = nullptr;
  current_ = -1;
}
