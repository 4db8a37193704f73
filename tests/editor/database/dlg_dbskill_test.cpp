/*
 * Tests for the skill database page, driven through the SkillSheetTest fixture's helpers (Open,
 * Choose, Fill, Click, Press, SelectRow) and checked by reading the page's m_vWork buffer, the
 * enable and check states of its controls, and the pixels of its preview images. The field tests
 * type one distinct value per control and compare each stored field through a reader lambda. A
 * parameterised table sets out, for each skill type, which controls are enabled and which target
 * is stored. The file command tests queue message box answers before each command. The preview
 * tests paint known colours into the symbol sheet and the effect images, then compare the centre
 * pixels of the previews.
 */
#include "editor/database/dlg_dbskill.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/anim.h"
#include "editor/database/skill_csv.h"
#include "framework/base/frame_pacing.h"
#include "framework/image/dib_image.h"
#include "framework/music/mci_sound.h"
#include "platform/core/clock.h"
#include "skill_sheet_fixture.h"
#include "tests/platform/audio/audio_fixtures.h"

namespace {

// A skill whose every shown field differs from the defaults and from the
// others, within the page's ranges and consistent with type 2.
cSkill Distinct() {
  cSkill s;
  s.m_strName = "全部違う";
  s.m_strComment = "説明文";
  s.m_nPrice = 1234;
  s.m_nStockMax = 7;
  s.m_nCostType = 1;
  s.m_nSpCost = 11;
  s.m_nUseLimit = 12;
  s.m_bUnlimited = 1;
  s.m_bVanish = 0;
  s.m_bUnused = 1;
  s.m_nCateg = 1;
  s.m_nSense = 13;
  s.m_nLearnClass = 2;
  s.m_bNoForget = 1;
  s.m_nKind = 2;
  s.m_nSubject = 0;
  s.m_bMapSkill = 1;
  s.m_bMapStock = 1;
  s.m_bBattleSkill = 0;
  s.m_bBattleQuick = 1;
  s.m_bBattleStock = 1;
  s.m_nCompatiType = 2;
  s.m_bFollowWeaponCompati = 1;
  s.m_nElement = 1;
  s.m_nElementValue = -14;
  s.m_bFollowWeaponElement = 1;
  s.m_nHitRate = 15;
  s.m_bFollowWeaponHit = 1;
  s.m_nEffectValue = -16;
  s.m_nDamageRate = 17;
  s.m_nCritRate = 18;
  s.m_bAddWeaponCrit = 1;
  s.m_bNoStatEffect = 1;
  // Each stat slot gets its own value, so two swapped controls show as a mismatch; slot 8, for
  // example, holds -108 and 208.
  for (int i = 0; i < kStatCount; ++i) {
    s.m_aSubA[i] = -100 - i;
    s.m_aSubB[i] = 200 + i;
  }
  s.m_bSubBPercent = 1;
  s.m_nSpecialValue = 19;
  s.m_bShopSort = 1;
  s.m_dShopSort = 12.34;
  s.m_bFollowWeaponEffect = 1;
  s.m_nEffect = 20;
  s.m_nCharaAnim = 3;
  s.m_nEffectAnim = 2;
  s.m_nScale = 150;
  s.m_nOpacity = 128;
  s.m_nHue = 90;
  s.m_nSaturation = -30;
  s.m_nBrightness = 40;
  s.m_nLearnRate = 21;
  s.m_dLearnSense = 2.5;
  s.m_nLearnLvMin = 22;
  s.m_nLearnLvMax = 23;
  s.m_dLearnLvSense = 3.5;
  s.m_nRankMin = 24;
  s.m_nRankMax = 25;
  s.m_nRarity = 26;
  s.m_nSound = 3;
  // The extra text has no control, so the round trip below expects it to come back blank.
  s.m_strExtra = "memo";
  return s;
}

TEST_F(SkillSheetTest, EveryFieldRoundTripsThroughTheControls) {
  // Skill 1 of the source table holds the distinct skill before the sheet is opened.
  skills_.m_vSkill[1] = Distinct();
  Open();
  // Blank the edit buffer behind the controls; a user change then stores
  // every control into it, so only unshown fields keep the blank values.
  Page()->m_Current = cSkill();
  // Type 2 is the type Distinct already holds, so the change stores every control without the type
  // rules altering the values being compared.
  Choose(IDC_SKILL_TYPE, 2);
  cSkill expected = Distinct();
  expected.m_strExtra.clear();
  EXPECT_TRUE(Equal(Page()->m_vWork[1], expected));
  // Spot checks on a double, the last sub-effect A slot and two colour fields name the field
  // directly should Equal fail.
  EXPECT_EQ(Page()->m_vWork[1].m_dShopSort, 12.34);
  EXPECT_EQ(Page()->m_vWork[1].m_aSubA[8], -108);
  EXPECT_EQ(Page()->m_vWork[1].m_nOpacity, 128);
  EXPECT_EQ(Page()->m_vWork[1].m_nHue, 90);
}

// Every numeric control takes a value of its own, typed as the author
// types it; each must land in the field the control is bound to.
struct SkillField {
  int id;
  std::string typed;
  // Every field is read back as a double, so int and double fields are checked with one
  // EXPECT_DOUBLE_EQ.
  double (*read)(const cSkill&);
  double want;
};

// Wraps expr in a lambda over s; for example, SKILL_FIELD(1158, "1234", s.m_nPrice, 1234) reads
// m_nPrice and expects 1234.0.
#define SKILL_FIELD(id, typed, expr, want)                                     \
  SkillField {                                                                 \
    id, typed, [](const cSkill& s) { return static_cast<double>(expr); }, want \
  }

class SkillFieldsTest : public SkillSheetTest {
 public:
  void TypeAll(const std::vector<SkillField>& fields) {
    for (const SkillField& f : fields) {
      // A disabled control fails here, so a value is never typed into a control that cannot take
      // it.
      ASSERT_TRUE(Enabled(f.id)) << f.id;
      // A trackbar cannot be filled with text, so its position is set and a WM_HSCROLL
      // thumb-position message is sent to the page window, as a drag would send.
      if (f.id >= 1552 && f.id <= 1554) {  // the colour trackbars are dragged
        HWND slider = harness::Control(Window(), f.id);
        SendMessageA(slider, TBM_SETPOS, TRUE, std::stoi(f.typed));
        SendMessageA(Window(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, std::stoi(f.typed)),
                     reinterpret_cast<LPARAM>(slider));
        Pump();
        continue;
      }
      Fill(f.id, f.typed);
      // Focus leaves the edit after each fill, and Pump delivers the messages that follow before
      // the next control is typed.
      SetFocus(Window());
      Pump();
    }
  }
  void ExpectAll(const std::vector<SkillField>& fields) {
    for (const SkillField& f : fields)
      EXPECT_DOUBLE_EQ(f.read(Page()->m_vWork[1]), f.want) << "control " << f.id;
  }
};

TEST_F(SkillFieldsTest, EveryNumericControlLandsInItsOwnField) {
  // No two controls share a value, so a control bound to the wrong field shows up as a wrong value
  // in two fields.
  std::vector<SkillField> fields = {
      SKILL_FIELD(1158, "1234", s.m_nPrice, 1234),      SKILL_FIELD(1160, "7", s.m_nStockMax, 7),
      SKILL_FIELD(1152, "11", s.m_nSpCost, 11),         SKILL_FIELD(1140, "15", s.m_nHitRate, 15),
      SKILL_FIELD(1620, "-16", s.m_nEffectValue, -16),  SKILL_FIELD(1139, "17", s.m_nDamageRate, 17),
      SKILL_FIELD(1137, "18", s.m_nCritRate, 18),       SKILL_FIELD(1156, "13", s.m_nSense, 13),
      SKILL_FIELD(1142, "21", s.m_nLearnRate, 21),      SKILL_FIELD(1146, "22", s.m_nLearnLvMin, 22),
      SKILL_FIELD(1148, "23", s.m_nLearnLvMax, 23),     SKILL_FIELD(1167, "24", s.m_nRankMin, 24),
      SKILL_FIELD(1169, "25", s.m_nRankMax, 25),        SKILL_FIELD(1173, "26", s.m_nRarity, 26),
      SKILL_FIELD(1511, "20", s.m_nEffect, 20),         SKILL_FIELD(1551, "150", s.m_nScale, 150),
      SKILL_FIELD(1144, "2.5", s.m_dLearnSense, 2.5),   SKILL_FIELD(1150, "3.5", s.m_dLearnLvSense, 3.5),
      SKILL_FIELD(1165, "12.34", s.m_dShopSort, 12.34), SKILL_FIELD(1552, "90", s.m_nHue, 90),
      SKILL_FIELD(1553, "-30", s.m_nSaturation, -30),   SKILL_FIELD(1554, "40", s.m_nBrightness, 40),
      SKILL_FIELD(11037, "-100", s.m_aSubA[0], -100),   SKILL_FIELD(11038, "-101", s.m_aSubA[1], -101),
      SKILL_FIELD(11039, "-102", s.m_aSubA[2], -102),   SKILL_FIELD(11040, "-103", s.m_aSubA[3], -103),
      SKILL_FIELD(11041, "-104", s.m_aSubA[4], -104),   SKILL_FIELD(11042, "-105", s.m_aSubA[5], -105),
      SKILL_FIELD(11043, "-106", s.m_aSubA[6], -106),   SKILL_FIELD(11044, "-107", s.m_aSubA[7], -107),
      SKILL_FIELD(11045, "-108", s.m_aSubA[8], -108),   SKILL_FIELD(11046, "200", s.m_aSubB[0], 200),
      SKILL_FIELD(11047, "201", s.m_aSubB[1], 201),     SKILL_FIELD(11048, "202", s.m_aSubB[2], 202),
      SKILL_FIELD(11049, "203", s.m_aSubB[3], 203),     SKILL_FIELD(11050, "204", s.m_aSubB[4], 204),
      SKILL_FIELD(11051, "205", s.m_aSubB[5], 205),     SKILL_FIELD(11052, "206", s.m_aSubB[6], 206),
      SKILL_FIELD(11053, "207", s.m_aSubB[7], 207),     SKILL_FIELD(11054, "208", s.m_aSubB[8], 208),
  };
  Open();
  // In the type table, type 0 enables the SP, damage, hit, critical, sub-effect and effect
  // controls typed here; the sort field opens only once its check is clicked.
  Choose(IDC_SKILL_TYPE, 0);
  Click(IDC_SKILL_SORT_ON);
  TypeAll(fields);
  // The use limit opens with the use-count resource.
  Choose(IDC_SKILL_COST_TYPE, 1);
  const std::vector<SkillField> uses = {SKILL_FIELD(1154, "12", s.m_nUseLimit, 12)};
  TypeAll(uses);
  // The use limit joins the list, so one check covers it together with every value typed before
  // the cost type changed.
  fields.insert(fields.end(), uses.begin(), uses.end());
  ExpectAll(fields);
}

// The element value is open only to armour.
TEST_F(SkillFieldsTest, ElementValueOfArmour) {
  Open();
  // In the type table, 1162 is enabled only in the type 8 row.
  Choose(IDC_SKILL_TYPE, 8);
  const std::vector<SkillField> fields = {SKILL_FIELD(1162, "-14", s.m_nElementValue, -14)};
  TypeAll(fields);
  ExpectAll(fields);
}

#undef SKILL_FIELD

TEST_F(SkillSheetTest, StoredValuesOutsideTheRangesAreClamped) {
  // A stock maximum of 0 and a scale of 5000 both lie outside the page's ranges; after a user
  // change they come back as 1 and 900.
  skills_.m_vSkill[1].m_nStockMax = 0;
  skills_.m_vSkill[1].m_nScale = 5000;
  Open();
  // Choosing a type is the user change that writes the clamped control values back into the work
  // entry.
  Choose(IDC_SKILL_TYPE, 0);
  EXPECT_EQ(Page()->m_vWork[1].m_nStockMax, 1);
  EXPECT_EQ(Page()->m_vWork[1].m_nScale, 900);
}

// Enable states after choosing a type with every governing check off.
struct TypeCase {
  int type;
  int target;
  // Controls the type must leave enabled, and controls it must disable.
  std::vector<int> on, off;
};

class SkillTypeRuleTest : public SkillSheetTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SkillTypeRuleTest, TypeDecidesTargetAndEnabling) {
  // Type 2 allows every usability check.
  skills_.m_vSkill[1].m_nKind = 2;
  // All three usability checks start on, so the test sees which ones each type clears: the map
  // skill check stays only for type 2, and quick use is cleared for type 4 and for types 7 and 8.
  skills_.m_vSkill[1].m_bMapSkill = skills_.m_vSkill[1].m_bMapStock = skills_.m_vSkill[1].m_bBattleQuick = 1;
  Open();
  Choose(IDC_SKILL_TYPE, GetParam().type);
  for (int id : GetParam().on) EXPECT_TRUE(Enabled(id)) << id;
  for (int id : GetParam().off) EXPECT_FALSE(Enabled(id)) << id;
  const cSkill& skill = Page()->m_vWork[1];
  EXPECT_EQ(skill.m_nSubject, GetParam().target);
  const int type = GetParam().type;
  // Types 7 and 8 are the equipment types in the table.
  const bool equipment = type >= 7;
  EXPECT_EQ(skill.m_bMapSkill, type == 2 ? 1 : 0);
  EXPECT_EQ(skill.m_bBattleQuick, equipment || type == 4 ? 0 : 1);
}

