/*
 * Checks how the map scene uses healing skills outside battle: which targets a heal may pick, what
 * a use costs and restores, how an element rate scales the amounts, and how a party stock item is
 * spent. Each test builds an AiWorld on the small map below, adds units, edits the heal entry of
 * the global skill table and calls the static cMapScene helpers directly. Expected values follow
 * the units' maxima seen in these tests: 20 HP and 10 SP.
 */
#include <gtest/gtest.h>

#include "game/rules/party.h"
#include "platform/core/crt.h"
#include "tests/game/map/ai_world.h"

namespace {

// Three rows of four '.' cells; every test here builds its world on it.
const std::vector<std::string> kOpen = {"....", "....", "...."};

// A reference into the global skill table, so each field a test sets here changes the skill that
// later calls in that test use.
cSkill& HealSkill() { return g_SkillListTable[0].m_vSkill[aiworld::kHeal]; }

TEST(MapSkillUseTest, WhoAHealingSkillMayTarget) {
  struct Case {
    const char* name;
    int subject, kind, hp, sp, spRestored, side, defeated;
    int expected;
  };
  // Fields follow the struct order: skill subject, skill kind, target HP, target SP, SP restored,
  // same side as the user, defeated, expected answer. A target is refused only when the heal has
  // nothing to restore: 20 HP and 10 SP refuse, 15 HP accepts, and an SP-only heal accepts 4 SP
  // but not 10.
  const Case cases[] = {
      {"hurt fellow", 0, 2, 15, 10, 0, 1, 0, 1},
      {"full hp and sp", 0, 2, 20, 10, 0, 1, 0, 0},
      {"sp-only heal, full hp, low sp", 0, 2, 20, 4, 5, 1, 0, 1},
      {"sp-only heal needs no hp", 0, 2, 20, 10, 5, 1, 0, 0},
      {"other side for setting 0", 0, 2, 15, 10, 0, 0, 0, 0},
      {"other side for setting 1", 1, 2, 15, 10, 0, 0, 0, 1},
      {"setting 2 names no unit", 2, 2, 15, 10, 0, 1, 0, 0},
      {"defeated", 0, 2, 15, 10, 0, 1, 1, 0},
      {"not a heal: needs nothing", 0, 5, 20, 10, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    AiWorld w(kOpen);
    MapUnit& user = w.AddEnemy(0, 0);
    // Side 1 puts the target on the user's side, side 0 on the other.
    MapUnit& target = c.side ? w.AddEnemy(1, 0) : w.AddAlly(1, 0);
    AiWorld::Hp(target).m_nCurrent = c.hp;
    AiWorld::Sp(target).m_nCurrent = c.sp;
    target.m_bDefeated = c.defeated;
    cSkill& s = HealSkill();
    s.m_nSubject = c.subject;
    s.m_nKind = c.kind;
    // Only the SP-only cases zero the HP amount, leaving a heal that restores SP alone.
    if (c.spRestored) {
      s.m_nEffectValue = 0;
      s.m_aSubA[STAT_SP] = c.spRestored;
    }
    EXPECT_EQ(cMapScene::CanSkillTargetLearned(&target, user, AiWorld::HealSlot(user)), c.expected) << c.name;
  }
}

TEST(MapSkillUseTest, AHealPaysAndRestoresWithinTheMaximum) {
  AiWorld w(kOpen);
  MapUnit& user = w.AddEnemy(0, 0);
  MapUnit& target = w.AddEnemy(1, 0);
  AiWorld::Hp(target).m_nCurrent = 15;
  AiWorld::Sp(target).m_nCurrent = 2;
  HealSkill().m_aSubA[STAT_SP] = 4;
  HealSkill().m_nCritRate = 100;  // always doubled: 20, clamped to the maximum
  // The user starts with 10 SP and ends with 7, so this use costs 3; the target's SP gains the 4
  // set above, 2 to 6.
  ASSERT_EQ(cMapScene::UseLearnedSkillOnMap(&target, user, AiWorld::HealSlot(user)), 1);
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 20);
  EXPECT_EQ(AiWorld::Sp(target).m_nCurrent, 6);
  EXPECT_EQ(AiWorld::Sp(user).m_nCurrent, 7);
}

TEST(MapSkillUseTest, RefusedUsesCostNothingAndAFailedChanceStillPays) {
  AiWorld w(kOpen);
  MapUnit& user = w.AddEnemy(0, 0);
  MapUnit& target = w.AddEnemy(1, 0);
  // Full HP and SP: refused.
  EXPECT_EQ(cMapScene::UseLearnedSkillOnMap(&target, user, AiWorld::HealSlot(user)), 0);
  EXPECT_EQ(AiWorld::Sp(user).m_nCurrent, 10);
  // Too little SP: refused.
  AiWorld::Hp(target).m_nCurrent = 5;
  AiWorld::Sp(user).m_nCurrent = 2;
  EXPECT_EQ(cMapScene::UseLearnedSkillOnMap(&target, user, AiWorld::HealSlot(user)), 0);
  // The refused use leaves the target's HP as it was.
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 5);
  // Success 0: the use happens and pays, the heal never does.
  AiWorld::Sp(user).m_nCurrent = 10;
  HealSkill().m_nHitRate = 0;
  EXPECT_EQ(cMapScene::UseLearnedSkillOnMap(&target, user, AiWorld::HealSlot(user)), 1);
  EXPECT_EQ(AiWorld::Sp(user).m_nCurrent, 7);
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 5);
}

