/*
 * Tests the battle AI entry dialog and its row text helpers. BattleAIRowText and
 * BattleAICondRowText are checked directly against expected strings. The modal dialogs are driven
 * through harness::OnIdle callbacks that are queued before the dialog opens and run inside its
 * message loop. Run opens DLG_BATTLEAI on entry_, performs the steps and ends the dialog with the
 * given command; 1006 keeps the edits and 1007 discards them. InsertCond nests a second queued
 * callback that answers the condition dialog opened by the insert button.
 */
#include "editor/database/dlg_battleai.h"

#include <functional>

#include "database_fixture.h"

namespace {

// Builds an entry from the fields under test; every other field keeps its default-constructed
// value.
cBattleAI Entry(int action, int list, int skill, int priority, int weight) {
  cBattleAI entry;
  entry.m_nAction = action;
  entry.m_nSkillList = list;
  entry.m_nSkill = skill;
  entry.m_nPriority = priority;
  entry.m_nWeight = weight;
  return entry;
}

cBattleAICond Cond(int who, int stat, int value, int op, int percent) {
  cBattleAICond cond;
  cond.m_nWho = who;
  cond.m_nStat = stat;
  cond.m_nValue = value;
  cond.m_nOp = op;
  cond.m_bPercent = percent;
  return cond;
}

class DlgBattleAITest : public DatabaseSheetTest {
 public:
  void SetUp() override {
    DatabaseSheetTest::SetUp();
    // Gives skill list 1 exactly two slots, so skill 1 exists in it (named 火球) and skill 2 does
    // not. The skill-list switching cases rely on this.
    g_SkillListTable[1].m_vSkill.resize(2);
    g_SkillListTable[1].m_vSkill[1].m_strName = "火球";
  }
  static HWND Dialog() { return DLG_BATTLEAI::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static HWND CondDialog() { return DLG_BATTLEAI_COND::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static bool Enabled(int id) { return IsWindowEnabled(harness::Control(Dialog(), id)); }
  // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand to run the dialog's
  // change handling.
  static void Choose(int id, int row) {
    SendDlgItemMessageA(Dialog(), id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
  }
  static int Chosen(int id) { return static_cast<int>(SendDlgItemMessageA(Dialog(), id, CB_GETCURSEL, 0, 0)); }
  static std::string CondRow(int row) {
    char text[256] = {};
    SendDlgItemMessageA(Dialog(), IDC_BAI_COND_LIST, LB_GETTEXT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text));
    return text;
  }
  static int CondRows() {
    return static_cast<int>(SendDlgItemMessageA(Dialog(), IDC_BAI_COND_LIST, LB_GETCOUNT, 0, 0));
  }
  // With index -1, LB_SETSEL clears every selection in the multi-select list. One row is then
  // selected, the caret is moved to it and the change is reported, which is the state the insert
  // and delete handlers read.
  static void SelectCond(int row) {
    HWND box = harness::Control(Dialog(), IDC_BAI_COND_LIST);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_BAI_COND_LIST, LBN_SELCHANGE), 0);
  }
  // "挿入" with the condition dialog giving the value and ending with end.
  static void InsertCond(int value, int end) {
    // Queued before the click so it runs once the condition dialog's modal loop goes idle. It
    // replaces the value edit's text with keystrokes and then closes the dialog with end.
    harness::OnIdle([value, end] {
      HWND dialog = CondDialog();
      SetFocus(GetDlgItem(dialog, IDC_COND_VALUE));
      SendDlgItemMessageA(dialog, IDC_COND_VALUE, EM_SETSEL, 0, -1);
      harness::TypeText(std::to_string(value));
      SendMessageA(dialog, WM_COMMAND, end, 0);
    });
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_BAI_COND_INSERT, BN_CLICKED), 0);
  }
  // The steps run inside DLG_BATTLEAI's modal loop, then end closes it. The return value is
  // RunModal's result, and entry_ holds whatever the dialog stored.
  INT_PTR Run(const std::function<void()>& steps, int end) {
    harness::OnIdle([steps, end] {
      steps();
      SendMessageA(Dialog(), WM_COMMAND, end, 0);
    });
    return DLG_BATTLEAI::RunModal(0, &entry_, nullptr, nullptr);
  }
  // Joins condition values in stored order, for example "5,7,8,9,", so insert positions can be
  // checked.
  std::string Values() {
    std::string values;
    for (const cBattleAICond& c : entry_.m_aCond) values += std::to_string(c.m_nValue) + ",";
    return values;
  }
  cBattleAI entry_;
};

// Attack never shows a skill, even with out-of-range numbers 9/9. Skill and quick look up the list
// and the skill, and show ？-？ when either is out of range (list 5, skill 7). Action 3 yields empty
// text. A default entry reads priority 1 and weight 10.
TEST_F(DlgBattleAITest, EntryRowsLookTheSkillUpOnlyForSkillAndQuickWithABound) {
  const struct {
    cBattleAI entry;
    const char* text;
  } cases[] = {
      {cBattleAI(), "攻撃 (優先1-10)"},
      {Entry(0, 9, 9, 2, 0), "攻撃 (優先2-0)"},
      {Entry(1, 0, 2, 3, 50), "スキル 突-連突 (優先3-50)"},
      {Entry(2, 0, 1, 9, 100), "クイック 斬-一閃 (優先9-100)"},
      {Entry(1, 5, 1, 1, 1), "スキル ？-？ (優先1-1)"},
      {Entry(2, 0, 7, 1, 1), "クイック ？-？ (優先1-1)"},
      {Entry(3, 0, 1, 1, 1), ""},
  };
  for (const auto& c : cases) {
    cBattleAI entry = c.entry;
    std::string text;
    BattleAIRowText(&text, 0, &entry);
    EXPECT_EQ(text, c.text);
  }
}