TEST_F(SkillSheetTest, PercentOfSubEffectAIsKeptOnlyForEquipment) {
  // The skill starts as type 7 with the sub-effect A percent on; type 8 keeps it, while type 1
  // clears it and disables its check 1302.
  skills_.m_vSkill[1].m_nKind = 7;
  skills_.m_vSkill[1].m_bSubAPercent = 1;
  Open();
  Choose(IDC_SKILL_TYPE, 8);
  EXPECT_EQ(Page()->m_vWork[1].m_bSubAPercent, 1);
  Choose(IDC_SKILL_TYPE, 1);
  EXPECT_EQ(Page()->m_vWork[1].m_bSubAPercent, 0);
  EXPECT_FALSE(Enabled(1302));
}

// Ids: 1152 SP, 1154 uses, 1092 resource, 1036/1038/1041/1042 usable,
// 1620 effect value, 1139 damage, 1046 no-stat, 1054/1090 compatibility,
// 1052/1088 element, 1162 element value, 1050/1140 hit, 1137 critical,
// 1047 add critical, 11037 sub A, 11046 sub B, 1302/1303 percent,
// 1045 vanish, 1051/1511 effect.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillTypeRuleTest,
    ::testing::Values(
        TypeCase{0,
                 1,
                 {1092, 1152, 1041, 1042, 1620,  1139,  1046, 1054, 1090, 1052, 1088,
                  1050, 1140, 1137, 1047, 11037, 11046, 1303, 1045, 1051, 1511},
                 {1154, 1036, 1038, 1162, 1302}},
        TypeCase{1, 1, {1054, 1090, 1137, 11037, 11046}, {1036, 1162, 1302}},
        TypeCase{2,
                 0,
                 {1036, 1038, 1041, 1042, 1620, 1139, 1052, 1088, 1050, 1140, 1137, 11037, 11046},
                 {1054, 1090, 1162, 1302}},
        TypeCase{3, 0, {1139, 1046, 1052, 11037}, {1036, 1054, 1090}},
        TypeCase{4,
                 2,
                 {1041, 1140, 11046, 1620},
                 {1042, 1139, 1046, 1054, 1090, 1052, 1088, 1050, 1137, 1047, 11037}},
        TypeCase{5, 0, {1052, 1088, 11037, 11046}, {1620, 1139, 1054, 1090}},
        TypeCase{6, 3, {1140, 11046}, {1137, 11037, 1088, 1139}},
        TypeCase{7,
                 0,
                 {1090, 1088, 1140, 1137, 11037, 1302, 1511, 1620},
                 {1092, 1152, 1154, 1037, 1036, 1041, 1043, 1054, 1052, 1162, 1050, 1047, 11046, 1303, 1045,
                  1051, 1139}},
        TypeCase{
            8, 0, {1088, 1162, 11037, 1302}, {1092, 1620, 1090, 1140, 1137, 11046, 1303, 1045, 1051, 1511}}),
    [](const auto& info) { return "type" + std::to_string(info.param.type); });

