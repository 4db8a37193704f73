/*
 * Routes each table entry to Ogg through Vox or to MIDI through ggs4_ (when it opened at Init) or
 * the built-in players, by the kind SetFile recorded, and keeps per slot what was last started.
 * Init must come first: until then Play, Resume, Stop and SetSlotCount return at once.
 * currentEntry_ makes a repeated Play or Resume of the same entry do nothing unless forced.
 */
#include "framework/music/music_manager.h"

#include <cstdio>
#include <cstring>

#include "reportlog/report_log.h"
#include "framework/base/paths.h"

namespace {

// snprintf cuts names to 259 characters plus the terminator.
void CopyName(char (&out)[260], const char* in) { std::snprintf(out, sizeof out, "%s", in); }

}  // namespace

int MusicManager::Init(int slotCount, OggEntry* oggTable, MidiEntry* midiTable, int entryCount) {
  // A second Init without Shutdown starts afresh too.
  if (initialised_) Shutdown();
  initialised_ = true;
  // When Ggs4 does not open, it is released at once and MIDI goes to the built-in players.
  useGgs4_ = ggs4_.Open() != 0;
  if (!useGgs4_) ggs4_.Release();
  // Kept going without Ogg: the rest must be ready whatever happens.
  const int oggOk = vox_.Load();
  ogg_ = oggTable;
  midiNames_ = midiTable;
  entryCount_ = entryCount;
  currentEntry_ = -1;
  // Runs after initialised_ is set; before that SetSlotCount returns without sizing anything.
  SetSlotCount(slotCount);
  // Every entry starts as KIND_OTHER; a negative count gives an empty table.
  kinds_.assign(static_cast<size_t>(entryCount > 0 ? entryCount : 0), KIND_OTHER);
  return oggOk;
}

int MusicManager::SetSlotCount(int n) {
  if (!initialised_) return 1;
  slotCount_ = n;
  // Built-in MIDI slots are sized only when Ggs4 is not used.
  if (!useGgs4_) midi_.Resize(n);
  vox_.CreatePlayers(n);
  states_.assign(static_cast<size_t>(n > 0 ? n : 0), STATE_SILENT);
  return 1;
}

void MusicManager::SetAllStates(int value) {
  for (int& s : states_) s = value;
}

int MusicManager::SetFile(int entry, const char* file, int volume) {
  int& kind = kinds_.At(entry, MAINWND_POST_CLOSE);
  if (!EntryOk(entry) || file == nullptr) return 0;
  char extension[MAX_PATH] = "";
  const bool hasExtension = GetExtension(extension, file) != 0;
  if (std::strcmp(extension, "mid") == 0 || std::strcmp(extension, "MID") == 0) {
    std::string name;
    // The stored name gets the lowercase "mid" extension, the only one MidiPlayers::Play accepts.
    ChangeExtensionStd(name, file, "mid");
    CopyName(midiNames_[entry].name, name.c_str());
    midiNames_[entry].volume = volume;
    kind = KIND_MIDI;
    return 1;
  }
  if (std::strcmp(extension, "ogg") == 0 || std::strcmp(extension, "OGG") == 0) {
    CopyName(ogg_[entry].name, file);
    ogg_[entry].volume = volume;
    kind = KIND_OGG;
    return 1;
  }
  // Other extensions go into both tables, so Play tries Ogg, then MIDI. Without an extension both
  // names become empty with volume 0, which Vox::Play refuses.
  const char* name = hasExtension ? file : "";
  if (!hasExtension) volume = 0;
  CopyName(ogg_[entry].name, name);
  ogg_[entry].volume = volume;
  CopyName(midiNames_[entry].name, name);
  midiNames_[entry].volume = volume;
  kind = KIND_OTHER;
  return 0;
}

int MusicManager::PlayOgg(int slot, int entry, int loop) {
  return vox_.Play(slot, ogg_[entry].name, loop, ogg_[entry].volume);
}

int MusicManager::PlayMidi(int slot, int entry, int loop) {
  if (useGgs4_) return ggs4_.Play(slot, midiNames_[entry].name, loop, midiNames_[entry].volume);
  return midi_.Play(slot, midiNames_[entry].name, loop);
}

void MusicManager::StopMidi(int pause) {
  if (useGgs4_) {
    ggs4_.StopCurrent(pause);
  } else {
    midi_.StopAll(pause);
  }
}

int MusicManager::Play(int slot, int entry, int loop, int pauseOthers, int force) {
  // Replaying the current entry is reported as success without touching anything; force replays
  // it.
  if (!initialised_ || (entry == currentEntry_ && !force)) return 1;
  int& state = StateAt(slot);
  const int kind = KindAt(entry);
  if (!EntryOk(entry) || slot < 0 || slot >= slotCount_) return 0;
  currentEntry_ = entry;
  // KIND_OTHER tries Ogg first and falls back to MIDI; KIND_OGG never reaches MIDI and KIND_MIDI
  // never tries Ogg.
  if (kind != KIND_MIDI && PlayOgg(slot, entry, loop)) {
    state = STATE_OGG;
    // Ogg over an entry of unknown kind may only pause the MIDI, as pauseOthers asks; a known Ogg
    // entry stops it fully.
    StopMidi(kind == KIND_OTHER ? pauseOthers : 0);
    return 1;
  }
  if (kind != KIND_OGG && PlayMidi(slot, entry, loop)) {
    state = STATE_MIDI;
    vox_.StopCurrent();
    return 1;
  }
  // Both failed: everything stops and no entry is current, so the same entry can be tried again
  // without force.
  state = STATE_SILENT;
  currentEntry_ = -1;
  vox_.StopCurrent();
  StopMidi(0);
  return 0;
}

void MusicManager::Resume(int slot, int entry, int loop, int fade, int force, int resumeMode) {
  if (!initialised_ || (entry == currentEntry_ && !force)) return;
  currentEntry_ = entry;
  // resumeMode 0 and 1 pass through; any other value uses fade as the mode, so resumeMode 2 with
  // fade 1 resumes the Ogg from where it stopped.
  const int mode = resumeMode == 0 ? 0 : resumeMode == 1 ? 1 : fade;
  switch (StateAt(slot)) {
    case STATE_OGG:
      vox_.PlayLoop(slot, mode, loop);
      if (useGgs4_) {
        ggs4_.StopCurrent(fade);
      } else {
        midi_.StopAll(0);
      }
      break;
    case STATE_MIDI:
      if (useGgs4_) {
        ggs4_.PlayLoop(slot, mode, loop);
      } else {
        ECMSP("MIDI(smfplay)のリスタートは非対応！");
      }
      vox_.StopCurrent();
      break;
    default:
      currentEntry_ = -1;
      vox_.StopCurrent();
      StopMidi(useGgs4_ ? fade : 0);
      break;
  }
}

void MusicManager::Stop() {
  if (!initialised_) return;
  StopMidi(0);
  vox_.StopCurrent();
}

// Clearing initialised_ makes Play, Resume and Stop return at once until the next Init, which also
// calls this when run twice.
void MusicManager::Shutdown() {
  vox_.Release();
  if (useGgs4_) {
    ggs4_.Release();
  } else {
    midi_.Release();
  }
  ggs4_.Release();
  useGgs4_ = false;
  initialised_ = false;
  currentEntry_ = -1;
}
