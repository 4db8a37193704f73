// The event thread: a page's actions run on a thread of their own, one
// action step per frame, while the game-loop thread waits and serves the
// music and sound requests the thread posts.
#include <string>
#include <thread>

#include "datamodel/system.h"
#include "game/engine/dd_present.h"
#include "game/engine/game_loop.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/engine/sound_effects.h"
#include "game/engine/worker_threads.h"
#include "game/map/map_scene.h"
#include "game/rules/party.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

enum EventRequestKind { kRequestMapMusic = 0, kRequestSound = 1 };
constexpr int kMapBgmCode = 2;

unsigned EventThreadStart(void* argument) {
  auto* scene = static_cast<cMapScene*>(argument);
  // Each event thread draws its own sequence for the random choices.
  crt_srand(scene->m_dwEventSeed);
  scene->EventThreadMain();
  return 0;
}

// The frame's input, as the game loop reads it, with each press counted
// once.
void PollEventInput() {
  DDResetFrameTime();
  Input& input = g_Input[0];
  if (g_KeyConfig.m_bUseTable) {
    input.PollConfigured(1, 60);
  } else {
    input.PollDefault(0, kInputJoystick | kInputKeyboard, 60);
  }
  input.ApplyRepeat();
  input.EdgeDetect(0xFF);
}

// Empties the thread's window messages; false on WM_QUIT.
bool DrainThreadMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      LogPrintf("thEvent WM_QUIT");
      return false;
    }
  }
  return true;
}

// One millisecond of waiting for the event thread. The wait is for the
// other thread, not for time, so on the virtual clock it only yields and
// the clock stays where the event thread's frames put it.
void WaitForEventThread() {
  if (IsVirtualClock()) {
    std::this_thread::yield();
  } else {
    Sleep(1);
  }
}

}  // namespace

void cMapScene::RunCurrentPage() {
  // Taken here, on the waiting thread, so that the seed does not depend on
  // how long the new thread takes to start.
  m_dwEventSeed = timeGetTime();
  if (!g_EventThread.Start(EventThreadStart, this)) return;
  WorkerThread::Message request;
  for (;;) {
    const bool running = g_EventThread.IsRunning();
    while (g_EventThread.TakeMsg(&request)) ServeEventRequest(request.kind, request.first);
    if (!running) break;
    if (!WorkerThread::PassGate()) break;
    // Serves what the event thread sends to windows of this thread.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    WaitForEventThread();
  }
  g_EventThread.Stop();
}

void cMapScene::ServeEventRequest(int kind, int value) {
  if (kind == kRequestSound) {
    DSPlayNext(value, 0);
    return;
  }
  if (kind != kRequestMapMusic) return;
  // Relayed as looping whatever the stage's setting: the same song already
  // playing goes on.
  const int entry = g_Party.m_vBgm.size() > kMapBgmCode ? g_Party.m_vBgm[kMapBgmCode] : 0;
  g_SceneManager.RequestBgm(entry, 1, kMapBgmCode);
}

void cMapScene::EventThreadMain() {
  m_nActStep = 0;
  size_t index = 0;
  if (!m_vCondition.empty() && m_vCondition.back()->m_lpChara) {
    g_Party.EnsureStringVars();
    g_Party.m_vStrVar[STRVAR_TARGET] = m_vCondition.back()->m_lpChara->m_strName;
  }
  for (;;) {
    if (!WorkerThread::PassGate() || !DrainThreadMessages()) return;
    if (!bActive) {
      Sleep(1);
      continue;
    }
    PollEventInput();
    if (!m_lpPage || index >= m_lpPage->m_vAct.size()) return;
    m_lpAct = &m_lpPage->m_vAct[index];
    if (RunCurrentAction()) {
      m_nActStep = 0;
      if (m_nEventResult != EVRES_NONE) return;
      ++index;
    }
    PresentFrame();
  }
}

int cMapScene::RunCurrentAction() {
  static const ActionHandler kHandlers[kEventActKinds] = {
      &cMapScene::ActNone,          &cMapScene::ActMessageStep,
      &cMapScene::ActPictureStep,   &cMapScene::ActWait,
      &cMapScene::ActMoveMapCursor, &cMapScene::ActWarp,
      &cMapScene::ActEnemyGroup,    &cMapScene::ActCopyEnemy,
      &cMapScene::ActPlaceAlly,     &cMapScene::ActChangeInitialPosition,
      &cMapScene::ActEventVariable, &cMapScene::ActCommonVariable,
      &cMapScene::ActMapChip,       &cMapScene::ActEventGraphic,
      &cMapScene::ActSound,         &cMapScene::ActBgm,
      &cMapScene::ActStatus,        &cMapScene::ActMoney,
      &cMapScene::ActLearnSkill,    &cMapScene::ActStock,
      &cMapScene::ActAddGoods,      &cMapScene::ActRandomSkill,
      &cMapScene::ActRecruitShop,   &cMapScene::ActParty,
      &cMapScene::ActStageClear,    &cMapScene::ActGameOver,
      &cMapScene::ActGoBack,
  };
  const int kind = m_lpAct ? m_lpAct->m_nKind : 0;
  // The stored data holds no other kind; one would be passed over.
  if (kind < 0 || kind >= kEventActKinds) return 1;
  return (this->*kHandlers[kind])();
}

int cMapScene::ActParam(size_t i) const {
  return m_lpAct && i < m_lpAct->m_vInt.size() ? m_lpAct->m_vInt[i] : 0;
}
