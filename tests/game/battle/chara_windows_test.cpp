// The menus' character windows: the information window's rows, the slot
// window's title, greyed rows and empty-slot symbols, held-skill lines and
// the training portraits.
#include "game/battle/chara_windows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "datamodel/chara.h"
#include "game/battle/skill_window.h"
#include "game/engine/chara_texture.h"
#include "game/engine/dd_device.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/rules/chara_play_rules.h"
#include "tests/game/battle/battle_world.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

constexpr uint32_t kBackdrop = 0x102030, kFlyMark = 0x30C0F0, kEquipMark = 0xF0C030, kFace = 0xC04080,
                   kSymbol = 0x40C040;

// The accessory sheet: the flying mark at (80, 16), the equipped mark at
// (64, 112), grey elsewhere.
uint32_t AccessoryColour(int x, int y) {
  if (x >= 80 && x < 96 && y >= 16 && y < 32) return kFlyMark;
  if (x >= 64 && x < 80 && y >= 112 && y < 128) return kEquipMark;
  return 0x808080;
}

class CharaWindowsTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    ASSERT_EQ(
        DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
        1);
    ASSERT_TRUE(DDCreateSurface(&g_Surfaces[IMG_ACCESSORY], 128, 128, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ddtest::Paint(&g_Surfaces[IMG_ACCESSORY], 128, 128,
                  [](int x, int y) { return 0xFF000000u | AccessoryColour(x, y); });
    FontRecord records[kFontCount];
    MakeFontRecords("ＭＳ ゴシック", records);
    for (int i : {0, 2}) g_Fonts[i].Create(records[i]);
    world_.classes[1].m_strName = "Knight";
    world_.classes[1].m_nMove = 5;
    SetParamInfo(9, "LV", 1, 2);
    SetParamInfo(10, "EX", 1, 3);
    SetParamInfo(11, "移動力", 1, 1);
    hero_.m_nLevel = 7;
    hero_.m_nExp = 42;
    hero_.m_aSense.assign(1, VECTOR_CLASS<int>{});
    hero_.m_aSense[0].assign(2, 0);
    Clear();
  }
  void TearDown() override {
    ReleaseCharaTextures();
    for (int i : {0, 2}) g_Fonts[i].Release();
    DDRelease();
    BattleWorld::TearDown();
  }
  static void SetParamInfo(int i, const char* name, int show, int digits) {
    cParamInfo& p = g_System.m_vParamInfo[static_cast<size_t>(i)];
    p.m_strName = name;
    p.m_bShow = show;
    p.m_nDigits = digits;
  }
  static SurfaceDesc* Screen() { return &lpDTCon->backBuffer; }
  static void Clear() { DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop); }
  // The screen read back once, RGB only.
  static std::vector<uint32_t> Snapshot() {
    PixelAccess a;
    std::vector<uint32_t> out;
    if (!SurfaceDesc::ReadBack(Screen(), 32, &a)) return out;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        out.push_back(static_cast<const uint32_t*>(a.lpBits)[static_cast<size_t>(y) * a.nPitch + x] &
                      0xFFFFFF);
    SurfaceDesc::WriteBack(&a);
    return out;
  }
  static uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }
  // Pixels other than the backdrop in the rectangle.
  static int Ink(int x, int y, int w, int h) {
    const std::vector<uint32_t> shot = Snapshot();
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += shot[static_cast<size_t>(j) * 640 + i] != kBackdrop;
    return n;
  }
  // Class 1's face texture in one colour.
  static void MakeFace() {
    g_CharaTextures.resize(4);
    ASSERT_TRUE(DDCreateSurface(&g_CharaTextures[2], 48, 48, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ddtest::Paint(&g_CharaTextures[2], 48, 48, [](int, int) { return 0xFF000000u | kFace; });
    ASSERT_TRUE(DDCreateSurface(&g_CharaTextures[3], 48, 48, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ddtest::Paint(&g_CharaTextures[3], 48, 48, [](int, int) { return 0xFF000000u | kFace; });
  }
};

TEST_F(CharaWindowsTest, ClassZeroHasNoInformationWindow) {
  hero_.m_nClass = 0;
  DrawInfoWindow(Screen(), hero_, 16, 16, 1);
  const std::vector<uint32_t> shot = Snapshot();
  EXPECT_EQ(std::count(shot.begin(), shot.end(), kBackdrop), 640 * 480);
  hero_.m_nClass = 1;
  DrawInfoWindow(Screen(), hero_, 16, 16, 1);
  EXPECT_GT(Ink(16, 16, 608, 160), 0);
}

// The level rows and the stats column follow the shown switches and the
// digit widths; base values only when asked.
TEST_F(CharaWindowsTest, InformationRowsFollowTheShownSwitchesAndDigits) {
  hero_.m_aParam[0].m_nCurrent = 12;  // HP 12 of 30
  hero_.m_aParam[2].m_nCurrent = 26;  // attack 26 over a base of 20
  SetParamInfo(0, "HP", 1, 3);
  SetParamInfo(1, "SP", 0, 2);
  SetParamInfo(2, "攻撃", 1, 2);
  struct Case {
    int showLv, showEx, showMove, lvDigits, withBase;
    const char* level;
    const char* stats;
  } cases[] = {
      {1, 1, 1, 2, 1, "LV  7\nEX  42\n移動力 5\n", "HP  12 /  30\n攻撃 26  (20)\n"},
      {0, 1, 0, 2, 0, "EX  42\n", "HP  12 /  30\n攻撃 26\n"},
      {1, 0, 1, 4, 0, "LV    7\n移動力 5\n", "HP  12 /  30\n攻撃 26\n"},
      {0, 0, 0, 2, 1, "", "HP  12 /  30\n攻撃 26  (20)\n"},
  };
  for (const Case& c : cases) {
    SetParamInfo(9, "LV", c.showLv, c.lvDigits);
    SetParamInfo(10, "EX", c.showEx, 3);
    SetParamInfo(11, "移動力", c.showMove, 1);
    EXPECT_EQ(InfoLevelText(hero_), c.level) << c.showLv << c.showEx << c.showMove;
    EXPECT_EQ(InfoStatsText(hero_, c.withBase), c.stats) << c.withBase;
  }
  // SP shown has its maximum too.
  SetParamInfo(1, "SP", 1, 2);
  hero_.m_aParam[1].m_nCurrent = 4;
  EXPECT_EQ(InfoStatsText(hero_, 0), "HP  12 /  30\nSP  4 / 10\n攻撃 26\n");
}

// A flying class gets its mark right after the movement value (row three
// at y + 112, after "移動力 5": five cells).
TEST_F(CharaWindowsTest, AFlyingClassHasItsMarkAfterTheMovement) {
  const int x = 16, y = 16, markX = x + 2 + 5 * 16, markY = y + 80 + 32;
  DrawInfoWindow(Screen(), hero_, x, y, 0);
  EXPECT_NE(At(markX + 8, markY + 8), kFlyMark);
  world_.classes[1].m_bFly = 1;
  Clear();
  DrawInfoWindow(Screen(), hero_, x, y, 0);
  EXPECT_EQ(At(markX, markY), kFlyMark);
  EXPECT_EQ(At(markX + 15, markY + 15), kFlyMark);
  // Without the movement row there is no mark either.
  SetParamInfo(11, "移動力", 0, 1);
  Clear();
  DrawInfoWindow(Screen(), hero_, x, y, 0);
  const std::vector<uint32_t> shot = Snapshot();
  EXPECT_EQ(std::count(shot.begin(), shot.end(), kFlyMark), 0);
}

// A list with senses in the status window shows its label and the symbol
// of each category with a sense, the sense in small digits on request.
TEST_F(CharaWindowsTest, SensesShowTheSymbolsOfTheCategoriesWithASense) {
  ASSERT_TRUE(DDCreateSurface(&g_Surfaces[IMG_SYMBOL], 64, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ddtest::Paint(&g_Surfaces[IMG_SYMBOL], 64, 64, [](int x, int y) {
    return 0xFF000000u | (x / 16 + 4 * (y / 16) == 5 ? kSymbol : 0x808080u);
  });
  cSkillList& list = world_.skillLists[0];
  list.m_bSenseInStatus = 1;
  list.m_bSenseOnSymbol = 0;
  list.m_strStatusLabel = "ABC";
  list.m_vCateg[0].m_nSymbol = 9;
  list.m_vCateg[1].m_nSymbol = 5;
  hero_.m_aSense[0] = {0, 3};
  const int sx = 16 + 2 + 3 * 16, sy = 16 + 128;
  DrawInfoWindow(Screen(), hero_, 16, 16, 0);
  const std::vector<uint32_t> shot = Snapshot();
  EXPECT_EQ(std::count(shot.begin(), shot.end(), kSymbol), 16 * 16);
  EXPECT_EQ(At(sx, sy), kSymbol);
  EXPECT_EQ(At(sx + 15, sy + 15), kSymbol);
  list.m_bSenseOnSymbol = 1;
  Clear();
  DrawInfoWindow(Screen(), hero_, 16, 16, 0);
  const std::vector<uint32_t> digits = Snapshot();
  EXPECT_LT(std::count(digits.begin(), digits.end(), kSymbol), 16 * 16);
  EXPECT_EQ(At(sx, sy), kSymbol);  // the digit sits at the lower right
  list.m_bSenseInStatus = 0;
  Clear();
  DrawInfoWindow(Screen(), hero_, 16, 16, 0);
  const std::vector<uint32_t> none = Snapshot();
  EXPECT_EQ(std::count(none.begin(), none.end(), kSymbol), 0);
}

// In battle mode 1 the selected battle skill is marked in the information
// window and in its slot row, when the list's equip command is on.
TEST_F(CharaWindowsTest, TheBattleSkillIsMarkedInBattleModeOne) {
  Equip(hero_, 1, kBolt);
  hero_.m_aEquipSkill[0][1].m_bBattleSkill = 1;
  world_.skillLists[0].m_vMenuCmd.resize(7);
  world_.skillLists[0].m_vMenuCmd[2].m_bEnabled = 1;
  struct Case {
    int mode, equipOn;
    bool marked;
  } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    world_.outer.nBattleMode = c.mode;
    world_.skillLists[0].m_vMenuCmd[2].m_bEnabled = c.equipOn;
    Clear();
    DrawInfoWindow(Screen(), hero_, 16, 16, 0);
    EXPECT_EQ(At(16 + 224 + 8, 16 + 144 + 8) == kEquipMark, c.marked) << c.mode << c.equipOn;
  }
  world_.outer.nBattleMode = 1;
  Clear();
  DrawSkillDetail(Screen(), hero_, 16, 232, 0, SkillDetailView{});
  EXPECT_EQ(At(16 + 8, 232 + 32 + 8), kEquipMark);  // row 1
  EXPECT_NE(At(16 + 8, 232 + 16 + 8), kEquipMark);
}

TEST_F(CharaWindowsTest, TheSlotWindowTitleByViewAndList) {
  cSkillList& list = world_.skillLists[0];
  list.m_strName = "魔法";
  list.m_bSpInHeader = 0;
  g_System.m_vText[6] = "リザーブ";
  SetParamInfo(1, "SP", 1, 2);
  hero_.m_aParam[1].m_nCurrent = 7;
  SkillDetailView view;
  EXPECT_EQ(SkillDetailTitle(hero_, 0, view), "魔法");
  list.m_bSpInHeader = 1;
  EXPECT_EQ(SkillDetailTitle(hero_, 0, view), "魔法 SP 7");
  view.reserve = 1;
  EXPECT_EQ(SkillDetailTitle(hero_, 0, view), "魔法>リザーブ");
  EXPECT_EQ(SkillDetailTitle(hero_, 5, SkillDetailView{}), "");
}

// Greyed: not usable with the current SP or uses (not in the reserve
// view), not fitting the filter slot, or refused in the menu context.
TEST_F(CharaWindowsTest, SlotRowsAreGreyedByResourceFilterAndContext) {
  Equip(hero_, 0, kBolt);  // 4 SP, category 0
  Equip(hero_, 1, kGuard);
  hero_.m_aReserveSkill.resize(1);
  hero_.m_aReserveSkill[0].resize(1);
  hero_.m_aReserveSkill[0][0].m_nList = 0;
  hero_.m_aReserveSkill[0][0].m_nSkill = kBolt;
  Skill(kGuard).m_nCateg = 1;
  hero_.m_aSense[0] = {1, 1};
  hero_.m_aEquipSkill[0][0].m_Slot.MakeOpen();
  // Slot 1 takes category 1 only.
  cSlot& narrow = hero_.m_aEquipSkill[0][1].m_Slot;
  narrow.m_bAllClassCateg = 0;
  narrow.m_vCateg.resize(1);
  narrow.m_vCateg[0].m_nCateg = 1;
  struct Case {
    int sp, row, reserve, filter, context, greyed;
  } cases[] = {
      {10, 0, 0, -1, 0, 0}, {3, 0, 0, -1, 0, 1},  {3, 0, 1, -1, 0, 0},
      {10, 0, 1, 1, 0, 1},  {10, 0, 0, 0, 0, 0},  {10, 1, 0, 1, 0, 0},
      {10, 0, 0, -1, 5, 1}, {10, 1, 0, -1, 5, 0}, {10, 2, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    hero_.m_aParam[1].m_nCurrent = c.sp;
    SkillDetailView view;
    view.reserve = c.reserve;
    view.filterSlot = c.filter;
    view.context = c.context;
    EXPECT_EQ(SkillDetailRowGreyed(hero_, 0, c.row, view), c.greyed)
        << c.sp << " " << c.row << " " << c.reserve << " " << c.filter << " " << c.context;
  }
}

// A greyed row is drawn in the grey text colour, an unusable one not in
// white.
TEST_F(CharaWindowsTest, AGreyedRowIsDrawnGrey) {
  Equip(hero_, 0, kBolt);
  Skill(kBolt).m_strName = "Bolt";
  auto rowColours = [&](int sp) {
    hero_.m_aParam[1].m_nCurrent = sp;
    Clear();
    DrawSkillDetail(Screen(), hero_, 16, 232, 0, SkillDetailView{});
    const std::vector<uint32_t> shot = Snapshot();
    std::vector<uint32_t> ink;
    for (int y = 248; y < 264; ++y)
      for (int x = 32; x < 96; ++x) ink.push_back(shot[static_cast<size_t>(y) * 640 + x]);
    return ink;
  };
  const std::vector<uint32_t> usable = rowColours(10), greyed = rowColours(3);
  EXPECT_NE(usable, greyed);
  EXPECT_EQ(std::count(greyed.begin(), greyed.end(), 0xFFFFFFu), 0);
  EXPECT_GT(std::count(usable.begin(), usable.end(), 0xFFFFFFu), 0);
}

// Empty slots of a limited-slot list show the symbols of the categories
// they allow and the class can learn, or the slot's own empty symbol.
TEST_F(CharaWindowsTest, EmptySlotsShowTheCategoriesTheyAllow) {
  cSkillList& list = world_.skillLists[0];
  list.m_nSlotType = SLOT_TYPE_LIMITED;
  list.m_vCateg[0].m_nSymbol = 3;
  list.m_vCateg[1].m_nSymbol = 8;
  cSlot& slot = hero_.m_aEquipSkill[0][0].m_Slot;
  slot.m_bAllClassCateg = 1;
  slot.m_bShowAllSymbols = 1;
  slot.m_nEmptySymbol = 12;
  struct Case {
    int sense0, sense1, all, showAll, slotType;
    const char* symbols;
  } cases[] = {
      {1, 2, 1, 1, 0, "#P3.#P8."}, {0, 2, 1, 1, 0, "#P8."}, {1, 2, 0, 1, 0, "#P8."},
      {1, 2, 1, 0, 0, "#P12."},    {1, 2, 1, 1, 1, ""},
  };
  for (const Case& c : cases) {
    hero_.m_aSense[0] = {c.sense0, c.sense1};
    slot.m_bAllClassCateg = c.all;
    slot.m_vCateg.resize(1);
    slot.m_vCateg[0].m_nCateg = 1;
    slot.m_bShowAllSymbols = c.showAll;
    list.m_nSlotType = c.slotType;
    EXPECT_EQ(EmptySlotSymbols(hero_, 0, 0), c.symbols) << c.sense0 << c.all << c.showAll << c.slotType;
  }
  Equip(hero_, 0, kBolt);
  list.m_nSlotType = SLOT_TYPE_LIMITED;
  EXPECT_EQ(EmptySlotSymbols(hero_, 0, 0), "");
}

// Held lines: the count in either style, none for an unlimited count.
TEST_F(CharaWindowsTest, HeldLinesShowTheCountUnlessUnlimited) {
  g_System.m_vText[13] = "コ";
  g_System.m_vText[23] = "在庫";
  Skill(kHeal).m_strName = "Heal";
  struct Case {
    int count, stockStyle;
    const char* text;
  } cases[] = {
      {3, 1, "#P0.Heal 在庫 3"}, {12, 1, "#P0.Heal 在庫12"}, {3, 0, "#P0.Heal 3コ"},
      {9999, 1, "#P0.Heal"},     {9999, 0, "#P0.Heal"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeldLineText(cHasSkill(0, kHeal, c.count), c.stockStyle), c.text) << c.count << c.stockStyle;
  EXPECT_EQ(HeldLineText(cHasSkill(0, 0, 3), 1), "");
  EXPECT_EQ(HeldCountText(9999, 0), "");
}

TEST_F(CharaWindowsTest, TheHeldListTitleIsTheCallersOrTheStock) {
  world_.skillLists[0].m_strName = "道具";
  g_System.m_vText[5] = "ストック";
  HeldListView view;
  EXPECT_EQ(HeldListTitle(0, view), "道具>ストック");
  view.title = "商品";
  EXPECT_EQ(HeldListTitle(0, view), "商品");
}

// Greyed held entries: a skill that does not fit the character's slot, or
// one the menu context refuses.
TEST_F(CharaWindowsTest, HeldRowsAreGreyedBySlotAndContext) {
  Skill(kGuard).m_nCateg = 1;
  hero_.m_aSense[0] = {1, 1};
  hero_.m_aEquipSkill[0][0].m_Slot.MakeOpen();
  cSlot& narrow = hero_.m_aEquipSkill[0][1].m_Slot;
  narrow.m_bAllClassCateg = 0;
  narrow.m_vCateg.resize(1);
  narrow.m_vCateg[0].m_nCateg = 1;
  struct Case {
    int skill, slot, context, greyed;
  } cases[] = {
      {kBolt, 0, -1, 0},  {kBolt, 1, -1, 1},  {kGuard, 1, -1, 0}, {kBolt, 9, -1, 1},
      {kGuard, -1, 6, 1}, {kGuard, -1, 5, 0}, {0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    HeldListView view;
    view.chara = &hero_;
    view.slot = c.slot;
    view.useFlag = c.context;
    EXPECT_EQ(HeldRowGreyed(cHasSkill(0, c.skill, 2), view), c.greyed)
        << c.skill << " " << c.slot << " " << c.context;
  }
}

// An empty entry shows the caller's text.
TEST_F(CharaWindowsTest, AnEmptyEntryShowsTheCallersText) {
  const HeldSkillList entries = {cHasSkill(0, 0, 0)};
  HeldListView view;
  view.title = "";
  DrawHeldSkillList(Screen(), 16, 232, 0, entries, view);
  EXPECT_EQ(Ink(32, 248, 200, 16), 0);
  view.emptyText = "----";
  DrawHeldSkillList(Screen(), 16, 232, 0, entries, view);
  EXPECT_GT(Ink(32, 248, 200, 16), 0);
}

TEST_F(CharaWindowsTest, PortraitsRightAlignTheNamesAndSkipAMissingEntry) {
  EXPECT_EQ(VersusNameX("Hero", 64), 64 + 96 - 4 * 16);
  EXPECT_EQ(VersusNameX("ゴブリン", 512), 512 + 96 - 4 * 16);
  MakeFace();
  DrawVersusPortraits(Screen(), nullptr, &goblin_);
  EXPECT_EQ(Ink(0, 0, 320, 480), 0);
  EXPECT_EQ(At(480, 64), kFace);
  EXPECT_EQ(At(575, 159), kFace);
  EXPECT_GT(Ink(512 + 32, 168, 64, 16), 0);  // "Goblin" ends at 608
  Clear();
  DrawVersusPortraits(Screen(), &hero_, nullptr);
  EXPECT_EQ(Ink(320, 0, 320, 480), 0);
  EXPECT_EQ(At(64, 64), kFace);
  EXPECT_GT(Ink(64 + 96 - 64, 168, 64, 16), 0);
  EXPECT_EQ(Ink(0, 168, 64 + 96 - 64, 16), 0);
}

}  // namespace
