// The common-variable action's dialog: its new values, Cancel, the clamp
// of the operand, and the rename of a variable from it.
#include "editor/events/dlg_eact_creasegval.h"

#include "datamodel/g_val_info.h"
#include "framework/failed_saves.h"
#include "tests/editor/events/kind_dialog_fixture.h"

namespace {

using namespace kind_dialog;

// Control IDs of the variable list, the operator list, the operand box and the rename button.
constexpr int kVarList = 1309;
constexpr int kOpList = 1308;
constexpr int kOperand = 1307;
constexpr int kRename = 1250;

class DlgEactCreaseGValTest : public KindDialogTest {};

TEST_F(DlgEactCreaseGValTest, EndsWithTheChosenValuesClampedOrUnchanged) {
  struct Case {
    const char* name;
    int isNew;
    int mode;
    std::vector<int> start;
    std::function<void(HWND)> edit;
    int end;
    std::vector<int> want;
  };
  // The stored variable number is the list row plus one: row 998 stores 999. A new action ends
  // with variable 1, operator 0 and operand 0. With mode 1, an existing action closed with OK
  // keeps its values unchanged.
  const Case cases[] = {
      {"new action", 1, 0, {}, [](HWND) {}, 1006, {1, 0, 0}},
      {"existing action in the initial event", 0, 1, {7, 4, -3}, [](HWND) {}, 1006, {7, 4, -3}},
      {"cancel keeps every value",
       0,
       0,
       {7, 4, -3},
       [](HWND d) {
         Choose(d, kVarList, 0);
         Choose(d, kOpList, 1);
         Type(d, kOperand, "55");
       },
       1007,
       {7, 4, -3}},
      {"chosen values",
       0,
       0,
       {7, 4, -3},
       [](HWND d) {
         Choose(d, kVarList, 998);
         Choose(d, kOpList, 6);
         Type(d, kOperand, "-42");
       },
       1006,
       {999, 6, -42}},
      {"operand above the range",
       0,
       0,
       {1, 0, 0},
       [](HWND d) { Type(d, kOperand, "1234567"); },
       1006,
       {1, 0, 999999}},
  };
  for (const Case& c : cases) {
    // A new action starts as kind 0 with no ints, while an existing one starts as kind 11. RunKind
    // is told kind 11 either way.
    cEventAct act = Act(c.isNew ? 0 : 11, c.start);
    INT_PTR result = RunKind(11, act, c.isNew, c.mode, {[&](HWND dialog) {
                               c.edit(dialog);
                               Press(dialog, c.end);
                             }});
    // Only OK (1006) gives a result of 1. Cancel gives 0.
    EXPECT_EQ(result, c.end == 1006 ? 1 : 0) << c.name;
    EXPECT_EQ(Ints(act), c.want) << c.name;
  }
}

// The rename changes the table and the list at once and survives Cancel;
// this dialog leaves the names file to the editor's exit.
TEST_F(DlgEactCreaseGValTest, RenameSurvivesCancelAndWritesNoFile) {
  // The steps run in order: press rename, answer the name prompt, then read row 4 and cancel. Row
  // 4 is variable 5, shown as its three-digit number and its name.
  cEventAct act = Act(11, {5, 0, 0});
  std::string row;
  INT_PTR result = RunKind(
      11, act, 0, 0,
      {[](HWND dialog) { Press(dialog, kRename); }, [](HWND) { AnswerName("一二三四五六七八九十百千万"); },
       [&](HWND dialog) {
         row = ComboRow(dialog, kVarList, 4);
         Press(dialog, 1007);
       }});
  EXPECT_EQ(result, 0);
  // The answer has thirteen characters and the stored name keeps the first twelve. The rename
  // stays even though the dialog ended with Cancel.
  EXPECT_EQ(g_GValInfoTable.At(5).m_strName, "一二三四五六七八九十百千");
  EXPECT_EQ(row, "005 一二三四五六七八九十百千");
  // No names file exists right after the dialog. The write is left for RetryFailedSaves, which
  // then reports one pending save.
  EXPECT_FALSE(std::filesystem::exists("data/GValInfo.dat"));
  EXPECT_EQ(Ints(act), (std::vector<int>{5, 0, 0}));
  // Held for the end, which writes it before it goes.
  EXPECT_EQ(RetryFailedSaves(), 1);
  VECTOR_CLASS<cGValInfo> written;
  ASSERT_TRUE(LoadGValInfoTable(written, "data\\GValInfo.dat"));
  EXPECT_EQ(written.At(5).m_strName, "一二三四五六七八九十百千");
}

// Clearing the variable selection with row -1 makes rename beep once and leaves variable 5's name
// unchanged.
TEST_F(DlgEactCreaseGValTest, RenameWithoutAVariableOnlyBeeps) {
  cEventAct act = Act(11, {5, 0, 0});
  RunKind(11, act, 0, 0, {[](HWND dialog) {
            Choose(dialog, kVarList, -1);
            Press(dialog, kRename);
            Press(dialog, 1007);
          }});
  EXPECT_EQ(headless::Beeps().size(), 1u);
  EXPECT_EQ(g_GValInfoTable.At(5).m_strName, "変数5");
}

}  // namespace
