#include "framework/prop_class.h"

#include <gtest/gtest.h>

#include "dlg_test_support.h"

namespace {

using dlgtest::TestSheet;

class PropClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgtest::ResetAll();
    TestSheet::s_nDeleted = 0;
  }
  void TearDown() override { dlgtest::ResetAll(); }
};

TEST_F(PropClassTest, ClosedSheetDeletedOnNextMessage) {
  WindowList list;
  PROP_CLASS* sheet = nullptr;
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
  EXPECT_EQ(list.PreTranslate(&msg), 0);
  EXPECT_NE(sheet, nullptr);
  // The user presses the sheet's OK.
  SendMessageA(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
  harness::Pump();
  EXPECT_EQ(list.PreTranslate(&msg), 1);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(TestSheet::s_nDeleted, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(list.Sheets().empty());
  EXPECT_TRUE(list.Windows().empty());
}

}  // namespace
