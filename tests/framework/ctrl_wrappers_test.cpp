// Wrapper base, simple wrappers, number texts, combo boxes and name lists.
#include <gtest/gtest.h>

#include "ctrl_test_support.h"
#include "datamodel/g_val_info.h"
#include "framework/name_lists.h"
#include "platform/ui/commctrl.h"

namespace ctrltest {
namespace {

// Each test starts and ends with a full reset, and the dialog is built per test.
class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override {
    // The dialog is released before the reset, so its teardown still runs against the live window
    // system.
    dlg.reset();
    ResetAll();
  }
  void Open() {
    dlg = std::make_unique<WrapperDlg>(&fields);
    dlg->Open();
    // An ASSERT inside this helper returns only from Open, so the calling test goes on after a
    // failed creation.
    ASSERT_NE(dlg->GetHwnd(), nullptr);
  }
  Fields fields;
  std::unique_ptr<WrapperDlg> dlg;
};

TEST(NumberToTextTest, Cases) {
  struct Case {
    int value, width, keepZeros, plusSign;
    const char* text;
  };
  // Each case gives value, width, keepZeros, plusSign and the expected text. Width pads with
  // spaces, or with zeros when keepZeros is set. The minus sign goes before the padding, as in "-
  // 7". A number wider than the width, such as 123 in width 2, is not cut.
  const Case cases[] = {
      {7, 3, 0, 0, "  7"},       {7, 3, 1, 0, "007"}, {-7, 3, 0, 0, "-  7"},
      {12, 0, 0, 1, "+12"},      {0, 0, 0, 0, "0"},   {123, 2, 1, 0, "123"},
      {-1234, 0, 0, 0, "-1234"}, {5, 1, 0, 1, "+5"},  {0, 3, 0, 0, "  0"},
  };
  for (const Case& c : cases) {
    // The text starts as "old" to show that the function replaces it rather than appending to it.
    std::string text = "old";
    EXPECT_EQ(NumberToText(text, c.value, c.width, c.keepZeros, c.plusSign), c.text)
        << c.value << " " << c.width;
  }
  std::string padded;
  EXPECT_EQ(NumberToZeroPadded(padded, 42, 3), "042");
}

TEST_F(WrapperTest, AddCtrlsAttachesInOrderAndCountsElements) {
  dlg = std::make_unique<WrapperDlg>(&fields);
  // The ids are set out of step with the vector positions, so the checks below show that AddCtrls
  // attaches in vector order, not id order.
  dlg->m_Labels.resize(3);
  dlg->m_Labels[1].m_Setup = {kButton};
  dlg->m_Labels[2].m_Setup = {kLabel};
  dlg->m_Labels[0].m_Setup = {kCheck};
  dlg->Open();
  const std::vector<CTRL_CLASS*>& ctrls = dlg->Ctrls();
  ASSERT_GE(ctrls.size(), 3u);
  EXPECT_EQ(ctrls[0], &dlg->m_Labels[0]);
  EXPECT_EQ(ctrls[1], &dlg->m_Labels[1]);
  EXPECT_EQ(ctrls[2], &dlg->m_Labels[2]);
  EXPECT_EQ(dlg->m_Labels[1].Window(), dlg->Item(kButton));
  VECTOR_CLASS<CTRL_LABEL_CLASS> none;
  // An empty vector attaches nothing and returns 0.
  EXPECT_EQ(AddCtrls(dlg.get(), none), 0);
}

TEST_F(WrapperTest, FindCtrlTakesTheFirstAndLogsAnUnknownId) {
  dlg = std::make_unique<WrapperDlg>(&fields);
  dlg->m_Labels.resize(2);
  dlg->m_Labels[1].m_Setup = {kLabel};
  dlg->Open();
  EXPECT_EQ(FindCtrl(dlg->m_Labels, kLabel), &dlg->m_Labels[0]);
  // kLabel + 0x10000 still finds the label because only the low 16 bits of the id are compared.
  EXPECT_EQ(FindCtrl(dlg->m_Labels, kLabel + 0x10000), &dlg->m_Labels[0]);  // 16-bit compare
  // An unknown id gives null and leaves every window alive.
  EXPECT_EQ(FindCtrl(dlg->m_Labels, 4242), nullptr);
  // Disabling an unknown id leaves the dialog window alive.
  EnableCtrl(dlg->m_Labels, 4242, FALSE);
  EXPECT_TRUE(IsWindow(dlg->GetHwnd()));
  EnableCtrl(dlg->m_Buttons, kButton, FALSE);
  EXPECT_FALSE(IsWindowEnabled(dlg->Item(kButton)));
  EnableCtrls(dlg->m_Buttons, TRUE);
  EXPECT_TRUE(IsWindowEnabled(dlg->Item(kButton)));
}

TEST_F(WrapperTest, CheckBoxesShowAndStoreTheirFields) {
  fields.nCheck = 1;
  fields.cByteCheck = 1;
  Open();
  EXPECT_EQ(SendMessageA(dlg->Item(kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(dlg->Item(kByteCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(dlg->Item(kCheck), BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessageA(dlg->Item(kByteCheck), BM_SETCHECK, BST_INDETERMINATE, 0);
  // Nothing is stored while the dialog fills its controls.
  dlg->m_bFilling = 1;
  dlg->m_Checks[0].CtrlToData();
  dlg->m_bFilling = 0;
  EXPECT_EQ(fields.nCheck, 1);
  dlg->CtrlToDataAll();
  // BST_INDETERMINATE is 2, and it is stored as 2 in both the int field and the byte field.
  EXPECT_EQ(fields.nCheck, 2);
  EXPECT_EQ(fields.cByteCheck, 2);
}

TEST_F(WrapperTest, ScrollBarKeepsItsRangeAndSwallowsTheRightButton) {
  Open();
  CTRL_SCROLL_CLASS bar;
  ScrollSetup setup;
  setup.nId = kScroll;
  setup.nMin = 0;
  setup.nMax = 20;
  setup.nPage = 5;
  bar.Attach(dlg.get(), setup);
  bar.SetPos(16);
  // Page down from 16 returns 0, while line up returns 1 and lands on 15. A scroll message from
  // another window, here the button, is not handled.
  EXPECT_EQ(bar.HandleScroll(SB_PAGEDOWN, bar.Window()), 0);
  EXPECT_EQ(bar.HandleScroll(SB_LINEUP, bar.Window()), 1);
  EXPECT_EQ(bar.GetPos(), 15);
  EXPECT_EQ(bar.HandleScroll(SB_LINEUP, dlg->Item(kButton)), 0);
  EXPECT_EQ(SendMessageA(bar.Window(), WM_RBUTTONUP, 0, 0), 0);
}

// Combo boxes: base values, value tables and new item lists.
const char* const kWords[] = {"a", "b", "", "c"};
// The empty text ends the list, so kFour holds four names.
const char* const kFour[] = {"w", "x", "y", "z", ""};

TEST_F(WrapperTest, ComboWithBaseSelectsValueMinusBase) {
  fields.nCombo = 1;
  dlg = std::make_unique<WrapperDlg>(&fields);
  dlg->m_Combos[0].m_Setup.lpNames = kFour;
  dlg->m_Combos[0].m_Setup.nBase = 1;
  dlg->Open();
  CTRL_COMBO_CLASS<int>& combo = dlg->m_Combos[0];
  // With base 1, the field value 1 selects row 0; selecting row 2 then stores 2 + 1 = 3.
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.SetCurSel(2);
  dlg->CtrlToDataAll();
  EXPECT_EQ(fields.nCombo, 3);
  // Words up to the first empty text only.
  combo.SetItems(kWords, nullptr);
  // "c" comes after the empty text and is never added, so the count is 2.
  EXPECT_EQ(SendMessageA(combo.Window(), CB_GETCOUNT, 0, 0), 2);
  // The value 3 has no row any more: the lost selection goes to row 0.
  EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(WrapperTest, ComboWithValueTable) {
  VECTOR_CLASS<int> values{10, 20, 30};
  fields.nCombo = 20;
  dlg = std::make_unique<WrapperDlg>(&fields);
  dlg->m_Combos[0].m_Setup.lpNames = kFour;
  dlg->m_Combos[0].m_Setup.lpValues = &values;
  dlg->Open();
  CTRL_COMBO_CLASS<int>& combo = dlg->m_Combos[0];
  // The value 20 sits at index 1 of the value table, so row 1 is selected; selecting row 2 then
  // stores values[2], which is 30.
  EXPECT_EQ(combo.GetCurSel(), 1);
  combo.SetCurSel(2);
  dlg->CtrlToDataAll();
  EXPECT_EQ(fields.nCombo, 30);
  fields.nCombo = 25;
  dlg->DataToCtrlAll();
  // 25 is not in the table, so no row is selected and GetCurSel returns -1.
  EXPECT_EQ(combo.GetCurSel(), -1);
  // A new value table selects its first row.
  VECTOR_CLASS<std::string> names{"p", "q"};
  VECTOR_CLASS<int> other{7, 8};
  combo.SetList(&names, &other);
  EXPECT_EQ(combo.GetCurSel(), 0);
  // GetSelValue maps row 0 through the new table to 7.
  EXPECT_EQ(combo.GetSelValue(), 7);
}

TEST_F(WrapperTest, ComboSetListKeepsTheSelectedValue) {
  VECTOR_CLASS<std::string> names{"0", "1", "2"};
  fields.nCombo = 2;
  dlg = std::make_unique<WrapperDlg>(&fields);
  dlg->m_Combos[0].m_Setup.lpNameVector = &names;
  dlg->Open();
  CTRL_COMBO_CLASS<int>& combo = dlg->m_Combos[0];
  names.push_back("");
  // A name vector keeps its trailing empty name as a row, giving 4 rows, unlike the word arrays
  // that stop at an empty text.
  combo.SetList(&names, nullptr);
  EXPECT_EQ(SendMessageA(combo.Window(), CB_GETCOUNT, 0, 0), 4);
  // The selected value 2 keeps row 2 after the list is rebuilt.
  EXPECT_EQ(combo.GetCurSel(), 2);
  combo.SetCurSel(-1);
  combo.SetList(&names, nullptr);
  // With no selection, the rebuilt list selects row 0.
  EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST(NameListTest, NumberedFirstTextAndStart) {
  VECTOR_CLASS<cEdPicture> pictures = Pictures(4);
  pictures[2].m_strName.clear();
  VECTOR_CLASS<std::string> result;
  // The result is the first text followed by pictures 1 to 3 with three-digit numbers. The empty
  // name at index 2 still shows as "002 ".
  MakeNameList(result, pictures, "未設定", 0, 1, 3, 0);
  EXPECT_EQ(result, (VECTOR_CLASS<std::string>{"未設定", "001 B", "002 ", "003 D"}));
  // Without numbering, the names stand alone and the empty name gives an empty row.
  MakeNameList(result, pictures, nullptr, 1, 0, 3, 0);
  EXPECT_EQ(result, (VECTOR_CLASS<std::string>{"B", "", "D"}));
  MakeNameList(result, pictures, nullptr, 0, 1, 2, 1);
  // With two-digit numbers starting at picture 0, the first row is "01 A".
  EXPECT_EQ(result.At(0), "01 A");
}

TEST(NameListTest, VariableNamesLeaveOutVariableZero) {
  VECTOR_CLASS<cGValInfo> variables(1000);
  variables[1].m_strName = "所持金";
  VECTOR_CLASS<std::string> result;
  // Variable 0 is left out, so 1000 entries give 999 rows numbered 001 to 999, and row 0 is
  // variable 1.
  MakeVarNameList(result, variables);
  ASSERT_EQ(result.size(), 999u);
  EXPECT_EQ(result[0], "001 所持金");
  EXPECT_EQ(result[998], "999 ");
}

}  // namespace
}  // namespace ctrltest
