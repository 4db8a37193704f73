// The session's end, as a signal brings it, while a box is open inside the
// procedure of a window that the end closes: a failed save's box holds the
// end (the editor stays, the edit is kept and can still be written); any
// other box lets it go on, and nothing is read from a window or object gone.
#include <signal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/event.h"
#include "datamodel/g_val_info.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_worldevent.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/message_loop.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/dlg_dbskill.h"
#include "editor/database/dlg_dbskilllist.h"
#include "editor/database/prop_database.h"
#include "editor/events/dlg_event_set.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"
#include "platform/display/host_quit.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/message_box_dialog.h"
#include "tests/editor/app/editor_fixture.h"
#include "tests/editor/database/database_fixture.h"

namespace {

// The world map's event palette: its list and 編集; the event editor's
// common variable and its rename; the name input; the dialogs' Cancel.
constexpr int kWorldPaletteList = 1241, kWorldPaletteEdit = 1226;
constexpr int kCommonVarCombo = 1249, kCommonVarRename = 1250;
constexpr int kNameInput = 1077;
constexpr int kOk = 1006, kCancel = 1007;
// The event editor's name.
constexpr int kEventName = 1044;

HWND EventEditor() {
  DLG_CLASS* dialog = DLG_EVENT_SET::Instance::s_lpInstance.Dialog();
  return dialog ? dialog->GetHwnd() : nullptr;
}

// What the session's end met inside the box.
struct EndSeen {
  LRESULT mayEnd = -1;     // the top window's answer to the end's question
  bool told = false;       // WM_ENDSESSION came
  int stage = 0;           // 1 the signal raised inside the box, 2 the end done
  bool boxOpen = false;    // the box still ran once the end was done
  bool boxActive = false;  // and was the active window
  size_t answered = 0;     // boxes answered before it
  // Once the signal is raised the box's loop waits for the end; its
  // question starts the driving again.
  std::function<void()> resume;
};

std::shared_ptr<EndSeen> g_seen;
WNDPROC g_viewProc = nullptr;

// The top window, noting the end's question and its close.
LRESULT CALLBACK NotingView(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (g_seen && m == WM_QUERYENDSESSION && g_seen->resume) std::exchange(g_seen->resume, nullptr)();
  LRESULT r = CallWindowProcA(g_viewProc, w, m, wp, lp);
  if (g_seen && m == WM_QUERYENDSESSION) g_seen->mayEnd = r;
  if (g_seen && m == WM_ENDSESSION) g_seen->told = true;
  return r;
}

// The text of the innermost box ("" when none runs).
std::string InnermostBoxText() {
  HWND box = ui::InnermostModal();
  return box ? harness::ControlText(box, ui::kMessageBoxTextId) : std::string();
}

void PressInBox(HWND box, int id) {
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

// Once the box is closed the end is still refused (a save question it asks
// answered answer).
void ExpectStillHeld(int answer) {
  if (answer) headless::QueueMessageBoxAnswer(answer);
  EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), 0)
      << "not held once the box closed";
  SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
}

// A step run at an idle moment of a modal loop.
using Step = std::function<void()>;

// Presses id in the innermost box.
Step Answer(int id) {
  return [id] { PressInBox(ui::InnermostModal(), id); };
}

struct Row {
  const char* what;
  // Opens the windows and makes the edit; then the command that opens the box.
  Step prepare;
  Step command;
  std::vector<Step> before;  // at idle moments before the box the end comes in
  const char* box;           // the start of that box's text (a dialog's: its caption)
  int endAnswer;             // the answer to a save question the end asks (0: none asked)
  bool held;                 // the end is refused
  // Once the end is done: the box's answer, then steps that close what is
  // left open, so the command returns.
  int close;
  std::vector<Step> after;
  // After the command: the edit still held, then written once the cause is gone.
  Step afterwards;
};

