/*
 * Checks what DrawCharaOnMap paints for one character at (64, 96) by reading single pixels back.
 * The fixture fills the map-character sheet with 32-pixel columns alternating between ally and
 * enemy colours, and fills the accessory sheet with its own colours in the leader-mark cell and
 * the three HP-bar rows, so each pixel read shows which cell was copied there. SetUp saves the
 * class table, party and battle-mode globals before changing them, and TearDown restores them.
 */
#include "game/map/chara_on_map.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "datamodel/chara.h"
#include "datamodel/chara_class.h"
#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/engine/dd_blit.h"
#include "game/engine/image_table.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

constexpr uint32_t kBackdrop = 0x102030;
constexpr uint32_t kAlly = 0x2030F0, kEnemy = 0xF03020;
constexpr uint32_t kLeader = 0xF0F000, kBarBack = 0x202020, kBarLow = 0xF00000, kBarHigh = 0x00F000;

// Accessory marks in their cells, everything else grey.
uint32_t AccessoryColour(int x, int y) {
  // The leader mark is the 16 x 16 cell at kLeaderMarkX in the top rows. The HP-bar rows span
  // kHpBarWidth pixels from kHpBarX, one colour per row, so a drawn bar shows whether its back,
  // low or high row was used.
  if (x >= kLeaderMarkX && x < kLeaderMarkX + 16 && y < 16) return kLeader;
  if (x >= kHpBarX && x < kHpBarX + kHpBarWidth) {
    if (y == kHpBarBackY) return kBarBack;
    if (y == kHpBarLowY) return kBarLow;
    if (y == kHpBarHighY) return kBarHigh;
  }
  return 0xE0E0E0;
}

class CharaOnMapTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    MakeBlank(&g_Surfaces[IMG_MAPCHARA], 128, 640);
    // Even 32-pixel columns (x 0-31, 64-95) get the ally colour and odd ones the enemy colour; At
    // masks off the opaque alpha again.
    Paint(&g_Surfaces[IMG_MAPCHARA], [](int x, int) { return 0xFF000000u | ((x / 32) % 2 ? kEnemy : kAlly); });
    MakeBlank(&g_Surfaces[IMG_ACCESSORY], 128, 96);
    Paint(&g_Surfaces[IMG_ACCESSORY], [](int x, int y) { return 0xFF000000u | AccessoryColour(x, y); });
    saved_classes_ = g_ClassTable;
    saved_party_ = g_Party;
    saved_mode_ = g_System.m_nBattleMode;
    g_ClassTable.resize(2);
    g_ClassTable[1].m_nGraphic = 21;  // second column pair, row 1
    c_.m_nClass = 1;
    c_.m_aParam[STAT_HP].m_nValue = 30;
    c_.m_aParam[STAT_HP].m_nCurrent = 30;
    g_Party.m_bHpBar = 0;
    g_Party.m_bSkillIcon = 0;
    g_System.m_nBattleMode = 0;
    Clear();
  }
  void TearDown() override {
    g_ClassTable = saved_classes_;
    g_Party = saved_party_;
    g_System.m_nBattleMode = saved_mode_;
    ddtest::DrawingFixture::TearDown();
  }
  void Clear() { DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop); }
  uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }
  void Draw(int inMap = 1) { DrawCharaOnMap(Screen(), c_, 64, 96, &g_Surfaces[IMG_MAPCHARA], inMap); }

  cChara c_;
  VECTOR_CLASS<cClass> saved_classes_;
  cParty saved_party_;
  int saved_mode_ = 0;
};

// The sprite covers exactly 32 x 32 pixels, from (64, 96) to (95, 127), and the enemy flag
// switches it to the enemy column.
TEST_F(CharaOnMapTest, TheSpriteCellBySideAndNothingForClassZeroOrTheDead) {
  Draw();
  EXPECT_EQ(At(64, 96), kAlly);
  EXPECT_EQ(At(95, 127), kAlly);
  EXPECT_EQ(At(96, 96), kBackdrop);
  c_.m_bEnemy = 1;
  Draw();
  EXPECT_EQ(At(80, 110), kEnemy);

  // The screen is cleared so the earlier sprite cannot pass the backdrop checks. The dead case
  // relies on the class-0 draw having left the screen untouched.
  Clear();
  c_.m_nClass = 0;
  Draw();
  EXPECT_EQ(At(80, 110), kBackdrop);
  c_.m_nClass = 1;
  c_.m_aPlay[kPlayDead] = 1;
  Draw();
  EXPECT_EQ(At(80, 110), kBackdrop);
}

TEST_F(CharaOnMapTest, ALeaderGetsTheMarkTopRight) {
  c_.m_bLeader = 1;
  Draw();
  // The mark fills the top-right 16 x 16 quarter, x 80-95 and y 96-111. The pixels just left of it
  // and just below it keep the sprite.
  EXPECT_EQ(At(64 + 16, 96), kLeader);
  EXPECT_EQ(At(64 + 31, 96 + 15), kLeader);
  EXPECT_EQ(At(64 + 15, 96), kAlly);
  EXPECT_EQ(At(64 + 16, 96 + 16), kAlly);
}

