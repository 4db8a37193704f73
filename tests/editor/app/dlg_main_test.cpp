// The stage editor window on the bundled game: enabling tables, title, the
// file commands with their questions, the clears with undo and redo, the
// popup's event commands and the keys.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "datamodel/palette_files.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "editor/app/dlg_chip.h"
#include "editor/app/dlg_enemy.h"
#include "editor/app/editor_app.h"
#include "editor/app/message_loop.h"
#include "editor/app/project_load.h"
#include "editor/events/dlg_event.h"
#include "framework/base/cursor_stack.h"
#include "platform/core/host_screen.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/input_translation.h"
#include "platform/ui/nonclient_paint.h"
#include "reportlog/report_log.h"
#include "tests/editor/app/editor_fixture.h"
#include "tests/support/immutable_file.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStageQuestion = "ステージが変更された可能性があります。\n保存しますか？";
constexpr const char* kNewQuestion = "現在のステージは破棄されます。\n新規作成しますか？\n";

class DlgMainTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
  }
  void TearDown() override {
    EndEditor();
    g_MapCursor.Reset();
    EditorTest::TearDown();
  }
  static HWND Main() { return g_lpMainDlg->GetHwnd(); }
  static void Command(int id) {
    SendMessageA(Main(), WM_COMMAND, id, 0);
    harness::Pump();
  }
  // Opens the bundled default stage and rebuilds the window on it.
  static void OpenDefault() {
    ASSERT_EQ(OpenStage("data\\stg\\Default.stg2"), 1);
    ClearUndoHistory(g_StageEditState);
    SendMessageA(g_ViewMain.GetHwnd(), WM_USER, 1, 0);
  }
  // A 20 x 15 stage with chip 2 at (1, 1), one placed enemy and an event at (1, 1).
  static void SmallStage() {
    OpenDefault();
    g_Stage.Reset();
    g_Stage.Cell(1, 1) = 2;
    cPutEnemy enemy;
    enemy.m_nX = 2;
    enemy.m_nY = 2;
    g_Stage.m_vPutEnemy.push_back(enemy);
    cEvent event;
    g_Stage.PutEventAt(event, 1, 1);
  }
  static bool MenuEnabled(int id) {
    return !(GetMenuState(GetMenu(Main()), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED);
  }
  static bool ButtonEnabled(int id) {
    return SendMessageA(GetDlgItem(Main(), 107), TB_ISBUTTONENABLED, id, 0) != 0;
  }
  static bool ButtonChecked(int id) {
    return SendMessageA(GetDlgItem(Main(), 107), TB_ISBUTTONCHECKED, id, 0) != 0;
  }
  static int CountBoxes(const std::string& text) {
    int n = 0;
    for (const std::string& box : BoxTexts()) n += box == text;
    return n;
  }
  // The popup's saved cell, as the right click leaves it.
  static void PopupAt(int x, int y) {
    g_MapCursor.Top().nCellX = x;
    g_MapCursor.Top().nCellY = y;
    g_MapCursor.Push(1);
    g_StageEditState.m_lpEditEvent = g_Stage.FindEventAt(x, y);
  }
};

