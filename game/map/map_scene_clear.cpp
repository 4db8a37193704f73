// How a stage ends: the clear with its guests, reward and word picture,
// and the game over.
#include <algorithm>
#include <climits>

#include "datamodel/database.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/screen_effects.h"
#include "game/map/map_scene.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

// Countdowns drop by CountdownStep each frame; with an m_dStep of 1, 240 lasts 120 frames.
constexpr double kClearCountdown = 240;
constexpr double kGameOverCountdown = 200;
// Screen rectangle of the word picture; source row 0 of IMG_WORD is the clear word, and
// kGameOverWordY is the game-over word.
constexpr int kWordX = 160;
constexpr int kWordY = 176;
constexpr int kWordW = 320;
constexpr int kWordH = 128;
constexpr int kGameOverWordY = 128;

int Pressed(int button) { return (g_Input[0].m_wButton & button) != 0; }

// Null when there is no device, and then drawing is skipped.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// v x percent / 100, rounded half away from zero.
long long PercentOf(long long v, long long percent) {
  // 250 × 3 = 750 gives (750 + 50) / 100 = 8, so 7.5 rounds up; -750 gives -8.
  const long long p = v * percent;
  return p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100);
}

// The world-map page that started the stage, or null.
const cWorldEventPage* StartingWorldPage() {
  // Either party index out of range gives null.
  const int e = g_Party.m_nWorldEvent, p = g_Party.m_nWorldPage;
  if (e < 0 || e >= static_cast<int>(g_WorldMap.m_vEvent.size())) return nullptr;
  const cWorldEvent& event = g_WorldMap.m_vEvent[static_cast<size_t>(e)];
  if (p < 0 || p >= static_cast<int>(event.m_vPage.size())) return nullptr;
  return &event.m_vPage[static_cast<size_t>(p)];
}

// One frame's step of a word-picture countdown: the same time at every
// frame rate.
double CountdownStep() { return 2 * g_SceneManager.m_dStep; }

void DrawWord(int sourceY) {
  if (SurfaceDesc* screen = Screen())
    DDBlt(screen, kWordX, kWordY, kWordW, kWordH, &g_Surfaces[IMG_WORD], 0, sourceY, 1);
}

}  // namespace

// Each turn after the first subtracts dec, either flat or as a percent of base. With base 1000,
// dec 10 and turn 4, flat gives 970 and percent gives 1000 − 100 × 3 = 700.
long long cMapScene::CalcStageReward(const cStage& stage, int turn, int clearedBefore) {
  const long long base = stage.m_nReward, dec = stage.m_nRewardDec, elapsed = turn - 1LL;
  long long reward = stage.m_bRewardDecPercent ? base - PercentOf(base, dec) * elapsed : base - elapsed * dec;
  // The floor of 0 applies before the repeat scaling; a repeat rate of 50 turns 700 into 350.
  reward = std::max(reward, 0LL);
  if (clearedBefore) reward = PercentOf(reward, stage.m_nRepeatRate);
  return reward;
}

void cMapScene::AddStageReward(const cStage& stage, long long reward) {
  // The sum is taken in 64 bits and clamped, so a large reward saturates at the int limits.
  const long long now = g_Party.GetPartyVar(stage.m_nRewardVal);
  g_Party.SetPartyVar(stage.m_nRewardVal,
                      static_cast<int>(std::clamp(now + reward, (long long)INT_MIN, (long long)INT_MAX)));
}

void cMapScene::ApplyStageClear() {
  // A guest joins only with a unit on the map, the join-after-clear flag, no defeat, and
  // IsRosterSlotInUse true.
  for (cFriend& guest : m_lGuest) {
    const MapUnit* unit = FindUnitOfChara(&guest);
    if (!unit || !unit->m_bJoinAfterClear || unit->m_bDefeated || !IsRosterSlotInUse(guest)) continue;
    AddFriendToRoster(guest);  // a full roster leaves the guest out
  }
  g_Party.RefreshScoutCandidates();
  m_nClearReward = CalcStageReward(g_Stage, m_nTurn, m_bClearedBefore);
  AddStageReward(g_Stage, m_nClearReward);
}

// --- Phase 34: stage clear ---