TEST_F(CharaOnMapTest, HpBarLengthAndColourByRatio) {
  g_Party.m_bHpBar = 1;
  struct Case {
    int current, maximum, length;
    uint32_t colour;
  } cases[] = {{12, 30, 12, kBarLow}, {13, 30, 13, kBarHigh}, {30, 30, 30, kBarHigh}, {0, 30, 0, kBarLow},
               {2, 5, 12, kBarLow}, {1, 3, 10, kBarLow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    // The cases expect current * 30 / maximum, truncated: 2 of 5 gives 12 and 1 of 3 gives 10. At
    // 12 of 30 (40 %) the bar is still low; at 13 of 30 it is high.
    EXPECT_EQ(HpBarLength(c.current, c.maximum), c.length);
    Clear();
    c_.m_aParam[STAT_HP].m_nCurrent = c.current;
    c_.m_aParam[STAT_HP].m_nValue = c.maximum;
    Draw();
    if (c.length > 0) { EXPECT_EQ(At(65, 96), c.colour); }
    if (c.length > 0) { EXPECT_EQ(At(64 + c.length, 96), c.colour); }
    // The bar starts one pixel in, at x 65, so a bar of length L ends at 64 + L and the back shows
    // at 65 + L. A full bar of 30 ends at x 94, and x 95 is the sprite again.
    EXPECT_EQ(At(65 + c.length, 96), c.length == 30 ? kAlly : kBarBack);
    EXPECT_EQ(At(64, 96), kAlly);
    EXPECT_EQ(At(65, 97), kAlly);
  }
}

TEST_F(CharaOnMapTest, NoHpBarOutsideTheMapOrWithoutTheSwitchOrMaximum) {
  g_Party.m_bHpBar = 1;
  Draw(0);
  EXPECT_EQ(At(70, 96), kAlly);
  g_Party.m_bHpBar = 0;
  Draw(1);
  EXPECT_EQ(At(70, 96), kAlly);
  g_Party.m_bHpBar = 1;
  c_.m_aParam[STAT_HP].m_nValue = 0;
  Draw(1);
  EXPECT_EQ(At(70, 96), kAlly);
  EXPECT_EQ(HpBarLength(5, 0), 0);
}

// Battle mode 1 with the skill-icon switch: the symbol of the selected
// battle skill's category (symbol 5 of a 4-per-row sheet) bottom right.
TEST_F(CharaOnMapTest, TheSelectedBattleSkillsSymbolInAutomaticBattle) {
  // The outer limits and skill lists are globals as well, and they are restored at the end. Only
  // non-fatal checks come before that restore, so it always runs.
  const OuterLimits savedOuter = Limits().Outer();
  const VECTOR_CLASS<cSkillList> savedLists = g_SkillListTable;
  OuterLimits outer = savedOuter;
  outer.nBattleMode = 1;
  SetOuterLimits(outer);
  // The lookup chain under test: equipped skill [0][1] names skill 1, skill 1 is in category 1,
  // and category 1 has symbol 5.
  g_SkillListTable.resize(1);
  g_SkillListTable[0].m_vCateg.resize(2);
  g_SkillListTable[0].m_vCateg[1].m_nSymbol = 5;
  g_SkillListTable[0].m_vSkill.resize(2);
  g_SkillListTable[0].m_vSkill[1].m_nCateg = 1;
  c_.m_aEquipSkill.resize(1);
  c_.m_aEquipSkill[0].resize(2);
  c_.m_aEquipSkill[0][1].m_nSkill = 1;
  c_.m_aEquipSkill[0][1].m_bBattleSkill = 1;
  MakeBlank(&g_Surfaces[IMG_SYMBOL], 64, 64);
  // A symbol's index is x / 16 + 4 * (y / 16), so symbol 5 is column 1, row 1, which is pixels
  // 16-31 in both directions.
  Paint(&g_Surfaces[IMG_SYMBOL],
        [](int x, int y) { return 0xFF000000u | (x / 16 + 4 * (y / 16) == 5 ? 0x40C040u : 0x808080u); });

  struct Case {
    int mode, toggle;
    uint32_t corner;
  } cases[] = {{1, 1, 0x40C040}, {1, 0, kAlly}, {0, 1, kAlly}};
  for (const Case& c : cases) {
    Clear();
    g_System.m_nBattleMode = c.mode;
    g_Party.m_bSkillIcon = c.toggle;
    Draw();
    // The symbol fills the bottom-right quarter (x 80-95, y 112-127) only in battle mode 1 with
    // the switch on.
    EXPECT_EQ(At(64 + 16, 96 + 16), c.corner) << c.mode << c.toggle;
    EXPECT_EQ(At(64 + 31, 96 + 31), c.corner) << c.mode << c.toggle;
    EXPECT_EQ(At(64 + 15, 96 + 16), kAlly);
  }
  g_SkillListTable = savedLists;
  SetOuterLimits(savedOuter);
}

}  // namespace
