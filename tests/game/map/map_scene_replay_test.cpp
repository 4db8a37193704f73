// A whole stage played from the keys: placing, a retry, the start, moves,
// battles with scripted results, waiting into the automatic turn end, the
// test menu's turn skip and common-variable edit, and the end by a clear
// or a game over. Each ending is played twice and must give the same
// frames and the same final state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "game/engine/fade.h"
#include "game/engine/shell_state.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "tests/game/map/play_world.h"

namespace {

using playworld::ScriptedScene;

constexpr int kRewardCommon = 20;

uint64_t g_frameSum = 0;
int g_frames = 0;

// FNV-1a over every third row of the back buffer.
void SumFrame() {
  PixelAccess a;
  if (!SurfaceDesc::ReadBack(&lpDTCon->backBuffer, 32, &a)) return;
  const auto* p = static_cast<const uint32_t*>(a.lpBits);
  for (int y = 0; y < 480; y += 3) {
    for (int x = 0; x < 640; ++x) {
      g_frameSum = (g_frameSum ^ p[static_cast<size_t>(y) * a.nPitch + x]) * 1099511628211ULL;
    }
  }
  SurfaceDesc::WriteBack(&a);
  ++g_frames;
}

struct Outcome {
  uint64_t frames = 0;
  int frameCount = 0;
  std::vector<int> triggers;
  std::vector<int> sounds;
  std::vector<int> units;  // x, y, on map, acted, defeated of each unit
  int turn = 0, phase = 0, next = 0, reward = 0, cleared = 0, common5 = 0;
  DWORD clock = 0;
  bool operator==(const Outcome&) const = default;
};

class MapReplayTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    g_bTestPlay = 1;
    g_System.m_bAutoTurnEnd = 1;
    g_Stage.m_vPutEnemy = {mapworld::Put(1, 5, 6)};
    g_Stage.m_vEvent.clear();
    g_Stage.m_nRewardVal = 0;
    g_Stage.m_nReward = 500;
    g_Stage.m_nRewardDec = 10;
    g_Stage.m_bRewardDecPercent = 0;
    g_Stage.m_bShowClear = g_Stage.m_bShowGameOver = 1;
    g_Stage.SaveFile("stage\\Test.stg2");
    g_Database.m_vPtVal.resize(1);
    g_Database.m_vPtVal[0].m_nGVal = kRewardCommon;
    g_Database.m_vPtVal[0].m_nMax = 99999;
    g_Party.m_vCleared[4] = 0;
    party_ = g_Party;
    roster_ = g_Roster;
    stage_ = g_Stage;
    s_frameHook = SumFrame;
  }
  void TearDown() override {
    g_bTestPlay = 0;
    PlayWorld::TearDown();
  }

  // Back to the state before the stage, with a fresh clock and counters.
  void Restart() {
    DeleteAllScenes();
    g_Party = party_;
    g_Roster = roster_;
    g_Stage = stage_;
    g_Cursor.Reset();
    g_Input[0] = Input();
    g_nEventBlink = 0;
    UseVirtualClock(0);
    mapworld::g_requests = mapworld::Requests{};
    playworld::g_battle = playworld::BattleScript{};
    g_frameSum = 14695981039346656037ULL;
    g_frames = 0;
    g_SceneManager.m_nNext = -1;
    g_SceneManager.m_nLastBgm = 0;
  }

  // 配置 of both characters, then 攻略開始.
  static void PlaceAndStart() {
    MenuRow(0);
    Press(MAPBTN_DECIDE);
    Press(MAPBTN_DECIDE);
    CursorTo(2, 7);
    Press(MAPBTN_DECIDE);
    Press(MAPBTN_CANCEL);
    Step(kDirRight);
    Press(MAPBTN_DECIDE);
    CursorTo(3, 7);
    Press(MAPBTN_DECIDE);
    Press(MAPBTN_CANCEL);
    Press(MAPBTN_CANCEL);
    MenuRow(5);
    Press(MAPBTN_DECIDE);
    Frame();
    Step(kDirUp);
    Press(MAPBTN_DECIDE);
    ASSERT_EQ(Scene()->m_nPhase, MAP_PLAYER_TURN);
  }
  // The unit on (x, y) moves to (tx, ty) and takes menu row `row`.
  static void Command(int x, int y, int tx, int ty, int row) {
    CursorTo(x, y);
    Press(MAPBTN_DECIDE);
    CursorTo(tx, ty);
    Press(MAPBTN_DECIDE);
    MenuRow(row);
    Press(MAPBTN_DECIDE);
  }
  // The hero beside the enemy attacks it.
  static void Attack(int x, int y) {
    Command(x, y, 4, 6, 0);
    Frame();
    CursorTo(5, 6);
    Press(MAPBTN_DECIDE);
    ASSERT_TRUE(RunUntilPhase(MAP_FADEIN));  // the battle came and went
  }

  Outcome Play(bool gameOver) {
    Restart();
    Enter();
    EXPECT_TRUE(RunUntilPhase(MAP_PREP_MENU));
    PlaceAndStart();
    // Retry from the test menu: the stage and the party as they began.
    Press(MAPBTN_TEST);
    Press(MAPBTN_DECIDE);
    Frame();
    Step(kDirUp);
    Press(MAPBTN_DECIDE);
    EXPECT_TRUE(RunUntilPhase(MAP_PREP_MENU));
    EXPECT_EQ(Scene()->m_aRosterUnit[0].m_bOnMap, 0);
    PlaceAndStart();
    ScriptedScene* s = Scene();

    // Turn 1: the hero attacks (nobody falls), the mage waits; the
    // automatic turn end pauses and hands over to the enemies.
    Attack(2, 7);
    EXPECT_TRUE(RunUntilPhase(MAP_PLAYER_TURN));
    Command(3, 7, 3, 7, 0);
    EXPECT_EQ(s->m_nPhase, MAP_ENEMY_TURN_NEXT);
    // The enemies' turn is another piece's: it ends as it would with no
    // enemy left to act.
    s->TurnEnd(1);
    s->TurnStart(0);
    g_Cursor.ResetKeepTop();
    s->SetPhase(MAP_PLAYER_TURN);
    Frame();

    // The test menu: skip to turn 12, common variable 5 set to 10.
    Press(MAPBTN_TEST);
    MenuRow(2);
    Press(MAPBTN_DECIDE);
    Step(kDirRight);
    Press(MAPBTN_DECIDE);
    MenuRow(3);
    Press(MAPBTN_DECIDE);
    for (int i = 0; i < 4; ++i) Step(kDirDown);
    Press(MAPBTN_DECIDE);
    Step(kDirRight);
    Press(MAPBTN_DECIDE);
    Press(MAPBTN_CANCEL);
    Press(MAPBTN_CANCEL);

    // Turn 12: the hero attacks again; the enemy falls, or the hero does
    // and an event ends the game.
    playworld::g_battle.enemyFalls = gameOver ? 0 : 1;
    playworld::g_battle.allyFalls = gameOver ? 1 : 0;
    s->results[TRIG_BATTLE_LOST] = EVRES_GAME_OVER;
    Attack(4, 6);
    if (gameOver) {
      EXPECT_TRUE(RunUntilPhase(MAP_GAME_OVER));
      Frame();
    } else {
      EXPECT_TRUE(RunUntilPhase(MAP_PLAYER_TURN));
      Press(MAPBTN_TEST);
      MenuRow(1);
      Press(MAPBTN_DECIDE);
      Frame();
      Step(kDirUp);
      Press(MAPBTN_DECIDE);
    }
    Press(MAPBTN_DECIDE);  // past the picture's animation
    Press(MAPBTN_DECIDE);
    Outcome o;
    o.triggers = s->triggers;
    o.turn = s->m_nTurn;
    o.phase = s->m_nPhase;
    for (const MapUnit* u : {&s->m_aRosterUnit[0], &s->m_aRosterUnit[1], s->m_vEnemy[0]})
      o.units.insert(o.units.end(), {u->m_nX, u->m_nY, u->m_bOnMap, u->m_bActed, u->m_bDefeated});
    for (int i = 0; i < 60 && g_SceneManager.m_nCurrent == SCENE_MAP; ++i) Frame();
    o.next = g_SceneManager.m_nCurrent;
    o.sounds = Sounds();
    o.reward = g_Party.m_vCommon[kRewardCommon];
    o.cleared = g_Party.m_vCleared[4];
    o.common5 = g_Party.m_vCommon[5];
    o.clock = timeGetTime();
    o.frames = g_frameSum;
    o.frameCount = g_frames;
    return o;
  }

  cParty party_;
  VECTOR_CLASS<cFriend> roster_;
  cStage stage_;
};

