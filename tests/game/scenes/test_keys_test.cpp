/*
 * Tests RunTestKey, the test-play number keys: 1 and 2 raise levels, 3 and 4 add to party
 * variables, 5 to 7 act on the stage map or the battle, and 8 fills the stock from the preparation
 * menu. Each key must also leave other scenes untouched. The fixture builds on MapWorld. Boxes
 * lets a test tell whether a key asked a question, and any answer is queued before the key runs.
 */
#include "game/scenes/test_keys.h"

#include <gtest/gtest.h>

#include "game/battle/battle_scene.h"
#include "game/map/map_scene.h"
#include "game/rules/party.h"
#include "game/scenes/ready_scene.h"
#include "platform/core/services.h"
#include "tests/game/map/map_world.h"

namespace {

class TestKeysTest : public MapWorld {
 protected:
  // The count of message boxes the headless services have recorded; a test compares it before and
  // after a key.
  size_t Boxes() const { return headless::MessageBoxCalls().size(); }
  // Counts stock entries in every list whose skill number is non-zero, so 0 means nothing is
  // stocked.
  static size_t CountStocked() {
    size_t n = 0;
    for (const auto& list : g_Party.m_vStock) {
      for (const cHasSkill& h : list) n += h.m_nSkill != 0;
    }
    return n;
  }
};

TEST_F(TestKeysTest, LevelKeysRaiseTheFirstOrEveryCharacterInUse) {
  struct Case {
    int key;
    bool firstFree;
    int rises[3];
  };
  // Key 1 raises only slot 0, so a free slot 0 gives no rise at all. Key 2 raises every slot in
  // use, so a free slot 0 gives {0, 1, 1}.
  const Case cases[] = {{1, false, {1, 0, 0}}, {1, true, {0, 0, 0}}, {2, false, {1, 1, 1}}, {2, true, {0, 1, 1}}};
  for (const Case& c : cases) {
    int before[3];
    for (int i = 0; i < 3; ++i) {
      // Class 0 marks the slot as not in use.
      g_Roster[i].m_nClass = (i == 0 && c.firstFree) ? 0 : 1;
      g_Roster[i].m_nLevel = 5;
      g_Roster[i].m_nExp = 0;
      before[i] = g_Roster[i].m_nLevel;
    }
    RunTestKey(c.key);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g_Roster[i].m_nLevel - before[i], c.rises[i]) << "F" << c.key << " slot " << i;
    }
  }
}

TEST_F(TestKeysTest, MoneyAndLinkedVariable) {
  // With the money tied to party variable 1, key 3 must raise that variable by 100.
  g_System.m_nMoneyVal = 1;
  const int money = g_Party.GetPartyVar(1);
  RunTestKey(3);
  EXPECT_EQ(g_Party.GetPartyVar(1), money + 100);
  // With scout power on and tied to variable 1, key 4 adds 10 to the linked variable.
  g_System.m_bScoutPower = 1;
  g_System.m_nScoutPowerVal = 1;
  const int linked = g_Party.GetLinkedVar();
  RunTestKey(4);
  EXPECT_EQ(g_Party.GetLinkedVar(), linked + 10);
}

