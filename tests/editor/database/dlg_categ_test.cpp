/*
 * Tests the category dialog DLG_CATEG, which edits a cCateg's name, symbol and rate and previews
 * the chosen symbol from a sheet of cells. SetUp paints a 256 x 32 sheet in which every pixel
 * records its cell number, so preview pixels can be traced back to a cell. Run queues idle edits
 * (name 突き, rate 100, symbol row 7) and then ends the modal dialog with the given command: 1006
 * stores, 1007 keeps the category.
 */
#include "editor/database/dlg_categ.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/image/dib_image.h"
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
    // 16 columns of 16 x 16 cells in two rows; cell n has red n and green
    // its row.
    ASSERT_TRUE(symbols_.Create(256, 32, 32, 0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 256; ++x) {
        BYTE* p = symbols_.PixelAt(x, y);
        p[0] = 0;
        // Green is 0 in row 0 and 100 in row 1. Red is the cell number, column plus 16 per row:
        // pixel (16, 16) is in cell 17, so red is 17 and green 100.
        p[1] = static_cast<BYTE>(y / 16 * 100);
        p[2] = static_cast<BYTE>(x / 16 + y / 16 * 16);
      }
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
    return DLG_CATEG::RunModal(0, nullptr, nullptr, nullptr, &categ_, &symbols_);
  }

  cCateg categ_;
  DibImage symbols_;
};

TEST_F(DlgCategTest, OkStoresNameSymbolAndClampedRate) {
  EXPECT_EQ(Run(1006), 1);
  EXPECT_EQ(categ_.m_strName, "突");  // one character
  EXPECT_EQ(categ_.m_nSymbol, 7);
  // The typed 100 is held to 99.9.
  EXPECT_EQ(categ_.m_dRate, 99.9);
}

TEST_F(DlgCategTest, CancelKeepsTheCategory) {
  EXPECT_EQ(Run(1007), 0);
  EXPECT_EQ(categ_.m_strName, "斬");
  EXPECT_EQ(categ_.m_nSymbol, 3);
  EXPECT_EQ(categ_.m_dRate, 1.0);
}

// The preview shows the cell the combo shows (not the stored one), enlarged
// to 32 x 32, and follows each new choice.
TEST_F(DlgCategTest, PreviewFollowsTheChosenSymbol) {
  struct Seen {
    BYTE red, green;
  };
  std::vector<Seen> seen;
  harness::OnIdle([&] {
    DLG_CATEG* dialog = DLG_CATEG::Instance::s_lpInstance;
    auto look = [&] {
      // Samples opposite corners of the 32 x 32 preview, so the whole cell is shown enlarged and
      // not just part of it.
      for (POINT at : {POINT{0, 0}, POINT{31, 31}}) {
        const BYTE* p = dialog->m_Preview.m_Back.PixelAt(at.x, at.y);
        seen.push_back({p[2], p[1]});
      }
    };
    look();
    SendDlgItemMessageA(Dialog(), IDC_CATEG_SYMBOL, CB_SETCURSEL, 17, 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_CATEG_SYMBOL, CBN_SELCHANGE), 0);
    look();
    SendMessageA(Dialog(), WM_COMMAND, 1007, 0);
  });
  EXPECT_EQ(DLG_CATEG::RunModal(0, nullptr, nullptr, nullptr, &categ_, &symbols_), 0);
  ASSERT_EQ(seen.size(), 4u);
  // Before the change the combo shows the stored symbol 3 (red 3, green 0). Row 17 is the second
  // cell in row 1, so red 17 and green 100. The cancel leaves m_nSymbol at 3.
  const int want[4][2] = {{3, 0}, {3, 0}, {17, 100}, {17, 100}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].red, want[i][0]) << i;
    EXPECT_EQ(seen[i].green, want[i][1]) << i;
  }
  EXPECT_EQ(categ_.m_nSymbol, 3);
}

}  // namespace
