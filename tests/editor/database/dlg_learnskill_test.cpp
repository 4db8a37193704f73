/*
 * Runs the learn-skill dialog modally on entry_ and checks what it shows and stores: RunModal
 * returns 1 and writes list, skill and level on OK (1006), and returns 0 and leaves the entry as
 * it was on cancel (1007) or the close box. Each test queues its steps with harness::OnIdle so
 * they run inside the modal loop and end it with one message. Changing the skill list keeps the
 * skill number when the new list has it, otherwise takes the first; the level is held to 1..99.
 * LearnSkillRowText builds the row text, showing "？" for any list, skill or category it cannot
 * find.
 */
#include "editor/database/dlg_learnskill.h"

#include <functional>

#include "database_fixture.h"

namespace {

cLearnSkill Learn(int list, int skill, int level) {
  cLearnSkill entry;
  entry.m_nList = list;
  entry.m_nSkill = skill;
  entry.m_nLevel = level;
  return entry;
}

// Skill list 0 ("剣") has two skills, list 1 ("魔法") one whose category
// is past its table, list 2 none.
class DlgLearnSkillTest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    g_SkillListTable.resize(3);
    g_SkillListTable[1].m_vSkill.resize(2);
    g_SkillListTable[1].m_vSkill[1].m_strName = "火球";
    // Category 3 is past the category table, so rows show "？" for it.
    g_SkillListTable[1].m_vSkill[1].m_nCateg = 3;
    g_SkillListTable[2].m_strName = "空";
    g_SkillListTable[2].m_vSkill.resize(1);
  }
  // Valid only while RunModal runs, i.e. inside the steps Run queues.
  static HWND Dialog() { return DLG_LEARNSKILL::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static void Choose(int id, int row) {
    SendDlgItemMessageA(Dialog(), id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
  }
  static int Chosen(int id) {
    return static_cast<int>(SendDlgItemMessageA(Dialog(), id, CB_GETCURSEL, 0, 0));
  }
  // Focuses the level edit and selects all of it so the typed text replaces the old value.
  static void TypeLevel(const char* text) {
    SetFocus(GetDlgItem(Dialog(), IDC_LEARN_LEVEL));
    SendDlgItemMessageA(Dialog(), IDC_LEARN_LEVEL, EM_SETSEL, 0, -1);
    harness::TypeText(text);
  }
  // Runs the dialog on entry_: steps, then the message that ends it.
  INT_PTR Run(const std::function<void()>& steps, UINT message, WPARAM end) {
    // The steps and the ending message are copied into the idle callback, which runs after
    // RunModal has shown the dialog.
    harness::OnIdle([steps, message, end] {
      steps();
      SendMessageA(Dialog(), message, end, 0);
    });
    return DLG_LEARNSKILL::RunModal(0, &entry_, nullptr, nullptr);
  }
  // List 0, skill 2, level 5; tests that need another entry set it before Run.
  cLearnSkill entry_ = Learn(0, 2, 5);
};

TEST_F(DlgLearnSkillTest, OpensOnTheEntryWithNumberedListsAndOkStoresAllThree) {
  INT_PTR result = Run(
      [] {
        EXPECT_EQ(harness::ControlText(Dialog(), IDC_LEARN_LEVEL), "5");
        EXPECT_EQ(Chosen(IDC_LEARN_SKILL_LIST), 0);
        // Skill 2 is combo row 1: rows are numbered from 1 ("002 突-連突").
        EXPECT_EQ(Chosen(IDC_LEARN_SKILL), 1);
        EXPECT_EQ(harness::ControlText(Dialog(), IDC_LEARN_SKILL_LIST), "01 剣");
        EXPECT_EQ(harness::ControlText(Dialog(), IDC_LEARN_SKILL), "002 突-連突");
        EXPECT_EQ(SendDlgItemMessageA(Dialog(), IDC_LEARN_SKILL_LIST, CB_GETCOUNT, 0, 0), 3);
        Choose(IDC_LEARN_SKILL_LIST, 1);
        TypeLevel("120");
      },
      WM_COMMAND, 1006);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(entry_.m_nList, 1);
  EXPECT_EQ(entry_.m_nSkill, 1);
  // List 1 has skill 1, so it is kept; 120 is held to 99.
  EXPECT_EQ(entry_.m_nLevel, 99);
}

TEST_F(DlgLearnSkillTest, AnotherListKeepsASkillItHasElseTakesItsFirst) {
  const struct {
    int skill;
    int list;
    int kept;
  } cases[] = {{1, 1, 1}, {2, 1, 1}, {2, 0, 2}, {1, 2, 0}};
  for (const auto& c : cases) {
    entry_ = Learn(0, c.skill, 3);
    Run([&] { Choose(IDC_LEARN_SKILL_LIST, c.list); }, WM_COMMAND, 1006);
    EXPECT_EQ(entry_.m_nList, c.list);
    // A list without skills offers none: OK stores skill 0.
    EXPECT_EQ(entry_.m_nSkill, c.kept) << c.skill << " " << c.list;
  }
}

TEST_F(DlgLearnSkillTest, CancelAndTheCloseBoxLeaveTheEntryAsItWas) {
  const struct {
    UINT message;
    WPARAM end;
  } cases[] = {{WM_COMMAND, 1007}, {WM_CLOSE, 0}};
  for (const auto& c : cases) {
    INT_PTR result = Run(
        [] {
          Choose(IDC_LEARN_SKILL_LIST, 1);
          Choose(IDC_LEARN_SKILL, 0);
          TypeLevel("9");
        },
        c.message, c.end);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(entry_.m_nList, 0);
    EXPECT_EQ(entry_.m_nSkill, 2);
    EXPECT_EQ(entry_.m_nLevel, 5);
  }
}

TEST_F(DlgLearnSkillTest, LevelZeroOpensAsOneAndOkStoresIt) {
  entry_ = cLearnSkill();
  // A stored level 0 is shown as 1, and OK writes that 1 back.
  Run([] { EXPECT_EQ(harness::ControlText(Dialog(), IDC_LEARN_LEVEL), "1"); }, WM_COMMAND, 1006);
  EXPECT_EQ(entry_.m_nLevel, 1);
}

TEST_F(DlgLearnSkillTest, RowTextsLookUpWithABound) {
  const struct {
    cLearnSkill entry;
    const char* text;
  } cases[] = {
      {Learn(0, 1, 3), "LV3 斬-一閃"}, {Learn(0, 2, 10), "LV10 突-連突"}, {Learn(1, 1, 0), "LV0 ？-火球"},
      {Learn(0, 3, 1), "LV1 ？-？"},   {Learn(7, 1, 1), "LV1 ？-？"},     {Learn(-1, -1, 1), "LV1 ？-？"},
  };
  for (const auto& c : cases) {
    cLearnSkill entry = c.entry;
    std::string text;
    LearnSkillRowText(&text, 0, &entry);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
