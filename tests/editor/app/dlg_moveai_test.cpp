// The movement-AI entry dialog: the healing-skill and destination rows,
// the enabling rules, and OK against Cancel.
#include "editor/app/dlg_moveai.h"

#include "datamodel/g_val_info.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

cSkillList SkillList(std::vector<std::pair<const char*, int>> skills) {
  cSkillList list;
  // The list starts with one default skill at index 0, so the given skills sit at indices 1 and
  // up, and those indices are the numbers the rows and values show.
  list.m_vSkill.resize(1);
  for (const auto& [name, kind] : skills) {
    cSkill skill;
    skill.m_strName = name;
    skill.m_nKind = kind;
    list.m_vSkill.push_back(skill);
  }
  return list;
}

// Copies the rows into a std::vector so that EXPECT_EQ can compare them with a brace-initialised
// std::vector.
std::vector<std::string> Strings(const VECTOR_CLASS<std::string>& rows) { return {rows.begin(), rows.end()}; }

// Only skills of kind 2 make rows, each shown as its index and name, with the index as its value.
// In the first case, index 1 (kind 2) and index 3 (kind 2) are kept and index 2 (kind 0) is
// skipped. The second case has only kinds 0 and 8, so it gives no rows.
TEST(MoveAIRowsTest, OnlyHealingSkillsAreOffered) {
  const struct {
    cSkillList list;
    std::vector<std::string> rows;
    std::vector<int> values;
  } cases[] = {
      {SkillList({{"ヒール", 2}, {"斬る", 0}, {"リカバー", 2}}), {"1 ヒール", "3 リカバー"}, {1, 3}},
      {SkillList({{"斬る", 0}, {"守る", 8}}), {}, {}},
  };
  for (auto c : cases) {
    VECTOR_CLASS<std::string> rows;
    VECTOR_CLASS<int> values;
    DLG_MOVEAI::MakeHealingSkillRows(c.list, rows, values);
    EXPECT_EQ(Strings(rows), c.rows);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), c.values);
  }
}

// The groups have 0, 4, 5, 0 and 9 cells. G2 (5 cells) and G4 (9 cells) are dropped, G1 (4) and G3
// (0) stay, and group 0 gets no row even though it has no cells.
TEST(MoveAIRowsTest, GroupsOfFiveCellsOrMoreAreNoDestinations) {
  cStage stage;
  stage.m_vGroupPos.resize(5);
  const int cells[5] = {0, 4, 5, 0, 9};
  for (int i = 0; i < 5; ++i) {
    stage.m_vGroupPos[i].m_strName = "G" + std::to_string(i);
    stage.m_vGroupPos[i].m_vPos.resize(static_cast<size_t>(cells[i]));
  }
  VECTOR_CLASS<std::string> rows;
  VECTOR_CLASS<int> values;
  DLG_MOVEAI::MakeGoalRows(stage, rows, values);
  EXPECT_EQ(Strings(rows), (std::vector<std::string>{"1 G1", "3 G3"}));
  EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{1, 3}));
}

// SetUp fills the global tables the dialog reads: skill list 1 holds a kind-0 skill at index 1 and
// a healing skill at index 2, and there are four variable entries and three groups. TearDown
// empties them so later tests start bare.
class DlgMoveAITest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    snapshot::Install();
    g_SkillListTable = {SkillList({}), SkillList({{"斬る", 0}, {"ヒール", 2}})};
    // Four entries, so that the variable index 2 used by the rename test names an existing entry.
    g_GValInfoTable.resize(4);
    g_Stage.Reset();
    g_Stage.m_vGroupPos.resize(3);
  }
  void TearDown() override {
    g_SkillListTable.clear();
    g_GValInfoTable.clear();
    g_Stage.Reset();
    EditorTest::TearDown();
    snapshot::Uninstall();
  }
  // Reaches the dialog through its static instance, so this is only useful from steps that run
  // while RunModal is open.
  static HWND Dialog() { return DLG_MOVEAI::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  static bool Enabled(int id) { return IsWindowEnabled(harness::Control(Dialog(), id)); }
  // The steps are queued with OnIdle because RunModal does not return until the dialog closes.
  // They run inside the modal loop, and clicking the given end button then closes the dialog. This
  // lets RunModal return what the dialog ended with.
  INT_PTR Run(const std::function<void()>& steps, int end) {
    harness::OnIdle([steps, end] {
      steps();
      EXPECT_TRUE(harness::ClickControl(Dialog(), end));
    });
    return DLG_MOVEAI::RunModal(0, nullptr, nullptr, &entry_);
  }
  cMoveAI entry_;
};

