// The stage editor's commands that open the editor's other windows, chosen
// from its menu, and the map's popup menu on a right click in event mode.
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>

#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_grouppos.h"
#include "editor/app/dlg_stage.h"
#include "editor/app/dlg_testplay.h"
#include "editor/app/dlg_worldevent.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/editor_app.h"
#include "editor/app/message_loop.h"
#include "editor/app/project_load.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_dbskill.h"
#include "editor/database/dlg_dbskilllist.h"
#include "editor/database/prop_database.h"
#include "editor/events/dlg_event.h"
#include "editor/events/dlg_event_set.h"
#include "framework/base/cursor_stack.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"
#include "platform/display/host_quit.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/menu_script.h"
#include "platform/ui/message_box_dialog.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

constexpr int kCell = 32;
// The editor dialogs' OK and Cancel buttons.
constexpr int kOk = 1006;
constexpr int kCancel = 1007;

class DlgMainCommandsTest : public StageEditorTest {
 protected:
  static DLG_MAIN& Main() { return *g_lpMainDlg; }
  // Picks id from the stage editor's menu bar.
  static void Choose(int id) {
    ASSERT_TRUE(harness::ChooseMenuItem(Main().GetHwnd(), id)) << id;
    harness::Pump();
  }
  // One undo step, so a cleared history shows.
  static void TakeOneStep() {
    PushUndoSnapshot();
    ASSERT_TRUE(StageHistory(g_StageEditState).CanUndo());
  }
  // The message loop's step that deletes the sheets closed since.
  static void DeleteClosedSheets() {
    harness::Pump();
    for (int i = 0; i < 3; ++i) {
      MSG next{};
      g_WindowList.PreTranslate(&next);
    }
    harness::Pump();
  }
  // After the session's end: the loop ends with 0 and the editor starts
  // again on the default stage.
  static void StartAgainIfEnded() {
    if (IsWindow(g_ViewMain.GetHwnd())) return;
    ASSERT_EQ(RunMessageLoop(), 0);
    ExitApp();
    ASSERT_TRUE(InitApp());
    ASSERT_NO_FATAL_FAILURE(OpenDefaultStage());
    harness::Pump();
  }
  static bool UndoShown() {
    const UINT state = GetMenuState(GetMenu(Main().GetHwnd()), IDM_UNDO, MF_BYCOMMAND);
    return !(state & MF_GRAYED);
  }
};

// The button's notice, as a click on it sends.
void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// What a modal dialog looked like while it ran.
struct ModalSeen {
  bool ran = false;
  bool active = false;
  bool othersDisabled = false;
};

// When idle: notes the dialog the command opened and ends it with button.
void EndModalWhenIdle(std::function<WND_CLASS*()> dialog, int button, ModalSeen* seen) {
  harness::OnIdle([=] {
    WND_CLASS* open = dialog();
    seen->ran = open != nullptr && IsWindow(open->GetHwnd());
    if (!seen->ran) return;
    seen->active = GetActiveWindow() == open->GetHwnd();
    seen->othersDisabled = !IsWindowEnabled(g_lpMainDlg->GetHwnd());
    Press(open->GetHwnd(), button);
  });
}

struct ModalCase {
  const char* what;
  int id;
  std::function<WND_CLASS*()> dialog;
  int button;
  int changed;      // the stage-changed flag afterwards
  bool keepsSteps;  // the undo history afterwards
};

TEST_F(DlgMainCommandsTest, ModalCommandsRunTheirDialogAndActOnItsAnswer) {
  const ModalCase cases[] = {
      {"stage settings OK", IDM_STAGE_SETTINGS, []() -> WND_CLASS* { return g_lpMainDlg->m_lpStage; }, kOk, 1,
       false},
      {"stage settings Cancel", IDM_STAGE_SETTINGS, []() -> WND_CLASS* { return g_lpMainDlg->m_lpStage; },
       kCancel, 0, true},
      {"position groups OK", IDM_GROUP_SETTINGS, []() -> WND_CLASS* { return g_lpMainDlg->m_lpGroupPos; },
       kOk, 1, true},
      {"position groups Cancel", IDM_GROUP_SETTINGS, []() -> WND_CLASS* { return g_lpMainDlg->m_lpGroupPos; },
       kCancel, 0, true},
      {"initial event Cancel", IDM_START_EVENT, []() -> WND_CLASS* { return g_lpMainDlg->m_lpEventSet; },
       kCancel, 0, true},
      {"test-play settings Cancel", IDM_TESTPLAY_SETTINGS,
       []() -> WND_CLASS* { return g_lpMainDlg->m_lpTestPlay; }, kCancel, 0, true},
  };
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_StageEditState.m_bStageChanged = 0;
    TakeOneStep();
    ModalSeen seen;
    EndModalWhenIdle(c.dialog, c.button, &seen);
    Choose(c.id);
    EXPECT_TRUE(seen.ran && seen.active && seen.othersDisabled);
    EXPECT_EQ(c.dialog(), nullptr);  // deleted once it ended
    EXPECT_TRUE(IsWindowEnabled(Main().GetHwnd()));
    // The owner takes the keys back, not the top window outside the screen.
    EXPECT_EQ(GetActiveWindow(), Main().GetHwnd());
    EXPECT_EQ(GetFocus(), Main().GetHwnd());
    EXPECT_EQ(g_StageEditState.m_bStageChanged, c.changed);
    EXPECT_EQ(StageHistory(g_StageEditState).CanUndo(), c.keepsSteps ? 1 : 0);
    EXPECT_EQ(UndoShown(), c.keepsSteps);
    ClearUndoHistory(g_StageEditState);
  }
}

TEST_F(DlgMainCommandsTest, StageSettingsOkFitsTheViewAndTheStageToANewSize) {
  g_Stage.Resize(40, 30);
  SendMessageA(Main().GetHwnd(), WM_SIZE, SIZE_RESTORED, 0);
  cEvent event;
  g_Stage.PutEventAt(event, 35, 25);
  harness::OnIdle([&] {
    // The settings shrink the map; the event beyond it must go.
    HWND settings = Main().m_lpStage->GetHwnd();
    SetDlgItemTextA(settings, 1210, "20");
    SetDlgItemTextA(settings, 1211, "15");
    Press(settings, kOk);
  });
  Choose(IDM_STAGE_SETTINGS);
  EXPECT_EQ(g_Stage.HasEventAt(35, 25), 0);
  EXPECT_EQ(Main().m_HScroll.m_Setup.nMax, 19);  // the last column of the new width
  EXPECT_EQ(Main().m_VScroll.m_Setup.nMax, 14);
  EXPECT_EQ(harness::WindowText(Main().GetHwnd()), "Corvane2  data\\stg\\Default.stg2");
}