TEST_F(DlgMainTest, EnablingTablesFollowTheOpenStage) {
  const int always[] = {IDM_NEW,           IDM_OPEN,         IDM_DEFAULT_STAGE,
                        IDM_DATABASE,      IDM_START_EVENT,  IDM_WORLDMAP,
                        IDM_TESTPLAY_MENU, IDM_SAVE_PALETTE, IDM_TESTPLAY_SETTINGS};
  const int withStage[] = {IDM_CLOSE,         IDM_SAVE_AS,        IDM_SAVE,          IDM_PALETTE_CHIP,
                           IDM_PALETTE_ENEMY, IDM_PALETTE_EVENT,  IDM_CLEAR_CHIPS,   IDM_CLEAR_ENEMIES,
                           IDM_CLEAR_EVENTS,  IDM_STAGE_SETTINGS, IDM_GROUP_SETTINGS};
  const int stageButtons[] = {IDM_SAVE, IDM_PALETTE_CHIP_TB, IDM_PALETTE_ENEMY_TB, IDM_PALETTE_EVENT_TB};
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "stage open" : "no stage");
    if (open) OpenDefault();
    for (int id : always) EXPECT_TRUE(MenuEnabled(id)) << id;
    for (int id : withStage) EXPECT_EQ(MenuEnabled(id), open) << id;
    for (int id : {IDM_NEW, IDM_OPEN, IDM_TESTPLAY}) EXPECT_TRUE(ButtonEnabled(id)) << id;
    for (int id : stageButtons) EXPECT_EQ(ButtonEnabled(id), open) << id;
    // Empty undo lists keep undo and redo grey either way.
    for (int id : {IDM_UNDO, IDM_REDO}) {
      EXPECT_FALSE(MenuEnabled(id)) << id;
      EXPECT_FALSE(ButtonEnabled(id)) << id;
    }
    EXPECT_EQ(ButtonChecked(IDM_PALETTE_CHIP_TB), open);
    EXPECT_NE(GetMenuState(GetMenu(Main()), IDM_PALETTE_CHIP, MF_BYCOMMAND) & MF_CHECKED, 0u);
  }
  Command(IDM_PALETTE_EVENT);
  EXPECT_TRUE(ButtonChecked(IDM_PALETTE_EVENT_TB));
  EXPECT_FALSE(ButtonChecked(IDM_PALETTE_CHIP_TB));
  EXPECT_NE(GetMenuState(GetMenu(Main()), IDM_PALETTE_EVENT, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(GetMenu(Main()), IDM_PALETTE_CHIP, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(DlgMainTest, TitleShowsTheStagePath) {
  EXPECT_EQ(harness::WindowText(Main()), "Corvane2");
  OpenDefault();
  EXPECT_EQ(harness::WindowText(Main()), "Corvane2  data\\stg\\Default.stg2");
}

TEST_F(DlgMainTest, NewAsksOnlyWithAStageOpen) {
  Command(IDM_NEW);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 1);
  EXPECT_EQ(g_StageEditState.m_strStagePath, "");

  OpenDefault();
  g_Stage.m_strName = "残す";
  headless::QueueMessageBoxAnswer(IDNO);
  Command(IDM_NEW);
  EXPECT_EQ(CountBoxes(kNewQuestion), 1);
  EXPECT_EQ(g_Stage.m_strName, "残す");
  EXPECT_EQ(g_StageEditState.m_strStagePath, "data\\stg\\Default.stg2");

  headless::QueueMessageBoxAnswer(IDYES);
  Command(IDM_NEW);
  EXPECT_EQ(CountBoxes(kNewQuestion), 2);
  EXPECT_EQ(g_StageEditState.m_strStagePath, "");
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 1);
}

TEST_F(DlgMainTest, ChangedStageAsksTheSaveQuestionBeforeNewOpenAndClose) {
  for (int id : {IDM_NEW, IDM_OPEN, IDM_CLOSE}) {
    SCOPED_TRACE(id);
    OpenDefault();
    g_Stage.m_strName = "変更";
    g_StageEditState.m_bStageChanged = 1;
    int before = CountBoxes(kStageQuestion);
    headless::QueueMessageBoxAnswer(IDCANCEL);
    Command(id);
    EXPECT_EQ(CountBoxes(kStageQuestion), before + 1);
    EXPECT_EQ(g_Stage.m_strName, "変更");
    EXPECT_EQ(g_StageEditState.m_bStageOpen, 1);
    EXPECT_TRUE(headless::FileChooserCalls().empty());
  }
  headless::QueueMessageBoxAnswer(IDNO);
  Command(IDM_CLOSE);
  EXPECT_EQ(g_StageEditState.m_bStageOpen, 0);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
}

TEST_F(DlgMainTest, CtrlSOnANewStageAsksANameAndClosingAsksNoStageQuestion) {
  Command(IDM_NEW);
  g_StageEditState.m_bStageChanged = 1;
  AnswerChooser("data\\stg", "New.stg2");
  Command(IDM_SAVE_KEY);
  ASSERT_EQ(headless::FileChooserCalls().size(), 1u);
  EXPECT_EQ(headless::FileChooserCalls()[0].title, "保存先のファイルの選択");
  EXPECT_TRUE(fs::exists("data/stg/New.stg2"));
  EXPECT_EQ(g_StageEditState.m_strStagePath, ".\\data\\stg\\New.stg2");
  EXPECT_EQ(harness::WindowText(Main()), "Corvane2  .\\data\\stg\\New.stg2");
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);

  HWND top = g_ViewMain.GetHwnd();
  SendMessageA(Main(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ(CountBoxes(kStageQuestion), 0);
}

TEST_F(DlgMainTest, FailedSaveKeepsTheFlagAndEveryWayOutAsksAgain) {
  OpenDefault();
  g_StageEditState.m_strStagePath = "data\\missing\\Gone.stg2";
  g_StageEditState.m_bStageChanged = 1;
  Command(IDM_SAVE_KEY);
  const std::string failed = "data\\missing\\Gone.stg2 の保存に失敗しました！\nフォルダが見つかりません。";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{failed});
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);

  HWND top = g_ViewMain.GetHwnd();
  headless::QueueMessageBoxAnswer(IDYES);  // save: fails, the window stays
  SendMessageA(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_EQ(BoxTexts().back(), failed);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);

  headless::QueueMessageBoxAnswer(IDCANCEL);
  SendMessageA(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Main()));

  // The top window's Escape: the quit question, then the stage question.
  headless::QueueMessageBoxAnswer(IDYES);
  headless::QueueMessageBoxAnswer(IDCANCEL);
  SendMessageA(top, WM_KEYDOWN, VK_ESCAPE, 0);
  harness::Pump();
  EXPECT_TRUE(IsWindow(top));
  EXPECT_EQ(CountBoxes(kStageQuestion), 3);
}

