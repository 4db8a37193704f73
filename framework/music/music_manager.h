// Background music for both programs: a table of entries (Ogg Vorbis or
// MIDI files with a volume), player slots, one entry playing at a time.
// Ogg goes through Vox; MIDI through GuruGuruSMF4 when it opens at Init,
// otherwise through the built-in stream players.
#pragma once

#include "datamodel/containers.h"
#include "framework/music/ggs4.h"
#include "framework/music/midi_players.h"
#include "framework/music/vox_player.h"

// An Ogg name table entry (260-byte name, volume percent).
struct OggEntry {
  char name[260];
  int volume;
};
// A MIDI name table entry (260-byte name, 4 bytes, volume percent).
struct MidiEntry {
  char name[260];
  int reserved;
  int volume;
};

class MusicManager {
 public:
  enum Kind { KIND_OTHER = 0, KIND_OGG = 1, KIND_MIDI = 2 };
  enum State { STATE_SILENT = 0, STATE_OGG = 1, STATE_MIDI = 2 };

  MusicManager() = default;
  ~MusicManager() { Shutdown(); }
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  // Loads the players and keeps the caller's tables (entry count entries
  // each). Always sets everything up: a missing Ogg library is reported and
  // gives 0, but the slots, tables and MIDI are ready all the same.
  int Init(int slotCount, OggEntry* oggTable, MidiEntry* midiTable, int entryCount);
  int SetSlotCount(int n);
  // Stores a file by its extension ("mid"/"MID" as MIDI with ".mid",
  // "ogg"/"OGG" as Ogg, others in both tables as kind 0).
  int SetFile(int entry, const char* file, int volume);
  // Plays an entry on a slot (see the class comment); 1 when playing or
  // when nothing had to change.
  int Play(int slot, int entry, int loop, int pauseOthers, int force);
  // Resumes or restarts the music of a slot (the game's scene changes).
  void Resume(int slot, int entry, int loop, int fade, int force, int resumeMode);
  void Stop();
  // Releases the players and libraries; a later Init starts afresh.
  void Shutdown();

  int& StateAt(int i) { return states_.At(i, MAINWND_POST_CLOSE); }
  void ResizeStates(int n) { states_.resize(static_cast<size_t>(n)); }
  void SetAllStates(int value);
  bool IsInitialised() const { return initialised_; }
  bool UsesGgs4() const { return useGgs4_; }
  bool OggAvailable() const { return vox_.IsLoaded(); }
  int CurrentEntry() const { return currentEntry_; }
  int KindAt(int entry) { return kinds_.At(entry, MAINWND_POST_CLOSE); }
  MidiPlayers& Midi() { return midi_; }
  Ggs4& Guru() { return ggs4_; }
  Vox& Ogg() { return vox_; }

 private:
  bool EntryOk(int entry) const { return entry >= 0 && entry < entryCount_; }
  int PlayOgg(int slot, int entry, int loop);
  int PlayMidi(int slot, int entry, int loop);
  void StopMidi(int pause);

  bool initialised_ = false;
  bool useGgs4_ = false;
  Vox vox_;
  Ggs4 ggs4_;
  MidiPlayers midi_;
  OggEntry* ogg_ = nullptr;
  MidiEntry* midiNames_ = nullptr;
  int entryCount_ = 0;
  int slotCount_ = 0;
  int currentEntry_ = -1;
  VECTOR_CLASS<int> kinds_;
  VECTOR_CLASS<int> states_;
};
