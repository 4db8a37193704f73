/*
 * Tests the graphic picker. PickerCellAt maps a point to a cell number and its frame for each
 * kind. SelectGraphicChip and SelectGraphic48 run a modal dialog that is driven by idle callbacks
 * queued with harness::OnIdle, which click, close or inspect it. The tests expect a return of 1
 * when a cell is clicked, and 0 on close with the result left as it was. TearDown releases the
 * image table because the snapshot test fills a picker sheet.
 */
#include "framework/select_graphic.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "dlg_test_support.h"

namespace {

class SelectGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override { dlgtest::ResetAll(); }
  void TearDown() override {
    ReleaseImageTable();
    dlgtest::ResetAll();
  }
};

TEST(SelectGraphicCells, FormulaPerKind) {
  struct Case {
    int kind, x, y, cell;
    RECT frame;
  };
  // The cells here are numbered down columns for the 48 and 64 kinds and across rows of eight for
  // icons and chips, with chips from x 256 on in a second block that starts at 128: (50,100) at 48
  // is column 1, row 2 of ten rows, giving 1*10+2 = 12; (300,40) as a chip is column 9, row 1,
  // giving 128+1*8+1 = 137.
  const Case cases[] = {
      {SELGRAPH_48, 0, 0, 0, {0, 0, 48, 48}},
      {SELGRAPH_48, 50, 100, 12, {48, 96, 96, 144}},
      {SELGRAPH_48, 767, 479, 159, {720, 432, 768, 480}},
      {SELGRAPH_64, 70, 130, 10, {64, 128, 128, 192}},
      {SELGRAPH_64, 1023, 511, 127, {960, 448, 1024, 512}},
      {SELGRAPH_CHIP, 300, 40, 137, {288, 32, 320, 64}},
      {SELGRAPH_CHIP, 40, 40, 9, {32, 32, 64, 64}},
      {SELGRAPH_CHIP, 511, 511, 255, {480, 480, 512, 512}},
      {SELGRAPH_ICON, 40, 70, 18, {32, 64, 64, 96}},
  };
  for (const Case& c : cases) {
    RECT frame{};
    EXPECT_EQ(PickerCellAt(c.kind, c.x, c.y, &frame), c.cell) << c.kind << " " << c.x << "," << c.y;
    EXPECT_EQ(frame.left, c.frame.left) << c.cell;
    EXPECT_EQ(frame.top, c.frame.top) << c.cell;
    EXPECT_EQ(frame.right, c.frame.right) << c.cell;
    EXPECT_EQ(frame.bottom, c.frame.bottom) << c.cell;
  }
}

TEST_F(SelectGraphicTest, ClickPicksChipCell) {
  int result = -1;
  // The picture control lets clicks through (HTTRANSPARENT) to the dialog.
  harness::OnIdle([]() { harness::Click(GetActiveWindow(), 300, 40); });
  // Ends the run should the click not reach the picker.
  harness::OnIdle([]() { SendMessageA(GetActiveWindow(), WM_CLOSE, 0, 0); });
  // 1 means a cell was picked; 137 is the chip cell at (300,40), the same as in FormulaPerKind.
  EXPECT_EQ(SelectGraphicChip(&result, nullptr, nullptr), 1);
  EXPECT_EQ(result, 137);
}

TEST_F(SelectGraphicTest, CloseWithoutClickKeepsResult) {
  int result = 23;
  harness::OnIdle([]() { SendMessageA(GetActiveWindow(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(SelectGraphic48(&result, nullptr, nullptr), 0);
  EXPECT_EQ(result, 23);
}

TEST_F(SelectGraphicTest, SnapshotOfPickerView) {
  // The 48-pixel picker sheet: a few coloured cells on the key-masked sheet.
  DibImage& sheet = ImageTable(IMG_PICKER48);
  ASSERT_TRUE(sheet.Create(768, 480, 24, 1));
  // One colour over the whole sheet, so any pixel the view copies from it reads back as RGB(40,
  // 60, 120).
  sheet.Clear(RGB(40, 60, 120));
  int result = -1;
  RECT client{};
  harness::OnIdle([&]() {
    HWND dialog = GetActiveWindow();
    GetClientRect(dialog, &client);
    harness::MoveMouse(dialog, 60, 110);
    SendMessageA(dialog, WM_NULL, 0, 0);  // the picker reads the mouse on every message
    // The callback runs inside the modal loop, so the picker exists while its static instance
    // pointer is read.
    DLG_SELECTGRAPHIC* picker = DLG_SELECTGRAPHIC::Instance::s_lpInstance;
    ASSERT_NE(picker, nullptr);
    DibImage& back = picker->m_View.m_Back;
    ASSERT_TRUE(back.Exists());
    // The selection frame of cell 12 is white; the cell inside it shows the sheet.
    EXPECT_EQ(GetPixel(back.Dc(), 48, 120) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(back.Dc(), 72, 120) & 0xFFFFFF, RGB(40, 60, 120));
    WritePng(back.Dc(), (std::to_string(getpid()) + "_select_graphic_48.png").c_str());
    SendMessageA(dialog, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(SelectGraphic48(&result, nullptr, nullptr), 0);
  // The client area is expected to be the size of the 768 x 480 sheet.
  EXPECT_EQ(client.right, 768);
  EXPECT_EQ(client.bottom, 480);
}

}  // namespace
