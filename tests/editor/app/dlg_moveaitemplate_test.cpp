// The movement-AI template dialog: moving and deleting templates, and OK
// making the working copy the table and its file.
#include "editor/app/dlg_moveaitemplate.h"

#include <filesystem>

#include "datamodel/palette_files.h"
#include "datamodel/tables.h"
#include "tests/editor/app/dialog_snapshot.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

// SetUp makes the data directory the template file is written into and fills the working copy with
// templates A, B and C. TearDown empties the global table that OK fills.
class DlgMoveAITemplateTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    snapshot::Install();
    std::filesystem::create_directory("data");
    work_.resize(3);
    for (int i = 0; i < 3; ++i) work_[i].m_strName = std::string(1, static_cast<char>('A' + i));
  }
  void TearDown() override {
    g_MoveAITemplates.clear();
    EditorTest::TearDown();
    snapshot::Uninstall();
  }
  static HWND Dialog() { return DLG_MOVEAITEMPLATE::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  // Sends WM_COMMAND with notification code 0 (BN_CLICKED) and no control handle, as a button
  // click would.
  static void Press(int id) { SendMessageA(Dialog(), WM_COMMAND, id, 0); }
  static int Selected() { return static_cast<int>(SendMessageA(harness::Control(Dialog(), 1112), LB_GETCURSEL, 0, 0)); }
  // The first argument is the row selected when the dialog opens. The work_ vector is handed over
  // by pointer and edited in place, which is why the tests read it back even after Cancel.
  INT_PTR Run(int first, const std::function<void()>& steps, int end) {
    harness::OnIdle([steps, end] {
      steps();
      Press(end);
    });
    return DLG_MOVEAITEMPLATE::RunModal(0, nullptr, nullptr, &work_, first);
  }
  // Joins the names with a comma after each one, so three templates give, for example, "A,B,C,".
  static std::string Names(const VECTOR_CLASS<cMoveAITemplate>& table) {
    std::string names;
    for (const cMoveAITemplate& t : table) names += t.m_strName + ",";
    return names;
  }
  VECTOR_CLASS<cMoveAITemplate> work_;
};

// 1068 moves the selection up, 1069 moves it down and 1067 deletes it. From row 0, three presses
// of 1069 give B,A,C (selection 1), then B,C,A (selection 2), and the third press at the bottom
// changes nothing. Deleting row 1 leaves the selection on row 1, which now holds C.
TEST_F(DlgMoveAITemplateTest, MovesStopAtTheEnds) {
  const struct {
    int first;
    std::vector<int> presses;
    const char* names;
    int selected;
  } cases[] = {
      {2, {1068}, "A,C,B,", 1},
      {0, {1068}, "A,B,C,", 0},  // nothing above the top
      {0, {1069, 1069, 1069}, "B,C,A,", 2},
      {1, {1067}, "A,C,", 1},
  };
  for (const auto& c : cases) {
    // The previous run reordered work_ in place, so it is rebuilt before each case.
    work_.resize(3);
    for (int i = 0; i < 3; ++i) work_[i].m_strName = std::string(1, static_cast<char>('A' + i));
    int selected = -1;
    Run(
        c.first,
        [&] {
          for (int id : c.presses) Press(id);
          selected = Selected();
        },
        1007);
    EXPECT_EQ(Names(work_), c.names);
    EXPECT_EQ(selected, c.selected);
    EXPECT_TRUE(g_MoveAITemplates.empty());  // Cancel leaves the table
  }
}

TEST_F(DlgMoveAITemplateTest, OkKeepsTheEditsAndWritesTheFile) {
  Run(
      1,
      [] {
        // Template 1 (B) is renamed and given a comment, then moved down. OK must therefore store
        // the typed fields before the move, and the expected order becomes A, C, then the edited
        // template.
        SetDlgItemTextA(Dialog(), 1044, "接近");
        SetDlgItemTextA(Dialog(), 12057, "近づく");
        Press(1069);  // the edited template moves down with its edits
      },
      1006);
  EXPECT_EQ(Names(g_MoveAITemplates), "A,C,接近,");
  EXPECT_EQ(g_MoveAITemplates[2].m_strComment, "近づく");
  VECTOR_CLASS<cMoveAITemplate> file;
  // Reading the file back must give the same order as the table, which shows OK wrote the file as
  // well.
  ASSERT_EQ(LoadMoveAITemplates(file), 1);
  EXPECT_EQ(Names(file), "A,C,接近,");
}

TEST_F(DlgMoveAITemplateTest, Snapshot) {
  int colours = 0;
  Run(0, [&] { colours = snapshot::Write(Dialog(), "moveai_template.png"); }, 1007);
  EXPECT_GE(colours, 3);
}

}  // namespace