TEST_F(SkillSheetTest, SwitchesGovernTheirFields) {
  Open();
  Choose(IDC_SKILL_TYPE, 0);
  // Each switch is clicked from the state type 0 leaves: 1054 governs 1090, 1051 governs 1511 and
  // 1098, and the sort check governs the sort field.
  Click(1054);
  EXPECT_FALSE(Enabled(1090));
  Click(1051);
  EXPECT_FALSE(Enabled(1511));
  EXPECT_FALSE(Enabled(1098));
  EXPECT_FALSE(Enabled(IDC_SKILL_SORT));
  Click(IDC_SKILL_SORT_ON);
  EXPECT_TRUE(Enabled(IDC_SKILL_SORT));
  Choose(IDC_SKILL_COST_TYPE, 1);
  EXPECT_FALSE(Enabled(IDC_SKILL_SP));
  EXPECT_TRUE(Enabled(IDC_SKILL_USES));
  Click(IDC_SKILL_UNLIMITED);
  EXPECT_FALSE(Enabled(IDC_SKILL_USES));
  EXPECT_EQ(Page()->m_vWork[1].m_bUnlimited, 1);
}

// A stored type the combo does not offer leaves the combo without a choice:
// the rules that hold for every other type apply, while the target and the
// weapon references keep the states of the last skill.
TEST_F(SkillSheetTest, SkillWithoutAKnownTypeGetsTheRulesOfTheOtherTypes) {
  // Type 9 is outside the combo's choices; skill 1 is type 8, so its states are the ones carried
  // over.
  skills_.m_vSkill[1].m_nKind = 8;
  skills_.m_vSkill[2].m_nKind = 9;
  skills_.m_vSkill[2].m_bSubAPercent = 1;
  Open();
  // Row 0 lists skill 1, so row 1 moves the page from the type 8 skill to the type 9 one.
  SelectRow(1);
  ASSERT_EQ(SendDlgItemMessageA(Window(), IDC_SKILL_TYPE, CB_GETCURSEL, 0, 0), CB_ERR);
  for (int id : {1041, 1620, 1303, 1045, 1051, 1162}) EXPECT_TRUE(Enabled(id)) << id;
  // 1162 on and 1140 off are the states the type 8 row gives; 1302 is disabled and left unchecked
  // even though skill 2 stores the percent.
  for (int id : {1036, 1139, 1046, 1302, 1140}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_FALSE(Checked(1302));
}

// A file command that ends at once (a No, a file that exists, cannot be
// written or read) leaves the sheet's Apply button as it was; a finished
// one marks the page changed.
TEST_F(SkillSheetTest, FileCommandsThatEndAtOnceLeaveApplyAlone) {
  // The csv folder has to exist for a save to write csv/Skill02.csv.
  std::filesystem::create_directory("csv");
  Open();
  HWND apply = GetDlgItem(sheet_->m_hSheet, ID_APPLY_NOW);
  const struct {
    int command;
    std::vector<int> answers;
    bool changed;
  } cases[] = {
      {IDC_SKILL_CSV_SAVE, {IDNO}, false},         {IDC_SKILL_CSV_SAVE, {IDYES, IDNO}, false},
      {IDC_SKILL_CSV_LOAD, {IDNO}, false},         {IDC_SKILL_CSV_LOAD, {IDYES, IDNO}, false},
      {IDC_SKILL_CSV_LOAD, {IDYES, IDYES}, false},  // no file yet
      {IDC_SKILL_CSV_SAVE, {IDYES, IDYES}, true},   // written
      {IDC_SKILL_CSV_SAVE, {IDYES, IDYES}, false},  // already there
  };
  for (const auto& c : cases) {
    // Apply disables the sheet's Apply button, so a case that changes the page is seen as the
    // button turning on again.
    Press(PSBTN_APPLYNOW);
    ASSERT_FALSE(IsWindowEnabled(apply));
    // The answers are taken by the message boxes in order; {IDYES, IDNO}, for example, answers yes
    // to the first box and no to the second.
    for (int answer : c.answers) headless::QueueMessageBoxAnswer(answer);
    Command(c.command);
    EXPECT_EQ(IsWindowEnabled(apply) != FALSE, c.changed) << c.command << " " << c.answers.size();
  }
}

TEST_F(SkillSheetTest, ImportedSkillsAreKeptOnlyUntilCancel) {
  std::filesystem::create_directory("csv");
  Open();
  // Every box the save shows is answered yes.
  for (int i = 0; i < 4; ++i) headless::QueueMessageBoxAnswer(IDYES);
  Command(IDC_SKILL_CSV_SAVE);
  ASSERT_TRUE(std::filesystem::exists("csv/Skill02.csv"));
  CsvRows rows;
  bool whole = false;
  ASSERT_EQ(ReadCsvFileWithin("csv\\Skill02.csv", SkillCsvBounds(), &rows, &whole), 1);
  ASSERT_TRUE(whole);
  // Column 1 of rows 9 and 10 is the name; after the load, these rows land in skills 1 and 2.
  rows[9][1] = "新一";
  rows[10][1] = "新二";
  std::filesystem::remove("csv/Skill02.csv");
  ASSERT_EQ(WriteCsvFile("csv\\Skill02.csv", rows), 1);

  Command(IDC_SKILL_CSV_LOAD);
  EXPECT_EQ(Page()->m_vWork[1].m_strName, "新一");
  EXPECT_EQ(Page()->m_vWork[2].m_strName, "新二");
  // A row shows the skill number, a prefix and the name.
  EXPECT_EQ(Row(0), "1 斬-新一");
  // The append line is current, so the old controls reach no skill.
  Click(1056);
  EXPECT_EQ(Page()->m_vWork[1].m_strName, "新一");
  // The import changes only the work copy; the source table keeps its name until Apply.
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "一閃");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "一閃");
  EXPECT_EQ(stored_, 2);  // the two commands' commits
}