// A save command whose file cannot be written, even by root.
struct FailedSaveCase {
  const char* name;
  const char* file;   // made immutable
  const char* named;  // as the box names it
  void (*act)();
  bool (*kept)();  // what the failure must leave: the flag, the window
};

void SendCommand(int id) {
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, id, 0);
  harness::Pump();
}

// The tool bar's 上書き保存, clicked.
void ClickSaveButton() {
  HWND bar = GetDlgItem(g_lpMainDlg->GetHwnd(), 107);
  const LRESULT index = SendMessageA(bar, TB_COMMANDTOINDEX, IDM_SAVE, 0);
  RECT button{};
  ASSERT_TRUE(
      SendMessageA(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)));
  harness::Click(bar, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  harness::Pump();
}

bool StageKept() { return g_StageEditState.m_bStageChanged == 1; }
bool PaletteKept() { return g_StageEditState.m_bPaletteChanged == 1; }
bool StageKeptOpen() { return StageKept() && IsWindow(g_lpMainDlg->GetHwnd()); }
bool PaletteKeptOpen() { return PaletteKept() && IsWindow(g_lpMainDlg->GetHwnd()); }
bool DefaultStageKept() { return g_EditConfig.m_strDefaultStage == ".\\data\\stg\\Other.stg2"; }

// The end's save question, answered Yes.
void CloseAnsweringYes() {
  headless::QueueMessageBoxAnswer(IDYES);
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_CLOSE, 0, 0);
  harness::Pump();
}

const FailedSaveCase kFailedSaves[] = {
    {"Ctrl+S", "data/stg/Default.stg2", "data\\stg\\Default.stg2", [] { SendCommand(IDM_SAVE_KEY); },
     StageKept},
    {"tool bar save", "data/stg/Default.stg2", "data\\stg\\Default.stg2", ClickSaveButton, StageKept},
    {"save as", "data/stg/Other.stg2", ".\\data\\stg\\Other.stg2",
     [] {
       AnswerChooser("data\\stg", "Other.stg2");
       SendCommand(IDM_SAVE_AS);
     },
     [] { return StageKept() && g_StageEditState.m_strStagePath == "data\\stg\\Default.stg2"; }},
    {"Ctrl+S, the palette", "data/EventPlt.dat", "data\\EventPlt.dat", [] { SendCommand(IDM_SAVE_KEY); },
     PaletteKept},
    {"palette save", "data/EventPlt.dat", "data\\EventPlt.dat", [] { SendCommand(IDM_SAVE_PALETTE); },
     PaletteKept},
    {"end, the stage", "data/stg/Default.stg2", "data\\stg\\Default.stg2", CloseAnsweringYes, StageKeptOpen},
    {"default stage", "e_data/EditConfig.dat", "e_data\\EditConfig.dat",
     [] {
       AnswerChooser("data\\stg", "Other.stg2");
       SendCommand(IDM_DEFAULT_STAGE);
     },
     DefaultStageKept},
    {"test-play settings", "e_data/Testplay.dat", "e_data\\Testplay.dat",
     [] {
       harness::PressButtonWhenIdle(1006);
       SendCommand(IDM_TESTPLAY_SETTINGS);
     },
     StageKept},
    {"start event", "data/database/StartEvent.dat", "data\\database\\StartEvent.dat",
     [] {
       harness::PressButtonWhenIdle(1006);  // OK: the save fails, the editor stays
       harness::PressButtonWhenIdle(1007);
       SendCommand(IDM_START_EVENT);
     },
     StageKept},
    // Last: an end let through would take the window.
    {"end, the palette", "data/EventPlt.dat", "data\\EventPlt.dat",
     [] {
       g_StageEditState.m_bStageChanged = 0;
       CloseAnsweringYes();
     },
     PaletteKeptOpen},
};

