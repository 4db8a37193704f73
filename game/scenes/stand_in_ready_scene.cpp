/*
 * Preparation scene with a three-entry phase table: fade-in, Main, fade-out. Main paints a flat
 * background with the game name and a key hint. On cancel, Main sets the title as the next scene
 * and moves to phase 2, where FadeOut records this scene as previous and switches the manager to
 * the next one.
 */
#include "game/scenes/stand_in_ready_scene.h"

#include "datamodel/system.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/scenes/system_sound.h"

cStandInReadyScene::cStandInReadyScene() { m_vPhase = {CallSceneFadeIn, Main, CallSceneFadeOut}; }

void cStandInReadyScene::Init() {}

// No fade is drawn; the scene moves straight to Main at phase 1.
void cStandInReadyScene::FadeIn() { m_nPhase = 1; }

void cStandInReadyScene::FadeOut() {
  g_SceneManager.m_nPrevious = SCENE_READY;
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
}

void cStandInReadyScene::Main(cScene* scene) {
  // Button bit 2 is cancel, checked before drawing, so that frame draws nothing new.
  if (g_Input[0].m_wButton & 2) {
    PlaySystemSound(SE_CANCEL);
    g_SceneManager.m_nNext = SCENE_TITLE;
    scene->m_nPhase = 2;
    return;
  }
  if (!lpDTCon) return;
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  DDFillSurface(screen, 0xFF182848);
  g_Fonts[2].DrawText(screen, 40, 200, g_System.m_strGameName.c_str());
  g_Fonts[2].DrawText(screen, 40, 240, "準備画面　Ｘ：タイトルへ");
}