// The previews: a symbol sheet of eight coloured cells, effect graphic 1
// with four coloured frames and graphic 2 with grey ones, and effect
// animation 1 stepping through frames 0, 1, 2 for 2, 1 and 3 ticks.
class SkillPreviewTest : public SkillSheetTest {
 public:
  // A 64x32 sheet of 16-pixel cells, four to a row, gives eight cells; cell 5, for example, is
  // RGB(150, 40, 105).
  static COLORREF CellColour(int cell) { return RGB(cell * 30, 40, 255 - cell * 30); }
  // Across the 256-pixel-wide effect image, the four frames are 64 pixels each.
  static constexpr COLORREF kFrames[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};

  void SetUp() override {
    SkillSheetTest::SetUp();
    ASSERT_TRUE(symbols_.Create(64, 32, 32, 0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) Paint(symbols_, x, y, CellColour((y / 16) * 4 + x / 16));
    DibImage& effects = ImageTable(IMG_EFFECT);
    ASSERT_TRUE(effects.Create(256, 192, 32, 0));
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 256; ++x) Paint(effects, x, y, y < 128 ? kFrames[x / 64] : RGB(128, 128, 128));
    ASSERT_TRUE(ImageTable(IMG_RECOLOUR64).Create(1024, 64, 32, 0));
    cEffectAnimPat& anim = g_Database.m_vEffectAnim[1];
    anim.m_vFrame.resize(3);
    // Each pair is a cell and the number of ticks it shows: 2 + 1 + 3 makes a six-tick loop.
    const int frames[3][2] = {{0, 2}, {1, 1}, {2, 3}};
    for (int i = 0; i < 3; ++i) {
      anim.m_vFrame[static_cast<size_t>(i)].m_nCell = frames[i][0];
      anim.m_vFrame[static_cast<size_t>(i)].m_nTime = frames[i][1];
    }
  }
  void TearDown() override {
    // The base teardown comes first; then the images and the sound devices lent to the sheet are
    // released.
    SkillSheetTest::TearDown();
    symbols_.Release();
    ReleaseImageTable();
    sounds_.CloseAll();
  }
  static void Paint(DibImage& image, int x, int y, COLORREF colour) {
    BYTE* p = image.PixelAt(x, y);
    // DIB pixels are stored blue, green, red, which is why this order and the one in Centre are
    // reversed.
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
  }
  static COLORREF Centre(const DibImage& image) {
    const BYTE* p = image.PixelAt(image.Width() / 2, image.Height() / 2);
    return RGB(p[2], p[1], p[0]);
  }
  // The sheet with the editor's players lent to it.
  void OpenWithMedia() {
    // The sheet is built here rather than by Open, so the source can lend it the symbol sheet, the
    // animation player and the sound devices.
    sheet_ = new PROP_DBSKILL(1, nullptr, &list_, &sheet_);
    SkillSheetSource source{
        &skills_, 1, [this] { ++stored_; }, 8, {&symbols_, nullptr, &anim_, &sounds_, nullptr}};
    static_cast<PROP_DBSKILL*>(sheet_)->Create(source);
    Pump();
  }
  PROP_DBSKILL* Sheet() { return static_cast<PROP_DBSKILL*>(sheet_); }
  COLORREF Effect() { return Centre(Page()->m_EffectPreview.m_Back); }

