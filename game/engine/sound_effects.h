// The game's sound effects: PCM WAV files in DirectSound buffers, one slot
// per effect with copies that let it overlap itself. Slots 0 to 17 hold the
// system sounds, database sound k (k >= 1) slot k + 17.
#pragma once

#include <vector>

#include "datamodel/containers.h"
#include "framework/music/sound_slots.h"

class Input;

// One sound's name record: file, copies, volume (hundredths of a decibel,
// 0 as recorded) and a flag set to 1.
struct SoundName {
  char name[260] = {};
  int copies = 0;
  int volume = 0;
  int loaded = 0;
};

extern VECTOR_CLASS<SoundName> g_SoundNames;

// The volume for the player's volume step 0..10.
LONG VolumeToAttenuation(int step);
// The slot of database sound k.
constexpr int DatabaseSoundSlot(int k) { return k + 17; }

// DirectSound, its priority level and the primary buffer in the format.
bool DS_Init(HWND window, int samplesPerSec, int bitsPerSample, int channels);
// Loads every slot without buffers from its name record; a non-zero volume
// overrides the records'. Always 1.
int DSLoadSoundList(VECTOR_CLASS<SoundSlot>* slots, VECTOR_CLASS<SoundName>* names, int volume);
// Fills the slot from the file with copies buffers (true without DirectSound).
bool DSLoadSound(SoundSlot& slot, const char* file, int copies, int volume);
// A static buffer holding the file's samples (true without DirectSound).
bool DSCreateBufferFromFile(LPDIRECTSOUNDBUFFER* buffer, const char* file);
// The format and samples of a PCM WAV file; unusable files are reported.
bool ReadWavFile(const char* file, WAVEFORMATEX* format, std::vector<BYTE>* samples);
// Sets a copy's volume (relative: added to its current one), clamped to
// [-10000, 0]; the volume set.
LONG DSSetVolume(int slot, int copy, LONG volume, int relative);
// Restarts the slot's next copy; the new next index (0 when nothing played).
int DSPlayNext(int slot, DWORD flags);
// The slot once for a held left/right (which bit 1), once more for a held
// up/down (which bit 2).
void PlayCursorSound(const Input& input, int which, int slot);
// The start-up's sounds: both tables sized and named from the system and
// database sounds, DirectSound, every slot loaded at the options' volume.
// False when DirectSound cannot be set up: logged, and the game runs on
// without sound effects.
bool InitGameSounds(HWND window);