TEST_F(DlgMainCommandsTest, InitialEventOpensTheEventEditorOnTheStartEvent) {
  cEvent* edited = nullptr;
  int mode = -1;
  harness::OnIdle([&] {
    edited = g_lpTargetEvent;
    mode = Main().m_lpEventSet->m_nEventEditMode;
    Press(Main().m_lpEventSet->GetHwnd(), kOk);
  });
  Choose(IDM_START_EVENT);
  EXPECT_EQ(edited, &g_StartEvent);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(Main().m_bStartEvent, 1);
  // The initial event is not part of the stage: no undo step, no change.
  EXPECT_FALSE(StageHistory(g_StageEditState).CanUndo());
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
}

TEST_F(DlgMainCommandsTest, DatabaseHidesTheEditorUntilTheSheetCloses) {
  cPutEnemy enemy;
  enemy.m_nX = g_Stage.m_nWidth;  // off the map: the check after the sheet takes it off
  enemy.m_nY = 3;
  g_Stage.m_vPutEnemy.push_back(enemy);
  Choose(IDM_DATABASE);
  ASSERT_NE(g_lpDatabaseSheet, nullptr);
  HWND sheet = g_lpDatabaseSheet->m_hSheet;
  EXPECT_TRUE(IsWindow(sheet) && IsWindowVisible(sheet));
  EXPECT_FALSE(IsWindowVisible(Main().GetHwnd()));
  EXPECT_FALSE(IsWindowEnabled(Main().GetHwnd()));

  SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  MSG next{};
  EXPECT_EQ(g_WindowList.PreTranslate(&next), 1);  // the loop's step deletes the closed sheet
  EXPECT_EQ(g_lpDatabaseSheet, nullptr);
  EXPECT_FALSE(IsWindow(sheet));
  EXPECT_TRUE(IsWindowVisible(Main().GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(Main().GetHwnd()));
  EXPECT_NE(GetActiveWindow(), g_ViewMain.GetHwnd());
  EXPECT_EQ(g_Stage.m_vPutEnemy.back().m_nX, -1);
}

TEST_F(DlgMainCommandsTest, WorldMapEditorTakesOverUntilItCloses) {
  g_WorldMapEditState.m_nMode = 1;
  g_WorldMapEditState.m_lUndoCells.emplace_back();
  g_WorldMapEditState.m_lUndoEvents.emplace_back();
  Choose(IDM_WORLDMAP);
  ASSERT_NE(Main().m_lpWorldMap, nullptr);
  HWND world = Main().m_lpWorldMap->GetHwnd();
  EXPECT_TRUE(IsWindow(world));
  EXPECT_EQ(g_ViewMain.WindowGroup, 2);
  EXPECT_FALSE(IsWindowVisible(Main().GetHwnd()));
  EXPECT_FALSE(IsWindowEnabled(Main().GetHwnd()));
  // The world-map editor starts afresh.
  EXPECT_EQ(g_WorldMapEditState.m_nMode, 0);
  EXPECT_TRUE(g_WorldMapEditState.m_lUndoCells.empty());

  SendMessageA(world, WM_CLOSE, 0, 0);
  harness::Pump();
  EXPECT_EQ(g_ViewMain.WindowGroup, 0);
  EXPECT_TRUE(IsWindowVisible(Main().GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(Main().GetHwnd()));
  EXPECT_NE(GetActiveWindow(), g_ViewMain.GetHwnd());
}

// The skill sheet of the database's skill-list page disables the other
// windows while it is open and gives them back before it goes: the
// database sheet takes the keys again, so Escape there never reaches the
// top window's end question.
TEST_F(DlgMainCommandsTest, ClosingTheSkillSheetGivesTheKeysBackToTheDatabaseSheet) {
  Choose(IDM_DATABASE);
  auto* database = static_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
  ASSERT_NE(database, nullptr);
  const HWND sheet = database->m_hSheet;
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    SCOPED_TRACE(button);
    SendMessageA(sheet, PSM_SETCURSEL, PROP_DATABASE::kSkillListTab, 0);
    harness::Pump();
    HWND page = database->Page(PROP_DATABASE::kSkillListTab)->Dialog()->GetHwnd();
    ASSERT_TRUE(harness::ClickControl(page, IDC_SKILLLIST_SKILLS));
    harness::Pump();
    PROP_CLASS* skills = database->SkillSheet();
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(GetActiveWindow(), skills->m_hSheet);
    EXPECT_FALSE(IsWindowEnabled(sheet));
    SendMessageA(skills->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    DeleteClosedSheets();
    EXPECT_EQ(database->SkillSheet(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(sheet));
    EXPECT_EQ(GetActiveWindow(), sheet);
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == sheet || IsChild(sheet, focus));
  }
  harness::PressKey(VK_ESCAPE);
  harness::Pump();
  EXPECT_TRUE(IsWindow(g_ViewMain.GetHwnd()));
  for (const std::string& text : BoxTexts()) EXPECT_NE(text, "終了しますか？\n");
}

// Every path that ends the editor (its closes and the session's end) keeps
// it open while a page of the database sheet (or of its skill sheet) holds
// working data the tables lack, and brings that sheet to the front. Apply
// lit with nothing changed (a row selected, a name typed and erased again)
// lets the end go on: the end question comes as before.
TEST_F(DlgMainCommandsTest, TheEditorDoesNotEndOverUnappliedDatabaseChanges) {
  // The class page, the skill sheet, the sound-effect page, system page 1.
  enum Page { CLASSES, SKILLS, SOUNDS, SYSTEM };
  constexpr int kSoundTab = 11, kSoundBrowse = 1379, kSystemTab = 15, kGameName = 1003;
  enum Act { NOTHING, SELECT_ROW, TYPE, TYPE_AND_ERASE, BROWSE_CANCELLED };
  const struct {
    const char* what;
    int path;  // 0 the top window's close, 1 the stage editor's, 2 the session's end
    Page page;
    Act act;
    bool held;
  } cases[] = {
      {"top window, class renamed", 0, CLASSES, TYPE, true},
      {"stage editor, class renamed", 1, CLASSES, TYPE, true},
      {"top window, skill renamed", 0, SKILLS, TYPE, true},
      {"stage editor, skill renamed", 1, SKILLS, TYPE, true},
      {"top window, nothing done", 0, CLASSES, NOTHING, false},
      {"end of session, class renamed", 2, CLASSES, TYPE, true},
      {"end of session, skill renamed", 2, SKILLS, TYPE, true},
      {"end of session, game renamed", 2, SYSTEM, TYPE, true},
      {"end of session, class row selected", 2, CLASSES, SELECT_ROW, false},
      {"end of session, skill row selected", 2, SKILLS, SELECT_ROW, false},
      {"top window, class row selected", 0, CLASSES, SELECT_ROW, false},
      {"end of session, class name typed and erased", 2, CLASSES, TYPE_AND_ERASE, false},
      {"end of session, skill name typed and erased", 2, SKILLS, TYPE_AND_ERASE, false},
      {"end of session, game name typed and erased", 2, SYSTEM, TYPE_AND_ERASE, false},
      {"end of session, a sound's file chooser cancelled", 2, SOUNDS, BROWSE_CANCELLED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(IDM_DATABASE);
    auto* database = static_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
    ASSERT_NE(database, nullptr);
    PROP_CLASS* front = database;
    int list = IDC_CLASS_LIST, name = IDC_CLASS_NAME;
    if (c.page == SYSTEM || c.page == SOUNDS) {
      SendMessageA(database->m_hSheet, PSM_SETCURSEL, c.page == SYSTEM ? kSystemTab : kSoundTab, 0);
      harness::Pump();
      name = kGameName;
    }
    if (c.page == SKILLS) {
      SendMessageA(database->m_hSheet, PSM_SETCURSEL, PROP_DATABASE::kSkillListTab, 0);
      harness::Pump();
      HWND page = database->Page(PROP_DATABASE::kSkillListTab)->Dialog()->GetHwnd();
      ASSERT_TRUE(harness::ClickControl(page, IDC_SKILLLIST_SKILLS));
      harness::Pump();
      ASSERT_NE(database->SkillSheet(), nullptr);
      front = database->SkillSheet();
      list = IDC_SKILL_LIST, name = IDC_SKILL_NAME;
    }
    HWND page = reinterpret_cast<HWND>(SendMessageA(front->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    if (c.act == BROWSE_CANCELLED) {
      headless::QueueFileChooserAnswer(headless::FileChooserAnswer{});
      Press(page, kSoundBrowse);
    } else if (c.act == SELECT_ROW) {
      HWND rows = GetDlgItem(page, list);
      const int height = static_cast<int>(SendMessageA(rows, LB_GETITEMHEIGHT, 0, 0));
      harness::Click(rows, 10, height + height / 2);
    } else if (c.act != NOTHING) {
      SetFocus(GetDlgItem(page, name));
      harness::TypeText("x");
      if (c.act == TYPE_AND_ERASE) harness::PressKey(VK_BACK);
    }
    harness::Pump();
    // Every command lights Apply; only what changed may keep the editor.
    EXPECT_EQ(front->HasUnappliedChanges(), c.act != NOTHING);
    // Only the skill sheet holds the change in the skill sheet's rows.
    if (c.page == SKILLS) {
      EXPECT_FALSE(database->HoldsEdits());
    }
    SetActiveWindow(g_ViewMain.GetHwnd());
    const size_t boxes = BoxTexts().size();
    headless::QueueMessageBoxAnswer(IDNO);
    if (c.path == 2) {
      EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), c.held ? 0 : 1);
      SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
    } else {
      SendMessageA(c.path == 0 ? g_ViewMain.GetHwnd() : Main().GetHwnd(), WM_CLOSE, 0, 0);
    }
    harness::Pump();
    ASSERT_TRUE(IsWindow(g_ViewMain.GetHwnd()));
    ASSERT_NE(g_lpDatabaseSheet, nullptr);
    if (c.held) {
      EXPECT_EQ(BoxTexts().size(), boxes);
      EXPECT_EQ(GetActiveWindow(), front->m_hSheet);
    } else if (c.path != 2) {
      EXPECT_EQ(BoxTexts().size(), boxes + 1);
      EXPECT_EQ(BoxTexts().back(), "終了しますか？\n");
    } else {
      EXPECT_EQ(BoxTexts().size(), boxes);
    }
    if (database->SkillSheet()) {
      SendMessageA(database->SkillSheet()->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
      DeleteClosedSheets();
    }
    SendMessageA(database->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    DeleteClosedSheets();
    ASSERT_EQ(g_lpDatabaseSheet, nullptr);
  }
}

// Every page of the database sheet shown, its first record row clicked,
// nothing changed: no page holds edits and the session's end goes on.
TEST_F(DlgMainCommandsTest, TheDatabaseSheetHoldsNoEditsForPagesOnlyLookedAt) {
  Choose(IDM_DATABASE);
  auto* database = static_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
  ASSERT_NE(database, nullptr);
  for (int tab = 0; tab < PROP_DATABASE::kTabCount; ++tab) {
    SCOPED_TRACE(tab);
    SendMessageA(database->m_hSheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    harness::Pump();
    DLG_CLASS* page = database->Page(tab)->Dialog();
    ASSERT_TRUE(IsWindow(page->GetHwnd()));
    for (CTRL_CLASS* c : page->Ctrls()) {
      if (c->Kind() != CTRL_KIND_LIST) continue;
      const int height = static_cast<int>(SendMessageA(c->Window(), LB_GETITEMHEIGHT, 0, 0));
      harness::Click(c->Window(), 10, height / 2);
      harness::Pump();
      break;
    }
    EXPECT_FALSE(page->HoldsEdits());
  }
  EXPECT_FALSE(database->HoldsEdits());
  EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), 1);
  SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
  SendMessageA(database->m_hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  DeleteClosedSheets();
}

// The skill sheet opened from the skill-list page and closed with nothing
// changed, whichever way it closes, leaves the database sheet's apply button
// dark (the session's end is then not refused); a skill renamed and applied
// with OK lights it.
TEST_F(DlgMainCommandsTest, TheSkillSheetLightsTheDatabasesApplyOnlyForAChange) {
  Choose(IDM_DATABASE);
  auto* database = static_cast<PROP_DATABASE*>(g_lpDatabaseSheet);
  ASSERT_NE(database, nullptr);
  const HWND sheet = database->m_hSheet;
  const struct {
    const char* what;
    bool rename;
    int button;  // pressed on the sheet; 0: the key below
    int key;
    UINT modifiers;
    int lit;
  } cases[] = {
      {"OK", false, PSBTN_OK, 0, 0, 0},         {"Cancel", false, PSBTN_CANCEL, 0, 0, 0},
      {"Escape", false, 0, VK_ESCAPE, 0, 0},    {"Alt+F4", false, 0, VK_F4, FALT, 0},
      {"renamed, OK", true, PSBTN_OK, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SendMessageA(sheet, PSM_SETCURSEL, PROP_DATABASE::kSkillListTab, 0);
    harness::Pump();
    HWND page = database->Page(PROP_DATABASE::kSkillListTab)->Dialog()->GetHwnd();
    ASSERT_TRUE(harness::ClickControl(page, IDC_SKILLLIST_SKILLS));
    harness::Pump();
    PROP_CLASS* skills = database->SkillSheet();
    ASSERT_NE(skills, nullptr);
    if (c.rename) {
      HWND skillPage = reinterpret_cast<HWND>(SendMessageA(skills->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      SetFocus(GetDlgItem(skillPage, IDC_SKILL_NAME));
      harness::TypeText("x");
      harness::Pump();
    }
    if (c.button) {
      SendMessageA(skills->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(c.button), 0);
    } else {
      harness::PressKey(c.key, c.modifiers);
    }
    DeleteClosedSheets();
    ASSERT_EQ(database->SkillSheet(), nullptr);
    EXPECT_EQ(database->HasUnappliedChanges(), c.lit);
    EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), 1 - c.lit);
    SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
    SetActiveWindow(sheet);
  }
}

TEST_F(DlgMainCommandsTest, DefaultStageChooserStoresTheChoiceAtOnce) {
  const std::string before = g_EditConfig.m_strDefaultStage;
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "chosen" : "cancelled");
    headless::FileChooserAnswer answer;
    answer.ok = ok ? TRUE : FALSE;
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    answer.folder = std::string(current) + "\\data\\stg";
    answer.names = {"Default.stg2"};
    headless::QueueFileChooserAnswer(answer);
    Choose(IDM_DEFAULT_STAGE);
    ASSERT_FALSE(headless::FileChooserCalls().empty());
    EXPECT_EQ(headless::FileChooserCalls().back().title, "デフォルトステージの選択");
    EXPECT_TRUE(IsWindowEnabled(Main().GetHwnd()));
    cEditConfig stored;
    const bool saved = stored.LoadFile("e_data\\EditConfig.dat") != 0;
    if (ok) {
      EXPECT_EQ(g_EditConfig.m_strDefaultStage, ".\\data\\stg\\Default.stg2");
      ASSERT_TRUE(saved);
      EXPECT_EQ(stored.m_strDefaultStage, g_EditConfig.m_strDefaultStage);
    } else {
      EXPECT_EQ(g_EditConfig.m_strDefaultStage, before);
    }
  }
}

// The map view's client point at the centre of cell (x, y).
POINT CellCentre(int x, int y) {
  const DLG_MAIN& main = *g_lpMainDlg;
  return POINT{main.m_nMapLeft + x * kCell + kCell / 2, main.m_nMapTop + y * kCell + kCell / 2};
}

TEST_F(DlgMainCommandsTest, RightClickInEventModeRunsThePopupOnThatCell) {
  cEvent event;
  g_Stage.PutEventAt(event, 2, 1);
  Choose(IDM_PALETTE_EVENT);
  SetActiveWindow(Main().GetHwnd());
  const struct {
    const char* what;
    int x, y;
    UINT choice;
    bool eventAtCell;  // afterwards
  } cases[] = {
      {"copy the event", 2, 1, IDM_POPUP_COPY, true},
      {"paste elsewhere", 4, 3, IDM_POPUP_PASTE, true},
      {"dismissed", 5, 3, 0, false},
      {"delete the pasted one", 4, 3, IDM_POPUP_DELETE, false},
  };
  int shown = harness::PopupMenusShown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::QueuePopupMenuChoice(c.choice);
    const POINT p = CellCentre(c.x, c.y);
    harness::RightClick(Main().GetHwnd(), p.x, p.y);
    harness::Pump();
    EXPECT_EQ(harness::PopupMenusShown(), ++shown);
    EXPECT_EQ(g_Stage.HasEventAt(c.x, c.y), c.eventAtCell ? 1 : 0);
    EXPECT_EQ(g_MapCursor.Count(), 1);  // the popup's entry is gone
  }
  EXPECT_EQ(g_StageEditState.m_bClipboard, 1);
  EXPECT_EQ(g_Stage.HasEventAt(2, 1), 1);
}

// A point of the stage editor's status bar, below the map's view.
POINT OnStatusBar() {
  RECT bar{};
  GetWindowRect(g_lpMainDlg->m_hStatusBar, &bar);
  POINT p{bar.left + 40, (bar.top + bar.bottom) / 2};
  ScreenToClient(g_lpMainDlg->GetHwnd(), &p);
  return p;
}

// In event mode the popup opens once for each right release over the map:
// never for a release already counted (one on the map in chip mode, the
// pointer then on the status bar while the stage editor gets its
// messages), nor for a release made on the status bar; and once for the
// next click on the map.
TEST_F(DlgMainCommandsTest, ThePopupOpensOnceForEachRightReleaseOverTheMap) {
  const POINT map = CellCentre(2, 1);
  const POINT bar = OnStatusBar();
  auto eventMode = [] {
    Choose(IDM_PALETTE_EVENT);
    SetActiveWindow(Main().GetHwnd());
  };
  const struct {
    const char* what;
    std::function<void()> hand;
  } cases[] = {
      {"let go on the map in chip mode, then event mode with the pointer on the status bar",
       [&] {
         harness::MouseDown(Main().GetHwnd(), bar.x, bar.y, true);
         harness::MoveMouse(Main().GetHwnd(), map.x, map.y);
         harness::MouseUp(Main().GetHwnd(), map.x, map.y, true);
         harness::MoveMouse(Main().GetHwnd(), bar.x, bar.y);
         eventMode();
         for (int i = 0; i < 3; ++i) SendMessageA(Main().GetHwnd(), WM_NULL, 0, 0);
       }},
      {"pressed on the map in event mode, let go on the status bar",
       [&] {
         eventMode();
         harness::MouseDown(Main().GetHwnd(), map.x, map.y, true);
         harness::MoveMouse(Main().GetHwnd(), bar.x, bar.y);
         harness::MouseUp(Main().GetHwnd(), bar.x, bar.y, true);
         harness::MoveMouse(Main().GetHwnd(), map.x, map.y);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(IDM_PALETTE_CHIP);
    SetActiveWindow(Main().GetHwnd());
    // Unscripted, each popup is dismissed.
    const int shown = harness::PopupMenusShown();
    c.hand();
    harness::Pump();
    EXPECT_EQ(harness::PopupMenusShown(), shown);
    EXPECT_EQ(g_MapCursor.Count(), 1);
    harness::RightClick(Main().GetHwnd(), map.x, map.y);
    harness::Pump();
    EXPECT_EQ(harness::PopupMenusShown(), shown + 1);
  }
}

// While the map's popup is open, 新規作成 is chosen from the menu bar and
// answered はい: the menu loop dispatches the rebuild it posts, which waits
// until the stage editor's procedure has returned from the popup (it does
// not delete the window under it) and then builds the new stage editor.
TEST_F(DlgMainCommandsTest, ARebuildPostedWhileThePopupIsOpenWaitsForItsReturn) {
  Choose(IDM_PALETTE_EVENT);
  SetActiveWindow(Main().GetHwnd());
  struct RunnerReset {
    ~RunnerReset() { ui::SetPopupMenuRunner(nullptr); }
  } reset;
  // The popup's loop: what it dispatches meanwhile, the new stage, and the
  // popup dismissed.
  ui::SetPopupMenuRunner([](HMENU, int, int, HWND) -> UINT {
    headless::QueueMessageBoxAnswer(IDYES);
    harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_NEW);
    return 0;
  });
  g_Stage.m_strName = "捨てる";
  const HWND before = Main().GetHwnd();
  const int shown = harness::PopupMenusShown();
  const POINT p = CellCentre(2, 1);
  harness::RightClick(before, p.x, p.y);
  harness::Pump();
  EXPECT_EQ(harness::PopupMenusShown(), shown + 1);
  EXPECT_NE(g_Stage.m_strName, "捨てる");
  EXPECT_FALSE(IsWindow(before));
  ASSERT_NE(g_lpMainDlg, nullptr);
  EXPECT_TRUE(IsWindow(Main().GetHwnd()));
  EXPECT_EQ(g_lpMainDlg, g_ViewMain.m_lpMainDlg);
  EXPECT_EQ(g_MapCursor.Count(), 1);
  EXPECT_EQ(ProceduresRunning(), 0);
}

TEST_F(DlgMainCommandsTest, RightClickOutsideEventModeOpensNoPopup) {
  cEvent event;
  g_Stage.PutEventAt(event, 2, 1);
  SetActiveWindow(Main().GetHwnd());
  const int shown = harness::PopupMenusShown();
  harness::QueuePopupMenuChoice(IDM_POPUP_DELETE);
  const POINT p = CellCentre(2, 1);
  harness::RightClick(Main().GetHwnd(), p.x, p.y);
  harness::Pump();
  EXPECT_EQ(harness::PopupMenusShown(), shown);
  EXPECT_EQ(g_Stage.HasEventAt(2, 1), 1);
}

}  // namespace

// The session's end while the stage settings are open: typed edits keep the
// editor with the dialog in front (nothing is asked, nothing dropped); with
// nothing typed the dialog closes and the editor ends.
TEST_F(DlgMainCommandsTest, TheSessionsEndKeepsAModalDialogThatHoldsEdits) {
  const std::string name = g_Stage.m_strName;
  LRESULT mayEnd = -1;
  HWND settings = nullptr;
  bool inFront = false, stillOpen = false;
  harness::OnIdle([&] {
    settings = Main().m_lpStage->GetHwnd();
    SetFocus(GetDlgItem(settings, 1044));
    harness::TypeText("x");
  });
  harness::OnIdle([&] {
    const size_t boxes = BoxTexts().size();
    mayEnd = SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0);
    SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(BoxTexts().size(), boxes);
    stillOpen = IsWindow(settings) && IsWindowVisible(settings);
    inFront = GetActiveWindow() == settings;
    Press(settings, kCancel);
  });
  Choose(IDM_STAGE_SETTINGS);
  EXPECT_EQ(mayEnd, 0);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(inFront);
  EXPECT_EQ(g_Stage.m_strName, name);

  harness::OnIdle([&] {
    settings = Main().m_lpStage->GetHwnd();
    mayEnd = SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0);
    if (mayEnd) SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, TRUE, 0);
  });
  Choose(IDM_STAGE_SETTINGS);
  EXPECT_EQ(mayEnd, 1);
  EXPECT_FALSE(IsWindow(settings));
  EXPECT_FALSE(IsWindow(g_ViewMain.GetHwnd()));
  EXPECT_EQ(RunMessageLoop(), 0);
}

