/*
 * Tests PROP_CLASS sheets built as TestSheet and kept in a WindowList. A closed sheet is deleted
 * on the list's next message pretranslation, which also nulls the caller's pointer and empties the
 * list. Destroying a sheet gives back the windows it disabled and hid before its window receives
 * WM_DESTROY. The fixture resets dialog state around each test.
 */
#include "framework/prop_class.h"

#include <gtest/gtest.h>

#include "dlg_test_support.h"

namespace {

using dlgtest::TestSheet;

class PropClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::ResetAll();
    // The deletion count is static and survives between tests, so it is zeroed here; the first
    // test expects exactly one deletion.
    TestSheet::s_nDeleted = 0;
  }
  void TearDown() override { dlgtest::ResetAll(); }
};

TEST_F(PropClassTest, ClosedSheetDeletedOnNextMessage) {
  WindowList list;
  PROP_CLASS* sheet = nullptr;
  // The sheet is given the address of its own pointer, which the test expects to become null once
  // the sheet is deleted.
  sheet = new TestSheet(&list, &sheet);
  sheet->Create();
  HWND window = sheet->m_hSheet;
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
  EXPECT_EQ(sheet->GetCurPage(), 0);
  list.EnableAll(0);
  EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, 0);
  list.EnableAll(1);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, 0);
  MSG msg{};
  msg.message = WM_NULL;
  // While the sheet is open, pretranslating returns 0 and nothing is deleted.
  EXPECT_EQ(list.PreTranslate(&msg), 0);
  EXPECT_NE(sheet, nullptr);
  // The user presses the sheet's OK.
  SendMessageA(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
  harness::Pump();
  // After OK and a pump, the next pretranslation returns 1 and deletes the closed sheet: pointer
  // nulled, one deletion, window gone, both lists empty.
  EXPECT_EQ(list.PreTranslate(&msg), 1);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(TestSheet::s_nDeleted, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(list.Sheets().empty());
  EXPECT_TRUE(list.Windows().empty());
}

struct DestroyWatch {
  HWND other = nullptr;
  WNDPROC proc = nullptr;
  bool seen = false, enabled = false, shown = false;
};
// A global, because the subclassing window procedure has no other way to reach the test's data.
DestroyWatch g_watch;

// Notes, when the sheet window hears WM_DESTROY, whether the other window
// is already given back.
LRESULT CALLBACK WatchDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    g_watch.seen = true;
    // Read at WM_DESTROY before the message goes on to the saved procedure, so the values show the
    // palette's state at the moment the sheet's window starts to go.
    g_watch.enabled = IsWindowEnabled(g_watch.other) != FALSE;
    g_watch.shown = IsWindowVisible(g_watch.other) != FALSE;
  }
  return CallWindowProcA(g_watch.proc, window, message, wParam, lParam);
}

// The windows a sheet disabled and hid come back before its window goes,
// so its owner takes the activation back.
TEST_F(PropClassTest, DestroySheetGivesTheOthersBackBeforeTheWindowGoes) {
  WindowList list;
  dlgtest::PaletteDlg palette(&list);
  palette.CreateModeless(0, 1);
  g_watch = DestroyWatch{};
  g_watch.other = palette.GetHwnd();
  ASSERT_TRUE(IsWindow(g_watch.other));
  PROP_CLASS* sheet = nullptr;
  sheet = new TestSheet(&list, &sheet);
  sheet->m_nMode = 1;
  // With mode 1 and DisableOthers(1), the palette is expected to be disabled and hidden once
  // Create has run.
  sheet->DisableOthers(1);
  sheet->Create();
  HWND window = sheet->m_hSheet;
  ASSERT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowEnabled(g_watch.other));
  EXPECT_FALSE(IsWindowVisible(g_watch.other));
  // Subclassed after Create so WatchDestroy sees the WM_DESTROY; the old procedure is kept for
  // forwarding.
  g_watch.proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchDestroy)));
  sheet->DestroySheet();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(g_watch.seen);
  EXPECT_TRUE(g_watch.enabled);
  EXPECT_TRUE(g_watch.shown);
  // No pretranslation step runs here, so the test deletes the object itself after DestroySheet.
  delete sheet;
}

}  // namespace
