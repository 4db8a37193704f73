#include "game/engine/scene_music.h"

#include <cstring>

#include "datamodel/database.h"
#include "datamodel/option.h"
#include "datamodel/system.h"
#include "game/engine/scene_manager.h"
#include "game/engine/worker_threads.h"
#include "platform/core/process_reset.h"

VECTOR_CLASS<int> g_CurSceneBgm;

namespace {

OggEntry g_oggNames[kSceneMusicCount];
MidiEntry g_midiNames[kSceneMusicCount];

int SystemEntry(int code) {
  return code < static_cast<int>(g_System.m_vSceneBgm.size()) ? g_System.m_vSceneBgm[code] : 0;
}

int SystemLoop(int code) {
  return code < static_cast<int>(g_System.m_vSceneBgmLoop.size()) ? g_System.m_vSceneBgmLoop[code] : 0;
}

int CurrentEntry(int code) { return code < static_cast<int>(g_CurSceneBgm.size()) ? g_CurSceneBgm[code] : 0; }

// Sets up manager entry n from database music k; false for k 0 or a k the
// table does not hold (no music).
bool SetUpEntry(int n, int k) {
  if (k <= 0 || k >= static_cast<int>(g_Database.m_vBgm.size())) return false;
  const cEdBgm& bgm = g_Database.m_vBgm[k];
  GameMusic().SetFile(n, bgm.m_strPath.c_str(), bgm.m_nVolume);
  return true;
}

// Entry n from database music k played on a slot, or the music stopped.
void PlayOrStop(int slot, int n, int k, int loop, int pauseOthers) {
  if (!SetUpEntry(n, k)) {
    GameMusic().Stop();
    return;
  }
  GameMusic().Play(slot, n, loop, pauseOthers, 1);
}

// Back on the stage map after a battle: the stage music goes on where it
// was, except on the built-in MIDI player, which can only start it again.
void ResumeMapMusic(int k, int loop) {
  MusicManager& music = GameMusic();
  if (!SetUpEntry(BGM_MAP, k)) {
    music.Stop();
    return;
  }
  if (!music.UsesGgs4() && music.KindAt(BGM_MAP) == MusicManager::KIND_MIDI) {
    music.Play(0, BGM_MAP, loop, 1, 1);
    return;
  }
  music.Resume(0, BGM_MAP, loop, 1, 1, 1);
}

void PlayMapMusic() {
  int k = CurrentEntry(BGM_MAP);
  int loop = SystemLoop(BGM_MAP);
  int previous = g_SceneManager.m_nPrevious;
  if (g_EventThread.HasThread() || previous == SCENE_WORLDMAP) {
    PlayOrStop(0, BGM_MAP, k, loop, 1);
  } else if (previous == SCENE_BATTLE) {
    ResumeMapMusic(k, loop);
  }
}

const ProcessResetPart kResetSceneMusic(RESET_FRAMEWORK, [] {
  GameMusic().Shutdown();
  g_CurSceneBgm.assign(kSceneMusicCount, 0);
});

}  // namespace

MusicManager& GameMusic() {
  static MusicManager music;
  return music;
}

void StartGameMusic() {
  std::memset(g_oggNames, 0, sizeof g_oggNames);
  std::memset(g_midiNames, 0, sizeof g_midiNames);
  std::strcpy(g_oggNames[0].name, "bgm\\Title.ogg");
  std::strcpy(g_midiNames[0].name, "bgm\\Title.mid");
  g_CurSceneBgm.assign(kSceneMusicCount, 0);
  GameMusic().Init(2, g_oggNames, g_midiNames, kSceneMusicCount);
}

void PlaySceneMusic(int code) {
  if (!g_Option.m_bMusic || !GameMusic().IsInitialised() || code < 0 || code >= kSceneMusicCount) return;
  switch (code) {
    case BGM_TITLE:
    case BGM_OPTION:
      PlayOrStop(0, code, SystemEntry(code), SystemLoop(code), 0);
      break;
    case BGM_READY:
      PlayOrStop(0, code, CurrentEntry(code), SystemLoop(code), 0);
      break;
    case BGM_MAP:
      PlayMapMusic();
      break;
    case BGM_BATTLE:
      PlayOrStop(1, code, CurrentEntry(code), SystemLoop(code), 0);
      break;
  }
}
