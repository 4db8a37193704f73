/*
 * Keeps a table of MCI open records, one per device, where a device id of 0 marks a slot that is
 * closed or failed to open. It also keeps the index of the device last played, or -1. Open builds
 * the table, OpenDevice reopens one slot on a new file, PlayDevice starts it and Stop pauses or
 * rewinds it. Once enabled_ is false the public calls return 1 or do nothing.
 */
#include "framework/music/mci_sound.h"

#include <cstring>

#include "reportlog/report_log.h"
#include "framework/base/paths.h"
#include "platform/core/files.h"

MciSound::~MciSound() {
  CloseAll();
  enabled_ = false;
}

MCIDEVICEID MciSound::DeviceId(int index) const {
  // Out-of-range indexes give 0, the same as a closed slot.
  return index >= 0 && index < DeviceCount() ? devices_[index].wDeviceID : 0;
}

// Kept from the original: the working folder is set to itself before each
// open, so relative names resolve against it.
void MciSound::RefreshWorkingFolder() {
  char folder[MAX_PATH] = "";
  if (GetCurrentDirectoryA(sizeof folder, folder) != 0) SetCurrentDirectoryA(folder);
}

bool MciSound::OpenInto(int index, const char* type, const char* name) {
  MCI_OPEN_PARMSA& parms = devices_[index];
  parms = MCI_OPEN_PARMSA{};
  parms.lpstrDeviceType = type;
  parms.lpstrElementName = name;
  const MCIERROR error =
      mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&parms));
  // The names are the caller's: they are not kept once the device is open.
  parms.lpstrDeviceType = nullptr;
  parms.lpstrElementName = nullptr;
  // A failed open leaves a fully zeroed record, so its id reads as 0.
  if (error != 0) parms = MCI_OPEN_PARMSA{};
  return error == 0;
}

int MciSound::Open(const char* type, const char* const* names) {
  if (!enabled_) return 1;
  CloseAll();
  RefreshWorkingFolder();
  size_t count = 0;
  while (names != nullptr && names[count] != nullptr) ++count;
  devices_.assign(count, MCI_OPEN_PARMSA{});
  // Per-device failures are not reported; Open still returns 1.
  for (size_t i = 0; i < count; ++i) OpenInto(static_cast<int>(i), type, names[i]);
  return 1;
}

int MciSound::OpenDevice(int index, const char* type, const char* name) {
  if (!enabled_) return 1;
  if (index < 0 || index >= DeviceCount()) return 0;
  RefreshWorkingFolder();
  // Stops the playing device first so that current_ no longer points at a device about to be
  // closed.
  Stop(0);
  if (std::strcmp(type, "sequencer") == 0) {
    // Every slot is closed and zeroed, so after a sequencer open only slot index holds a device.
    for (MCI_OPEN_PARMSA& d : devices_) {
      if (d.wDeviceID != 0) mciSendCommandA(d.wDeviceID, MCI_CLOSE, 0, 0);
      d = MCI_OPEN_PARMSA{};
    }
  } else {
    if (mciSendCommandA(devices_[index].wDeviceID, MCI_CLOSE, 0, 0) != 0) ECSP("MCI_CLOSE失敗！ %d", index);
    // The record is zeroed even when the close fails.
    devices_[index] = MCI_OPEN_PARMSA{};
  }
  if (!OpenInto(index, type, name)) {
    ECSP("ChangeSound失敗！ %s", name);
    return 0;
  }
  return 1;
}

void MciSound::PlayDevice(HWND window, int index, int notify, int noPosition, DWORD position) {
  if (!enabled_ || index < 0 || index >= DeviceCount()) return;
  Stop(0);
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  play.dwFrom = position;
  // With noPosition, MCI_FROM is left out and the device plays on from where it stands.
  DWORD flags = noPosition ? 0 : MCI_FROM;
  if (notify) flags |= MCI_NOTIFY;
  mciSendCommandA(devices_[index].wDeviceID, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
  current_ = index;
}

int MciSound::Play(HWND window, int index, char* file, DWORD position) {
  if (!enabled_) return 1;
  char extension[MAX_PATH] = "";
  if (file == nullptr || !GetExtension(extension, file)) return 0;
  const char* type;
  int notify = 0;
  if (std::strcmp(extension, "mid") == 0 || std::strcmp(extension, "MID") == 0) {
    // Overwrites the last three characters, e.g. "SONG.MID" becomes "SONG.mid"; mixed case such as
    // "Mid" is rejected above.
    std::memcpy(file + std::strlen(file) - 3, "mid", 3);
    type = "sequencer";
    notify = 1;
  } else if (std::strcmp(extension, "wav") == 0 || std::strcmp(extension, "WAV") == 0) {
    type = "waveaudio";
  } else {
    return 0;
  }
  if (!OpenDevice(index, type, file)) return 0;
  PlayDevice(window, index, notify, 0, position);
  return 1;
}

void MciSound::Stop(int pause) {
  if (!enabled_ || current_ < 0 || current_ >= DeviceCount()) return;
  const MCIDEVICEID id = devices_[current_].wDeviceID;
  if (pause) {
    mciSendCommandA(id, MCI_PAUSE, 0, 0);
  } else {
    const MCIERROR result = mciSendCommandA(id, MCI_STOP, 0, 0);
    if (result != 0) {
      ECSP("Stop失敗！ mr = %8x stop =%d", result, current_);
    } else {
      ECSP("Stop成功！ mr = %8x stop =%d", result, current_);
    }
    // Rewinds after stopping so the next play without a position starts at the beginning.
    mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_START, 0);
  }
  // Cleared after a pause too, so a later Stop leaves the paused device alone.
  current_ = -1;
}

void MciSound::CloseAll() {
  for (const MCI_OPEN_PARMSA& d : devices_) {
    if (d.wDeviceID != 0) mciSendCommandA(d.wDeviceID, MCI_CLOSE, 0, 0);
  }
  devices_.clear();
  // With the table empty, every index check fails until Open runs again.
  current_ = -1;
}
