/*
 * Defines the process's DirectSound objects and slot table and releases them: every slot's
 * buffers, then the primary buffer, then DirectSound itself. On a framework reset the same release
 * runs and the table is emptied.
 */
#include "framework/music/sound_slots.h"

#include "platform/core/process_reset.h"

LPDIRECTSOUND g_lpDirectSound = nullptr;
LPDIRECTSOUNDBUFFER g_lpPrimaryBuffer = nullptr;
VECTOR_CLASS<SoundSlot> g_SoundSlots;

void SoundSlot::Release(SoundSlot& slot) {
  // Slots are left as they are once DirectSound is gone.
  if (g_lpDirectSound == nullptr || slot.buffers.empty()) return;
  // Duplicates go before buffer 0, the one made from the file.
  for (size_t i = 1; i < slot.buffers.size(); ++i) {
    if (slot.buffers[i] != nullptr) slot.buffers[i]->Release();
  }
  if (slot.buffers[0] != nullptr) slot.buffers[0]->Release();
  slot.buffers.clear();
  slot.next = 0;
}

void SoundSlots::ReleaseAll() {
  if (g_lpDirectSound == nullptr) return;
  for (SoundSlot& slot : g_SoundSlots) SoundSlot::Release(slot);
  if (g_lpPrimaryBuffer != nullptr) g_lpPrimaryBuffer->Release();
  g_lpPrimaryBuffer = nullptr;
  g_lpDirectSound->Release();
  g_lpDirectSound = nullptr;
}

SoundSlot& SoundSlots::At(int i) { return g_SoundSlots.At(i, MAINWND_POST_CLOSE); }

namespace {
const ProcessResetPart kResetSoundSlots(RESET_FRAMEWORK, [] {
  SoundSlots::ReleaseAll();
  g_SoundSlots.clear();
});
}  // namespace
