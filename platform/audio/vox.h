// The operations of "Vox.dll"'s player objects, in their table order. The
// module exports "CreateVox" (VoxCreateFunc); each player plays one Ogg
// Vorbis file at a time through the mixer.
#pragma once

#include "platform/core/win32.h"

class VoxPlayer {
 public:
  // 1: opens a file (stored path); nonzero on success.
  virtual BYTE Load(const char* file) = 0;
  // 2: plays from the current position.
  virtual BYTE Play() = 0;
  // 3: stops and keeps the position.
  virtual BYTE Stop() = 0;
  // 4: stops and closes the file (called before each Load).
  virtual BYTE Open() = 0;
  // 5: how many more times the file is played after its end (0x7FFFFFFF:
  // for ever).
  virtual BYTE SetLoop(int count) = 0;
  // 6: moves to a position in seconds.
  virtual BYTE Seek(float seconds) = 0;
  // 7: volume 0 to 1 (linear).
  virtual BYTE SetVolume(float volume) = 0;
  // 8: the position in seconds.
  virtual float GetPosition() = 0;
  // 9: nonzero while playing.
  virtual BYTE IsPlaying() = 0;
  // 10: stops and frees the player.
  virtual void Release() = 0;

 protected:
  virtual ~VoxPlayer() = default;
};

typedef VoxPlayer*(WINAPI* VoxCreateFunc)();