  DibImage symbols_;
  AnimPlayer anim_;
  MciSound sounds_;
};

TEST_F(SkillPreviewTest, SymbolPreviewShowsTheChosenCell) {
  OpenWithMedia();
  // The symbol preview holds one 16-pixel cell and opens on cell 0.
  EXPECT_EQ(Page()->m_SymbolPreview.m_Back.Width(), 16);
  EXPECT_EQ(Centre(Page()->m_SymbolPreview.m_Back), CellColour(0));
  for (int cell : {5, 7, 2}) {
    Choose(IDC_SKILL_SYMBOL, cell);
    EXPECT_EQ(Centre(Page()->m_SymbolPreview.m_Back), CellColour(cell)) << cell;
  }
  // The symbol is the page's own: no skill changes.
  EXPECT_EQ(Page()->m_vWork[1].m_nCateg, 0);
}

// The idle loop makes at most 20 passes a second; each pass of the sheet's
// idle step shows the stepper's next frame.
TEST_F(SkillPreviewTest, EffectPreviewStepsOnceAPassOnTheVirtualClock) {
  ScopedVirtualClock clock;
  ResetFramePacing();
  OpenWithMedia();
  EXPECT_EQ(Page()->m_EffectPreview.m_Back.Width(), 64);
  EXPECT_EQ(Effect(), kFrames[0]);
  std::vector<COLORREF> shown;
  // 450 virtual milliseconds at 20 passes a second give nine passes, one per 50 ms; the expected
  // list has nine entries.
  for (int ms = 0; ms < 450; ++ms) {
    if (FrameLimiter(20)) {
      Sheet()->OnIdle(1);
      shown.push_back(Effect());
    }
    harness::AdvanceTime(1);
  }
  // Each pass advances one tick: frame 0 for two passes, frame 1 for one, frame 2 for three, then
  // back to frame 0.
  const std::vector<COLORREF> expected = {kFrames[0], kFrames[0], kFrames[1], kFrames[2], kFrames[2],
                                          kFrames[2], kFrames[0], kFrames[0], kFrames[1]};
  EXPECT_EQ(shown, expected);
  // Any command starts the animation again.
  Choose(IDC_SKILL_SYMBOL, 1);
  // Both the step and the tick return to 0.
  EXPECT_EQ(anim_.step(), 0);
  EXPECT_EQ(anim_.tick(), 0);
}

