// The editor ended by hand (the stage editor's close box, its system menu's
// close as a desktop's close arrives, the top window's close after its exit
// question) while a save that failed is held: the end tries it again and,
// while it still fails, asks; it never drops it in silence. The same end
// asks the open world map's question.
#include <signal.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/ai.h"
#include "datamodel/event.h"
#include "datamodel/event_act_plt.h"
#include "datamodel/g_val_info.h"
#include "datamodel/palette_files.h"
#include "datamodel/tables.h"
#include "datamodel/test_play.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_moveaitemplate.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/events/dlg_eventactplt.h"
#include "editor/app/message_loop.h"
#include "editor/events/dlg_event_set.h"
#include "framework/failed_saves.h"
#include "platform/display/host_quit.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/nonclient_paint.h"
#include "tests/editor/app/editor_fixture.h"
#include "tests/support/immutable_file.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDenied = " の保存に失敗しました！\n書き込みが許可されていません。";

// The end's question about a save that still fails.
std::string Question(const char* named) {
  return std::string(named) + kDenied + "\n\nもう一度保存しますか？\n「いいえ」を選ぶと保存せずに終了します。";
}

// A file the editor writes whole from memory, its save made to fail.
struct HeldCase {
  const char* name;
  const char* file;   // host path, made immutable
  const char* named;  // as the boxes name it
  void (*save)();     // the edit and the command that saves it
  bool (*written)();  // the file holds the edit
};

void SendCommand(int id) {
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, id, 0);
  harness::Pump();
}

const HeldCase kHeld[] = {
    {"test-play settings", "e_data/Testplay.dat", "e_data\\Testplay.dat",
     [] {
       TestPlaySettings().m_bNoRandomGrowth = 1;
       harness::PressButtonWhenIdle(1006);
       SendCommand(IDM_TESTPLAY_SETTINGS);
     },
     [] {
       cTestPlay written;
       return written.LoadFile("e_data\\Testplay.dat") && written.m_bNoRandomGrowth == 1;
     }},
    {"variable names", "data/GValInfo.dat", "data\\GValInfo.dat",
     [] {
       g_GValInfoTable.At(3).m_strName = "難易度";
       SaveGValInfo();
     },
     [] {
       VECTOR_CLASS<cGValInfo> written;
       return LoadGValInfoTable(written, "data\\GValInfo.dat") && written.At(3).m_strName == "難易度";
     }},
    {"action palette", "data/EventActionPlt.dat", "data\\EventActionPlt.dat",
     [] {
       cEventActPlt entry;
       entry.m_strName = "宝箱を開ける";
       g_ActionPalette.push_back(entry);
       SaveActionPaletteOrTell();
     },
     [] {
       VECTOR_CLASS<cEventActPlt> written;
       return LoadActionPalette(written) && !written.empty() && written.back().m_strName == "宝箱を開ける";
     }},
    {"move-AI templates", "data/MoveAITemplate.dat", "data\\MoveAITemplate.dat",
     [] {
       cMoveAITemplate entry;
       entry.m_strName = "見張り";
       g_MoveAITemplates.push_back(entry);
       DLG_MOVEAITEMPLATE::SaveTemplates();
     },
     [] {
       VECTOR_CLASS<cMoveAITemplate> written;
       return LoadMoveAITemplates(written) && !written.empty() && written.back().m_strName == "見張り";
     }},
    {"default stage", "e_data/EditConfig.dat", "e_data\\EditConfig.dat",
     [] {
       AnswerChooser("data\\stg", "Other.stg2");
       SendCommand(IDM_DEFAULT_STAGE);
     },
     [] {
       cEditConfig written;
       return written.LoadFile("e_data\\EditConfig.dat") && written.m_strDefaultStage == ".\\data\\stg\\Other.stg2";
     }},
};

// An end by hand; answers queued for the boxes the end asks before its own.
struct EndCase {
  const char* name;
  void (*end)();
  std::vector<int> first;
};