// The session's end while dialogs run: it keeps the editor (the innermost
// dialog in front, nothing asked) only when one of them would store
// something other than what it was given, whatever made the change: a
// dialog's own command, a click on its view, a typed value. Opening and
// pressing buttons that change nothing lets the editor end.
TEST_F(DlgMainCommandsTest, TheSessionsEndKeepsDialogsOnlyForWhatTheyWouldStore) {
  ASSERT_FALSE(g_StartEvent.m_vPage.empty());
  ASSERT_GE(g_StartEvent.m_vPage[0].m_vAct.size(), 2u);
  if (g_Stage.m_vWinCond.empty()) g_Stage.m_vWinCond.emplace_back().m_strText = "全滅させろ";
  if (g_EventPalette.empty()) g_EventPalette.emplace_back();
  auto innermost = [] { return DLG_CLASS::InnermostModal()->GetHwnd(); };
  // The modal dialogs open, each on the one below.
  auto depth = [] {
    int n = 0;
    for (DLG_CLASS* d = DLG_CLASS::InnermostModal(); d && !d->IsModeless(); d = d->m_lpParentClass) ++n;
    return n;
  };
  auto press = [innermost](int id) { return [=] { Press(innermost(), id); }; };
  auto clickCell = [innermost] { harness::Click(innermost(), 3 * kCell + 16, 2 * kCell + 16); };
  // A number of the open action's dialog typed over with another.
  auto typeNumber = [innermost] {
    for (CTRL_CLASS* c : DLG_CLASS::InnermostModal()->Ctrls()) {
      if (c->Kind() != CTRL_KIND_EDITVAL || !IsWindowEnabled(c->Window())) continue;
      SetFocus(c->Window());
      SendMessageA(c->Window(), EM_SETSEL, 0, -1);
      harness::TypeText(harness::ControlText(innermost(), c->Id()) == "1" ? "2" : "1");
      return;
    }
    ADD_FAILURE() << "no number to type";
  };
  auto closeGraphicList = [innermost, depth] {
    EXPECT_EQ(depth(), 2) << "no graphic list";
    SendMessageA(innermost(), WM_CLOSE, 0, 0);
  };
  auto startEvent = [] { Choose(IDM_START_EVENT); };
  auto stageSettings = [] { Choose(IDM_STAGE_SETTINGS); };
  auto groups = [] { Choose(IDM_GROUP_SETTINGS); };
  auto eventTemplate = [] {
    Choose(IDM_PALETTE_EVENT);
    Press(Main().m_lpEvent->GetHwnd(), 1226);  // 編集 of the first template
  };
  // Buttons: the initial event's 削除 1069 and 編集 1265 of actions, the
  // stage settings' 削除 1221 and 挿入 1219 of victory explanations, the
  // position groups' 編集 1226, an event's 一覧 1510 of graphics.
  const struct {
    const char* what;
    std::function<void()> open;
    std::vector<std::function<void()>> steps;  // one per idle moment, in the dialog then in front
    int depth;                                 // the modal dialogs open after the steps
    int closes;  // the closes that end them (the chooser goes with its kind's dialog)
    bool held;
  } cases[] = {
      {"initial event, an action deleted", startEvent, {press(1069)}, 1, 1, true},
      {"initial event, an action opened", startEvent, {press(1265)}, 3, 2, false},
      {"initial event, an action opened and a number typed", startEvent, {press(1265), typeNumber}, 3, 2, true},
      {"stage settings, a victory explanation deleted", stageSettings, {press(1221)}, 1, 1, true},
      {"stage settings, an explanation inserted, its dialog untouched", stageSettings, {press(1219)}, 2, 2, false},
      {"position groups, a cell clicked", groups, {press(1226), clickCell}, 2, 2, true},
      {"position groups, a cell clicked twice", groups, {press(1226), clickCell, clickCell}, 2, 2, false},
      {"event template, its graphic list opened and closed", eventTemplate, {press(1510), closeGraphicList}, 1, 1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& step : c.steps) harness::OnIdle(step);
    LRESULT mayEnd = -1;
    bool inFront = false;
    size_t boxes = 0;
    harness::OnIdle([&] {
      EXPECT_EQ(depth(), c.depth);
      boxes = BoxTexts().size();
      mayEnd = SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0);
      SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
      inFront = GetActiveWindow() == innermost();
      EXPECT_EQ(BoxTexts().size(), boxes);
    });
    for (int i = 0; i < c.closes; ++i) harness::OnIdle([&] { SendMessageA(innermost(), WM_CLOSE, 0, 0); });
    c.open();
    EXPECT_EQ(DLG_CLASS::InnermostModal(), nullptr);
    EXPECT_EQ(mayEnd, c.held ? 0 : 1);
    if (c.held) {
      EXPECT_TRUE(inFront);
    }
  }
  EXPECT_TRUE(IsWindow(g_ViewMain.GetHwnd()));
}

