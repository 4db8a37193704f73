// The dropped list of a combo box is a pop-up window of its own: above every
// sibling of the control, leaving nothing in the dialog when it closes, and
// taking clicks on its rows wherever they lie.
#include "tests/platform/ui/paint_support.h"

namespace {

class ComboDropListTest : public painttest::PaintTest {};

TEST_F(ComboDropListTest, TheListIsAPopUpAboveTheDialogAndLeavesNothingBehind) {
  HWND frame = MakeFrame("combo", 300, 200);
  const int rows = 6;
  HWND combo =
      Make(frame, WC_COMBOBOXA, CBS_DROPDOWNLIST, 10, 10, 120, kComboHeight + rows * kListRowHeight + 2, 100);
  for (int i = 0; i < rows; ++i) {
    std::string text = "row" + std::to_string(i);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  // A later, disabled control lies under the first rows of the drop area.
  HWND below = Make(frame, WC_BUTTONA, BS_PUSHBUTTON | WS_DISABLED, 10, 10 + kComboHeight, 120, 30, 101, "b");
  PaintAll(frame);
  const POINT bare{60, 10 + kComboHeight + 5 * kListRowHeight};  // drop area, no control beneath
  const COLORREF before = Pixel(frame, bare.x, bare.y);

  harness::Click(combo, 20, 10);
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  POINT row2{20, kComboHeight + 1 + 2 * kListRowHeight + 5};  // over the disabled button
  ClientToScreen(combo, &row2);
  HWND list = WindowFromPoint(row2);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list, below);
  EXPECT_EQ(GetAncestor(list, GA_ROOT), list) << "the list is no child of the dialog";
  EXPECT_EQ(GetWindow(list, GW_OWNER), frame);
  EXPECT_EQ(GetActiveWindow(), frame) << "the list does not take the activation";
  ui::PaintPendingTree(list);
  POINT selected{20, 1 + kListRowHeight + 5};  // row 1, the selection, in the list's client area
  EXPECT_EQ(Pixel(list, selected.x, selected.y), GetSysColor(COLOR_HIGHLIGHT));

  ScreenToClient(frame, &row2);
  harness::Click(frame, row2.x, row2.y);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindow(list));
  ui::PaintPendingTree(frame);
  EXPECT_EQ(Pixel(frame, bare.x, bare.y), before) << "the list left its image in the dialog";
}

// A list that would run past the work area's bottom opens above the field.
TEST_F(ComboDropListTest, TheListOpensAboveTheFieldAtTheScreensBottom) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  HWND frame = MakeFrame("combo", 300, 120);
  SetWindowPos(frame, nullptr, 40, work.bottom - 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HWND combo =
      Make(frame, WC_COMBOBOXA, CBS_DROPDOWNLIST, 10, 50, 120, kComboHeight + 6 * kListRowHeight + 2, 100);
  for (const char* text : {"a", "b", "c", "d", "e", "f"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  POINT field{0, 0};
  ClientToScreen(combo, &field);
  HWND list = WindowFromPoint(POINT{field.x + 5, field.y - 5});
  ASSERT_NE(list, nullptr);
  RECT r{};
  GetWindowRect(list, &r);
  EXPECT_EQ(r.bottom, field.y);
  EXPECT_LE(r.bottom, work.bottom);
  harness::Click(list, 5, 1 + 3 * kListRowHeight + 5);  // row "d"
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
}

}  // namespace
