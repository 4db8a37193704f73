/*
 * Exercises the dialog base through the recording test dialogs. It covers hiding and disabling
 * other windows during modal and modeless runs, refusing DoModal while a window exists, and
 * replacing a reopened modeless window. It also checks OK and Cancel results, WM_SETREDRAW
 * restoration on every command exit, refusal of nested commands, and window-list membership. Modal
 * tests run their clicks from harness::OnIdle callbacks, which fire while DoModal's loop is
 * waiting. Per RecordingDlg::OnCommand, button 1006 closes with IDOK and 1007 closes with 0.
 */
#include "framework/dlg_class.h"

#include <gtest/gtest.h>

#include "dlg_test_support.h"
#include "framework/ctrl_class.h"

namespace {

using dlgtest::PaletteDlg;
using dlgtest::TestDlg;

class DlgClassTest : public ::testing::Test {
 protected:
  // Starts from a clean window system with the RedrawProbe class registered, so templates can
  // create probe controls.
  void SetUp() override {
    dlgtest::ResetAll();
    dlgtest::RegisterRedrawProbe();
  }
  void TearDown() override { dlgtest::ResetAll(); }
};

bool Visible(HWND w) { return IsWindowVisible(w) != FALSE; }
// Reads the style bit directly rather than using IsWindowEnabled.
bool Disabled(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_DISABLED) != 0; }

TEST_F(DlgClassTest, DoModalHidesAndDisablesOthersThenRestores) {
  WindowList list;
  PaletteDlg palette(&list);
  palette.CreateModeless(0, 1);
  HWND other = palette.GetHwnd();
  ASSERT_TRUE(IsWindow(other));
  ASSERT_EQ(list.Windows().size(), 1u);
  TestDlg modal(9001, &list);
  bool hiddenMeanwhile = false, disabledMeanwhile = false;
  // The state is sampled inside the modal loop, the only time the hidden and disabled effects are
  // expected. The callback then ends the loop by pressing Cancel.
  harness::OnIdle([&]() {
    hiddenMeanwhile = !Visible(other);
    disabledMeanwhile = Disabled(other);
    harness::ClickControl(GetActiveWindow(), 1007);
  });
  EXPECT_EQ(modal.DoModal(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS), 0);
  EXPECT_TRUE(hiddenMeanwhile);
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(Visible(other));
  EXPECT_FALSE(Disabled(other));
  // After a modal run the wrapper holds no window handle.
  EXPECT_EQ(modal.GetHwnd(), nullptr);
}

TEST_F(DlgClassTest, ModelessWithFlagsRestoresOnDestroy) {
  WindowList list;
  PaletteDlg palette(&list);
  palette.CreateModeless(0, 1);
  HWND other = palette.GetHwnd();
  TestDlg second(9002, &list);
  second.CreateModeless(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, 1);
  EXPECT_FALSE(Visible(other));
  EXPECT_TRUE(Disabled(other));
  // Closing the second dialog must undo both effects on the palette.
  second.Close(0);
  EXPECT_TRUE(Visible(other));
  EXPECT_FALSE(Disabled(other));
}

TEST_F(DlgClassTest, DoModalRefusedWhileWindowExists) {
  WindowList list;
  TestDlg dialog(9002, &list);
  dialog.CreateModeless(0, 1);
  ASSERT_TRUE(IsWindow(dialog.GetHwnd()));
  // DoModal returns 0 without touching the existing modeless window.
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_TRUE(IsWindow(dialog.GetHwnd()));
}

TEST_F(DlgClassTest, ReopenedModelessDestroysOldWindow) {
  WindowList list;
  PaletteDlg palette(&list);
  palette.CreateModeless(0, 1);
  HWND first = palette.GetHwnd();
  // A second CreateModeless on the same object destroys the previous window.
  palette.CreateModeless(0, 1);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(palette.GetHwnd()));
}

TEST_F(DlgClassTest, ModalOkAndCancel) {
  struct Case {
    int button;
    INT_PTR result;
  };
  // 1006 yields IDOK and 1007 yields 0. A WM_CLOSE from the close box also yields 0, checked
  // below.
  const Case cases[] = {{1006, IDOK}, {1007, 0}};
  for (const Case& c : cases) {
    TestDlg dialog(9001, nullptr);
    harness::PressButtonWhenIdle(c.button);
    EXPECT_EQ(dialog.DoModal(0), c.result) << c.button;
  }
  TestDlg closed(9001, nullptr);
  harness::OnIdle([]() { SendMessageA(GetActiveWindow(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(closed.DoModal(0), 0);
}

// A list wrapper whose control records WM_SETREDRAW.
class FakeList : public CTRL_CLASS {
 public:
  // Gives the wrapper control id 200, which RecordingDlg::OnInitDialog passes to Attach.
  FakeList() : CTRL_CLASS(CTRL_KIND_LIST) { m_wId = 200; }
  void Redraw() override { SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0); }
};

TEST_F(DlgClassTest, EveryCommandExitRestoresListRedraw) {
  WindowList list;
  FakeList fakeList;
  PaletteDlg dialog(&list);
  dialog.m_nResourceId = 9001;
  dialog.extraCtrl = &fakeList;
  dialog.CreateModeless(0, 1);
  ASSERT_NE(fakeList.Window(), nullptr);
  // 5000 returns from RecordingDlg::OnCommand before RedrawList. The log must still open with
  // FALSE and end with TRUE.
  for (int id : {5000, 4000}) {  // an early exit, and a full one
    dlgtest::RedrawLog().clear();
    SendMessageA(dialog.GetHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    ASSERT_FALSE(dlgtest::RedrawLog().empty()) << id;
    EXPECT_EQ(dlgtest::RedrawLog().front(), FALSE) << id;
    EXPECT_EQ(dlgtest::RedrawLog().back(), TRUE) << id;
  }
}

TEST_F(DlgClassTest, CommandDuringCommandIsRefused) {
  WindowList list;
  PaletteDlg dialog(&list);
  dialog.CreateModeless(0, 1);
  // Counts only commands that reach RecordingDlg::OnCommand. The 5002 sent from inside 5001 must
  // not, while a later 5002 alone does.
  dialog.commands = 0;
  SendMessageA(dialog.GetHwnd(), WM_COMMAND, 5001, 0);
  EXPECT_EQ(dialog.commands, 1);
  SendMessageA(dialog.GetHwnd(), WM_COMMAND, 5002, 0);
  EXPECT_EQ(dialog.commands, 2);
}

TEST_F(DlgClassTest, ModelessJoinsAndLeavesWindowList) {
  WindowList list;
  {
    PaletteDlg dialog(&list);
    dialog.CreateModeless(0, 1);
    ASSERT_EQ(list.Windows().size(), 1u);
    EXPECT_EQ(list.Windows()[0], &dialog);
  }
  // Destroying the dialog removes it from the list. Removing an unregistered pointer reports 0.
  EXPECT_TRUE(list.Windows().empty());
  EXPECT_EQ(list.Remove(&list), 0);
}

}  // namespace
