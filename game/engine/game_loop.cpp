/*
 * Runs the game-loop thread: each pass checks the worker gate, drains its queue, idles while
 * inactive, or runs one frame. A frame polls input, switches scene under RunGuarded, updates the
 * scene, draws frame-rate text from a 16-frame ring and presents.
 */
#include "game/engine/game_loop.h"

#include <cstdio>

#include "framework/base/frame_pacing.h"
#include "game/engine/chara_texture.h"
#include "game/engine/dd_present.h"
#include "game/engine/dd_state.h"
#include "game/engine/fatal_error.h"
#include "game/engine/game_fonts.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/engine/system_ini.h"
#include "game/engine/worker_threads.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

struct FrameRing {
  unsigned times[16] = {};
  int pos = 0;
  unsigned mean = 0;
};

FrameRing g_ring;
char g_fpsText[32];

}  // namespace

void ResetFrameRateRing() { g_ring = FrameRing{}; }

const char* FrameRateText(int fps, unsigned t) {
  g_ring.times[g_ring.pos++] = t;
  if (g_ring.pos == 16) {
    g_ring.pos = 0;
    unsigned sum = 0;
    for (unsigned v : g_ring.times) sum += v;
    // The mean is only recomputed on every 16th call, as the sum shifted by 4. For example,
    // fifteen 16 ms frames and one 32 ms frame give 272 >> 4 = 17. The mean shows 0 until the
    // first 16 frames.
    g_ring.mean = sum >> 4;
  }
  std::snprintf(g_fpsText, sizeof g_fpsText, "FPS%2d(%2d)", fps, static_cast<int>(g_ring.mean));
  return g_fpsText;
}

void PresentFrame() {
  // A failed flip reaches the main window as WM_USER + 100, and SendMessageA blocks this thread
  // until the main thread has handled it.
  if (!DDFlip(g_IniSettings.FrameRate)) SendMessageA(g_hMainWnd, WM_USER + 100, 0, 0);
}

int GameFrame(SceneManager* manager) {
  DDResetFrameTime();
  // Made anew, the textures carry no lost flag.
  if (CharaTexturesLost()) BuildCharaTextures();
  if (g_KeyConfig.m_bUseTable) {
    g_Input[0].PollConfigured(1, 60);
  } else {
    g_Input[0].PollDefault(0, kInputJoystick | kInputKeyboard, 60);
  }
  RunGuarded([manager] { manager->SetCurrentScene(manager->m_nCurrent); });
  if (cScene* scene = manager->CurrentScene()) scene->Update();
  int fps = FrameCounter(1);
  unsigned t = DDGetFrameTime(1);
  if (g_IniSettings.ShowFps) {
    // ShowFps 2 picks the 10-pixel font 0, and any other nonzero value picks the 16-pixel font 2.
    DDFont& font = g_Fonts[g_IniSettings.ShowFps == 2 ? 0 : 2];
    if (lpDTCon) font.DrawText(&lpDTCon->backBuffer, 1, 1, FrameRateText(fps, t));
  }
  PresentFrame();
  return 1;
}

unsigned GameLoop(void*) {
  crt_srand(timeGetTime());
  for (;;) {
    if (!WorkerThread::PassGate()) return 1;
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 1;
      continue;
    }
    if (!bActive) {
      Sleep(1);
      continue;
    }
    if (!GameFrame(&g_SceneManager)) {
      PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
      return 1;
    }
  }
}
