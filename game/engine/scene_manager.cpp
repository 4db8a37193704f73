/*
 * Holds at most one scene per type in six slots. Scenes are created through factories installed
 * per type and deleted on switches. g_MapScene follows the stage map slot while that scene exists.
 * Music requests go to the main window's thread, and the frame rate sets the speed, step and fade
 * factors.
 */
#include "game/engine/scene_manager.h"

#include "game/engine/scene_music.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

SceneManager g_SceneManager;
cScene* g_MapScene;

namespace {

// Indexed by scene type, and empty until SetSceneFactory fills it.
SceneFactory g_factories[kSceneTypeCount] = {};

}  // namespace

void SetSceneFactory(int type, SceneFactory factory) {
  if (type >= 0 && type < kSceneTypeCount) g_factories[type] = factory;
}

void ResetSceneFactories() {
  for (SceneFactory& f : g_factories) f = nullptr;
}

// The slot is emptied, and g_MapScene dropped if it names this scene, before delete runs, so
// neither points at the freed scene.
void DeleteScene(cScene** slot) {
  if (!*slot) return;
  cScene* scene = *slot;
  *slot = nullptr;
  if (scene == g_MapScene) g_MapScene = nullptr;
  delete scene;
}

void DeleteAllScenes() {
  SceneManager& m = g_SceneManager;
  for (cScene** slot : {&m.m_pTitleScene, &m.m_pReadyScene, &m.m_pMapScene, &m.m_pBattleScene,
                        &m.m_pWorldMapScene, &m.m_pOptionScene})
    DeleteScene(slot);
}

cScene** SceneManager::Slot(int type) {
  switch (type) {
    case SCENE_TITLE:
      return &m_pTitleScene;
    case SCENE_READY:
      return &m_pReadyScene;
    case SCENE_WORLDMAP:
      return &m_pWorldMapScene;
    case SCENE_MAP:
      return &m_pMapScene;
    case SCENE_BATTLE:
      return &m_pBattleScene;
    case SCENE_OPTION:
      return &m_pOptionScene;
    default:
      return nullptr;
  }
}

cScene* SceneManager::CurrentScene() {
  cScene** slot = Slot(m_nCurrent);
  return slot ? *slot : nullptr;
}

// Steps in order: delete the other scenes unless m_bKeep is set; on m_bRecreate, clear the flag
// and delete the target; keep an existing target; otherwise make one. A type with no factory
// leaves the slot empty, and a factory returning null ends the program through OutOfMemoryExit.
void SceneManager::SetCurrentScene(int type) {
  if (!m_bKeep) {
    for (int other : {SCENE_TITLE, SCENE_READY, SCENE_WORLDMAP, SCENE_MAP, SCENE_BATTLE, SCENE_OPTION})
      if (other != type) DeleteScene(Slot(other));
  }
  cScene** slot = Slot(type);
  if (m_bRecreate) {
    m_bRecreate = 0;
    if (slot) DeleteScene(slot);
  }
  if (!slot || *slot) return;
  SceneFactory factory = g_factories[type];
  if (!factory) return;  // that scene is not part of this build
  *slot = factory();
  if (!*slot) {
    OutOfMemoryExit();
    return;
  }
  if (type == SCENE_MAP) g_MapScene = *slot;
}

// Codes BGM_READY..BGM_BATTLE always record the entry. A repeated call with the same nonzero
// entry, looping both times, then stops before the message. Otherwise the last entry and loop are
// stored, and SendMessageA waits until the main window has handled WM_USER + 2.
void SceneManager::RequestBgm(int entry, int loop, int sceneCode) {
  // The entry becomes the one in force for its code, even when the same
  // looping music goes on (a later resume reads it).
  if (sceneCode >= BGM_READY && sceneCode <= BGM_BATTLE && sceneCode < static_cast<int>(g_CurSceneBgm.size()))
    g_CurSceneBgm[static_cast<size_t>(sceneCode)] = entry;
  if (entry != 0 && loop != 0 && entry == m_nLastBgm && m_bLastBgmLoop != 0) return;
  m_nLastBgm = entry;
  m_bLastBgmLoop = loop ? 1 : 0;
  SendMessageA(g_hMainWnd, WM_USER + 2, static_cast<WPARAM>(sceneCode), 0);
}

// At 30 frames the speed is 0.5, the step 2 and the fade speed int(2 * 10) = 20. At 60 they are 1,
// 1 and 10.
void SceneManager::SetFrameRate(int frameRate) {
  m_nFrameRate = frameRate;
  m_dSpeed = frameRate / 60.0;
  m_dStep = 60.0 / frameRate;
  m_nFadeSpeed = static_cast<int>(60.0 / frameRate * 10);
}
