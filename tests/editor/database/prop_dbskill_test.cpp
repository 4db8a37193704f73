/*
 * Tests drive the skill settings sheet through the SkillSheetTest fixture: Open shows it,
 * SelectRow and Fill edit the page, and Press clicks the sheet's buttons. The page edits its
 * m_vWork rows and m_Current skill, and only Apply or OK copy them into the fixture's skills_
 * list, each counted in stored_. Cancel closes the sheet and drops edits made since the last
 * Apply.
 */
#include "editor/database/prop_dbskill.h"

#include "skill_sheet_fixture.h"

namespace {

TEST_F(SkillSheetTest, OpensOnTheFirstSkillWithItsRows) {
  Open();
  ASSERT_NE(sheet_, nullptr);
  char title[64] = {};
  GetWindowTextA(sheet_->m_hSheet, title, sizeof title);
  EXPECT_STREQ(title, "スキルの設定");
  EXPECT_EQ(Row(0), "1 斬-一閃");
  EXPECT_EQ(Row(1), "2 突-連突");
  EXPECT_EQ(Page()->m_Current.m_strName, "一閃");
}

// An emptied list still holds two entries after a Cancel, while stored_ stays 0, so growing the
// list does not count as a store.
TEST_F(SkillSheetTest, AShortListGrowsToTwoSkillsEvenWhenCancelled) {
  skills_.m_vSkill.clear();
  Open();
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(skills_.m_vSkill.size(), 2u);
  EXPECT_EQ(stored_, 0);
}

// The second name lives only in m_vWork until an Apply, so Cancel leaves skills_[1] at the applied
// name and stored_ at 1.
TEST_F(SkillSheetTest, ApplyWritesTheSkillsAndCancelDropsLaterEdits) {
  Open();
  Fill(IDC_SKILL_NAME, "疾風");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "疾風");
  EXPECT_EQ(skills_.m_vSkill[2].m_nIndex, 2);
  EXPECT_EQ(stored_, 1);

  Fill(IDC_SKILL_NAME, "迅雷");
  EXPECT_EQ(Page()->m_vWork[1].m_strName, "迅雷");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "疾風");
  EXPECT_EQ(stored_, 1);
}

// Apply numbers the skills by their rows, the one being edited too: a
// name typed after it and erased again leaves nothing to apply (the old
// number no longer comes back with the row).
TEST_F(SkillSheetTest, AfterApplyANameTypedAndErasedHoldsNothing) {
  Open();
  SelectRow(1);
  ASSERT_EQ(Page()->m_Current.m_nIndex, 0);
  Fill(IDC_SKILL_NAME, "連突x");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(skills_.m_vSkill[2].m_nIndex, 2);
  EXPECT_FALSE(sheet_->HoldsEdits());
  Fill(IDC_SKILL_NAME, "連突");
  Fill(IDC_SKILL_NAME, "連突x");
  EXPECT_EQ(Page()->m_vWork[2].m_nIndex, 2);
  EXPECT_FALSE(sheet_->HoldsEdits());
}

TEST_F(SkillSheetTest, OkWritesTheSkills) {
  Open();
  SelectRow(1);
  Fill(IDC_SKILL_NAME, "突破");
  Press(PSBTN_OK);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(skills_.m_vSkill[2].m_strName, "突破");
  EXPECT_EQ(skills_.m_vSkill[1].m_strName, "一閃");
  EXPECT_EQ(stored_, 1);
}

}  // namespace
