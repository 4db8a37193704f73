#include "editor/database/dlg_dbskill.h"

#include <filesystem>

#include "editor/database/skill_csv.h"
#include "skill_sheet_fixture.h"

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
  s.m_strExtra = "memo";
  return s;
}

TEST_F(SkillSheetTest, EveryFieldRoundTripsThroughTheControls) {
  skills_.m_vSkill[1] = Distinct();
  Open();
  // Blank the edit buffer behind the controls; a user change then stores
  // every control into it, so only unshown fields keep the blank values.
  Page()->m_Current = cSkill();
  Choose(IDC_SKILL_TYPE, 2);
  cSkill expected = Distinct();
  expected.m_strExtra.clear();
  EXPECT_TRUE(Equal(Page()->m_vWork[1], expected));
  EXPECT_EQ(Page()->m_vWork[1].m_dShopSort, 12.34);
  EXPECT_EQ(Page()->m_vWork[1].m_aSubA[8], -108);
  EXPECT_EQ(Page()->m_vWork[1].m_nOpacity, 128);
  EXPECT_EQ(Page()->m_vWork[1].m_nHue, 90);
}

TEST_F(SkillSheetTest, StoredValuesOutsideTheRangesAreClamped) {
  skills_.m_vSkill[1].m_nStockMax = 0;
  skills_.m_vSkill[1].m_nScale = 5000;
  Open();
  Choose(IDC_SKILL_TYPE, 0);
  EXPECT_EQ(Page()->m_vWork[1].m_nStockMax, 1);
  EXPECT_EQ(Page()->m_vWork[1].m_nScale, 900);
}

// Enable states after choosing a type with every governing check off.
struct TypeCase {
  int type;
  int target;
  std::vector<int> on, off;
};

class SkillTypeRuleTest : public SkillSheetTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SkillTypeRuleTest, TypeDecidesTargetAndEnabling) {
  // Type 2 allows every usability check.
  skills_.m_vSkill[1].m_nKind = 2;
  skills_.m_vSkill[1].m_bMapSkill = skills_.m_vSkill[1].m_bMapStock = skills_.m_vSkill[1].m_bBattleQuick = 1;
  Open();
  Choose(IDC_SKILL_TYPE, GetParam().type);
  for (int id : GetParam().on) EXPECT_TRUE(Enabled(id)) << id;
  for (int id : GetParam().off) EXPECT_FALSE(Enabled(id)) << id;
  const cSkill& skill = Page()->m_vWork[1];
  EXPECT_EQ(skill.m_nSubject, GetParam().target);
  const int type = GetParam().type;
  const bool equipment = type >= 7;
  EXPECT_EQ(skill.m_bMapSkill, type == 2 ? 1 : 0);
  EXPECT_EQ(skill.m_bBattleQuick, equipment || type == 4 ? 0 : 1);
}

TEST_F(SkillSheetTest, PercentOfSubEffectAIsKeptOnlyForEquipment) {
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

TEST_F(SkillSheetTest, ImportedSkillsAreKeptOnlyUntilCancel) {
  std::filesystem::create_directory("csv");
  Open();
  for (int i = 0; i < 4; ++i) headless::QueueMessageBoxAnswer(IDYES);
  Command(IDC_SKILL_CSV_SAVE);
  ASSERT_TRUE(std::filesystem::exists("csv/Skill02.csv"));
  CsvRows rows;
  ASSERT_EQ(ReadCsvFile("csv\\Skill02.csv", &rows), 1);
  rows[9][1] = "新一";
  rows[10][1] = "新二";
  std::filesystem::remove("csv/Skill02.csv");
  ASSERT_EQ(WriteCsvFile("csv\\Skill02.csv", rows), 1);

  Command(IDC_SKILL_CSV_LOAD);
  EXPECT_EQ(Page()->m_vWork[1].m_strName, "新一");
  EXPECT_EQ(Page()->m_vWork[2].m_strName, "新二");
  EXPECT_EQ(Row(0), "1 斬-新一");
  // The append line is current, so the old controls reach no skill.
  Click(1056);
  EXPECT_EQ(Page()->m_vWork[1].m_strName, "新一");
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "一閃");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "一閃");
  EXPECT_EQ(stored_, 2);  // the two commands' commits
}

}  // namespace