TEST_F(TestKeysTest, MapKeysActOnlyOnTheStageMap) {
  cMapScene* scene = Enter();
  // Two allies, both already acted; slot 1 is then freed, so key 5 may clear only slot 0.
  scene->m_vAlly = {&scene->m_aRosterUnit[0], &scene->m_aRosterUnit[1]};
  for (MapUnit* u : scene->m_vAlly) u->m_bActed = 1;
  g_Roster[1].m_nClass = 0;  // not in use: left alone
  RunTestKey(5);
  EXPECT_EQ(scene->m_aRosterUnit[0].m_bActed, 0);
  EXPECT_EQ(scene->m_aRosterUnit[1].m_bActed, 1);

  g_Roster[0].m_aParam[STAT_HP].m_nCurrent = 30;
  // The Yes is queued before the key so the question key 7 asks is answered.
  headless::QueueMessageBoxAnswer(IDYES);
  size_t boxes = Boxes();
  RunTestKey(7);
  ASSERT_EQ(Boxes(), boxes + 1);
  EXPECT_EQ(headless::MessageBoxCalls().back().text, "味方全員のHPを1にしますか？");
  EXPECT_EQ(g_Roster[0].m_aParam[STAT_HP].m_nCurrent, 1);

  // Elsewhere (the world map) the same keys do nothing and ask nothing.
  g_SceneManager.m_nCurrent = SCENE_WORLDMAP;
  // Marked again so that any key acting here would show.
  scene->m_aRosterUnit[0].m_bActed = 1;
  boxes = Boxes();
  for (int key : {5, 6, 7}) RunTestKey(key);
  EXPECT_EQ(Boxes(), boxes);
  EXPECT_EQ(scene->m_aRosterUnit[0].m_bActed, 1);
}

TEST_F(TestKeysTest, BattleKeysWorkOnTheFirstFighterWithoutAQuestion) {
  cBattleScene battle;
  // The key finds the battle through the scene manager; the pointer is cleared at the end because
  // the battle is a local.
  g_SceneManager.m_pBattleScene = &battle;
  cBattleChara& a = battle.m_Fight.m_A;
  a.m_aParam[STAT_HP].m_nValue = 50;
  a.m_aParam[STAT_HP].m_nCurrent = 20;
  a.m_aParam[STAT_SP].m_nValue = 9;
  a.m_aParam[STAT_SP].m_nCurrent = 0;
  const size_t boxes = Boxes();
  // Key 6 fills the current HP and SP up to their values, 50 and 9.
  RunTestKey(6);
  EXPECT_EQ(a.Cur(STAT_HP), 50);
  EXPECT_EQ(a.Cur(STAT_SP), 9);
  RunTestKey(7);
  EXPECT_EQ(a.Cur(STAT_HP), 1);
  EXPECT_EQ(Boxes(), boxes);
  g_SceneManager.m_pBattleScene = nullptr;
}

TEST_F(TestKeysTest, AllSkillsOnlyFromThePreparationMainMenu) {
  // At least one skill list, flagged for obtain-all with three skills; ShapeStock then sizes the
  // stock to the table.
  if (g_SkillListTable.empty()) g_SkillListTable.resize(1);
  g_SkillListTable[0].m_bTestObtainAll = 1;
  g_SkillListTable[0].m_vSkill.resize(3);
  g_Party.ShapeStock();
  cReadyScene ready;
  g_SceneManager.m_pReadyScene = &ready;
  const char* notice =
      "テストプレイ用のF8キー（全てのスキルを入手＆習得）は、編成メニューでメインメニュー選択前の状態からのみ実行できます。";
  // Any phase but the main menu only shows the notice.
  for (int phase : {READY_STATUS, READY_FADEIN}) {
    ready.m_nPhase = phase;
    RunTestKey(8);
    EXPECT_EQ(headless::MessageBoxCalls().back().text, notice) << phase;
  }
  ready.m_nPhase = READY_MENU;
  // Answering No must leave the stock empty; the Yes below fills it.
  headless::QueueMessageBoxAnswer(IDNO);
  RunTestKey(8);
  EXPECT_EQ(headless::MessageBoxCalls().back().text,
            "全てのスキルを１つずつ入手し、なおかつ味方全員に全てのスキルを習得させますか？");
  EXPECT_EQ(headless::MessageBoxCalls().back().caption, "テストコマンド");
  EXPECT_EQ(CountStocked(), 0u);
  headless::QueueMessageBoxAnswer(IDYES);
  RunTestKey(8);
  EXPECT_GT(CountStocked(), 0u);

  // Without a preparation scene the key gives the notice too.
  g_SceneManager.m_pReadyScene = nullptr;
  RunTestKey(8);
  EXPECT_EQ(headless::MessageBoxCalls().back().text, notice);
}

}  // namespace
