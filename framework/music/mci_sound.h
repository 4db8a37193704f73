// The editor's sound previews through MCI: a table of open devices (the
// editor keeps five "waveaudio" devices; device 4 is reopened on each
// previewed file) and the one playing.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/mmsystem.h"

class MciSound {
 public:
  MciSound() = default;
  ~MciSound();
  MciSound(const MciSound&) = delete;
  MciSound& operator=(const MciSound&) = delete;

  // Opens one device of `type` per name of the null-terminated list; a
  // device that fails keeps a zeroed record. 0 only when the table cannot
  // be made.
  int Open(const char* type, const char* const* names);
  // Reopens device `index` on another file (for "sequencer", closing every
  // device first); 0 when the open fails.
  int OpenDevice(int index, const char* type, const char* name);
  // Plays device `index` from `position` (ms) unless noPosition, notifying
  // `window` when notify is set.
  void PlayDevice(HWND window, int index, int notify, int noPosition, DWORD position);
  // Plays a ".mid"/".MID" (as ".mid", rewritten in place) or ".wav"/".WAV"
  // file on device `index`; 0 for other files and when the device cannot
  // be opened on it.
  int Play(HWND window, int index, char* file, DWORD position);
  // Pauses, or stops and rewinds, the playing device.
  void Stop(int pause);
  void CloseAll();

  bool Enabled() const { return enabled_; }
  int Current() const { return current_; }
  int DeviceCount() const { return static_cast<int>(devices_.size()); }
  MCIDEVICEID DeviceId(int index) const;

 private:
  bool OpenInto(int index, const char* type, const char* name);
  static void RefreshWorkingFolder();

  bool enabled_ = true;
  int current_ = -1;
  std::vector<MCI_OPEN_PARMSA> devices_;
};
