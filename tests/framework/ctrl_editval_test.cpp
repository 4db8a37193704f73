// Numeric edits with their up-down controls, and sliders.
#include <gtest/gtest.h>

#include "ctrl_test_support.h"
#include "platform/ui/commctrl.h"

namespace ctrltest {
namespace {

// Each test builds a WrapperDlg over fields; a test that needs other limits replaces dlg and sets
// m_Setup before Open.
class EditValTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    dlg = std::make_unique<WrapperDlg>(&fields);
  }
  void TearDown() override {
    dlg.reset();
    ResetAll();
  }
  // Replaces the whole text of the edit by typing (a "\b" clears it).
  void Retype(int id, const std::string& keys) {
    SetFocus(dlg->Item(id));
    SendMessageA(dlg->Item(id), EM_SETSEL, 0, -1);
    dlg->Type(id, keys);
  }
  // Moving the focus to the button makes the edit lose it, and that is when the shown text is
  // rewritten, as the cases' left column shows.
  void Leave() { SetFocus(dlg->Item(kButton)); }
  void ClickSpin(int id, bool up) {
    RECT r{};
    GetClientRect(dlg->Item(id), &r);
    // Clicks the top row for up and two pixels above the bottom for down, centred across the
    // up-down control.
    harness::Click(dlg->Item(id), r.right / 2, up ? 1 : r.bottom - 2);
  }
  Fields fields;
  std::unique_ptr<WrapperDlg> dlg;
};

struct IntCase {
  int min, max, start;
  const char* keys;
  const char* text;  // while the edit has the focus
  int caret;
  int value;         // GetValue
  const char* left;  // after leaving the edit
  int stored;        // CtrlToData
};

TEST_F(EditValTest, TypingIntoAnIntEdit) {
  const IntCase cases[] = {
      {0, 100, 7, "150", "100", 3, 100, "100", 100},  // beyond the maximum: the limit, caret kept
      {0, 100, 7, "-", "-", 1, 0, "-", 0},            // a lone minus stays (also after leaving)
      {-10, 10, 7, "-0", "-0", 2, 0, "-0", 0},
      {-10, 10, 7, "-05", "-5", 2, -5, "-5", -5},
      {0, 100, 7, "1x2", "12", 2, 12, "12", 12},  // characters that cannot form a number are refused
      {5, 9, 7, "\b", "", 0, 5, "5", 5},          // empty: the minimum when it is above 0
      {-3, 3, 2, "\b", "", 0, 0, "0", 0},         // empty: 0 when it lies within the limits
  };
  // Worked: "-05" in -10..10 shows "-5" with the caret at 2 and the value -5; empty input shows
  // nothing while focused but reads as the minimum 5 in 5..9, or 0 in -3..3.
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.keys);
    fields.nInt = c.start;
    dlg = std::make_unique<WrapperDlg>(&fields);
    dlg->m_IntEdits[0].m_Setup.tMin = c.min;
    dlg->m_IntEdits[0].m_Setup.tMax = c.max;
    dlg->Open();
    Retype(kIntEdit, c.keys);
    EXPECT_EQ(dlg->Text(kIntEdit), c.text);
    EXPECT_EQ(dlg->Sel(kIntEdit), std::make_pair(c.caret, c.caret));
    EXPECT_EQ(dlg->m_IntEdits[0].GetValue(), c.value);
    EXPECT_EQ(fields.nInt, c.start);  // typing never writes the field
    dlg->CtrlToDataAll();
    EXPECT_EQ(fields.nInt, c.stored);
    Leave();
    EXPECT_EQ(dlg->Text(kIntEdit), c.left);
    dlg.reset();
  }
}

TEST_F(EditValTest, ByteEditUsesTheTypeLimitsBeforeItsOwn) {
  dlg->m_ByteEdits[0].m_Setup.tMax = 200;
  dlg->Open();
  // "300" stops at the edit's own maximum 200, and "-5" at the byte type's minimum 0.
  Retype(kByteEdit, "300");
  EXPECT_EQ(dlg->Text(kByteEdit), "200");
  Retype(kByteEdit, "-5");
  EXPECT_EQ(dlg->Text(kByteEdit), "0");
  EXPECT_EQ(dlg->m_ByteEdits[0].GetValue(), 0);
}

