// The session's end after the database sheet's Apply: once Apply has written
// the tables nothing is left to apply, so the end goes on, whatever the
// page, whatever was done on it before Apply.
#include <vector>

#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_db_ptval.h"
#include "editor/database/dlg_dbskill.h"
#include "editor/database/dlg_dbskilllist.h"
#include "editor/database/prop_database.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/menu_script.h"
#include "tests/editor/app/editor_fixture.h"
#include "tests/editor/database/database_fixture.h"

namespace {

constexpr int kAlliesTab = 1, kPartyVarTab = 6, kSystemTab = 15;
constexpr int kGameName = 1003, kClassFly = 1035, kClassMaxLevel = 1053;

class DatabaseApplyEndTest : public StageEditorTest {
 protected:
  // A pass of the editor's loop, then what the harness still holds.
  static void Loop() {
    EditorLoopPass(g_WindowList);
    harness::Pump();
  }
  static void ShowTab(PROP_CLASS* sheet, int tab) {
    SendMessageA(sheet->m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    Loop();
  }
  static HWND CurrentPage(PROP_CLASS* sheet) {
    return reinterpret_cast<HWND>(SendMessageA(sheet->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  // Clicks the second row of a list, as a hand does.
  static void ClickSecondRow(HWND page, int list) {
    HWND rows = GetDlgItem(page, list);
    const int height = static_cast<int>(SendMessageA(rows, LB_GETITEMHEIGHT, 0, 0));
    harness::Click(rows, 10, height + height / 2);
    Loop();
  }
  static void Press(PROP_CLASS* sheet, int button) {
    SendMessageA(sheet->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Loop();
  }
};

// Rows: what is done (an edit, a list, a check box, a combo, system page 1,
// the party variables, rows selected only, the skill sheet's own Apply,
// a change the save itself carries into other tables), then Apply (its
// button or Alt+A): Apply goes dark and the session's end is not refused.
TEST_F(DatabaseApplyEndTest, AfterApplyTheSessionsEndGoesOn) {
  enum Act { SELECT_ROW, TYPE, TICK, CHOOSE, SKILL_SHEET_ROW };
  const struct {
    const char* what;
    bool classRow;           // the class list's second row clicked first
    std::vector<int> shown;  // tabs shown next, in order; the last one is acted on
    Act act;
    int id;
    const char* text;
    bool altA;
  } cases[] = {
      {"class: second row selected", false, {0}, SELECT_ROW, IDC_CLASS_LIST, nullptr, false},
      {"class: second row selected, Alt+A", false, {0}, SELECT_ROW, IDC_CLASS_LIST, nullptr, true},
      {"class: renamed", true, {0}, TYPE, IDC_CLASS_NAME, "x", false},
      {"class: renamed, Alt+A", true, {0}, TYPE, IDC_CLASS_NAME, "x", true},
      {"class: fly ticked", true, {0}, TICK, kClassFly, nullptr, false},
      {"class: attack list chosen", true, {0}, CHOOSE, IDC_CLASS_ATTACK_LIST, nullptr, false},
      {"allies shown, class: maximum level typed", false, {kAlliesTab, 0}, TYPE, kClassMaxLevel, "55", false},
      {"system 1: game renamed", false, {kSystemTab}, TYPE, kGameName, "x", false},
      {"class row, system 1: game renamed", true, {kSystemTab}, TYPE, kGameName, "x", false},
      {"class row, system 1: game renamed, Alt+A", true, {kSystemTab}, TYPE, kGameName, "x", true},
      {"party variables: second row selected", false, {kPartyVarTab}, SELECT_ROW, IDC_PTVAL_LIST, nullptr,
       false},
      {"class row, party variables: second row selected", true, {kPartyVarTab}, SELECT_ROW, IDC_PTVAL_LIST,
       nullptr, false},
      {"class row, party variables: renamed", true, {kPartyVarTab}, TYPE, IDC_PTVAL_NAME, "x", false},
      {"skill sheet: second row selected and applied", false, {PROP_DATABASE::kSkillListTab}, SKILL_SHEET_ROW,
       IDC_SKILL_LIST, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE));
    Loop();
    auto* database = static_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
    ASSERT_NE(database, nullptr);
    if (c.classRow) ClickSecondRow(CurrentPage(database), IDC_CLASS_LIST);
    for (int tab : c.shown) ShowTab(database, tab);
    HWND page = CurrentPage(database);
    switch (c.act) {
      case SELECT_ROW:
        ClickSecondRow(page, c.id);
        break;
      case TYPE:
        SetFocus(GetDlgItem(page, c.id));
        SendDlgItemMessageA(page, c.id, EM_SETSEL, 0, -1);
        harness::TypeText(c.text);
        Loop();
        break;
      case TICK:
        ASSERT_TRUE(harness::ClickControl(page, c.id));
        Loop();
        break;
      case CHOOSE: {
        HWND combo = GetDlgItem(page, c.id);
        const LRESULT row = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        SendMessageA(combo, CB_SETCURSEL, row == 1 ? 0 : 1, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(c.id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        Loop();
        break;
      }
      case SKILL_SHEET_ROW: {
        ASSERT_TRUE(harness::ClickControl(page, IDC_SKILLLIST_SKILLS));
        Loop();
        PROP_CLASS* skills = database->SkillSheet();
        ASSERT_NE(skills, nullptr);
        ClickSecondRow(CurrentPage(skills), c.id);
        Press(skills, PSBTN_APPLYNOW);
        EXPECT_FALSE(skills->HoldsEdits());
        break;
      }
    }
    // The skill sheet's Apply changed no skill: the database has nothing to
    // write.
    ASSERT_EQ(database->HasUnappliedChanges(), c.act != SKILL_SHEET_ROW);
    if (c.act == SKILL_SHEET_ROW) {
    } else if (c.altA) {
      SetFocus(GetDlgItem(page, c.id));
      PressAltKey('A', Loop);  // through the editor's loop
    } else {
      Press(database, PSBTN_APPLYNOW);
    }
    // The tables were written: Apply is dark, nothing differs from them.
    EXPECT_FALSE(database->HasUnappliedChanges());
    EXPECT_FALSE(database->HoldsEdits());
    for (int tab = 0; tab < PROP_DATABASE::kTabCount; ++tab) {
      DLG_CLASS* shown = database->Page(tab)->Dialog();
      if (shown->GetHwnd()) {
        EXPECT_FALSE(shown->HoldsEdits()) << "tab " << tab;
      }
    }
    EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), 1);
    SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
    Loop();
    if (database->SkillSheet()) Press(database->SkillSheet(), PSBTN_CANCEL);
    Press(database, PSBTN_CANCEL);
    Loop();
    ASSERT_EQ(g_lpDatabaseSheet, nullptr);
  }
}

}  // namespace
