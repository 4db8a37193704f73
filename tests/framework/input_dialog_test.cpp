/*
 * Drives the modal value and string input dialogs through a harness callback registered with
 * OnIdle, which runs while the dialog is up. The callback reads the caption or a control's text,
 * types, then confirms or cancels. The dialog call returns 1 on confirm and writes the typed
 * result back; otherwise it returns 0 and leaves the caller's value untouched. The fixture resets
 * the dialog test state before and after each test.
 */
#include <gtest/gtest.h>

#include "dlg_test_support.h"
#include "framework/input_dialogs.h"

namespace {

class InputDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { dlgtest::ResetAll(); }
  void TearDown() override { dlgtest::ResetAll(); }
};

// With limits 0 to 100, the typed 150 is clamped to 100 when Enter confirms.
TEST_F(InputDialogTest, ValueTypedOverRangeIsClampedOnEnter) {
  int value = 7;
  std::string caption;
  harness::OnIdle([&]() {
    caption = harness::WindowText(GetActiveWindow());
    harness::TypeText("150");
    harness::PressKey(VK_RETURN);
  });
  EXPECT_EQ(InputValueDialog(nullptr, nullptr, &value, 0, 100, "データ数", nullptr, 0), 1);
  EXPECT_EQ(value, 100);
  EXPECT_EQ(caption, "データ数");
}

TEST_F(InputDialogTest, CancelAndCloseLeaveTheValue) {
  // Both a click on control 1007 and WM_CLOSE end with 0 and keep the value at 42, whatever was
  // typed.
  for (bool close : {false, true}) {
    int value = 42;
    harness::OnIdle([close]() {
      harness::TypeText("9");
      if (close) {
        SendMessageA(GetActiveWindow(), WM_CLOSE, 0, 0);
      } else {
        harness::ClickControl(GetActiveWindow(), 1007);
      }
    });
    EXPECT_EQ(InputValueDialog(nullptr, nullptr, &value, 0, 999, "属性修正(%)", nullptr, 0), 0) << close;
    EXPECT_EQ(value, 42) << close;
  }
}

// Control 1077 shows 55 at first. Typing 3 gives 3 rather than 553 because the whole text starts
// selected.
TEST_F(InputDialogTest, WholeTextSelectedSoTypingReplacesIt) {
  int value = 55;
  std::string shown;
  harness::OnIdle([&]() {
    shown = harness::ControlText(GetActiveWindow(), 1077);
    harness::TypeText("3");
    harness::ClickControl(GetActiveWindow(), 1006);
  });
  EXPECT_EQ(InputValueDialog(nullptr, nullptr, &value, 1, 99, "データ数", nullptr, 0), 1);
  EXPECT_EQ(shown, "55");
  EXPECT_EQ(value, 3);
}

TEST_F(InputDialogTest, StringDialog) {
  std::string text = "old";
  std::string caption;
  harness::OnIdle([&]() {
    caption = harness::WindowText(GetActiveWindow());
    harness::TypeText("\x95\xCF\x90\x94name");  // 変数name
    harness::ClickControl(GetActiveWindow(), 1006);
  });
  EXPECT_EQ(InputStringDialog(nullptr, nullptr, &text, 12, 0, "変数名の入力", nullptr, 0), 1);
  EXPECT_EQ(text, "\x95\xCF\x90\x94name");
  EXPECT_EQ(caption, "変数名の入力");
  // Control 1007 ends this second call with 0, so the text from the first call stays.
  harness::PressButtonWhenIdle(1007);
  EXPECT_EQ(InputStringDialog(nullptr, nullptr, &text, 12, 0, "変数名の入力", nullptr, 0), 0);
  EXPECT_EQ(text, "\x95\xCF\x90\x94name");
}

// A common variable's name: 12 characters, a two-byte character counting
// one, whatever the mix.
TEST_F(InputDialogTest, VariableNameTakesTwelveCharacters) {
  // Each case types thirteen characters and keeps the first twelve. Thirteen kanji keep twelve,
  // thirteen letters keep twelve, and two letters with eleven kanji keep the two letters and ten
  // kanji.
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{"一二三四五六七八九十百千万", "一二三四五六七八九十百千"},
               {"abcdefghijklm", "abcdefghijkl"},
               {"ab一二三四五六七八九十百", "ab一二三四五六七八九十"}};
  for (const auto& c : cases) {
    std::string name = "old";
    std::string caption;
    harness::OnIdle([&]() {
      caption = harness::WindowText(GetActiveWindow());
      harness::TypeText(c.typed);
      harness::ClickControl(GetActiveWindow(), 1006);
    });
    // No caption is passed here, yet the dialog shows a fixed one of its own.
    EXPECT_EQ(InputVariableName(nullptr, nullptr, &name, nullptr, 0), 1);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(caption, "変数名の入力");
  }
}

}  // namespace
