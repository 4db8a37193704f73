// Snapshots of the framework's own dialogs painted through the window
// surfaces: a few pixels are checked and a PNG is left in the working folder.
#include <gtest/gtest.h>

#include <string>

#include "dlg_test_support.h"
#include "framework/image/dib_image.h"
#include "framework/input_dialogs.h"
#include "framework/select_graphic.h"
#include "tests/platform/ui/paint_support.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class DialogSnapshotTest : public painttest::PaintTest {
 protected:
  void SetUp() override {
    dlgtest::ResetAll();
    ui::InstallWindowSurfaces();
  }
  void TearDown() override {
    ReleaseImageTable();
    dlgtest::ResetAll();
    ui::SetPaintBackend(nullptr);
  }

  // Paints the active dialog, writes its PNG and hands it to check, then
  // closes it. The message after painting lets a dialog that draws on every
  // message (the picker) present its view over the painted controls, as the
  // next message of a real run would.
  template <typename Check>
  static void WhenShown(const std::string& file, Check check) {
    harness::OnIdle([file, check]() {
      HWND dialog = GetActiveWindow();
      ASSERT_NE(dialog, nullptr);
      PaintAll(dialog);
      SendMessageA(dialog, WM_NULL, 0, 0);
      EXPECT_TRUE(Snapshot(dialog, file));
      check(dialog);
      SendMessageA(dialog, WM_CLOSE, 0, 0);
    });
  }

  static RECT ClientOf(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
  }

  // The caption bar carries its text: more than the bar's own colours.
  static void ExpectCaptionText(HWND dialog) {
    RECT outer{};
    GetWindowRect(dialog, &outer);
    POINT client{0, 0};
    ClientToScreen(dialog, &client);
    int captionTop = outer.top - client.y + 4;  // in client coordinates
    EXPECT_GE(Colours(dialog, RECT{4, captionTop, 120, -4}), 3);
  }

  // A push button shows its face, its edges and its text.
  static void ExpectButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    RECT r = ClientOf(button);
    EXPECT_GT(r.right, 20) << id;
    EXPECT_GE(Colours(button, r), 3) << id;
    EXPECT_EQ(Pixel(button, r.right / 2, 3), GetSysColor(COLOR_BTNFACE)) << id;
  }

  // An edit is white beyond its text and shows the text at its left.
  static void ExpectEdit(HWND dialog) {
    HWND edit = GetDlgItem(dialog, 1077);
    ASSERT_NE(edit, nullptr);
    RECT r = ClientOf(edit);
    EXPECT_EQ(Pixel(edit, r.right - 3, r.bottom / 2), kWhite);
    EXPECT_GE(Colours(edit, RECT{0, 0, r.right / 3, r.bottom}), 2);
  }
};

TEST_F(DialogSnapshotTest, ValueDialog) {
  int value = 55;
  WhenShown("input_value_dialog.png", [](HWND dialog) {
    ExpectCaptionText(dialog);
    EXPECT_EQ(Pixel(dialog, 2, 2), GetSysColor(COLOR_BTNFACE));
    ExpectEdit(dialog);
    ExpectButton(dialog, 1006);
    ExpectButton(dialog, 1007);
    HWND spin = GetDlgItem(dialog, 1078);
    ASSERT_NE(spin, nullptr);
    EXPECT_GE(Colours(spin, ClientOf(spin)), 3);  // two arrows on a face
  });
  EXPECT_EQ(InputValueDialog(nullptr, nullptr, &value, 0, 100, "値の入力", nullptr, 0), 0);
}

TEST_F(DialogSnapshotTest, TextDialog) {
  std::string text = "\x95\xCF\x90\x94name";  // 変数name
  WhenShown("input_text_dialog.png", [](HWND dialog) {
    ExpectCaptionText(dialog);
    ExpectEdit(dialog);
    ExpectButton(dialog, 1006);
    ExpectButton(dialog, 1007);
    HWND frame = GetDlgItem(dialog, 1075);
    ASSERT_NE(frame, nullptr);
    RECT r = ClientOf(frame);
    EXPECT_EQ(Pixel(frame, 0, r.bottom / 2), RGB(0, 0, 0));  // the black frame
  });
  EXPECT_EQ(InputStringDialog(nullptr, nullptr, &text, 12, 0, "テキストの入力", nullptr, 0), 0);
}

TEST_F(DialogSnapshotTest, GraphicPicker) {
  // A sheet of a few coloured cells; the mouse rests on cell 12.
  DibImage& sheet = ImageTable(IMG_PICKER48);
  ASSERT_TRUE(sheet.Create(768, 480, 24, 1));
  sheet.Clear(RGB(40, 60, 120));
  const COLORREF colours[] = {RGB(200, 60, 60), RGB(60, 180, 60), RGB(220, 200, 40)};
  for (int i = 0; i < 12; ++i) {
    HBRUSH brush = CreateSolidBrush(colours[i % 3]);
    RECT cell{(i % 6) * 96 + 8, (i / 6) * 96 + 8, (i % 6) * 96 + 40, (i / 6) * 96 + 40};
    FillRect(sheet.Dc(), &cell, brush);
    DeleteObject(brush);
  }
  int result = -1;
  harness::OnIdle([]() { harness::MoveMouse(GetActiveWindow(), 60, 110); });
  WhenShown("select_graphic_dialog.png", [](HWND dialog) {
    RECT client = ClientOf(dialog);
    EXPECT_EQ(client.right, 768);
    EXPECT_EQ(client.bottom, 480);
    ExpectCaptionText(dialog);
    // The view shows where its control is (moved by the frame when attached).
    HWND view = GetDlgItem(dialog, 1075);
    EXPECT_EQ(Pixel(view, 48, 120), kWhite);            // frame of cell 12
    EXPECT_EQ(Pixel(view, 72, 120), RGB(40, 60, 120));  // inside it, the sheet
    EXPECT_EQ(Pixel(view, 20, 20), RGB(200, 60, 60));
    EXPECT_EQ(Pixel(view, 116, 20), RGB(60, 180, 60));
    EXPECT_EQ(Pixel(view, 600, 300), RGB(40, 60, 120));
  });
  EXPECT_EQ(SelectGraphic48(&result, nullptr, nullptr), 0);
  EXPECT_EQ(result, -1);
}

}  // namespace
