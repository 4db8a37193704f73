// One skill line: symbol and name, the resource column and the price.
#include "game/battle/skill_value.h"

#include <cstdint>
#include <vector>

#include "datamodel/skill.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "tests/game/battle/battle_world.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

// kSymbolFive is the colour of cell 5 of the symbol sheet. kX and kY are where each line is drawn.
constexpr uint32_t kBackdrop = 0x102030;
constexpr uint32_t kSymbolFive = 0x40C040;
constexpr int kX = 40, kY = 100;

class SkillValueTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    ASSERT_EQ(
        DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
        1);
    ASSERT_TRUE(DDCreateSurface(&g_Surfaces[IMG_SYMBOL], 64, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    // The sheet is a 4 × 4 grid of 16-pixel cells indexed x/16 + 4·(y/16). Cell 5 is x 16..31, y
    // 16..31, and every other cell is grey.
    ddtest::Paint(&g_Surfaces[IMG_SYMBOL], 64, 64, [](int x, int y) {
      return 0xFF000000u | (x / 16 + 4 * (y / 16) == 5 ? kSymbolFive : 0x808080u);
    });
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    g_Fonts[2].Create(records[2]);
    // Category 1 of list 0 uses symbol 5, so Fire (category 1) gets the "#P5." prefix.
    world_.skillLists[0].m_vCateg[1].m_nSymbol = 5;
    skill_.m_strName = "Fire";
    skill_.m_nCateg = 1;
    skill_.m_nKind = 1;
    skill_.m_bBattleSkill = 1;
    skill_.m_nSpCost = 12;
    skill_.m_nPrice = 120;
    Clear();
  }
  void TearDown() override {
    g_Fonts[2].Release();
    DDRelease();
    BattleWorld::TearDown();
  }
  static SurfaceDesc* Screen() { return &lpDTCon->backBuffer; }
  static void Clear() { DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop); }
  static uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }
  // Pixels in columns [x0, x1) of the line's 16 rows that are not the
  // backdrop.
  static std::vector<uint32_t> Columns(int x0, int x1) {
    std::vector<uint32_t> out;
    for (int y = kY; y < kY + 16; ++y)
      for (int x = x0; x < x1; ++x) out.push_back(At(x, y));
    return out;
  }
  // The number of pixels in the band that differ from the backdrop.
  static int Ink(int x0, int x1) {
    int n = 0;
    for (uint32_t p : Columns(x0, x1)) n += p != kBackdrop;
    return n;
  }
  // Clearing first makes each Ink and Columns result depend only on this one line. An id of 0 is
  // used to test the empty case.
  void Draw(const SkillValueLine& line, int id = 1) {
    Clear();
    DrawSkillValue(Screen(), skill_, id, kX, kY, line);
  }

  cSkill skill_;
};

// Passing 0 gives the prefixed text and 7 gives none. Category 4 has no symbol and so no prefix.
// On screen the 16-pixel symbol takes kX+16..kX+31 and the name starts at kX+32. Id 0 draws
// nothing at all.
TEST_F(SkillValueTest, TheSymbolComesBeforeTheName) {
  EXPECT_EQ(SkillLineText(skill_, 0), "#P5.Fire");
  EXPECT_EQ(SkillLineText(skill_, 7), "Fire");
  skill_.m_nCateg = 4;
  EXPECT_EQ(SkillLineText(skill_, 0), "Fire");
  skill_.m_nCateg = 1;
  Draw(SkillValueLine{});
  EXPECT_EQ(At(kX + 16, kY), kSymbolFive);
  EXPECT_EQ(At(kX + 31, kY + 15), kSymbolFive);
  EXPECT_NE(At(kX + 15, kY), kSymbolFive);
  EXPECT_GT(Ink(kX + 32, kX + 96), 0);  // the name
  Draw(SkillValueLine{}, 0);
  EXPECT_EQ(Ink(0, 640), 0);
}

// The resource column (x + 148 .. x + 196) only for menu skills that are
// not weapons or armour, and only when asked.
TEST_F(SkillValueTest, TheResourceColumnByKindAndUse) {
  const int from = kX + 148, to = kX + 196;
  struct Case {
    int kind, battleSkill, resource;
    bool shown;
  } cases[] = {{1, 1, 1, true}, {7, 1, 1, false}, {8, 1, 1, false}, {1, 0, 1, false}, {1, 1, 0, false}};
  for (const Case& c : cases) {
    skill_.m_nKind = c.kind;
    skill_.m_bBattleSkill = c.battleSkill;
    SkillValueLine line;
    line.resource = c.resource;
    Draw(line);
    EXPECT_EQ(Ink(from, to) > 0, c.shown) << c.kind << c.battleSkill << c.resource;
  }
  // Limited uses: remaining, a slash and the limit lower down.
  skill_.m_nKind = 1;
  skill_.m_bBattleSkill = 1;
  skill_.m_nCostType = 1;
  skill_.m_nUseLimit = 5;
  SkillValueLine line;
  line.uses = 3;
  Draw(line);
  const std::vector<uint32_t> limited = Columns(from, to);
  skill_.m_bUnlimited = 1;
  Draw(line);
  EXPECT_GT(Ink(from, to), 0);
  EXPECT_NE(Columns(from, to), limited);
}

// The price column is seven 16-pixel cells starting at kX+208, and a default line draws nothing
// there.
TEST_F(SkillValueTest, ThePriceColumnBuysOrSells) {
  const int from = kX + 208, to = kX + 208 + 7 * 16;
  Draw(SkillValueLine{});
  EXPECT_EQ(Ink(from, to), 0);
  g_System.m_nSkillSellRate = 50;
  SkillValueLine line;
  line.unit = "G";
  line.price = kPriceBuy;
  Draw(line);
  EXPECT_GT(Ink(from, to), 0);
  const std::vector<uint32_t> buy = Columns(from, to);
  // At a sell rate of 50 the price of 120 sells for 60. So once m_nPrice is 60, buying must draw
  // exactly the selling pixels.
  line.price = kPriceSell;
  Draw(line);
  EXPECT_GT(Ink(from, to), 0);
  EXPECT_NE(Columns(from, to), buy);
  const std::vector<uint32_t> sell = Columns(from, to);
  skill_.m_nPrice = 60;
  line.price = kPriceBuy;
  Draw(line);
  EXPECT_EQ(Columns(from, to), sell);  // selling at half is buying at 60
}

}  // namespace
