// A skill list with two categories and two skills, small tables for the
// combos, and the skill sheet open on the list, driven through the window
// list as the editor's loop drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "datamodel/database.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "editor/database/prop_dbskill.h"
#include "framework/window_list.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/temp_folder.h"

// SetUp only resets the harness and services and fills the tables; each test builds the sheet
// itself through Open, so a test may still change skills_ before opening.
class SkillSheetTest : public ::testing::Test {
 public:
  void SetUp() override {
    harness::Reset();
    headless::ResetServices();
    g_ClassTable.resize(3);
    g_Database.m_vCompatiType.resize(3);
    g_System.m_vElem.resize(3);
    g_Database.m_vCharaAnim.resize(4);
    g_Database.m_vEffectAnim.resize(4);
    g_Database.m_vSound.resize(4);
    UpdateOuterLimits();
    skills_.m_strName = "剣";
    skills_.m_vCateg.resize(2);
    skills_.m_vCateg[0].m_strName = "斬";
    skills_.m_vCateg[1].m_strName = "突";
    // Entry 0 of the skill vector gets no name; only skills 1 and 2 are named, and only skill 2 is
    // moved to category 1, while skill 1 keeps its default category.
    skills_.m_vSkill.resize(3);
    skills_.m_vSkill[1].m_strName = "一閃";
    skills_.m_vSkill[2].m_strName = "連突";
    skills_.m_vSkill[2].m_nCateg = 1;
  }
  void TearDown() override {
    // sheet_ stays null when a test never calls Open, and deleting a null pointer does nothing.
    delete sheet_;
    harness::Reset();
  }

  void Open() {
    sheet_ = new PROP_DBSKILL(1, nullptr, &list_, &sheet_);
    // The callback only counts its calls in stored_, so a test can check how many times the sheet
    // invoked it.
    static_cast<PROP_DBSKILL*>(sheet_)->Create(SkillSheetSource{&skills_, 1, [this] { ++stored_; }, 16});
    Pump();
  }
  DLG_DBSKILL* Page() { return static_cast<PROP_DBSKILL*>(sheet_)->Page(); }
  HWND Window() { return Page()->GetHwnd(); }

  void Pump() { EditorLoopPass(list_); }
  void Press(int button) {
    SendMessageA(sheet_->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump();
  }
  void Command(int id, int code = BN_CLICKED) {
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(id, code), 0);
    Pump();
  }
  // CB_SETCURSEL sends no notification of its own, so Command sends the CBN_SELCHANGE the dialog
  // would receive from a user's choice.
  void Choose(int id, int item) {
    SendDlgItemMessageA(Window(), id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    Command(id, CBN_SELCHANGE);
  }
  void Click(int id) {
    SendDlgItemMessageA(Window(), id, BM_CLICK, 0, 0);
    Pump();
  }
  void Fill(int id, const std::string& text) {
    // Selecting the whole text of the edit before typing makes the typed text replace what the
    // edit held instead of being added to it.
    SetFocus(harness::Control(Window(), id));
    SendDlgItemMessageA(Window(), id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
    Pump();
  }
  void SelectRow(int row) {
    HWND box = harness::Control(Window(), IDC_SKILL_LIST);
    // FALSE with index -1 clears every selection, so exactly the given row ends up selected; these
    // calls notify nothing, hence the explicit LBN_SELCHANGE through Command.
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    Command(IDC_SKILL_LIST, LBN_SELCHANGE);
  }
  std::string Row(int row) {
    char text[512] = {};
    SendDlgItemMessageA(Window(), IDC_SKILL_LIST, LB_GETTEXT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text));
    return text;
  }
  bool Enabled(int id) { return IsWindowEnabled(harness::Control(Window(), id)) != FALSE; }
  bool Checked(int id) { return IsDlgButtonChecked(Window(), id) == BST_CHECKED; }

  TempFolder folder_;
  WindowList list_;
  cSkillList skills_;
  PROP_CLASS* sheet_ = nullptr;
  // Number of calls of the callback handed to Create in Open.
  int stored_ = 0;
};
