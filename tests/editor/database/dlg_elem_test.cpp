// The element dialog, run from system page 4's "編集" button on row 2.
#include "editor/database/dlg_elem.h"

#include "database_fixture.h"
#include "editor/database/dlg_dbsystem_4.h"

namespace {

class DlgElemTest : public DatabaseSheetTest {
 public:
  // Tab 18 is system page 4, where the element list and its 編集 button live.
  DLG_DBSYSTEM_4* Page() { return static_cast<DLG_DBSYSTEM_4*>(Sheet()->Page(18)); }
};

TEST_F(DlgElemTest, OkStoresOneCharacterInTheWorkingCopyAndCancelNothing) {
  const struct {
    const char* typed;
    int button;
    const char* name;
    const char* row;
  } cases[] = {
      {"水", 1006, "水", "2 水"},
      {"風雷", 1006, "風", "2 風"},
      {"", 1006, "", "2 "},
      {"水", 1007, "氷", "2 氷"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open();
    ShowTab(18);
    Select(IDC_SYS4_ELEM_LIST, 1);
    std::string title;
    // Queued before Command opens the modal dialog; these steps run inside it, select the name,
    // replace it and press 1006 (OK) or 1007 (cancel).
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      title = harness::WindowText(dialog);
      SetFocus(harness::Control(dialog, IDC_ELEM_NAME));
      SendDlgItemMessageA(dialog, IDC_ELEM_NAME, EM_SETSEL, 0, -1);
      // The empty case erases the selected text with Delete instead of typing.
      if (*c.typed) {
        harness::TypeText(c.typed);
      } else {
        harness::PressKey(VK_DELETE);
      }
      harness::ClickControl(dialog, c.button);
    });
    Command(IDC_SYS4_EDIT);
    EXPECT_EQ(title, "属性の種類");
    // Only one character is kept: "風雷" stores "風"; cancel keeps "氷".
    EXPECT_EQ(Page()->m_vElem[2].m_strName, c.name);
    EXPECT_EQ(Row(IDC_SYS4_ELEM_LIST, 1), c.row);
    // Closing the dialog clears the page's pointer to it.
    EXPECT_EQ(Page()->m_lpElemDlg, nullptr);
    EXPECT_EQ(g_System.m_vElem[2].m_strName, "氷");
    Close();
  }
}

// A new element is edited by a double click; the name reaches g_System
// only through the sheet's Apply.
TEST_F(DlgElemTest, NewElementNamedByDoubleClickReachesTheSystemOnApply) {
  Open();
  ShowTab(18);
  Command(IDC_SYS4_NEW);
  harness::OnIdle([] {
    HWND dialog = GetActiveWindow();
    SetFocus(harness::Control(dialog, IDC_ELEM_NAME));
    harness::TypeText("雷");
    harness::ClickControl(dialog, 1006);
  });
  // New selected the new row, so the double click opens the dialog on element 3.
  Command(IDC_SYS4_ELEM_LIST, LBN_DBLCLK);
  EXPECT_EQ(Row(IDC_SYS4_ELEM_LIST, 2), "3 雷");
  EXPECT_EQ(g_System.m_vElem.size(), 3u);
  Press(PSBTN_APPLYNOW);
  ASSERT_EQ(g_System.m_vElem.size(), 4u);
  EXPECT_EQ(g_System.m_vElem[3].m_strName, "雷");
}

// The append line has no element: "編集" opens nothing.
TEST_F(DlgElemTest, AppendLineOpensNoDialog) {
  Open();
  ShowTab(18);
  // Row 2 is the append line after the two elements.
  Select(IDC_SYS4_ELEM_LIST, 2);
  bool opened = false;
  harness::OnIdle([&] {
    opened = true;
    harness::ClickControl(GetActiveWindow(), 1007);
  });
  Command(IDC_SYS4_EDIT);
  // No modal window ran, so the idle steps never did.
  EXPECT_FALSE(opened);
}

}  // namespace
