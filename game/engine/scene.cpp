/*
 * Runs one frame of a scene: input repeat and latch, Init on the first frame only, then the
 * current phase's handler.
 */
#include "game/engine/scene.h"

#include <exception>
#include <string>

#include "game/engine/fatal_error.h"
#include "game/engine/input.h"

void cScene::Update() {
  g_Input[0].ApplyRepeat();
  g_Input[0].EdgeDetect(255);
  if (m_nPhase == -1) {
    RunGuarded([this] { Init(); });
    m_nPhase = 0;
  }
  // A phase outside the table or with an empty handler does nothing.
  if (m_nPhase >= 0 && m_nPhase < static_cast<int>(m_vPhase.size()) && m_vPhase[m_nPhase]) m_vPhase[m_nPhase](this);
}

void CallSceneFadeIn(cScene* scene) { scene->FadeIn(); }

void CallSceneFadeOut(cScene* scene) { scene->FadeOut(); }
