// The player objects of the built-in "Vox.dll".
#pragma once

#include <memory>

#include "platform/audio/vox.h"

class OggStream;

class OggPlayer : public VoxPlayer {
 public:
  OggPlayer();

  BYTE Load(const char* file) override;
  BYTE Play() override;
  BYTE Stop() override;
  BYTE Open() override;
  BYTE SetLoop(int count) override;
  BYTE Seek(float seconds) override;
  BYTE SetVolume(float volume) override;
  float GetPosition() override;
  BYTE IsPlaying() override;
  void Release() override;

 private:
  // Private, so players are freed only through Release.
  ~OggPlayer() override;

  // Taken from a process-wide counter and used only in log lines.
  int id_;
  // Shared because the mixer is handed the stream itself through Add.
  std::shared_ptr<OggStream> stream_;
};

// The module's "CreateVox" entry.
VoxPlayer* WINAPI CreateVox();