TEST(MapSkillUseTest, TheElementRateScalesBothAmounts) {
  AiWorld w(kOpen);
  MapUnit& target = w.AddEnemy(1, 0);
  // The 50 here halves both amounts in the element-2 calls below.
  g_ClassTable[1].m_aElemResist[2] = 50;
  AiWorld::Hp(target).m_nCurrent = 1;
  AiWorld::Sp(target).m_nCurrent = 0;
  EXPECT_EQ(cMapScene::ApplyHeal(*target.m_lpChara, 9, 5, 100, 0, 2), 1);
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 5);  // 1 + 9 x 50 / 100
  // 0 + 5 x 50 / 100 gives 2 in integer division.
  EXPECT_EQ(AiWorld::Sp(target).m_nCurrent, 2);
  // A negative amount never takes HP below 1.
  EXPECT_EQ(cMapScene::ApplyHeal(*target.m_lpChara, -50, 0, 100, 0, 0), 1);
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 1);
  // With the fourth argument 0 the call reports 0 and HP stays at 1.
  EXPECT_EQ(cMapScene::ApplyHeal(*target.m_lpChara, 5, 0, 0, 0, 0), 0);
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 1);
}

TEST(MapSkillUseTest, AStockItemIsSpentFromTheParty) {
  AiWorld w(kOpen);
  MapUnit& user = w.AddAlly(0, 0);
  MapUnit& target = w.AddAlly(1, 0);
  AiWorld::Hp(target).m_nCurrent = 5;
  HealSkill().m_bVanish = 1;
  HealSkill().m_nStockMax = 99;
  g_Party.m_vStock.assign(1, HeldSkillList());
  g_Party.m_vStock[0].push_back(cHasSkill(0, aiworld::kHeal, 2));
  const cHasSkill item = g_Party.m_vStock[0][0];
  // The list asks stock users to pass the learning test, which they fail.
  g_SkillListTable[0].m_bStockLikeLearning = 1;
  g_SkillListTable[0].m_vSkill[aiworld::kHeal].m_nLearnClass = 5;
  EXPECT_EQ(cMapScene::UseStockOnMap(&target, user, item), 0);
  // A refused stock use leaves the count of 2 untouched.
  EXPECT_EQ(GetHeldSkillCount(g_Party.m_vStock[0], aiworld::kHeal), 2);
  g_SkillListTable[0].m_bStockLikeLearning = 0;
  EXPECT_EQ(cMapScene::UseStockOnMap(&target, user, item), 1);
  EXPECT_EQ(AiWorld::Hp(target).m_nCurrent, 15);
  EXPECT_EQ(GetHeldSkillCount(g_Party.m_vStock[0], aiworld::kHeal), 1);
  // The stock heal restores 10 HP (5 to 15), spends one of the two items and costs the user no SP.
  EXPECT_EQ(AiWorld::Sp(user).m_nCurrent, 10);
  // Not usable from the stock: refused.
  HealSkill().m_bMapStock = 0;
  EXPECT_EQ(cMapScene::UseStockOnMap(&target, user, item), 0);
  // A stock entry naming skill 0 with 5 held does not count as a heal the character can use.
  EXPECT_EQ(cMapScene::CanHealWithStock(*user.m_lpChara, cHasSkill(0, 0, 5)), 0);
}

}  // namespace