void cMapScene::PhaseStageClear(cScene* scene) {
  // Step 0 runs the stage-clear events and applies the clear once. Step 1 draws the stripe effect
  // until decide or the countdown's end. Step 2 shows the word and reward until decide finishes.
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0: {
      const int result = s->RunEvents(nullptr, TRIG_STAGE_CLEAR);
      // Any other event result returns without advancing, so step 0 repeats on the next frame.
      if (result != EVRES_NONE && result != EVRES_CLEAR) return;
      if (g_Stage.m_bShowClear) PlayMapSound(17);
      s->m_dClearCount = kClearCountdown;
      s->ApplyStageClear();
      s->m_nStep = 1;
      // Without the clear display, the clear finishes in this same frame.
      if (!g_Stage.m_bShowClear) {
        s->m_dClearCount = 0;
        s->m_nStep = 2;
        s->FinishStageClear();
      }
      break;
    }
    case 1:
      // The break skips drawing for the frame that moves to step 2.
      if (Pressed(MAPBTN_DECIDE) || s->m_dClearCount <= 0) {
        s->m_nStep = 2;
        break;
      }
      s->m_dClearCount -= CountdownStep();
      s->DrawMapDefault();
      if (SurfaceDesc* screen = Screen())
        DDBltStripes(screen, kWordX, kWordY, kWordW, kWordH, 8, static_cast<int>(s->m_dClearCount),
                     &g_Surfaces[IMG_WORD], 0, 0, 1, 0);
      break;
    case 2:
      if (Pressed(MAPBTN_DECIDE)) {
        s->FinishStageClear();
        break;
      }
      s->DrawMapDefault();
      DrawWord(0);
      // The reward is shown only when positive, named by the party variable; an index outside the
      // list prints an empty name.
      if (s->m_nClearReward > 0) {
        const auto& vars = g_Database.m_vPtVal;
        const int v = g_Stage.m_nRewardVal;
        const char* name =
            v >= 0 && v < static_cast<int>(vars.size()) ? vars[static_cast<size_t>(v)].m_strName.c_str() : "";
        if (SurfaceDesc* screen = Screen())
          g_Fonts[2].PrintfWindow(screen, 10000, 320, 0, 0, "%s + %lld", name, s->m_nClearReward);
      }
      break;
    default:
      break;
  }
}

// The decide that ends a clear: the cleared flag, the page's after-clear
// option and the way back to the world map.
void cMapScene::FinishStageClear() {
  // The cleared flag is set only when the party's stage index lies inside m_vCleared.
  PlayMapSound(1);
  const int stage = g_Party.m_nStage;
  if (stage >= 0 && stage < static_cast<int>(g_Party.m_vCleared.size()))
    g_Party.m_vCleared[static_cast<size_t>(stage)] = 1;
  const cWorldEventPage* page = StartingWorldPage();
  const int afterClear = page ? page->m_nGameClear : 0;
  // After-clear option 1 starts the next cycle, and option 2 posts WM_CLOSE to the main window;
  // the fade to the world map is still set.
  if (afterClear == 1) g_Party.StartNextCycle();
  if (afterClear == 2) PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  g_Party.UpdateLeaderText();
  g_SceneManager.m_nNext = SCENE_WORLDMAP;
  SetPhase(MAP_FADEOUT);
}

// --- Phase 35: game over ---

void cMapScene::PhaseGameOver(cScene* scene) {
  // It has the same step shape as the clear, with no events, no reward and a wave effect.
  auto* s = static_cast<cMapScene*>(scene);
  switch (s->m_nStep) {
    case 0:
      s->m_dGameOverCount = kGameOverCountdown;
      s->m_nStep = 1;
      if (!g_Stage.m_bShowGameOver) {
        s->m_dGameOverCount = 0;
        s->m_nStep = 2;
        s->FinishGameOver();
      }
      break;
    case 1:
      if (Pressed(MAPBTN_DECIDE) || s->m_dGameOverCount <= 0) {
        s->m_nStep = 2;
        break;
      }
      s->m_dGameOverCount -= CountdownStep();
      s->DrawMapDefault();
      if (SurfaceDesc* screen = Screen())
        DDBltWave(screen, kWordX, kWordY, kWordW, kWordH, 5, s->m_dGameOverCount, 0, 1, &g_Surfaces[IMG_WORD],
                  0, kGameOverWordY, 1, 0);
      break;
    case 2:
      if (Pressed(MAPBTN_DECIDE)) {
        s->FinishGameOver();
        break;
      }
      s->DrawMapDefault();
      DrawWord(kGameOverWordY);
      break;
    default:
      break;
  }
}

// Ends the stage by fading out to the title scene.
void cMapScene::FinishGameOver() {
  g_Party.UpdateLeaderText();
  g_SceneManager.m_nNext = SCENE_TITLE;
  SetPhase(MAP_FADEOUT);
}