// The same HP condition differs only by ％ when m_bPercent is set. A who, stat or operator out of
// range (2, 15, 8) shows ？.
TEST_F(DlgBattleAITest, ConditionRowsDifferOnlyByThePercentSign) {
  const struct {
    cBattleAICond cond;
    const char* text;
  } cases[] = {
      {Cond(0, 0, 30, 3, 1), "自分 の HP が 30％ 以下"},
      {Cond(0, 0, 30, 3, 0), "自分 の HP が 30 以下"},
      {Cond(1, 14, 2, 7, 0), "相手 の 地形 が 2 の倍数でない"},
      {Cond(2, 15, 0, 8, 0), "？ の ？ が 0 ？"},
  };
  for (const auto& c : cases) {
    cBattleAICond cond = c.cond;
    std::string text;
    BattleAICondRowText(&text, 0, &cond);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(DlgBattleAITest, NewEntryOpensAsAttackAndTheKindSwitchesTheSkillCombos) {
  Run(
      [] {
        EXPECT_EQ(Chosen(IDC_BAI_ACTION), 0);
        EXPECT_FALSE(Enabled(IDC_BAI_SKILL_LIST));
        EXPECT_FALSE(Enabled(IDC_BAI_SKILL));
        EXPECT_EQ(harness::ControlText(Dialog(), IDC_BAI_PRIORITY), "1");
        EXPECT_EQ(harness::ControlText(Dialog(), IDC_BAI_WEIGHT), "10");
        // The empty condition list still has one row, the append line.
        EXPECT_EQ(CondRows(), 1);
        Choose(IDC_BAI_ACTION, 2);
        EXPECT_TRUE(Enabled(IDC_BAI_SKILL_LIST));
        EXPECT_TRUE(Enabled(IDC_BAI_SKILL));
        // Skill combo row 1 is stored as skill 2, and the stored skill survives switching back to
        // attack, which only turns the combo off.
        Choose(IDC_BAI_SKILL, 1);
        Choose(IDC_BAI_ACTION, 0);
        EXPECT_FALSE(Enabled(IDC_BAI_SKILL));
      },
      1006);
  EXPECT_EQ(entry_.m_nAction, 0);
  EXPECT_EQ(entry_.m_nSkill, 2);
}

TEST_F(DlgBattleAITest, ChangingTheSkillListKeepsAnExistingSkillElseTakesTheFirst) {
  const struct {
    int skill;
    int list;
    int kept;
  } cases[] = {{2, 1, 1}, {1, 1, 1}, {2, 0, 2}};
  for (const auto& c : cases) {
    entry_ = Entry(1, 0, c.skill, 1, 10);
    Run([&] { Choose(IDC_BAI_SKILL_LIST, c.list); }, 1006);
    EXPECT_EQ(entry_.m_nSkillList, c.list);
    EXPECT_EQ(entry_.m_nSkill, c.kept) << c.skill << " " << c.list;
  }
}

TEST_F(DlgBattleAITest, InsertedConditionsKeepTheirOrderAndCancelUndoesAnInsert) {
  entry_.m_aCond = {Cond(0, 0, 7, 0, 0)};
  Run(
      [] {
        SelectCond(0);
        // The cancelled insert adds nothing: two rows means the one condition plus the append
        // line.
        InsertCond(5, 1007);
        EXPECT_EQ(CondRows(), 2);
        InsertCond(5, 1006);
        EXPECT_EQ(CondRow(0), "自分 の HP が 5 である");
        // The condition inserted above row 0 pushes the selected one down, and the caret follows
        // it to row 1.
        EXPECT_EQ(SendDlgItemMessageA(Dialog(), IDC_BAI_COND_LIST, LB_GETCARETINDEX, 0, 0), 1);
        SelectCond(2);  // the append line stays chosen
        // With the append line selected, inserts go to the end in order, so 8 and then 9 follow 7.
        InsertCond(8, 1006);
        InsertCond(9, 1006);
      },
      1006);
  EXPECT_EQ(Values(), "5,7,8,9,");
}

TEST_F(DlgBattleAITest, CancellingTheEntryDialogDiscardsConditionEditsAndFieldChanges) {
  entry_.m_aCond = {Cond(0, 0, 7, 0, 0)};
  Run(
      [] {
        SelectCond(0);
        SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_BAI_COND_DELETE, BN_CLICKED), 0);
        // After the delete only the append line is left.
        EXPECT_EQ(CondRows(), 1);
        InsertCond(4, 1006);
        Choose(IDC_BAI_ACTION, 1);
      },
      1007);
  EXPECT_EQ(Values(), "7,");
  EXPECT_EQ(entry_.m_nAction, 0);
}

TEST_F(DlgBattleAITest, AFullConditionListRefusesInsertWithoutADialog) {
  // 99 conditions make the list full. Insert must refuse before opening the condition dialog,
  // because no idle answer is queued for it.
  entry_.m_aCond.resize(99);
  Run(
      [] {
        SelectCond(0);
        // No condition dialog is queued: one opening would wait forever.
        SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_BAI_COND_INSERT, BN_CLICKED), 0);
        EXPECT_EQ(CondRows(), 100);
      },
      1006);
  EXPECT_EQ(entry_.m_aCond.size(), 99u);
}

}  // namespace