TEST_F(EditValTest, UpDownStepsStopAtTheLimits) {
  fields.cByte = 0;
  fields.nInt = 99;
  dlg->Open();
  // Down from 0 and up past 100 leave the text as it is; the field stays 99 until CtrlToDataAll
  // stores the shown 100.
  ClickSpin(kByteSpin, false);
  EXPECT_EQ(dlg->Text(kByteEdit), "0");
  ClickSpin(kIntSpin, true);
  EXPECT_EQ(dlg->Text(kIntEdit), "100");
  ClickSpin(kIntSpin, true);
  EXPECT_EQ(dlg->Text(kIntEdit), "100");
  EXPECT_EQ(fields.nInt, 99);
  dlg->CtrlToDataAll();
  EXPECT_EQ(fields.nInt, 100);
}

TEST_F(EditValTest, DoubleEditRoundsToTheDecimalsOfItsStep) {
  fields.dReal = 0.5;
  dlg->Open();
  EXPECT_EQ(dlg->Text(kRealEdit), "0.50");
  Retype(kRealEdit, "1.234");
  EXPECT_EQ(dlg->Text(kRealEdit), "1.234");
  // The shown text keeps the typed "1.234" while focused, but GetValue already rounds to two
  // decimals; the up step then adds 0.05, from 1.23 to 1.28.
  EXPECT_DOUBLE_EQ(dlg->m_RealEdits[0].GetValue(), 1.23);
  Leave();
  EXPECT_EQ(dlg->Text(kRealEdit), "1.23");
  ClickSpin(kRealSpin, true);
  EXPECT_EQ(dlg->Text(kRealEdit), "1.28");
}

TEST_F(EditValTest, DoubleEditWithAWholeStepShowsNoPoint) {
  fields.dReal = 1;
  dlg->m_RealEdits[0].m_Setup.tStep = 1;
  dlg->Open();
  ClickSpin(kRealSpin, true);
  EXPECT_EQ(dlg->Text(kRealEdit), "2");
  // CountDecimals gives the decimal places of a step: 0.05 has 2, so values show as "0.50", while
  // a step of 1 shows none.
  EXPECT_EQ(CountDecimals(0.05), 2);
  EXPECT_EQ(CountDecimals(2.0), 0);
  EXPECT_EQ(CountDecimals(0.125), 3);
}

TEST_F(EditValTest, FullWidthDigitsFromTheInputMethod) {
  dlg->Open();
  Retype(kIntEdit, "\b");
  // Composed full-width digits arrive as "12", and the full-width letter is refused like any other
  // non-digit.
  harness::TypeComposed("１Ａ２");
  EXPECT_EQ(dlg->Text(kIntEdit), "12");
}

TEST_F(EditValTest, ReopenedDialogFiltersItsNewEdit) {
  dlg->Open();
  dlg->Close(0);
  dlg->Open();
  // After Close and Open the edit is a new window, and its input is still filtered.
  Retype(kIntEdit, "4y2");
  EXPECT_EQ(dlg->Text(kIntEdit), "42");
}

TEST_F(EditValTest, SliderMovesItsCompanionAndStoresItsPosition) {
  fields.nSlider = 10;
  dlg->Open();
  EXPECT_EQ(dlg->Text(kSliderEdit), "10");
  Retype(kSliderEdit, "7");
  HWND slider = dlg->Item(kSlider);
  SendMessageA(slider, TBM_SETPOS, TRUE, 30);
  // Cleared so the check after WM_HSCROLL shows that the slider's scroll set it.
  dlg->m_nLastCommand = 0;
  SendMessageA(dlg->GetHwnd(), WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(slider));
  EXPECT_EQ(dlg->Text(kSliderEdit), "30");
  EXPECT_EQ(dlg->m_nLastCommand, kSlider);
  // Moved without a notification, the companion still shows 30, yet CtrlToDataAll stores 20: the
  // slider's own position is what gets read.
  SendMessageA(slider, TBM_SETPOS, TRUE, 20);
  dlg->CtrlToDataAll();
  EXPECT_EQ(fields.nSlider, 20);
}

}  // namespace
}  // namespace ctrltest
