/*
 * Checks the standard button class under messages and simulated mouse input. A press and release
 * on a button reports BN_CLICKED, but BM_SETCHECK does not. Auto styles change their own check
 * state, and WM_GETDLGCODE answers by button kind.
 */
#include "tests/platform/ui/controls_test_support.h"

using ctltest::CountReports;
using ctltest::Reports;

namespace {

class ButtonTest : public ctltest::ControlTest {};

TEST_F(ButtonTest, UserClicksReportClickedAndProgramChecksDoNot) {
  HWND push = Make(WC_BUTTONA, BS_PUSHBUTTON, 10, 10, 75, 23, 1);
  HWND check = Make(WC_BUTTONA, BS_AUTOCHECKBOX, 10, 40, 75, 23, 2);
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK has already run, so an empty log shows that a check set by the program reports
  // nothing.
  EXPECT_TRUE(Reports().empty());
  harness::Click(push, 5, 5);
  harness::Click(check, 5, 5);
  // The check box started checked, so one click on an auto check box must clear it.
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(CountReports(WM_COMMAND, BN_CLICKED), 2);
  // Press and release are split so the release can land off the button, which leaves the count at
  // the two earlier clicks.
  harness::MouseDown(push, 5, 5);
  harness::MouseUp(push, 200, 200);  // released outside: no click
  EXPECT_EQ(CountReports(WM_COMMAND, BN_CLICKED), 2);
}

TEST_F(ButtonTest, ThreeStateCyclesAndRadioGroupsKeepOneChecked) {
  HWND tri = Make(WC_BUTTONA, BS_AUTO3STATE, 10, 10, 75, 23, 1);
  // From a cleared start, three clicks step checked, indeterminate and unchecked, which ends where
  // it began.
  for (int expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
    harness::Click(tri, 5, 5);
    EXPECT_EQ(SendMessageA(tri, BM_GETCHECK, 0, 0), expected);
  }
  HWND a = Make(WC_BUTTONA, BS_AUTORADIOBUTTON | WS_GROUP, 10, 40, 75, 20, 11);
  HWND b = Make(WC_BUTTONA, BS_AUTORADIOBUTTON, 10, 60, 75, 20, 12);
  // WS_GROUP starts a new group at id 13, so clicks on 11 and 12 must not clear 13's check.
  HWND other = Make(WC_BUTTONA, BS_AUTORADIOBUTTON | WS_GROUP, 10, 80, 75, 20, 13);
  SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
  harness::Click(a, 5, 5);
  harness::Click(b, 5, 5);
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, DialogCodesNameTheButtonKind) {
  struct Case {
    DWORD style;
    LRESULT code;
  };
  // A default push button and a plain one differ only in the second flag, and a group box answers
  // as static.
  const Case cases[] = {{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
                        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
                        {BS_AUTOCHECKBOX, DLGC_BUTTON},
                        {BS_GROUPBOX, DLGC_STATIC}};
  for (const Case& c : cases) {
    HWND button = Make(WC_BUTTONA, c.style, 0, 0, 10, 10);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), c.code);
    DestroyWindow(button);
  }
}

}  // namespace
