#include "game/engine/stand_in_title_scene.h"

#include "datamodel/system.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_state.h"
#include "game/engine/scene_manager.h"
#include "game/engine/game_fonts.h"

cStandInTitleScene::cStandInTitleScene() { m_vPhase = {CallSceneFadeIn, Draw, CallSceneFadeOut}; }

void cStandInTitleScene::Init() {
  const cSystem& sys = g_System;
  // Empty lists fall back to music entry 0 and loop 0.
  int entry = sys.m_vSceneBgm.size() > 0 ? sys.m_vSceneBgm[0] : 0;
  int loop = sys.m_vSceneBgmLoop.size() > 0 ? sys.m_vSceneBgmLoop[0] : 0;
  g_SceneManager.RequestBgm(entry, loop, SCENE_TITLE);
}

void cStandInTitleScene::FadeIn() { m_nPhase = 1; }

void cStandInTitleScene::FadeOut() {
  g_SceneManager.m_nPrevious = SCENE_TITLE;
  g_SceneManager.m_nCurrent = g_SceneManager.m_nNext;
}

void cStandInTitleScene::Draw(cScene* scene) {
  // The phase table stores plain functions that take a cScene*, so the scene is cast back to reach
  // its frame counter.
  auto* self = static_cast<cStandInTitleScene*>(scene);
  // The counter advances even on frames where there is no device to draw on.
  ++self->m_nFrames;
  if (!lpDTCon) return;
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  DDFillSurface(screen, 0xFF182848);
  g_Fonts[2].DrawText(screen, 40, 200, g_System.m_strGameName.c_str());
  g_Fonts[2].DrawText(screen, 40, 240, "Escape : 終了");
}
