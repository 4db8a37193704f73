// The game's music: its music manager (five entries, one per scene code)
// and the scene music the main thread plays on WM_USER+2.
#pragma once

#include "datamodel/containers.h"
#include "framework/music/music_manager.h"

// Scene codes of music requests (also the music manager's entries).
enum SceneMusicCode {
  BGM_TITLE = 0,
  BGM_READY = 1,  // preparation and world map
  BGM_MAP = 2,
  BGM_BATTLE = 3,
  BGM_OPTION = 4,
};
constexpr int kSceneMusicCount = 5;

// The music entry in force per scene code (codes 1 to 3 read it).
extern VECTOR_CLASS<int> g_CurSceneBgm;

// The game's music manager.
MusicManager& GameMusic();
// Starts the music manager as the start-up does: two players, five entries,
// entry 0 probing "bgm\Title.ogg" and "bgm\Title.mid".
void StartGameMusic();
// WM_USER+2: plays the music of a scene code (nothing with the music switch
// off, the manager shut down or a code above 4).
void PlaySceneMusic(int code);