// The session's end, as a signal brings it (from the signal watcher's
// thread), while one of the stage editor's modal loops runs: the loop
// survives its window being destroyed under it, and the editor ends as the
// session asks, its message loop with 0.
class SessionEndInModalLoopTest : public DlgMainCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SessionEndInModalLoopTest, EndsTheEditor) {
  // The real boxes, choosers and popup menus, as the editor's display has them.
  ui::MessageBoxDialog boxes;
  ui::FileChooserDialog choosers;
  SetMessageBoxService(&boxes);
  SetFileChooserService(&choosers);
  ui::SetPopupMenuRunner(&ui::RunPopupMenu);
  display::HandleQuitSignals();
  bool ran = false;
  harness::OnIdle([&] {
    ran = true;
    raise(SIGTERM);
  });
  switch (GetParam()) {
    case 0:  // a modal dialog
      Choose(IDM_TESTPLAY_SETTINGS);
      break;
    case 1:  // a message box: the top window's end question
      SendMessageA(g_ViewMain.GetHwnd(), WM_CLOSE, 0, 0);
      break;
    case 2:  // a file chooser
      Choose(IDM_DEFAULT_STAGE);
      break;
    default: {  // the map's popup menu
      Choose(IDM_PALETTE_EVENT);
      SetActiveWindow(Main().GetHwnd());
      const POINT p = CellCentre(2, 1);
      harness::RightClick(Main().GetHwnd(), p.x, p.y);
      break;
    }
  }
  harness::Pump();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(IsWindow(g_ViewMain.GetHwnd()));
  EXPECT_EQ(RunMessageLoop(), 0);
  display::StopHandlingQuitSignals();
  ui::SetPopupMenuRunner(nullptr);
  SetFileChooserService(nullptr);
  SetMessageBoxService(nullptr);
}

