// The game's sound-effect slots and the process's DirectSound objects;
// here is their release at shutdown.
#pragma once

#include <vector>

#include "datamodel/containers.h"
#include "platform/audio/dsound.h"

// One sound effect: its file and its buffers (the first made from the
// file, the others duplicates of it for overlapping plays).
struct SoundSlot {
  char name[260] = {};
  std::vector<LPDIRECTSOUNDBUFFER> buffers;
  int next = 0;

  // Releases the duplicates, then the first buffer, and empties the table.
  static void Release(SoundSlot& slot);
};

extern LPDIRECTSOUND g_lpDirectSound;
extern LPDIRECTSOUNDBUFFER g_lpPrimaryBuffer;
extern VECTOR_CLASS<SoundSlot> g_SoundSlots;

namespace SoundSlots {
// Releases every slot, then the primary buffer and DirectSound (both null
// afterwards); nothing when DirectSound was never created.
void ReleaseAll();
// Slot i, reported and closing the main window on a bad index.
SoundSlot& At(int i);
}  // namespace SoundSlots
