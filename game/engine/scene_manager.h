// The scene manager: at most one object of each scene class, the current,
// next and previous scene type, and the frame-rate factors every scene uses.
#pragma once

#include "game/engine/scene.h"

// Scene types.
enum SceneType {
  SCENE_TITLE = 0,
  SCENE_READY = 1,
  SCENE_WORLDMAP = 2,
  SCENE_MAP = 3,
  SCENE_BATTLE = 4,
  SCENE_OPTION = 5,
};
constexpr int kSceneTypeCount = 6;

// Makes a new scene of one type (null when memory runs out).
typedef cScene* (*SceneFactory)();

class SceneManager {
 public:
  // Deletes the other scenes (unless kept), re-creates on request, and
  // creates the scene of type when it is missing.
  void SetCurrentScene(int type);
  // Asks the main thread to play a scene's music, unless the same looping
  // entry plays already.
  void RequestBgm(int entry, int loop, int sceneCode);
  // The frame-rate members from the frame rate in force.
  void SetFrameRate(int frameRate);
  // The slot of a scene type (null outside 0..5).
  cScene** Slot(int type);
  // The scene of the current type, or null.
  cScene* CurrentScene();

  // Stored in this order (not type order).
  cScene* m_pTitleScene;
  cScene* m_pReadyScene;
  cScene* m_pMapScene;
  cScene* m_pBattleScene;
  cScene* m_pWorldMapScene;
  cScene* m_pOptionScene;
  int m_nCurrent;
  int m_nNext;
  int m_nPrevious;
  int m_nTitleCmd;
  int m_bKeep;      // switching keeps the other scenes
  int m_bRecreate;  // the next switch makes the target anew
  double m_dSpeed;  // frame rate / 60
  double m_dStep;   // 60 / frame rate
  int m_nFrameRate;
  int m_nFadeSpeed;
  int m_nLastBgm;
  int m_bLastBgmLoop;
};

// All zero at program start: the first scene is the title.
extern SceneManager g_SceneManager;
// The stage map scene while it exists.
extern cScene* g_MapScene;

// Installs the maker of a scene type (the scene pieces do this at start-up).
void SetSceneFactory(int type, SceneFactory factory);
// Forgets every maker: no scene type can be made until one is installed.
void ResetSceneFactories();
// Deletes the scene in a slot and empties it.
void DeleteScene(cScene** slot);
// Deletes every scene, in storage order.
void DeleteAllScenes();