INSTANTIATE_TEST_SUITE_P(DialogBoxChooserMenu, SessionEndInModalLoopTest, ::testing::Range(0, 4));

namespace {

// The caption of the innermost modal loop's window ("" when none runs).
std::string InnermostModalCaption() {
  HWND box = ui::InnermostModal();
  return box ? harness::WindowText(box) : std::string();
}

// At idle moments: once a box captioned caption runs innermost, button is
// pressed in it. The signal's end reaches the loop from the watcher's
// thread, so the box may open some idle moments later (a watchdog bounds
// the wait).
void AnswerBoxWhenOpen(const char* caption, int button, int turnsLeft = 1000000) {
  harness::OnIdle([=] {
    if (InnermostModalCaption() == caption) {
      Press(ui::InnermostModal(), button);
    } else if (turnsLeft > 0) {
      std::this_thread::yield();
      AnswerBoxWhenOpen(caption, button, turnsLeft - 1);
    } else {
      ADD_FAILURE() << "no box " << caption;
    }
  });
}

// What the session's end found and answered inside a box.
struct EndInBox {
  std::string asked;        // the caption of the innermost box then
  unsigned modalLoops = 0;  // modal loops started meanwhile
  LRESULT mayEnd = -1;      // the top window's answer to the end's question
};

// Sends command to window (message boxes shown as dialogs); at the first
// idle moment inside the box it opens, the session ends and the box open
// inside the end's questions is answered answer. A save question the end
// leaves open is a failure, and is cancelled.
EndInBox EndTheSessionInTheBoxOf(HWND window, int command, int answer) {
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  EndInBox seen;
  const unsigned shown = ui::ModalLoopsStarted();
  auto running = std::make_shared<bool>(true);
  harness::OnIdle([&, running] {
    seen.asked = InnermostModalCaption();
    // Inside the end's questions: the box open then is answered.
    harness::OnIdle([&] { Press(ui::InnermostModal(), answer); });
    seen.mayEnd = SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0);
    SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, seen.mayEnd ? TRUE : FALSE, 0);
    // A box the end left open (asked again over it) is cancelled.
    harness::OnIdle([running] {
      if (*running && InnermostModalCaption() == "保存確認") {
        ADD_FAILURE() << "a save question left open";
        Press(ui::InnermostModal(), IDCANCEL);
      }
    });
  });
  SendMessageA(window, WM_COMMAND, command, 0);
  harness::Pump();
  *running = false;
  SetMessageBoxService(nullptr);
  seen.modalLoops = ui::ModalLoopsStarted() - shown;
  return seen;
}

}  // namespace