class SessionEndInBoxTest : public StageEditorTest, public ::testing::WithParamInterface<int> {
 protected:
  static void Loop() {
    EditorLoopPass(g_WindowList);
    harness::Pump();
  }
  static PROP_DATABASE* Database() { return static_cast<PROP_DATABASE*>(g_lpDatabaseSheet); }
  static HWND CurrentPage(PROP_CLASS* sheet) {
    return reinterpret_cast<HWND>(SendMessageA(sheet->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static void OpenDatabase() {
    ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_DATABASE));
    Loop();
    ASSERT_NE(Database(), nullptr);
  }
  static void Type(HWND page, int id, const char* text) {
    SetFocus(GetDlgItem(page, id));
    SendDlgItemMessageA(page, id, EM_SETSEL, 0, -1);
    harness::TypeText(text);
    Loop();
  }
  static void PressSheet(PROP_CLASS* sheet, int button) {
    SendMessageA(sheet->m_hSheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
  }
  // The database open, the class renamed, Class.dat not writable.
  static void RenameClassUnwritable() {
    ASSERT_NO_FATAL_FAILURE(OpenDatabase());
    Type(CurrentPage(Database()), IDC_CLASS_NAME, "騎士団");
    std::filesystem::remove("data/database/Class.dat");
    std::filesystem::create_directories("data/database/Class.dat");
  }
  // The class held by the sheet, then written once Class.dat can be.
  static void ClassWrittenOnceWritable() {
    ExpectStillHeld(0);
    ASSERT_NE(Database(), nullptr);
    EXPECT_TRUE(Database()->HoldsEdits());
    std::filesystem::remove("data/database/Class.dat");
    PressSheet(Database(), PSBTN_APPLYNOW);
    Loop();
    EXPECT_FALSE(Database()->HoldsEdits());
    EXPECT_NE(TempFolder::Read("data/database/Class.dat").find("騎士団"), std::string::npos);
  }
  // The skill sheet of the first skill list open.
  static void OpenSkillSheet() {
    ASSERT_NO_FATAL_FAILURE(OpenDatabase());
    SendMessageA(Database()->m_hSheet, PSM_SETCURSEL, PROP_DATABASE::kSkillListTab, 0);
    Loop();
    ASSERT_TRUE(harness::ClickControl(CurrentPage(Database()), IDC_SKILLLIST_SKILLS));
    Loop();
    ASSERT_NE(Database()->SkillSheet(), nullptr);
  }
  static HWND SkillPage() { return CurrentPage(Database()->SkillSheet()); }
  static DLG_WORLDMAP* World() { return DLG_WORLDMAP::Instance::s_lpInstance; }
  static void OpenWorldMap() {
    ASSERT_TRUE(harness::ChooseMenuItem(g_lpMainDlg->GetHwnd(), IDM_WORLDMAP));
    Loop();
    ASSERT_NE(World(), nullptr);
  }
  // The world map's event palette, its first template selected.
  static void OpenWorldEventPalette() {
    if (g_WorldMap.m_vEventTemplate.empty()) g_WorldMap.m_vEventTemplate.emplace_back();
    ASSERT_NO_FATAL_FAILURE(OpenWorldMap());
    SendMessageA(World()->GetHwnd(), WM_COMMAND, IDM_WM_PALETTE_EVENT, 0);
    Loop();
    ASSERT_NE(World()->m_lpEvent, nullptr);
    HWND rows = GetDlgItem(World()->m_lpEvent->GetHwnd(), kWorldPaletteList);
    const int height = static_cast<int>(SendMessageA(rows, LB_GETITEMHEIGHT, 0, 0));
    harness::Click(rows, 10, height / 2);
    Loop();
  }
};

// Runs steps at idle moments, one each, from the first.
void RunSteps(std::vector<Step> steps) {
  if (steps.empty()) return;
  harness::OnIdle([steps] {
    steps.front()();
    RunSteps(std::vector<Step>(steps.begin() + 1, steps.end()));
  });
}

// Drives the boxes at idle moments: the steps before the box, the signal
// inside it (then the box's loop waits for the end, whose question drives
// on), the end's save question answered; once the end is done, notes
// whether the box still runs and closes it and what is left. The next turn
// is set first: a step may open a modal loop of its own.
void DriveBoxes(const Row& row, std::shared_ptr<EndSeen> seen, int turnsLeft = 200000) {
  harness::OnIdle([=] {
    if (seen->stage == 2) return;
    HWND box = ui::InnermostModal();
    const std::string text = InnermostBoxText();
    const bool target =
        box && (text.empty() ? harness::WindowText(box) == row.box : text.rfind(row.box, 0) == 0);
    if (seen->stage == 1 && seen->told) {
      seen->stage = 2;
      seen->boxOpen = target;
      if (!seen->boxOpen) return;
      seen->boxActive = GetActiveWindow() == box;
      RunSteps(row.after);
      PressInBox(box, row.close);
      return;
    }
    if (turnsLeft <= 0) {
      ADD_FAILURE() << "no box " << row.box;
      if (box) PressInBox(box, IDCANCEL);
      return;
    }
    if (seen->stage == 0 && target) {
      seen->stage = 1;
      std::weak_ptr<EndSeen> later = seen;
      seen->resume = [row, later] {
        if (auto s = later.lock()) DriveBoxes(row, s);
      };
      raise(SIGTERM);
      return;
    }
    DriveBoxes(row, seen, turnsLeft - 1);
    if (seen->stage == 0 && seen->answered < row.before.size()) {
      row.before[seen->answered++]();
    } else if (seen->stage == 1 && box && harness::WindowText(box) == "保存確認" && row.endAnswer) {
      PressInBox(box, row.endAnswer);
    } else {
      std::this_thread::yield();
    }
  });
}

TEST_P(SessionEndInBoxTest, NeitherCrashesNorDropsAnEdit) {
  const char* kClassBox = "data\\database\\Class.dat の保存に失敗しました！";
  const char* kCsvQuestion = "このコマンドを実行するには";
  const Row rows[] = {
      {"database sheet: class renamed, Class.dat not writable, 適用",
       RenameClassUnwritable,
       [] { PressSheet(Database(), PSBTN_APPLYNOW); },
       {},
       kClassBox,
       0,
       true,
       IDOK,
       {},
       ClassWrittenOnceWritable},
      {"database sheet: class renamed, Class.dat not writable, OK",
       RenameClassUnwritable,
       [] { PressSheet(Database(), PSBTN_OK); },
       {},
       kClassBox,
       0,
       true,
       IDOK,
       {},
       ClassWrittenOnceWritable},
      {"database sheet: class renamed, Class.dat not writable, Alt+A",
       RenameClassUnwritable,
       [] {
         SetFocus(GetDlgItem(CurrentPage(Database()), IDC_CLASS_NAME));
         PressAltKey('A', Loop);
       },
       {},
       kClassBox,
       0,
       true,
       IDOK,
       {},
       ClassWrittenOnceWritable},
      {"skill sheet: a skill renamed, CSV export's question",
       [] {
         ASSERT_NO_FATAL_FAILURE(OpenSkillSheet());
         Type(SkillPage(), IDC_SKILL_NAME, "新しい技");
       },
       [] { harness::ClickControl(SkillPage(), IDC_SKILL_CSV_SAVE); },
       {},
       kCsvQuestion,
       0,
       true,
       IDNO,
       {Answer(IDOK)},
       [] {
         ExpectStillHeld(0);
         ASSERT_NE(Database(), nullptr);
         ASSERT_NE(Database()->SkillSheet(), nullptr);
         EXPECT_TRUE(Database()->SkillSheet()->HoldsEdits());
       }},
      {"skill sheet: a skill renamed, CSV export answered はい twice, the CSV cannot be written",
       [] {
         ASSERT_NO_FATAL_FAILURE(OpenSkillSheet());
         Type(SkillPage(), IDC_SKILL_NAME, "新しい技");
         std::filesystem::remove_all("csv");
         TempFolder::Write("csv", "");
       },
       [] { harness::ClickControl(SkillPage(), IDC_SKILL_CSV_SAVE); },
       {Answer(IDYES), Answer(IDYES)},
       "「csv\\Skill01.csv」の保存に失敗しました。",
       0,
       true,
       IDOK,
       {},
       [] {
         ExpectStillHeld(0);
         ASSERT_NE(Database(), nullptr);
         ASSERT_NE(Database()->SkillSheet(), nullptr);
         EXPECT_TRUE(Database()->HoldsEdits() || Database()->SkillSheet()->HoldsEdits());
       }},
      {"skill sheet: the CSV it wrote read back, 読み込み完了",
       [] {
         ASSERT_NO_FATAL_FAILURE(OpenSkillSheet());
         for (int answer : {IDYES, IDYES, IDOK}) headless::QueueMessageBoxAnswer(answer);
         harness::ClickControl(SkillPage(), IDC_SKILL_CSV_SAVE);
         Loop();
         ASSERT_TRUE(TempFolder::Exists("csv/Skill01.csv"));
       },
       [] { harness::ClickControl(SkillPage(), IDC_SKILL_CSV_LOAD); },
       {Answer(IDYES), Answer(IDYES)},
       "読み込み完了！",
       0,
       false,
       0,
       {},
       nullptr},
      {"skill sheet: nothing edited, CSV export's question",
       [] { ASSERT_NO_FATAL_FAILURE(OpenSkillSheet()); },
       [] { harness::ClickControl(SkillPage(), IDC_SKILL_CSV_SAVE); },
       {},
       kCsvQuestion,
       0,
       false,
       0,
       {},
       nullptr},
      {"world map: an event put, WorldMap.dat not writable, 上書き保存; the end's question キャンセル",
       [] {
         ASSERT_NO_FATAL_FAILURE(OpenWorldMap());
         cWorldEvent event;
         event.m_strName = "城";
         g_WorldMap.PutEventAt(event, 2, 2);
         WorldMapChanged() = 1;
         std::filesystem::remove("data/database/WorldMap.dat");
         std::filesystem::create_directories("data/database/WorldMap.dat");
       },
       [] { SendMessageA(World()->GetHwnd(), WM_COMMAND, IDM_WM_SAVE, 0); },
       {},
       "data\\database\\WorldMap.dat の保存に失敗しました！",
       IDCANCEL,
       true,
       IDOK,
       {},
       [] {
         ExpectStillHeld(IDCANCEL);
         EXPECT_TRUE(WorldMapChanged());
         EXPECT_TRUE(g_WorldMap.HasEventAt(2, 2));
         std::filesystem::remove("data/database/WorldMap.dat");
         SendMessageA(World()->GetHwnd(), WM_COMMAND, IDM_WM_SAVE, 0);
         cWorldMap written;
         EXPECT_TRUE(written.LoadFile("data\\database\\WorldMap.dat"));
         EXPECT_TRUE(written.HasEventAt(2, 2));
       }},
      {"world map's event palette, its event editor: a variable renamed, GValInfo.dat not writable",
       [] {
         ASSERT_NO_FATAL_FAILURE(OpenWorldEventPalette());
         std::filesystem::remove("data/GValInfo.dat");
         std::filesystem::create_directories("data/GValInfo.dat");
       },
       [] { SendMessageA(World()->m_lpEvent->GetHwnd(), WM_COMMAND, kWorldPaletteEdit, 0); },
       {[] {
          HWND dialog = GetActiveWindow();
          SendDlgItemMessageA(dialog, kCommonVarCombo, CB_SETCURSEL, 3, 0);
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kCommonVarCombo, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, kCommonVarCombo)));
          harness::ClickControl(dialog, kCommonVarRename);
        },
        [] {
          HWND input = GetActiveWindow();
          SendMessageA(GetDlgItem(input, kNameInput), WM_SETTEXT, 0, 0);
          harness::TypeText("難易度");
          harness::PressKey(VK_RETURN);
        }},
       "data\\GValInfo.dat の保存に失敗しました！",
       0,
       true,
       IDOK,
       {[] { harness::ClickControl(GetActiveWindow(), kCancel); }},
       [] {
         ExpectStillHeld(0);
         EXPECT_EQ(g_GValInfoTable.At(3).m_strName, "難易度");
         std::filesystem::remove("data/GValInfo.dat");
         headless::QueueMessageBoxAnswer(IDYES);  // the world map's question, its palette's row chosen
         EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), 1);
         SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
         VECTOR_CLASS<cGValInfo> saved;
         ASSERT_TRUE(LoadGValInfoTable(saved, "data\\GValInfo.dat"));
         EXPECT_EQ(saved.At(3).m_strName, "難易度");
       }},
      {"world map's event palette: its event editor open, nothing edited; the end's question いいえ",
       [] { ASSERT_NO_FATAL_FAILURE(OpenWorldEventPalette()); },
       [] { SendMessageA(World()->m_lpEvent->GetHwnd(), WM_COMMAND, kWorldPaletteEdit, 0); },
       {},
       "イベント",
       IDNO,
       false,
       0,
       {},
       nullptr},
      {"stage editor: 開く, its save question はい, the stage file not writable; the end's question "
       "キャンセル",
       [] {
         g_Stage.m_strName = "変えた";
         g_StageEditState.m_bStageChanged = 1;
         g_StageEditState.m_bPaletteChanged = 0;
         std::filesystem::remove("data/stg/Default.stg2");
         std::filesystem::create_directories("data/stg/Default.stg2");
       },
       [] { SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_OPEN, 0); },
       {Answer(IDYES)},
       "data\\stg\\Default.stg2 の保存に失敗しました！",
       IDCANCEL,
       true,
       IDOK,
       {},
       [] {
         ExpectStillHeld(IDCANCEL);
         EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
         EXPECT_EQ(g_StageEditState.m_strStagePath, "data\\stg\\Default.stg2");
         std::filesystem::remove("data/stg/Default.stg2");
         SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_SAVE, 0);
         cStage written;
         EXPECT_TRUE(written.LoadFile("data\\stg\\Default.stg2"));
         EXPECT_EQ(written.m_strName, "変えた");
       }},
      {"event editor (the initial event): renamed, StartEvent.dat not writable, OK",
       [] {
         std::filesystem::remove("data/database/StartEvent.dat");
         std::filesystem::create_directories("data/database/StartEvent.dat");
       },
       [] { SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_START_EVENT, 0); },
       {[] {
         SetDlgItemTextA(EventEditor(), kEventName, "始まりの町");
         PressInBox(EventEditor(), kOk);
       }},
       "data\\database\\StartEvent.dat の保存に失敗しました！",
       0,
       true,
       IDOK,
       {[] { ExpectStillHeld(0); },
        [] {
          std::filesystem::remove("data/database/StartEvent.dat");
          PressInBox(EventEditor(), kOk);
        }},
       [] {
         cEvent written;
         EXPECT_TRUE(written.LoadFile("data\\database\\StartEvent.dat"));
         EXPECT_EQ(written.m_strName, "始まりの町");
       }},
      {"stage editor: デフォルトステージの変更, EditConfig.dat not writable",
       [] {
         std::filesystem::copy_file("data/stg/Default.stg2", "data/stg/Other.stg2");
         std::filesystem::remove("e_data/EditConfig.dat");
         std::filesystem::create_directories("e_data/EditConfig.dat");
         AnswerChooser("data\\stg", "Other.stg2");
       },
       [] { SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_DEFAULT_STAGE, 0); },
       {},
       "e_data\\EditConfig.dat の保存に失敗しました！",
       0,
       true,
       IDOK,
       {},
       [] {
         ExpectStillHeld(0);
         EXPECT_EQ(g_EditConfig.m_strDefaultStage, ".\\data\\stg\\Other.stg2");
         std::filesystem::remove("e_data/EditConfig.dat");
         EXPECT_EQ(SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0), 1);
         SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
         cEditConfig written;
         ASSERT_TRUE(written.LoadFile("e_data\\EditConfig.dat"));
         EXPECT_EQ(written.m_strDefaultStage, ".\\data\\stg\\Other.stg2");
       }},
      {"stage editor: nothing changed, データクリアの確認",
       [] { SetActiveWindow(g_lpMainDlg->GetHwnd()); },
       [] { SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_CLEAR_EVENTS, 0); },
       {},
       "全てのイベントをクリアしますか？",
       0,
       false,
       0,
       {},
       nullptr},
  };
  const Row& row = rows[GetParam()];
  SCOPED_TRACE(row.what);
  ASSERT_NO_FATAL_FAILURE(row.prepare());
  // The real boxes, as the editor's display has them; the signal as it comes.
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  g_viewProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(g_ViewMain.GetHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NotingView)));
  auto seen = std::make_shared<EndSeen>();
  g_seen = seen;
  display::HandleQuitSignals();
  DriveBoxes(row, seen);
  row.command();
  harness::Pump();
  display::StopHandlingQuitSignals();
  g_seen = nullptr;
  SetMessageBoxService(nullptr);
  EXPECT_GE(seen->stage, 1);
  EXPECT_TRUE(seen->told);
  EXPECT_EQ(seen->mayEnd, row.held ? 0 : 1);
  EXPECT_EQ(ProceduresRunning(), 0);
  if (!row.held) {
    EXPECT_FALSE(IsWindow(g_ViewMain.GetHwnd()));
    EXPECT_EQ(RunMessageLoop(), 0);
    return;
  }
  ASSERT_TRUE(IsWindow(g_ViewMain.GetHwnd()));
  SetWindowLongPtrA(g_ViewMain.GetHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_viewProc));
  // Refused, the end left the box open; once it is closed the end is still
  // refused, and the edit is there to be written (the row's afterwards).
  EXPECT_TRUE(seen->boxOpen);
  EXPECT_TRUE(seen->boxActive);
  Loop();
  if (row.afterwards) row.afterwards();
}

INSTANTIATE_TEST_SUITE_P(Boxes, SessionEndInBoxTest, ::testing::Range(0, 14));

}  // namespace
