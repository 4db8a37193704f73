#include "editor/database/dlg_categ.h"

#include <gtest/gtest.h>

#include "platform/core/services.h"
#include "platform/ui/harness.h"

namespace {

class DlgCategTest : public ::testing::Test {
 public:
  void SetUp() override {
    harness::Reset();
    categ_.m_strName = "斬";
    categ_.m_nSymbol = 3;
    categ_.m_dRate = 1.0;
  }
  void TearDown() override { harness::Reset(); }

  static HWND Dialog() { return DLG_CATEG::Instance::s_lpInstance.Dialog()->GetHwnd(); }
  INT_PTR Run(int end) {
    harness::OnIdle([end] {
      SetDlgItemTextA(Dialog(), IDC_CATEG_NAME, "突き");
      SetDlgItemTextA(Dialog(), IDC_CATEG_RATE, "100");
      SendDlgItemMessageA(Dialog(), IDC_CATEG_SYMBOL, CB_SETCURSEL, 7, 0);
      SendMessageA(Dialog(), WM_COMMAND, end, 0);
    });
    return DLG_CATEG::RunModal(0, nullptr, nullptr, nullptr, &categ_, 16);
  }

  cCateg categ_;
};

TEST_F(DlgCategTest, OkStoresNameSymbolAndClampedRate) {
  EXPECT_EQ(Run(1006), 1);
  EXPECT_EQ(categ_.m_strName, "突");  // one character
  EXPECT_EQ(categ_.m_nSymbol, 7);
  EXPECT_EQ(categ_.m_dRate, 99.9);
}

TEST_F(DlgCategTest, CancelKeepsTheCategory) {
  EXPECT_EQ(Run(1007), 0);
  EXPECT_EQ(categ_.m_strName, "斬");
  EXPECT_EQ(categ_.m_nSymbol, 3);
  EXPECT_EQ(categ_.m_dRate, 1.0);
}

}  // namespace