// The world map's popup, which its idle step opens.
class WorldMapPopupTest : public DlgMainCommandsTest {
 protected:
  static DLG_WORLDMAP* World() { return DLG_WORLDMAP::Instance::s_lpInstance; }
  // The world-map editor in event mode with an event at (1, 1); a right
  // click on cell (x, y) and the idle step that sees it.
  static void RightClickTheWorldMap(int x, int y) {
    Choose(IDM_WORLDMAP);
    ASSERT_NE(World(), nullptr);
    cWorldEvent event;
    event.m_strName = "城";
    g_WorldMap.PutEventAt(event, 1, 1);
    SendMessageA(World()->GetHwnd(), WM_COMMAND, IDM_WM_PALETTE_EVENT, 0);
    harness::Pump();
    ASSERT_EQ(g_WorldMapEditState.m_nMode, 1);
    SetActiveWindow(World()->GetHwnd());
    // A right click whose release the idle step is the first to see (the
    // window last saw the button held); a message ends the step's wait at
    // once, so the popup's loop has the first idle moment.
    HWND map = World()->GetHwnd();
    const int px = x * kCell + 16, py = World()->m_nMapTop + y * kCell + 16;
    harness::MouseDown(map, px, py, true);
    harness::MouseUp(map, px, py, true);
    World()->m_Mouse.bRightDown = 1;
    World()->m_Mouse.bRightReleased = 0;
    PostMessageA(map, WM_NULL, 0, 0);
    IdleProc();
  }
};