TEST_F(DlgMoveAITest, ControlsFollowTargetActionAndConditionBoxes) {
  const struct {
    int target, action, hasCond, status, variable;
    bool goal, skill, acted, stat, var;
  } cases[] = {
      {0, 1, 0, 1, 1, false, false, false, false, false},
      {10, 2, 0, 0, 0, true, true, false, false, false},
      {0, 0, 1, 0, 0, false, false, true, false, false},
      {0, 0, 1, 1, 0, false, false, true, true, false},
      {0, 0, 1, 0, 1, false, false, true, false, true},
  };
  // Each case writes the five inputs into the entry before opening a new dialog, so the enabling
  // is decided by the values the dialog starts with.
  for (const auto& c : cases) {
    entry_.m_nTarget = c.target;
    entry_.m_nAction = c.action;
    entry_.m_bHasCond = c.hasCond;
    entry_.m_bCondStatus = c.status;
    entry_.m_bCondVar = c.variable;
    Run(
        [&] {
          // In the first case the status and variable flags are set but the condition flag is not,
          // and every control is still disabled: the condition flag gates both groups.
          EXPECT_EQ(Enabled(1182), c.goal);
          EXPECT_EQ(Enabled(1127), c.skill);
          EXPECT_EQ(Enabled(1181), c.skill);
          for (int id : {1566, 1564, 1561, 1562, 1567, 1563}) EXPECT_EQ(Enabled(id), c.acted) << id;
          for (int id : {1554, 1555, 1556, 1557}) EXPECT_EQ(Enabled(id), c.stat) << id;
          for (int id : {1558, 1250, 1559, 1560}) EXPECT_EQ(Enabled(id), c.var) << id;
        },
        1007);
  }
}

// A common variable's new name takes 12 characters, a two-byte character
// counting one, as in every other rename of it.
TEST_F(DlgMoveAITest, RenameTakesTwelveCharacters) {
  // The condition and variable flags are set so the variable controls, including button 1250, are
  // enabled (compare the last case above). Index 2 picks the table entry to rename.
  entry_.m_bHasCond = 1;
  entry_.m_bCondVar = 1;
  entry_.m_nCondVar = 2;
  Run(
      [] {
        // Clicking 1250 opens an input window of its own, so its typing must be queued before the
        // click. The queued task finds that window as the active one, empties edit 1077, types
        // thirteen characters and confirms with Return.
        harness::OnIdle([] {
          HWND input = GetActiveWindow();
          SendMessageA(GetDlgItem(input, 1077), WM_SETTEXT, 0, 0);
          SetFocus(GetDlgItem(input, 1077));
          harness::TypeText("一二三四五六七八九十百千万");
          harness::PressKey(VK_RETURN);
        });
        EXPECT_TRUE(harness::ClickControl(Dialog(), 1250));
      },
      1007);
  // Thirteen characters were typed and the first twelve are stored; the last one is dropped.
  EXPECT_EQ(g_GValInfoTable[2].m_strName, "一二三四五六七八九十百千");
}

TEST_F(DlgMoveAITest, OkStoresTheControlsCancelNothing) {
  const struct {
    int button;
    int action, skillList, skill;
  } cases[] = {{1007, 0, 0, 0}, {1006, 2, 1, 2}};
  for (const auto& c : cases) {
    // Reset for each case, so the 1007 case and the 1006 case both start from a fresh cMoveAI.
    entry_ = cMoveAI();
    std::string firstSkill;
    Run(
        [&] {
          // CB_SETCURSEL sends no CBN_SELCHANGE notification, so the notification is sent by hand
          // to let the dialog react as if the user had picked the row.
          SendMessageA(harness::Control(Dialog(), 1180), CB_SETCURSEL, 2, 0);
          SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(1180, CBN_SELCHANGE), 0);
          // Row 1 selects skill list 1, whose only healing skill is at index 2. The dialog refills
          // combo 1181 and shows that skill as its text.
          SendMessageA(harness::Control(Dialog(), 1127), CB_SETCURSEL, 1, 0);
          SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(1127, CBN_SELCHANGE), 0);
          firstSkill = harness::WindowText(harness::Control(Dialog(), 1181));
        },
        c.button);
    EXPECT_EQ(firstSkill, "2 ヒール");  // a new list selects its first healing skill
    // The button decides what reaches the entry: the 1006 case expects action 2, list 1 and skill
    // 2 stored, and the 1007 case expects all three left at zero.
    EXPECT_EQ(entry_.m_nAction, c.action);
    EXPECT_EQ(entry_.m_nSkillList, c.skillList);
    EXPECT_EQ(entry_.m_nSkill, c.skill);
  }
}

TEST_F(DlgMoveAITest, Snapshot) {
  // The condition flag is set so the condition controls are drawn enabled. The check on the count
  // Write returns guards against a blank image.
  entry_.m_bHasCond = 1;
  int colours = 0;
  Run([&] { colours = snapshot::Write(Dialog(), "moveai.png"); }, 1007);
  EXPECT_GE(colours, 3);
}

}  // namespace