// The page's own idle step ticks only with a skill row selected; the
// effect number and hue move the recolouring.
TEST_F(SkillPreviewTest, PageStepsOnlyOnASkillRowAndFollowsTheGraphic) {
  OpenWithMedia();
  // Three idle steps use up frame 0's two ticks and reach frame 1.
  Page()->OnIdle();
  Page()->OnIdle();
  Page()->OnIdle();
  EXPECT_EQ(Effect(), kFrames[1]);
  SelectRow(2);  // the append line
  // On the append line the idle step must leave the step and the tick where they were.
  const int step = anim_.step(), tick = anim_.tick();
  Page()->OnIdle();
  EXPECT_EQ(anim_.step(), step);
  EXPECT_EQ(anim_.tick(), tick);
  SelectRow(0);
  Fill(IDC_SKILL_EFFECT, "2");
  // Effect 2 shows the grey rows, and the cache records 2 in slot 0.
  EXPECT_EQ(Effect(), RGB(128, 128, 128));
  EXPECT_EQ(Page()->m_aEffectCache[0], 2);
  Fill(IDC_SKILL_EFFECT, "1");
  EXPECT_EQ(Effect(), kFrames[0]);
}

// Choosing a sound plays it on the preview device; "なし" plays nothing.
TEST_F(SkillPreviewTest, ChoosingASoundPlaysIt) {
  std::filesystem::create_directory("wave");
  ASSERT_TRUE(audio_test::WriteFile("wave/hit.wav",
                                    audio_test::WavBytes(22050, 16, 1, audio_test::Square16(22050, 1, 0.5))));
  // Sound 1 names the WAV written above; sound 2 names a file that is never written.
  g_Database.m_vSound[1].m_strPath = "wave\\hit.wav";
  g_Database.m_vSound[2].m_strPath = "wave\\none.wav";
  static const char* const kDevices[] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav",
                                         "wave\\d.wav", "wave\\e.wav", nullptr};
  // Five device paths; the preview is expected to play on device index 4.
  sounds_.Open("waveaudio", kDevices);
  OpenWithMedia();
  const struct {
    int row;
    bool plays;
    size_t boxes;
  } cases[] = {{1, true, 0}, {0, false, 0}, {2, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // Stopping the device and draining the events first means each case counts only its own play
    // command.
    sounds_.Stop(0);
    TakeAudioEvents();
    const size_t before = headless::MessageBoxCalls().size();
    Choose(IDC_SKILL_SOUND, c.row);
    const auto events = TakeAudioEvents();
    const std::string play = "mci play waveaudio " + std::to_string(sounds_.DeviceId(4));
    EXPECT_EQ(std::count(events.begin(), events.end(), play), c.plays ? 1 : 0);
    if (c.plays) {
      // The square wave was written at amplitude 0.5, so its rendered peak should be close to
      // that.
      EXPECT_NEAR(audio_test::Peak(audio_test::Render(2400)), 0.5, 0.01);
    }
    ASSERT_EQ(headless::MessageBoxCalls().size() - before, c.boxes);
    if (c.boxes) {
      EXPECT_EQ(headless::MessageBoxCalls().back().text, "読み込み失敗！");
    }
  }
}

}  // namespace