// The folder's names, to see that a failed save leaves no temporary.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DlgMainTest, EverySaveThatCannotWriteTellsTheFileAndWhyAndKeepsWhatItHeld) {
  fs::copy_file("data/stg/Default.stg2", "data/stg/Other.stg2");
  if (!fs::exists("e_data/EditConfig.dat")) {
    ASSERT_EQ(SaveEditConfig(), 1);
  }
  if (!fs::exists("e_data/Testplay.dat")) {
    ASSERT_EQ(TestPlaySettings().SaveFile("e_data\\Testplay.dat"), 1);
  }
  ASSERT_EQ(CreateLogFile("Report_Editor.txt"), 1);
  for (const FailedSaveCase& c : kFailedSaves) {
    SCOPED_TRACE(c.name);
    headless::ResetServices();
    OpenDefault();
    harness::Pump();
    g_Stage.m_strName = "変更";
    g_StageEditState.m_bStageChanged = 1;
    g_StageEditState.m_bPaletteChanged = 1;
    const std::string before = TempFolder::Read(c.file);
    const auto names = Names(fs::path(c.file).parent_path());
    {
      ImmutableFile held(folder_.File(c.file));
      ASSERT_TRUE(held.held());
      c.act();
    }
    const std::string box = std::string(c.named) + " の保存に失敗しました！\n書き込みが許可されていません。";
    EXPECT_EQ(CountBoxes(box), 1);
    const std::string line =
        std::string(c.named) + " の保存に失敗しました！\r\n書き込みが許可されていません。\r\n";
    EXPECT_NE(TempFolder::Read("Report_Editor.txt").find(line), std::string::npos) << "not in the report log";
    EXPECT_TRUE(TempFolder::Read(c.file) == before);
    EXPECT_EQ(Names(fs::path(c.file).parent_path()), names);
    EXPECT_TRUE(c.kept());
  }
}

TEST_F(DlgMainTest, CancelInThePaletteQuestionKeepsTheEditor) {
  g_StageEditState.m_bPaletteChanged = 1;
  headless::QueueMessageBoxAnswer(IDCANCEL);
  SendMessageA(Main(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_EQ(BoxTexts().back(), "イベントパレットが変更された可能性があります。\n保存しますか？");
}

struct ClearCase {
  int id;
  const char* question;
  int (*count)();
};

int ChipCount() { return g_Stage.Cell(1, 1); }
int EnemyCount() { return static_cast<int>(g_Stage.m_vPutEnemy.size()); }
int EventCount() { return static_cast<int>(g_Stage.m_vEvent.size()); }

TEST_F(DlgMainTest, ClearsAskTakeASnapshotAndUndoAndRedoFollowTheLists) {
  const ClearCase cases[] = {
      {IDM_CLEAR_CHIPS, "全てのマップチップをクリアしますか？", ChipCount},
      {IDM_CLEAR_ENEMIES, "全ての敵をクリアしますか？", EnemyCount},
      {IDM_CLEAR_EVENTS, "全てのイベントをクリアしますか？", EventCount},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.question);
    SmallStage();
    int before = c.count();
    ASSERT_NE(before, 0);
    headless::QueueMessageBoxAnswer(IDNO);
    Command(c.id);
    EXPECT_EQ(c.count(), before);
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));

    headless::QueueMessageBoxAnswer(IDYES);
    Command(c.id);
    EXPECT_EQ(BoxTexts().back(), c.question);
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
    EXPECT_TRUE(MenuEnabled(IDM_UNDO) && ButtonEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO) || ButtonEnabled(IDM_REDO));

    Command(IDM_UNDO_KEY);
    EXPECT_EQ(c.count(), before);
    EXPECT_FALSE(MenuEnabled(IDM_UNDO) || ButtonEnabled(IDM_UNDO));
    EXPECT_TRUE(MenuEnabled(IDM_REDO) && ButtonEnabled(IDM_REDO));

    Command(IDM_REDO);
    EXPECT_EQ(c.count(), 0);
    EXPECT_TRUE(MenuEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO));
  }
}