// The world map closed while its popup is open (its close dispatched by
// the popup's loop, its question answered いいえ): its palette goes, and
// the idle step that opened the popup goes on over the windows left.
TEST_F(WorldMapPopupTest, TheWorldMapClosedWhileItsPopupIsOpen) {
  ui::SetPopupMenuRunner([](HMENU, int, int, HWND owner) -> UINT {
    headless::QueueMessageBoxAnswer(IDNO);
    SendMessageA(owner, WM_CLOSE, 0, 0);
    return 0;
  });
  const int popups = harness::PopupMenusShown();
  RightClickTheWorldMap(1, 1);
  ui::SetPopupMenuRunner(nullptr);
  harness::Pump();
  EXPECT_EQ(harness::PopupMenusShown(), popups + 1);
  EXPECT_EQ(World(), nullptr);
  EXPECT_EQ(ProceduresRunning(), 0);
  EXPECT_TRUE(IsWindow(Main().GetHwnd()));
}

// The session's end, as a signal brings it, while a popup menu opened by a
// procedure, an idle step or a palette is open (or a dialog one of its
// commands opened): the end closes the windows under it and the editor
// ends, its message loop with 0, with nothing read from a deleted window.
class SessionEndInPopupTest : public WorldMapPopupTest, public ::testing::WithParamInterface<int> {
 protected:
  struct Row {
    const char* what;
    std::function<void()> open;  // up to the right click or the idle step that opens the popup
    int worldAnswer;             // the world map's save question: 0 not asked, else its answer
  };
};

TEST_P(SessionEndInPopupTest, EndsTheEditor) {
  // The right press on the world map counts as its change: its save
  // question is asked and answered.
  auto newEvent = [] {
    ui::SetPopupMenuRunner([](HMENU, int, int, HWND) -> UINT { return IDM_WM_POPUP_NEW; });
    RightClickTheWorldMap(4, 3);
  };
  const Row rows[] = {
      {"world map, its popup, the map's question answered いいえ", [] { RightClickTheWorldMap(1, 1); }, IDNO},
      {"world map, its popup, the map's question answered はい", [] { RightClickTheWorldMap(1, 1); }, IDYES},
      {"world map, the event editor of the popup's 新規作成, answered いいえ", newEvent, IDNO},
      {"world map, the event editor of the popup's 新規作成, answered はい", newEvent, IDYES},
      {"stage map, its popup",
       [] {
         Choose(IDM_PALETTE_EVENT);
         SetActiveWindow(Main().GetHwnd());
         const POINT p = CellCentre(2, 1);
         harness::RightClick(Main().GetHwnd(), p.x, p.y);
       },
       0},
      {"event palette, its list's popup",
       [] {
         if (g_EventPalette.empty()) g_EventPalette.emplace_back();
         Choose(IDM_PALETTE_EVENT);
         ASSERT_NE(Main().m_lpEvent, nullptr);
         SetActiveWindow(Main().m_lpEvent->GetHwnd());
         harness::RightClick(Main().m_lpEvent->m_List.Window(), 10, 2 + 6);
       },
       0},
  };
  const Row& c = rows[GetParam()];
  SCOPED_TRACE(c.what);
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  ui::SetPopupMenuRunner(&ui::RunPopupMenu);
  display::HandleQuitSignals();
  const int popups = harness::PopupMenusShown();
  bool ran = false;
  harness::OnIdle([&] {
    ran = true;
    if (c.worldAnswer) WorldMapChanged() = 1;
    raise(SIGTERM);
  });
  if (c.worldAnswer) AnswerBoxWhenOpen("保存確認", c.worldAnswer);
  c.open();
  harness::Pump();
  EXPECT_TRUE(ran);
  EXPECT_EQ(harness::PopupMenusShown(), popups + 1);
  EXPECT_FALSE(IsWindow(g_ViewMain.GetHwnd()));
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(ProceduresRunning(), 0);
  display::StopHandlingQuitSignals();
  ui::SetPopupMenuRunner(nullptr);
  SetMessageBoxService(nullptr);
}

