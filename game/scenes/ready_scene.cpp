#include "game/scenes/ready_scene.h"

#include "datamodel/system.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/image_table.h"
#include "game/engine/scene_manager.h"

namespace {

SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

}  // namespace

cReadyScene::cReadyScene() {
  m_vPhase = {CallSceneFadeIn, PhaseMainMenu, PhaseStatus,   PhaseStock,  PhaseShop,   PhaseLeader,
              PhaseScout,      PhaseRevive,   PhaseRelease,  PhaseSave,   PhaseMove,   PhaseTraining,
              PhaseConfig,     PhaseHelp,     PhaseGameEnd,  CallSceneFadeOut};
}

cReadyScene::~cReadyScene() = default;

void cReadyScene::Init() {
  m_vMainCmd = g_System.m_vPrepCmd;
  g_Cursor.Reset();
}

void cReadyScene::FadeIn() { m_nPhase = READY_MENU; }

void cReadyScene::FadeOut() {
  g_Cursor.Reset();
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
  g_SceneManager.m_nPrevious = SCENE_READY;
  m_nPhase = -1;
}

void cReadyScene::Redraw(int, int) {
  if (SurfaceDesc* screen = Screen()) DDFillSurface(screen, 0xFF505050);
}

void cReadyScene::BackToMainMenu() {
  g_Cursor.Pop(1);
  m_nStep = 0;
  m_nPhase = READY_MENU;
}

void cReadyScene::PhaseMainMenu(cScene* scene) { static_cast<cReadyScene*>(scene)->Redraw(1, 1); }

void cReadyScene::PhaseMove(cScene* scene) {
  scene->m_nStep = 0;
  scene->m_nPhase = READY_FADEOUT;
  g_SceneManager.m_nNext = SCENE_WORLDMAP;
}

void DrawMenuCursor(int x, int y, int remembered) {
  if (SurfaceDesc* screen = Screen()) DDBlt(screen, x, y, 16, 16, &g_Surfaces[IMG_ACCESSORY], remembered ? 80 : 64, 0, 0);
}

void DrawGridCursor(int x, int y, int marked) {
  if (SurfaceDesc* screen = Screen()) DDBlt(screen, x, y, 32, 32, &g_Surfaces[IMG_ACCESSORY], marked ? 32 : 0, 32, 0);
}
