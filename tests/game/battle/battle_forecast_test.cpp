// The forecast window's text and the halves of the combined panel.
#include "game/battle/battle_forecast.h"

#include "game/battle/action_calc.h"
#include "tests/game/battle/battle_world.h"

namespace {

// Labels for the forecast lines come from system texts 1–4, and the attack's title from battle
// command 0. All four rows start shown, and HP numbers use 3 digits.
class BattleForecastTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    g_System.m_vText[1] = "命中率";
    g_System.m_vText[2] = "必殺率";
    g_System.m_vText[3] = "ダメージ";
    g_System.m_vText[4] = "行動回数";
    g_System.m_vBattleCmd.assign(1, cCmd("攻撃"));
    g_System.m_vForecastRow = {1, 1, 1, 1};
    g_System.m_vParamInfo[0].m_nDigits = 3;
  }
};

TEST_F(BattleForecastTest, TheWindowShowsTheShownLinesOfTheAction) {
  cBattleChara target;
  struct Case {
    int type;
    int hit, crit, amount;
    bool hasTarget;
    std::vector<int> rows;
    const char* text;
    int lines;
  };
  // Hit and crit are padded to three digits. A negative crit shows as 0 while a negative hit stays
  // as it is. The amount's sign is flipped: 12 reads -12 and -20 reads +20. Without a target the
  // damage line is left out even when its row is on.
  const Case cases[] = {
      {kActAttack, 85, -3, 12, true, {1, 1, 1, 1}, "攻撃\n命中率  85%\n必殺率   0%\nダメージ -12", 4},
      {kActSkill, 999, 5, -20, true, {1, 1, 1, 0}, "Heal\n命中率 999%\n必殺率   5%\nダメージ +20", 4},
      // Without the damage line the text ends in a line break: one more line.
      {kActAttack, -10, 0, 7, false, {1, 0, 1, 1}, "攻撃\n命中率 -10%\n", 3},
      {kActQuick, 50, 50, 7, true, {0, 0, 0, 0}, "Heal\n", 2},
  };
  cSkill heal;
  heal.m_strName = "Heal";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g_System.m_vForecastRow.assign(c.rows.begin(), c.rows.end());
    ActionCalc calc;
    calc.m_nHit = c.hit;
    calc.m_nCrit = c.crit;
    calc.m_nAmount = c.amount;
    calc.m_pTarget = c.hasTarget ? &target : nullptr;
    // An attack takes its title from the command; the other types shown take the skill's name.
    const std::string text = ForecastText(calc, c.type, &heal);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(CountTextLines(text), c.lines);
  }
}

TEST_F(BattleForecastTest, PanelHalvesAreSizedAlikeWithOrWithoutASkill) {
  Equip(hero_, 0, kBolt);
  world_.skillLists[0].m_vCateg.resize(2);
  world_.skillLists[0].m_vCateg[1].m_nSymbol = 7;
  Skill(kBolt).m_nCateg = 1;
  cBattleChara a, b;
  a.ResetForBattle();
  a.SetupFromChara(hero_);
  b.ResetForBattle();
  b.m_Time.side = FighterSide::kB;
  b.SetupFromEnemy(goblin_);
  a.m_Time.list.resize(3);
  // The left column starts at x 64 and is 192 wide, and the right one starts at x 384. The hero's
  // column has 8 rows and the goblin's 7.
  const PanelColumn left = BattlePanelColumn(a, b, 1, 0);
  EXPECT_EQ(left.name, "Hero");
  EXPECT_EQ(left.hp, "HP  30 /  30");
  EXPECT_EQ(left.width, 192);
  EXPECT_EQ(left.x, 64);
  EXPECT_EQ(left.rows, 8);
  // The skill line: the category symbol, then the name.
  EXPECT_EQ(left.skill, "#P7." + Skill(kBolt).m_strName);
  EXPECT_EQ(left.greyed, 0);
  EXPECT_EQ(CountTextLines(left.lines), 5);
  // The action-count line, from the 3 entries put in m_Time.list, is the last of the five lines.
  EXPECT_EQ(left.lines.rfind("行動回数 3\n"), left.lines.size() - 11);
  // The goblin has no battle skill: name, HP and arrows only.
  const PanelColumn right = BattlePanelColumn(a, b, 0, 0);
  EXPECT_EQ(right.x, 384);
  EXPECT_EQ(right.rows, 7);
  EXPECT_TRUE(right.skill.empty());
  EXPECT_TRUE(right.lines.empty());
  // Too little SP greys the skill.
  a.m_aParam[1].m_nCurrent = 3;
  EXPECT_EQ(BattlePanelColumn(a, b, 1, 0).greyed, 1);
}

}  // namespace
