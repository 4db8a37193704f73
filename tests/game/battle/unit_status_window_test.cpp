// The status window's text: name and level, then each shown parameter
// with its fight value and its value outside the fight.
#include "game/battle/unit_status_window.h"

#include "game/battle/battle_chara.h"
#include "tests/game/battle/battle_world.h"

namespace {

class UnitStatusWindowTest : public BattleWorld {};

TEST_F(UnitStatusWindowTest, ShownParametersLineUpUnderTheLongestName) {
  // Names are measured in characters, a double-byte one counting once.
  struct Case {
    int showLevel, showSp, digits;
    const char* spName;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 3, "SP", "Hero  \nHP  30 /  30\n攻撃  25  ( 20)\n"},
      {1, 0, 2, "SP", "Hero  LV 1\nHP 30 / 30\n攻撃 25  (20)\n"},
      {0, 1, 2, "Spirit", "Hero  \nHP     30 / 30\nSpirit  4 / 10\n攻撃     25  (20)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (cParamInfo& p : g_System.m_vParamInfo) p.m_nDigits = c.digits;
    g_System.m_vParamInfo[9].m_bShow = c.showLevel;
    g_System.m_vParamInfo[1].m_bShow = c.showSp;
    g_System.m_vParamInfo[1].m_strName = c.spName;
    cBattleChara f;
    f.ResetForBattle();
    f.SetupFromChara(hero_);
    f.m_aParam[2].m_nCurrent = 25;
    f.m_aParam[1].m_nCurrent = 4;
    EXPECT_EQ(UnitStatusText(f), c.text);
  }
}

}  // namespace