const EndCase kEnds[] = {
    {"the close box", [] { SendMessageA(g_lpMainDlg->GetHwnd(), WM_NCLBUTTONDOWN, HTCLOSE, 0); }, {}},
    {"the system menu's close, as a desktop's close comes",
     [] { SendMessageA(g_lpMainDlg->GetHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); },
     {}},
    {"the top window's close (Escape), its exit question はい",
     [] {
       SendMessageA(g_ViewMain.GetHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
       harness::Pump();
     },
     {IDYES}},
};

class EndByHandTest : public StageEditorTest {
 protected:
  static int Count(const std::string& text) {
    int n = 0;
    for (const std::string& box : BoxTexts()) n += box == text;
    return n;
  }
  // The end by hand, its own boxes answered first, then answers.
  static void End(const EndCase& end, std::vector<int> answers) {
    for (int answer : end.first) headless::QueueMessageBoxAnswer(answer);
    for (int answer : answers) headless::QueueMessageBoxAnswer(answer);
    end.end();
    harness::Pump();
  }
  static bool EditorOpen() { return IsWindow(g_ViewMain.GetHwnd()) != 0; }
  // The session's end, as a signal asks it: refused while a save fails.
  static LRESULT SessionMayEnd() {
    const LRESULT may = SendMessageA(g_ViewMain.GetHwnd(), WM_QUERYENDSESSION, 0, 0);
    SendMessageA(g_ViewMain.GetHwnd(), WM_ENDSESSION, FALSE, 0);
    return may;
  }
  // The case's file there and as the editor would write it now; its save
  // then run while the file is immutable.
  void FailSave(const HeldCase& held) {
    if (!fs::exists("data/stg/Other.stg2")) fs::copy_file("data/stg/Default.stg2", "data/stg/Other.stg2");
    if (!fs::exists(held.file)) TempFolder::Write(held.file, "");
    ImmutableFile immutable(folder_.File(held.file));
    ASSERT_TRUE(immutable.held());
    held.save();
    EXPECT_EQ(Count(std::string(held.named) + kDenied), 1);
  }
};

class EndByHandCases : public EndByHandTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EndByHandCases, AsksWhileTheHeldSaveFailsAndWritesItOnceItCan) {
  const HeldCase& held = kHeld[std::get<0>(GetParam())];
  const EndCase& end = kEnds[std::get<1>(GetParam())];
  SCOPED_TRACE(std::string(held.name) + ", " + end.name);
  ASSERT_NO_FATAL_FAILURE(FailSave(held));
  const std::string question = Question(held.named);
  {
    ImmutableFile immutable(folder_.File(held.file));
    ASSERT_TRUE(immutable.held());
    // Still failing: asked; キャンセル keeps the editor.
    End(end, {IDCANCEL});
    EXPECT_EQ(Count(question), 1);
    ASSERT_TRUE(EditorOpen()) << "ended with the save dropped";
    // はい tries again: still failing, asked again.
    End(end, {IDYES, IDCANCEL});
    EXPECT_EQ(Count(question), 3);
    ASSERT_TRUE(EditorOpen());
    EXPECT_FALSE(held.written());
  }
  // Writable again: the end writes it and asks nothing more.
  const size_t boxes = BoxTexts().size();
  End(end, {});
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(BoxTexts().size(), boxes + end.first.size());
  EXPECT_TRUE(held.written());
}

INSTANTIATE_TEST_SUITE_P(HeldAndEnds, EndByHandCases,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Range(0, 3)));

// いいえ gives a save up only once every one is answered: a キャンセル after
// it keeps both held; いいえ to each ends without them.
TEST_F(EndByHandTest, NoToEachEndsWithoutThemAndCancelKeepsThemAll) {
  ASSERT_NO_FATAL_FAILURE(FailSave(kHeld[0]));
  ASSERT_NO_FATAL_FAILURE(FailSave(kHeld[1]));
  ImmutableFile testPlay(folder_.File(kHeld[0].file)), names(folder_.File(kHeld[1].file));
  ASSERT_TRUE(testPlay.held() && names.held());
  const std::string before = TempFolder::Read(kHeld[1].file);
  End(kEnds[0], {IDNO, IDCANCEL});
  EXPECT_EQ(Count(Question(kHeld[0].named)), 1);
  EXPECT_EQ(Count(Question(kHeld[1].named)), 1);
  ASSERT_TRUE(EditorOpen());
  EXPECT_EQ(HeldFailedSaves().size(), 2u);
  EXPECT_EQ(SessionMayEnd(), 0);

  End(kEnds[0], {IDNO, IDNO});
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(Count(Question(kHeld[1].named)), 2);
  EXPECT_EQ(TempFolder::Read(kHeld[1].file), before);
}

// Two saves held at once, then one of them written by its own command: the
// other is still held (the end asks about it, a signal's end is refused),
// the written one no longer.
TEST_F(EndByHandTest, OneOfTwoHeldWrittenLeavesTheOtherHeld) {
  for (int written : {0, 1}) {
    SCOPED_TRACE(kHeld[written].name);
    const HeldCase& other = kHeld[1 - written];
    headless::ResetServices();
    ASSERT_NO_FATAL_FAILURE(FailSave(kHeld[0]));
    ASSERT_NO_FATAL_FAILURE(FailSave(kHeld[1]));
    ImmutableFile immutable(folder_.File(other.file));
    ASSERT_TRUE(immutable.held());
    kHeld[written].save();
    ASSERT_TRUE(kHeld[written].written());
    EXPECT_EQ(SessionMayEnd(), 0) << "the other save was dropped";
    End(kEnds[0], {IDCANCEL});
    EXPECT_EQ(Count(Question(other.named)), 1);
    EXPECT_EQ(Count(Question(kHeld[written].named)), 0);
    ASSERT_TRUE(EditorOpen());
    ForgetFailedSave(other.named);
  }
}

