// Rows of the battle's skill and stock windows and the skill menu's help.
#include "game/battle/skill_window.h"

#include "game/battle/battle_chara.h"
#include "game/rules/has_skill.h"
#include "game/rules/skill_list_use.h"
#include "tests/game/battle/battle_world.h"

namespace {

class SkillWindowTest : public BattleWorld {};

TEST_F(SkillWindowTest, StockRowsShowTheCountUnlessUnlimited) {
  g_System.m_vText[23] = "在庫";
  Skill(kHeal).m_strName = "Heal";
  EXPECT_EQ(StockRowText(cHasSkill(0, kHeal, 3)), "Heal 在庫 3");
  EXPECT_EQ(StockRowText(cHasSkill(0, kHeal, 12)), "Heal 在庫12");
  EXPECT_EQ(StockRowText(cHasSkill(0, kHeal, 9999)), "Heal");
  EXPECT_EQ(StockRowText(cHasSkill(0, 0, 3)), "");
}

TEST_F(SkillWindowTest, ASkillRowIsGreyedWithoutEnoughSp) {
  Equip(hero_, 0, kBolt);  // costs 4 SP
  Equip(hero_, 1, kGuard);
  cBattleChara f;
  f.ResetForBattle();
  f.SetupFromChara(hero_);
  struct Case {
    int sp, slot, greyed;
  };
  for (const Case& c : {Case{10, 0, 0}, Case{3, 0, 1}, Case{0, 1, 0}, Case{10, 7, 1}}) {
    f.m_aParam[1].m_nCurrent = c.sp;
    EXPECT_EQ(SkillRowGreyed(f, 0, c.slot), c.greyed) << c.sp << " " << c.slot;
  }
}

TEST_F(SkillWindowTest, TheListSwitchHelpNeedsTwoLists) {
  g_System.m_vText[8] = "Ｃキー：リスト切替";
  world_.skillLists[0].m_vScene.assign(11, 0);
  world_.skillLists[0].m_vScene[USE_BATTLE_SKILL] = 1;
  EXPECT_EQ(SkillMenuKeyHelp(USE_BATTLE_SKILL), "");
  world_.skillLists.push_back(world_.skillLists[0]);
  EXPECT_EQ(SkillMenuKeyHelp(USE_BATTLE_SKILL), "Ｃキー：リスト切替");
}

TEST_F(SkillWindowTest, ThePreviewShowsTheNextListWithTheFlag) {
  world_.skillLists.resize(4, world_.skillLists[0]);
  const int flags[4] = {1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    world_.skillLists[static_cast<size_t>(i)].m_vScene.assign(11, 0);
    world_.skillLists[static_cast<size_t>(i)].m_vScene[USE_BATTLE_QUICK] = flags[i];
  }
  struct Case {
    int two, current, next;
  };
  for (const Case& c : {Case{1, 0, 2}, Case{1, 2, 3}, Case{1, 3, 0}, Case{0, 0, -1}}) {
    g_System.m_bTwoSkillLists = c.two;
    EXPECT_EQ(PreviewList(c.current, USE_BATTLE_QUICK), c.next) << c.current;
  }
  // A single list with the flag has nothing to preview.
  world_.skillLists.resize(1);
  g_System.m_bTwoSkillLists = 1;
  EXPECT_EQ(PreviewList(0, USE_BATTLE_QUICK), -1);
}

}  // namespace