TEST_F(DlgMainTest, PopupEventCommandsWorkOnThePopupCell) {
  SmallStage();
  PopupAt(1, 1);
  Command(IDM_POPUP_COPY);
  EXPECT_EQ(g_StageEditState.m_bClipboard, 1);
  EXPECT_EQ(g_MapCursor.Count(), 1);
  EXPECT_EQ(EventCount(), 1);

  PopupAt(3, 2);
  Command(IDM_POPUP_PASTE);
  EXPECT_EQ(g_Stage.HasEventAt(3, 2), 1);
  EXPECT_EQ(EventCount(), 2);

  PopupAt(1, 1);
  Command(IDM_POPUP_CUT);
  EXPECT_EQ(g_Stage.HasEventAt(1, 1), 0);
  EXPECT_EQ(g_StageEditState.m_ClipEvent.m_nX, 1);

  PopupAt(3, 2);
  Command(IDM_POPUP_DELETE);
  EXPECT_EQ(EventCount(), 0);
  EXPECT_EQ(g_MapCursor.Count(), 1);

  harness::PressButtonWhenIdle(1006);
  PopupAt(5, 4);
  Command(IDM_POPUP_NEW);
  EXPECT_EQ(g_Stage.HasEventAt(5, 4), 1);
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);

  // Paste, cut, delete and the new event's OK took snapshots; the undo
  // depth of 3 keeps the last three.
  EXPECT_EQ(g_StageEditState.m_lUndoEvents.size(), 3u);
  for (int i = 0; i < 3; ++i) Command(IDM_UNDO);
  EXPECT_EQ(EventCount(), 2);
  EXPECT_EQ(g_Stage.HasEventAt(1, 1), 1);
  EXPECT_EQ(g_Stage.HasEventAt(3, 2), 1);
}

TEST_F(DlgMainTest, NewEventCancelledPlacesNothingAndPopsTheCursor) {
  SmallStage();
  harness::PressButtonWhenIdle(1007);
  PopupAt(6, 6);
  Command(IDM_POPUP_NEW);
  EXPECT_EQ(g_Stage.HasEventAt(6, 6), 0);
  EXPECT_EQ(g_MapCursor.Count(), 1);
  EXPECT_TRUE(g_StageEditState.m_lUndoEvents.empty());
}

// Runs the editor's own loop: the keys go through its accelerator tables.
TEST_F(DlgMainTest, CtrlTAndF5ReachTheTestPlayThroughTheLoop) {
  const char* noGame = "ゲームプログラムが見つかりません！";
  harness::OnIdle([] {
    harness::KeyDown(VK_CONTROL);
    PostMessageA(Main(), WM_KEYDOWN, 'T', 0);
  });
  harness::OnIdle([] {
    harness::KeyUp(VK_CONTROL);
    PostMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  });
  harness::OnIdle([] { PostMessageA(Main(), WM_CLOSE, 0, 0); });
  g_bAppActive = 1;
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(CountBoxes(noGame), 2);
}