TEST_F(MapReplayTest, AClearedStagePlaysTheSameTwice) {
  const Outcome first = Play(false);
  EXPECT_EQ(first.triggers, (std::vector<int>{21, 0, 7, 10, 17, 11, 18, 2,  9,  15, 2,  9, 15, 1,  8, 4,
                                              7,  5, 8, 0,  7,  10, 17, 11, 18, 12, 19, 2, 9,  15, 22}));
  EXPECT_EQ(first.turn, 12);
  EXPECT_EQ(first.next, SCENE_WORLDMAP);
  EXPECT_EQ(first.reward, 500 - 11 * 10);
  EXPECT_EQ(first.cleared, 1);
  EXPECT_EQ(first.common5, 10);
  EXPECT_EQ(first.units, (std::vector<int>{4, 6, 1, 1, 0, 3, 7, 1, 0, 0, 5, 6, 1, 0, 1}));
  EXPECT_GE(first.clock, 1000u);
  EXPECT_GT(first.frameCount, 100);
  const Outcome second = Play(false);
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_TRUE(second == first);
}

TEST_F(MapReplayTest, AGameOverPlaysTheSameTwice) {
  const Outcome first = Play(true);
  EXPECT_EQ(first.next, SCENE_TITLE);
  EXPECT_EQ(first.reward, 0);
  EXPECT_EQ(first.cleared, 0);
  EXPECT_EQ(first.units[4], 1);  // the hero fell
  EXPECT_EQ(first.triggers.back(), TRIG_BATTLE_LOST);
  const Outcome second = Play(true);
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_TRUE(second == first);
}

}  // namespace