// The top window's close while the world map holds a change asks its
// question; キャンセル keeps both.
TEST_F(EndByHandTest, TheTopWindowsCloseAsksTheWorldMapsQuestion) {
  SendCommand(IDM_WORLDMAP);
  DLG_WORLDMAP* world = DLG_WORLDMAP::Instance::s_lpInstance;
  ASSERT_NE(world, nullptr);
  cWorldEvent event;
  event.m_strName = "城";
  g_WorldMap.PutEventAt(event, 2, 2);
  WorldMapChanged() = 1;
  End(kEnds[2], {IDCANCEL});
  EXPECT_TRUE(EditorOpen());
  EXPECT_EQ(DLG_WORLDMAP::Instance::s_lpInstance, world);
  EXPECT_TRUE(WorldMapChanged());
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(), "ワールドマップが変更された可能性があります。\n保存しますか？");
}

// The top window's close (a taskbar's, or its Escape) while the initial
// event's editor holds an edit: refused before its exit question, the
// dialog brought forward; the edit is still there for its OK.
TEST_F(EndByHandTest, TheTopWindowsCloseWhileADialogHoldsAnEditIsRefused) {
  constexpr int kEventName = 1044, kOk = 1006;
  bool open = false;
  size_t boxes = 0;
  HWND front = nullptr, dialog = nullptr;
  harness::OnIdle([&] {
    DLG_CLASS* editor = DLG_EVENT_SET::Instance::s_lpInstance.Dialog();
    ASSERT_NE(editor, nullptr);
    dialog = editor->GetHwnd();
    SetDlgItemTextA(dialog, kEventName, "始まりの町");
    headless::QueueMessageBoxAnswer(IDYES);  // the exit question, were it asked
    SendMessageA(g_ViewMain.GetHwnd(), WM_CLOSE, 0, 0);
    open = EditorOpen();
    boxes = BoxTexts().size();
    front = GetForegroundWindow();
    if (open && IsWindow(dialog))
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, kOk)));
  });
  SendCommand(IDM_START_EVENT);
  EXPECT_TRUE(open) << "the editor ended under the dialog";
  EXPECT_EQ(boxes, 0u) << "a question was asked";
  EXPECT_EQ(front, dialog);
  cEvent written;
  EXPECT_TRUE(written.LoadFile("data\\database\\StartEvent.dat"));
  EXPECT_EQ(written.m_strName, "始まりの町");
}

// What a signal met while the end's question about a failed save was open.
struct SignalSeen {
  bool raised = false;
  std::string boxAfter;  // the innermost box's text once the end was asked
  bool boxActive = false;
};

// The question's text in the innermost box ("" when none runs).
std::string InnermostBoxText() {
  HWND box = ui::InnermostModal();
  return box ? harness::ControlText(box, ui::kMessageBoxTextId) : std::string();
}

// At idle moments: once the question is up, the file made writable (or
// not) and the signal raised; at the next idle moment, what is left noted
// and a box still open answered キャンセル.
void DriveSignal(SignalSeen* seen, const std::string& question, std::function<void()> beforeSignal,
                 int turnsLeft = 100000) {
  harness::OnIdle([=] {
    if (InnermostBoxText() != question) {
      if (turnsLeft > 0) {
        DriveSignal(seen, question, beforeSignal, turnsLeft - 1);
      } else {
        ADD_FAILURE() << "no question";
      }
      return;
    }
    beforeSignal();
    seen->raised = true;
    harness::OnIdle([seen] {
      seen->boxAfter = InnermostBoxText();
      HWND box = ui::InnermostModal();
      seen->boxActive = box && GetActiveWindow() == box;
      if (box) SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    raise(SIGTERM);
  });
}

class SignalInQuestion : public EndByHandTest, public ::testing::WithParamInterface<bool> {};

// A signal while the end's question is open: refused while the save still
// fails (the question stays, in front, and キャンセル keeps the editor);
// once the file can be written the signal's end writes it and ends.
TEST_P(SignalInQuestion, IsRefusedWhileTheSaveFailsAndWritesItOnceItCan) {
  const bool writable = GetParam();
  ASSERT_NO_FATAL_FAILURE(FailSave(kHeld[0]));
  std::optional<ImmutableFile> immutable;
  immutable.emplace(folder_.File(kHeld[0].file));
  ASSERT_TRUE(immutable->held());
  ui::MessageBoxDialog boxes;
  SetMessageBoxService(&boxes);
  display::HandleQuitSignals();
  SignalSeen seen;
  DriveSignal(&seen, Question(kHeld[0].named), [&] {
    if (writable) immutable.reset();
  });
  End(kEnds[0], {});
  harness::Pump();
  display::StopHandlingQuitSignals();
  SetMessageBoxService(nullptr);
  EXPECT_TRUE(seen.raised);
  EXPECT_EQ(ProceduresRunning(), 0);
  if (writable) {
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_TRUE(kHeld[0].written());
    return;
  }
  EXPECT_EQ(seen.boxAfter, Question(kHeld[0].named)) << "the signal's end took the question away";
  EXPECT_TRUE(seen.boxActive);
  ASSERT_TRUE(EditorOpen());
  EXPECT_FALSE(kHeld[0].written());
  EXPECT_EQ(HeldFailedSaves().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(CauseGoneOrNot, SignalInQuestion, ::testing::Bool());

}  // namespace
