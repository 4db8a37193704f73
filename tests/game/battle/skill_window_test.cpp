// Rows of the battle's skill and stock windows and the skill menu's help.
#include "game/battle/skill_window.h"

#include "game/battle/battle_chara.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/rules/has_skill.h"
#include "game/rules/skill_list_use.h"
#include "tests/game/battle/battle_world.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

class SkillWindowTest : public BattleWorld {};

// Counts below 10 are padded to two places ("在庫 3" against "在庫12"). A count of 9999 leaves only
// the name, and skill id 0 gives an empty row.
TEST_F(SkillWindowTest, StockRowsShowTheCountUnlessUnlimited) {
  g_System.m_vText[23] = "在庫";
  Skill(kHeal).m_strName = "Heal";
  EXPECT_EQ(StockRowText(cHasSkill(0, kHeal, 3)), "Heal 在庫 3");
  EXPECT_EQ(StockRowText(cHasSkill(0, kHeal, 12)), "Heal 在庫12");
  EXPECT_EQ(StockRowText(cHasSkill(0, kHeal, 9999)), "Heal");
  EXPECT_EQ(StockRowText(cHasSkill(0, 0, 3)), "");
}

// A row is greyed without enough SP, and in the quick window when the skill
// is no quick (the skill window asks for the skill command).
TEST_F(SkillWindowTest, ASkillRowIsGreyedWithoutEnoughSpOrOutsideItsCommand) {
  // The cases are as follows. Bolt with 10 SP is enabled and with 3 SP is greyed. Guard is enabled
  // even at 0 SP. Slot 7 is greyed. In the quick window Bolt is greyed while Guard is not.
  Equip(hero_, 0, kBolt);   // costs 4 SP; a battle skill, no quick
  Equip(hero_, 1, kGuard);  // both
  cBattleChara f;
  f.ResetForBattle();
  f.SetupFromChara(hero_);
  struct Case {
    int sp, slot, quick, greyed;
  };
  for (const Case& c : {Case{10, 0, 0, 0}, Case{3, 0, 0, 1}, Case{0, 1, 0, 0}, Case{10, 7, 0, 1},
                        Case{10, 0, 1, 1}, Case{0, 1, 1, 0}}) {
    // m_aParam[1] is the SP that each case sets.
    f.m_aParam[1].m_nCurrent = c.sp;
    EXPECT_EQ(SkillRowGreyed(f, 0, c.slot, c.quick), c.greyed) << c.sp << " " << c.slot << " " << c.quick;
  }
}

// Each row is the skill line: the category symbol before the name.
TEST_F(SkillWindowTest, RowsAreSkillLinesWithTheirSymbol) {
  // This test builds its own device, symbol sheet and font, because this fixture leaves drawing
  // out. They are released at the end of the test.
  ASSERT_EQ(
      DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount), 1);
  ASSERT_TRUE(DDCreateSurface(&g_Surfaces[IMG_SYMBOL], 64, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ddtest::Paint(&g_Surfaces[IMG_SYMBOL], 64, 64, [](int x, int y) {
    // The same 4 × 4 sheet of 16-pixel cells, with cell 5 green.
    return 0xFF000000u | (x / 16 + 4 * (y / 16) == 5 ? 0x40C040u : 0x808080u);
  });
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  g_Fonts[2].Create(records[2]);
  // The list is resized so that category index 1 exists before it is given symbol 5.
  world_.skillLists[0].m_vCateg.resize(2);
  world_.skillLists[0].m_vCateg[1].m_nSymbol = 5;
  Skill(kBolt).m_nCateg = 1;
  Equip(hero_, 0, kBolt);
  cBattleChara f;
  f.ResetForBattle();
  f.SetupFromChara(hero_);
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  DDFillRect(screen, 0, 0, 640, 480, 0xFF102030u);
  // Pixels of the symbol's green are counted in the 16 rows from y 116, across x 100..307.
  DrawSkillWindow(screen, f, 100, 100, 0, 0, 1, 0);
  int symbol = 0;
  for (int y = 116; y < 132; ++y)
    for (int x = 100; x < 308; ++x) symbol += (ddtest::PixelAt(screen, x, y) & 0xFFFFFF) == 0x40C040u;
  EXPECT_GT(symbol, 0);
  g_Fonts[2].Release();
  DDRelease();
}

// The help text appears only when more than one list has the USE_BATTLE_SKILL flag. A copy of list
// 0 makes the second one.
TEST_F(SkillWindowTest, TheListSwitchHelpNeedsTwoLists) {
  g_System.m_vText[8] = "Ｃキー：リスト切替";
  world_.skillLists[0].m_vScene.assign(11, 0);
  world_.skillLists[0].m_vScene[USE_BATTLE_SKILL] = 1;
  EXPECT_EQ(SkillMenuKeyHelp(USE_BATTLE_SKILL), "");
  world_.skillLists.push_back(world_.skillLists[0]);
  EXPECT_EQ(SkillMenuKeyHelp(USE_BATTLE_SKILL), "Ｃキー：リスト切替");
}

// Lists 0, 2 and 3 carry the quick flag. Preview skips list 1, so 0 goes to 2, 2 to 3, and 3 wraps
// round to 0. With m_bTwoSkillLists off the result is -1.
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