// The event mode opens the event palette: its selected template is what
// the pen places (through the event settings dialog when the option asks
// for it), and the map's copy reaches the palette's own copy buffer.
TEST_F(DlgMainTest, EventPaletteFeedsThePenAndTakesTheMapsCopy) {
  SmallStage();
  g_EventPalette.clear();
  for (const char* name : {"扉", "宝箱"}) g_EventPalette.emplace_back().m_strName = name;
  Command(IDM_PALETTE_EVENT);
  DLG_EVENT* palette = g_lpMainDlg->m_lpEvent;
  ASSERT_NE(palette, nullptr);
  palette->m_List.SelectOnly(1, 1);
  SendMessageA(palette->GetHwnd(), WM_COMMAND, MAKEWPARAM(1241, LBN_SELCHANGE), 0);
  g_EditConfig.m_bEditPlaced = 0;
  const struct {
    int beforePut, end, x;
    bool placed;
  } cases[] = {{0, 0, 4, true}, {1, 1007, 5, false}, {1, 1006, 6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    g_EditConfig.m_bEditBeforePut = c.beforePut;
    if (c.end) harness::PressButtonWhenIdle(c.end);
    SetActiveWindow(Main());
    const LPARAM at =
        MAKELPARAM(g_lpMainDlg->m_nMapLeft + c.x * 32 + 16, g_lpMainDlg->m_nMapTop + 3 * 32 + 16);
    SendMessageA(Main(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(Main(), WM_LBUTTONUP, 0, at);
    harness::Pump();
    const cEvent* event = g_Stage.FindEventAt(c.x, 3);
    ASSERT_EQ(event != nullptr, c.placed);
    if (event) {
      EXPECT_EQ(event->m_strName, "宝箱");
    }
  }

  PopupAt(1, 1);
  Command(IDM_POPUP_COPY);
  ASSERT_EQ(palette->m_List.m_CopyVector.size(), 1u);
  EXPECT_EQ(palette->m_List.m_CopyVector[0].m_nX, 1);
  palette->m_List.SelectOnly(0, 1);
  SetFocus(palette->m_List.Window());
  SendMessageA(palette->GetHwnd(), WM_COMMAND, 40032, 0);
  ASSERT_EQ(g_EventPalette.size(), 3u);
  EXPECT_EQ(g_EventPalette[0].m_nX, 1);
  EXPECT_EQ(g_StageEditState.m_bPaletteChanged, 1);
}

// A click on no cell of the map (the black area past its last column or
// row) paints nothing, and the status line shows a cell only while the
// pointer is on one.
TEST_F(DlgMainTest, OnlyTheMapsCellsTakeClicksAndShowCoordinates) {
  SmallStage();
  g_Stage.Resize(4, 3);
  g_StageEditState.m_aChipPattern[0][0] = 2;
  g_StageEditState.m_bStageChanged = 0;
  SetActiveWindow(Main());
  auto send = [](UINT message, WPARAM keys, int px, int py) {
    SendMessageA(Main(), message, keys,
                 MAKELPARAM(g_lpMainDlg->m_nMapLeft + px, g_lpMainDlg->m_nMapTop + py));
    harness::Pump();
  };
  auto status = [] {
    char text[64] = "?";
    SendMessageA(g_lpMainDlg->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  auto cells = [] {
    std::vector<int> all;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) all.push_back(g_Stage.Cell(x, y));
    return all;
  };
  const std::vector<int> before = cells();
  send(WM_MOUSEMOVE, 0, 3 * 32 + 16, 32 + 16);
  EXPECT_EQ(status(), "座標 (3,1)");
  const struct {
    const char* name;
    int px, py;
  } offMap[] = {{"past the last column", 4 * 32 + 16, 32 + 16},
                {"past the last row", 16, 3 * 32 + 16},
                {"left of the view", -5, 32 + 16}};
  for (const auto& c : offMap) {
    SCOPED_TRACE(c.name);
    send(WM_MOUSEMOVE, 0, c.px, c.py);
    EXPECT_EQ(status(), "");
    send(WM_LBUTTONDOWN, MK_LBUTTON, c.px, c.py);
    send(WM_LBUTTONUP, 0, c.px, c.py);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(g_StageEditState.m_bStageChanged, 0);
    send(WM_MOUSEMOVE, 0, 3 * 32 + 16, 32 + 16);  // back on (3, 1)
  }
  // On a cell the click paints it.
  send(WM_MOUSEMOVE, 0, 16, 2 * 32 + 16);
  send(WM_LBUTTONDOWN, MK_LBUTTON, 16, 2 * 32 + 16);
  send(WM_LBUTTONUP, 0, 16, 2 * 32 + 16);
  EXPECT_EQ(g_Stage.Cell(0, 2), 2);
  EXPECT_EQ(status(), "座標 (0,2)");
  EXPECT_EQ(g_StageEditState.m_bStageChanged, 1);
}

// The palettes open for the first time beside the stage editor, a few
// pixels below its top, and whole on a small screen (the chip palette is
// made shorter rather than moved up).
TEST_F(DlgMainTest, PalettesOpenBelowTheEditorsTopOnSmallScreens) {
  const struct { int width, height; } screens[] = {{800, 600}, {1280, 800}, {1024, 768}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    SetHostScreen({0, 0, screen.width, screen.height}, {0, 0, screen.width, screen.height});
    for (int slot : {EDIT_WND_CHIP, EDIT_WND_ENEMY, EDIT_WND_EVENT})
      g_EditConfig.m_aWndPos[slot].m_bValid = 0;
    OpenDefault();  // the rebuilt editor opens the chip palette
    const struct {
      int command;
      int below;  // pixels below the editor's top
    } palettes[] = {{IDM_PALETTE_CHIP, 8}, {IDM_PALETTE_ENEMY, 10}, {IDM_PALETTE_EVENT, 10}};
    for (const auto& p : palettes) {
      SCOPED_TRACE(p.command);
      Command(p.command);
      DLG_CLASS* palette = p.command == IDM_PALETTE_CHIP    ? static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpChip)
                           : p.command == IDM_PALETTE_ENEMY ? static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpEnemy)
                                                            : static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpEvent);
      ASSERT_NE(palette, nullptr);
      RECT editor{}, r{};
      GetWindowRect(Main(), &editor);
      GetWindowRect(palette->GetHwnd(), &r);
      EXPECT_EQ(r.top, editor.top + p.below);
      EXPECT_LE(r.bottom, screen.height);
      EXPECT_GE(r.left, 0);
      EXPECT_LE(r.right, screen.width);
    }
    Command(IDM_PALETTE_CHIP);
  }
  SetHostScreen({}, {});
}

// The stage editor on the second of two monitors, rebuilt for a stage
// opened: it comes back where it was, and each palette opens on that
// monitor, beside it the first time and where it was left after.
TEST_F(DlgMainTest, TheRebuiltStageEditorAndItsPalettesStayOnTheSecondMonitor) {
  SetHostMonitors({{{0, 0, 1280, 800}, {0, 0, 1280, 770}}, {{1280, 0, 2560, 800}, {1280, 0, 2560, 770}}});
  for (int slot : {EDIT_WND_CHIP, EDIT_WND_ENEMY, EDIT_WND_EVENT}) g_EditConfig.m_aWndPos[slot].m_bValid = 0;
  OpenDefault();
  SetWindowPos(Main(), nullptr, 1500, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const char* round : {"first opening", "opened again"}) {
    SCOPED_TRACE(round);
    OpenDefault();
    RECT editor{};
    GetWindowRect(Main(), &editor);
    EXPECT_EQ(editor.left, 1500);
    EXPECT_EQ(editor.top, 50);
    for (int command : {IDM_PALETTE_CHIP, IDM_PALETTE_ENEMY, IDM_PALETTE_EVENT}) {
      SCOPED_TRACE(command);
      Command(command);
      DLG_CLASS* palette = command == IDM_PALETTE_CHIP    ? static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpChip)
                           : command == IDM_PALETTE_ENEMY ? static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpEnemy)
                                                          : static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpEvent);
      ASSERT_NE(palette, nullptr);
      RECT r{};
      GetWindowRect(palette->GetHwnd(), &r);
      EXPECT_GE(r.left, 1280);
      EXPECT_LE(r.right, 2560);
      EXPECT_GE(r.left, editor.right - 8) << "not beside the stage editor";
    }
    Command(IDM_PALETTE_CHIP);
  }
  SetHostMonitors({});
}