INSTANTIATE_TEST_SUITE_P(WorldMapStageMapPalette, SessionEndInPopupTest, ::testing::Range(0, 6));

// The session's end while the stage's save question of 開く, 新規作成 or
// 閉じる is open: it asks nothing again; the answer given to the open box is
// the end's (はい saves, いいえ drops the changes, キャンセル keeps the
// editor), and the command that asked goes no further.
TEST_F(DlgMainCommandsTest, TheSessionsEndTakesTheAnswerOfTheStagesOpenSaveQuestion) {
  const struct {
    int command;
    int answer;
  } cases[] = {{IDM_OPEN, IDNO}, {IDM_NEW, IDYES}, {IDM_CLOSE, IDCANCEL}, {IDM_OPEN, IDCANCEL}, {IDM_CLOSE, IDNO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.answer);
    ASSERT_NO_FATAL_FAILURE(StartAgainIfEnded());
    g_Stage.m_strName = "変えた";
    g_StageEditState.m_bStageChanged = 1;
    g_StageEditState.m_bPaletteChanged = 0;
    const std::string path = g_StageEditState.m_strStagePath;
    const EndInBox end = EndTheSessionInTheBoxOf(Main().GetHwnd(), c.command, c.answer);
    EXPECT_EQ(end.asked, "保存確認");
    EXPECT_EQ(end.modalLoops, 1u);
    EXPECT_EQ(end.mayEnd, c.answer == IDCANCEL ? 0 : 1);
    EXPECT_EQ(IsWindow(g_ViewMain.GetHwnd()), c.answer == IDCANCEL ? TRUE : FALSE);
    // The command went no further: the same stage, no chooser.
    EXPECT_EQ(g_StageEditState.m_strStagePath, path);
    EXPECT_EQ(g_Stage.m_strName, "変えた");
    EXPECT_EQ(g_StageEditState.m_bStageChanged, c.answer == IDYES ? 0 : 1);
    EXPECT_EQ(ProceduresRunning(), 0);
  }
}

// The same for the world map's save question, its box open as the world
// map closes: はい writes the map, いいえ takes it back to its file, キャンセル
// keeps the editor and the world map open with the change (and a later end
// takes the answer of the box asked again).
TEST_F(DlgMainCommandsTest, TheSessionsEndTakesTheAnswerOfTheWorldMapsOpenSaveQuestion) {
  auto fileHasTheEvent = [] {
    cWorldMap map;
    EXPECT_TRUE(map.LoadFile("data\\database\\WorldMap.dat"));
    return map.HasEventAt(2, 2) != 0;
  };
  ASSERT_FALSE(fileHasTheEvent());
  for (const int answer : {IDCANCEL, IDNO, IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer);
    ASSERT_NO_FATAL_FAILURE(StartAgainIfEnded());
    DLG_WORLDMAP* world = Main().m_lpWorldMap;
    if (!world || !IsWindow(world->GetHwnd())) {
      Choose(IDM_WORLDMAP);
      world = Main().m_lpWorldMap;
      ASSERT_NE(world, nullptr);
      ASSERT_FALSE(g_WorldMap.HasEventAt(2, 2));
      cWorldEvent event;
      event.m_strName = "城";
      g_WorldMap.PutEventAt(event, 2, 2);
      WorldMapChanged() = 1;
    }
    const HWND map = world->GetHwnd();
    const EndInBox end = EndTheSessionInTheBoxOf(map, IDM_WM_CLOSE, answer);
    EXPECT_EQ(end.asked, "保存確認");
    EXPECT_EQ(end.modalLoops, 1u);
    EXPECT_EQ(end.mayEnd, answer == IDCANCEL ? 0 : 1);
    EXPECT_EQ(IsWindow(g_ViewMain.GetHwnd()), answer == IDCANCEL ? TRUE : FALSE);
    // The close went no further: the world map stays open on キャンセル.
    EXPECT_EQ(IsWindow(map), answer == IDCANCEL ? TRUE : FALSE);
    EXPECT_EQ(g_WorldMap.HasEventAt(2, 2) != 0, answer != IDNO);
    EXPECT_EQ(fileHasTheEvent(), answer == IDYES);
    EXPECT_EQ(WorldMapChanged(), answer == IDYES ? 0 : 1);
    EXPECT_EQ(ProceduresRunning(), 0);
  }
}

namespace {

WNDPROC g_viewProc = nullptr;

// The top window as the session's end asks it: the box open then is
// answered はい.
LRESULT CALLBACK ViewAnsweringYes(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_QUERYENDSESSION) harness::OnIdle([] { Press(ui::InnermostModal(), IDYES); });
  return CallWindowProcA(g_viewProc, w, m, wp, lp);
}

// The chooser of a stage without a file, as the save asks it: a second
// signal comes meanwhile.
class SignalWhileChoosing : public FileChooserService {
 public:
  BOOL Choose(OPENFILENAMEA& ofn, bool) override {
    raise(SIGTERM);
    snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", "data\\stg\\Taken.stg2");
    return TRUE;
  }
};

}  // namespace

// A signal brings the session's end while the stage's save question of 開く
// is open; the end takes its はい, and a second signal comes during the save
// that answer started: it waits for the save, and the editor ends with the
// stage written.
TEST_F(DlgMainCommandsTest, ASecondSignalWaitsForTheSaveOfTheAnswerTheEndTook) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child needs the signal watcher thread
  EXPECT_EXIT(
      {
        alarm(120);
        ui::MessageBoxDialog boxes;
        SignalWhileChoosing choosers;
        SetMessageBoxService(&boxes);
        SetFileChooserService(&choosers);
        g_viewProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            g_ViewMain.GetHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewAnsweringYes)));
        g_Stage.m_strName = "変えた";
        g_StageEditState.m_bStageChanged = 1;
        g_StageEditState.m_bPaletteChanged = 0;
        g_StageEditState.m_strStagePath.clear();
        display::HandleQuitSignals();
        harness::OnIdle([] { raise(SIGTERM); });
        SendMessageA(Main().GetHwnd(), WM_COMMAND, IDM_OPEN, 0);
        harness::Pump();
        cStage written;
        const bool saved = written.LoadFile("data\\stg\\Taken.stg2") && written.m_strName == "変えた";
        _exit(saved && !g_StageEditState.m_bStageChanged && !IsWindow(g_ViewMain.GetHwnd()) ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}
