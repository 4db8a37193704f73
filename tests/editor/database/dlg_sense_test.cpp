/*
 * Drives the sense dialog modally against a two-entry list {5, 7}. It checks the rows the dialog
 * shows, how edited values are clamped and which endings write back into the caller's vector. Each
 * test queues its steps with harness::OnIdle before the modal call, because RunModal returns only
 * after a queued step sends the ending command. EditRow queues the number-input answer before
 * clicking edit for the same reason, since that input is modal too. The last test reaches the
 * dialog through the class page's edit button instead of calling RunModal directly.
 */
#include "editor/database/dlg_sense.h"

#include <functional>

#include "database_fixture.h"

namespace {

class DlgSenseTest : public DatabaseSheetTest {
 public:
  static HWND Dialog() { return DLG_SENSE::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  // Reads a list row into a zeroed buffer, so a row the list does not have comes back as an empty
  // string.
  static std::string DialogRow(int row) {
    char text[256] = {};
    SendDlgItemMessageA(Dialog(), IDC_SENSE_LIST, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Clears every selection (index -1) so exactly one row is chosen, then sends LBN_SELCHANGE by
  // hand, because LB_SETSEL does not notify the parent.
  static void SelectRow(int row) {
    HWND box = harness::Control(Dialog(), IDC_SENSE_LIST);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_SENSE_LIST, LBN_SELCHANGE), 0);
  }
  // Sets row's sense through the edit button and the number input.
  static void EditRow(int row, const char* typed) {
    SelectRow(row);
    // Queued before the edit click, because the number input opens modally inside that click; at
    // its first idle this selects all the text, types over it and presses the input's control
    // 1006.
    harness::OnIdle([typed] {
      HWND input = GetActiveWindow();
      SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
      harness::TypeText(typed);
      harness::ClickControl(input, 1006);
    });
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_SENSE_EDIT, BN_CLICKED), 0);
  }
  // The end command is sent after the steps in the same idle callback; senses_ goes to RunModal by
  // address, so whatever the dialog stores is seen in the fixture afterwards.
  INT_PTR Run(const std::function<void()>& steps, int end) {
    harness::OnIdle([steps, end] {
      steps();
      SendMessageA(Dialog(), WM_COMMAND, end, 0);
    });
    return DLG_SENSE::RunModal(0, nullptr, nullptr, nullptr, &senses_, 0);
  }
  // Rows show the 1-based index, the category name and this value, e.g. row 0 is "1 斬 5".
  VECTOR_CLASS<int> senses_{5, 7};
};

TEST_F(DlgSenseTest, RowsNameTheCategoriesAndEditsStayWithinRange) {
  Run(
      [] {
        EXPECT_EQ(DialogRow(0), "1 斬 5");
        EXPECT_EQ(DialogRow(1), "2 突 7");
        // Two senses give three rows: the extra one at index 2 is the append line.
        EXPECT_EQ(SendDlgItemMessageA(Dialog(), IDC_SENSE_LIST, LB_GETCOUNT, 0, 0), 3);
        // 150 is typed but the row shows 99, so the edit clamps to the top of its range.
        EditRow(1, "150");
        EXPECT_EQ(DialogRow(1), "2 突 99");
        // The append line edits nothing.
        SelectRow(2);
        SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_SENSE_EDIT, BN_CLICKED), 0);
      },
      1006);
  // The clamped 99 reaches the vector because the dialog ended with 1006.
  EXPECT_EQ(senses_, (VECTOR_CLASS<int>{5, 99}));
}

TEST_F(DlgSenseTest, OkWritesEveryRowCancelAndCloseWriteNothing) {
  const struct {
    int end;
    INT_PTR result;
    VECTOR_CLASS<int> senses;
  } cases[] = {{1006, 1, {0, 42}}, {1007, 0, {5, 7}}};
  for (const auto& c : cases) {
    // Reset on each pass, since the 1006 case overwrites the vector.
    senses_ = {5, 7};
    INT_PTR result = Run(
        [] {
          EditRow(0, "0");
          EditRow(1, "42");
        },
        c.end);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(senses_, c.senses) << c.end;
  }
  senses_ = {5, 7};
  // Closing by WM_CLOSE behaves like 1007: result 0, and the edit to 1 is dropped.
  harness::OnIdle([] {
    EditRow(0, "1");
    SendMessageA(Dialog(), WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(DLG_SENSE::RunModal(0, nullptr, nullptr, nullptr, &senses_, 0), 0);
  EXPECT_EQ(senses_, (VECTOR_CLASS<int>{5, 7}));
}

TEST_F(DlgSenseTest, PastAShrunkCategoryTableRowsShowAPlaceholder) {
  // The third sense has no category name in the fixture's table, so its row shows the placeholder
  // in place of a name.
  senses_ = {1, 2, 3};
  Run([] { EXPECT_EQ(DialogRow(2), "3 ？ 3"); }, 1007);
}

TEST_F(DlgSenseTest, ClassPageButtonOpensTheChosenSkillListAndStoresTheClassOnOk) {
  g_ClassTable.resize(3);
  Open();
  HWND box = harness::Control(ClassWindow(), IDC_CLASS_SENSE_LIST);
  SendMessageA(box, LB_SETCURSEL, 1, 0);
  // Row 1 of the class page's sense list chooses which list the edit button opens; that list here
  // starts with a single 0.
  Command(IDC_CLASS_SENSE_LIST, LBN_SELCHANGE);
  harness::OnIdle([] {
    EXPECT_EQ(DialogRow(0), "1 火 0");
    EditRow(0, "33");
    SendMessageA(Dialog(), WM_COMMAND, 1006, 0);
  });
  // The click runs the dialog modally; the idle callback above edits row 0 to 33 and ends with
  // 1006.
  Command(IDC_CLASS_SENSE_EDIT, BN_CLICKED);
  // The page's working copy holds 33 while g_ClassTable still has 0, because the sheet has not
  // applied.
  EXPECT_EQ(ClassPage()->m_vWork[1].m_aSense[1], (VECTOR_CLASS<int>{33}));
  EXPECT_EQ(Row(IDC_CLASS_SENSE_LIST, 1), "魔法 - 火33 ");
  EXPECT_EQ(g_ClassTable[1].m_aSense[1][0], 0);
}

}  // namespace