// While a palette's own dialog runs, the stage editor's menus and tool bar
// take no input: nothing can delete the palette under its dialog.
TEST_F(DlgMainTest, APalettesDialogKeepsTheEditorsMenusAndToolBarFromDeletingIt) {
  SmallStage();
  struct Case {
    const char* name;
    int open;    // the stage editor's command that opens the palette
    int button;  // the palette's button that runs its dialog
    std::function<void()> meanwhile;
  };
  auto toolButton = [](int id) {
    HWND bar = GetDlgItem(Main(), 107);
    RECT r{};
    SendMessageA(bar, TB_GETRECT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&r));
    harness::Click(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  const Case cases[] = {
      {"event count, chip palette", IDM_PALETTE_EVENT, 11071,
       [] { harness::ChooseMenuItem(Main(), IDM_PALETTE_CHIP); }},
      {"event count, close stage", IDM_PALETTE_EVENT, 11071,
       [] { harness::ChooseMenuItem(Main(), IDM_CLOSE); }},
      {"event count, tool bar", IDM_PALETTE_EVENT, 11071, [&] { toolButton(IDM_PALETTE_ENEMY_TB); }},
      {"enemy insert, event palette", IDM_PALETTE_ENEMY, 1066,
       [] { harness::ChooseMenuItem(Main(), IDM_PALETTE_EVENT); }},
      {"enemy insert, close stage", IDM_PALETTE_ENEMY, 1066,
       [] { harness::ChooseMenuItem(Main(), IDM_CLOSE); }},
      {"enemy insert, tool bar", IDM_PALETTE_ENEMY, 1066, [&] { toolButton(IDM_PALETTE_CHIP_TB); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Command(c.open);
    DLG_CLASS* opened = c.open == IDM_PALETTE_EVENT ? static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpEvent)
                                                    : static_cast<DLG_CLASS*>(g_lpMainDlg->m_lpEnemy);
    ASSERT_NE(opened, nullptr);
    HWND palette = opened->GetHwnd();
    bool ran = false;
    harness::OnIdle([&] {
      HWND dialog = GetActiveWindow();
      ran = dialog != palette;
      c.meanwhile();
      harness::ClickControl(dialog, 1007);
    });
    harness::ClickControl(palette, c.button);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(IsWindow(palette));
    EXPECT_TRUE(g_StageEditState.m_bStageOpen);
    EXPECT_TRUE(IsWindowEnabled(Main()));
    // The editor's own commands work again afterwards.
    Command(IDM_PALETTE_CHIP);
    EXPECT_FALSE(IsWindow(palette));
  }
}

// A press on the map that opens the event editor loses its release to the
// editor's dialog: once it is cancelled, later clicks elsewhere reach their
// own windows and place nothing on the map.
TEST_F(DlgMainTest, ClicksAfterACancelledEventEditorPlaceNothing) {
  SmallStage();
  g_EventPalette.clear();
  for (const char* name : {"扉", "宝箱"}) g_EventPalette.emplace_back().m_strName = name;
  Command(IDM_PALETTE_EVENT);
  DLG_EVENT* palette = g_lpMainDlg->m_lpEvent;
  ASSERT_NE(palette, nullptr);
  palette->m_List.SelectOnly(1, 1);
  SendMessageA(palette->GetHwnd(), WM_COMMAND, MAKEWPARAM(1241, LBN_SELCHANGE), 0);
  g_EditConfig.m_bEditPlaced = 0;
  g_EditConfig.m_bEditBeforePut = 1;
  SetActiveWindow(Main());
  const int before = EventCount();
  const int x = g_lpMainDlg->m_nMapLeft + 5 * 32 + 16, y = g_lpMainDlg->m_nMapTop + 3 * 32 + 16;
  bool editorRan = false;
  harness::OnIdle([&] {
    HWND editor = GetActiveWindow();
    editorRan = editor != Main();
    harness::MouseUp(Main(), x, y);  // the button comes up while the editor runs
    harness::ClickControl(editor, 1007);
  });
  harness::MouseDown(Main(), x, y);
  ASSERT_TRUE(editorRan);
  EXPECT_EQ(GetCapture(), nullptr);
  // Without the question, a click that still reached the map would place silently.
  g_EditConfig.m_bEditBeforePut = 0;
  harness::Click(palette->GetHwnd(), 4, 4);
  harness::Click(GetDlgItem(Main(), 107), 2, 2);
  EXPECT_EQ(EventCount(), before);
  EXPECT_EQ(GetCapture(), nullptr);
  harness::Click(Main(), x, y);  // the map itself still takes a click
  EXPECT_EQ(EventCount(), before + 1);
}

// Right in the edit menu opened by Alt+E opens the stage menu beside it,
// and Escape closes it and leaves its item lit on the bar: the undo lit
// first in the edit menu does not run, and the keys, which the editor's
// keyboard hook copies to the stage editor, count once.
TEST_F(DlgMainTest, RightInAMenuOpenedByKeysOpensTheNextMenuAndRunsNothing) {
  SmallStage();
  PushUndoSnapshot();
  g_Stage.Cell(1, 1) = 3;
  SetActiveWindow(Main());
  SetFocus(Main());
  RECT stageItem{};
  ASSERT_TRUE(ui::MenuBarItemRect(Main(), 2, &stageItem));  // "ステージ(&S)"
  auto type = [](int key) {
    ui::KeyInput in;
    in.virtualKey = key;
    ui::DeliverKey(in);
    in.down = false;
    ui::DeliverKey(in);
  };
  // The left edge of the open menu (-1: none) and the bar's lit item.
  std::vector<std::pair<LONG, int>> shown;
  auto look = [&] {
    RECT r{-1, 0, 0, 0};
    if (HWND menu = FindWindowA("#32768", nullptr)) GetWindowRect(menu, &r);
    shown.emplace_back(r.left, ui::MenuBarLit(Main()));
  };
  harness::OnIdle([&] { type(VK_RIGHT); });
  harness::OnIdle([&] {
    look();
    type(VK_ESCAPE);
  });
  harness::OnIdle([&] {
    look();
    type(VK_ESCAPE);
  });
  harness::PressKey('E', FALT);
  harness::Pump();
  const std::vector<std::pair<LONG, int>> expected{{stageItem.left, 2}, {-1, 2}};
  EXPECT_EQ(shown, expected) << "not the stage menu, then its item lit on the bar";
  EXPECT_EQ(ui::MenuBarLit(Main()), -1) << "the second Escape left the bar's item lit";
  EXPECT_EQ(g_Stage.Cell(1, 1), 3) << "the undo ran";
}

}  // namespace
