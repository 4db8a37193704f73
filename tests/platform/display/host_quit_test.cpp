#include "platform/display/host_quit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/whole_file.h"
#include "platform/display/display.h"
#include "platform/ui/dialog_state.h"
#include "platform/ui/file_chooser_dialog.h"
#include "platform/ui/harness.h"
#include "platform/ui/menu_paint.h"
#include "platform/ui/message_box_dialog.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_folder.h"

namespace {

// What a window heard of the session's end: (message, wParam).
std::vector<std::pair<UINT, WPARAM>>& Heard() {
  static std::vector<std::pair<UINT, WPARAM>> heard;
  return heard;
}
LRESULT g_answer = FALSE;        // to WM_QUERYENDSESSION
bool g_endsOnEndSession = true;  // destroys itself on WM_ENDSESSION with TRUE
int g_signalWhileAsked = 0;      // raised while WM_QUERYENDSESSION is answered
int g_signalAfterQuestion = 0;   // raised once a question asked there is answered
int g_signalWhileEnding = 0;     // raised while WM_ENDSESSION is handled
// Asked while a box of its own is open: the asking takes that box's answer
// (はい), then (when set) opens another question, in which a signal comes,
// then the save, during which a signal comes.
bool g_takesOpenAnswer = false;
bool g_asksAgain = false;

void AnswerYes(HWND box) {
  SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDYES, ui::kBnClicked), reinterpret_cast<LPARAM>(GetDlgItem(box, IDYES)));
}

// Waits for the innermost box, open before the asking, to be answered はい.
void TakeOpenAnswer() {
  HWND box = ui::InnermostModal();
  harness::OnIdle([box] { AnswerYes(box); });
  ui::DialogState* state = nullptr;
  while ((state = ui::FindDialogState(box)) && !state->ended) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    if ((state = ui::FindDialogState(box)) && !state->ended) WaitMessage();
  }
  display::CountTakenAnswer();
}

LRESULT CALLBACK SessionProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) {
    Heard().push_back({m, wp});
    return 0;
  }
  if (m == WM_QUERYENDSESSION) {
    Heard().push_back({m, wp});
    if (g_signalWhileAsked) raise(g_signalWhileAsked);
    if (g_takesOpenAnswer) {
      TakeOpenAnswer();
      if (g_asksAgain) {
        ui::MessageBoxDialog boxes;
        harness::OnIdle([] {
          raise(SIGTERM);
          AnswerYes(ui::InnermostModal());
        });
        boxes.Show(w, "保存しますか？", "", MB_YESNOCANCEL);
      }
      raise(SIGTERM);
      Heard().push_back({WM_APP, 0});  // the save, carried out
    }
    if (g_signalAfterQuestion) {
      // A save question answered Yes; the signal comes during the save.
      ui::MessageBoxDialog boxes;
      harness::PressButtonWhenIdle(IDYES);
      if (boxes.Show(w, "保存しますか？", "", MB_YESNOCANCEL) != IDYES) return FALSE;
      raise(g_signalAfterQuestion);
      Heard().push_back({WM_APP, 0});  // the save, carried out
    }
    return g_answer;
  }
  if (m == WM_ENDSESSION) {
    Heard().push_back({m, wp});
    if (g_signalWhileEnding) raise(g_signalWhileEnding);
    if (wp && g_endsOnEndSession) DestroyWindow(w);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

class HostQuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    Heard().clear();
    g_answer = FALSE;
    g_endsOnEndSession = true;
    g_signalWhileAsked = g_signalAfterQuestion = g_signalWhileEnding = 0;
    g_takesOpenAnswer = g_asksAgain = false;
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = SessionProc;
      wc.lpszClassName = "HostQuitWindow";
      RegisterClassA(&wc);
      registered = true;
    }
  }
  void TearDown() override {
    display::StopHandlingQuitSignals();
    harness::Reset();
  }
  HWND Make(HWND owner) {
    return CreateWindowExA(0, "HostQuitWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, owner,
                           nullptr, nullptr, nullptr);
  }
  // Takes messages, and the sends of the signal watcher, until the main
  // window has heard WM_ENDSESSION (or was asked to close instead).
  static void RunUntilTheSessionIsAnswered() {
    auto answered = [] {
      for (const auto& [m, wp] : Heard())
        if (m == WM_ENDSESSION || m == WM_CLOSE) return true;
      return false;
    };
    MSG m;
    while (!answered()) {
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      if (!answered()) WaitMessage();
    }
  }
};

using Heard_t = std::vector<std::pair<UINT, WPARAM>>;

// Each of the three signals is the end of the session: the main window
// (neither an owned one nor a later top-level one) is asked, never closed;
// its no keeps the program running, and a signal after that no is a first
// one again (asked again, not the end of the process).
TEST_F(HostQuitTest, ASignalAsksTheMainWindowWhetherTheSessionMayEnd) {
  for (int number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(number);
    harness::Reset();
    HWND main = Make(nullptr);
    HWND owned = Make(main);
    HWND later = Make(nullptr);
    ASSERT_TRUE(main && owned && later);
    EXPECT_EQ(display::MainWindow(), main);
    display::HandleQuitSignals();
    for (int round = 0; round < 2; ++round) {
      Heard().clear();
      raise(number);
      RunUntilTheSessionIsAnswered();
      EXPECT_EQ(Heard(), (Heard_t{{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, FALSE}})) << round;
      EXPECT_TRUE(IsWindow(main));
    }
    display::StopHandlingQuitSignals();
  }
}

// From a signal until the main window's no, a long whole-file read gives
// up instead of holding the asking; after the no it reads again.
TEST_F(HostQuitTest, ALongReadGivesUpFromTheSignalUntilTheNo) {
  TempFolder tmp;
  ASSERT_TRUE(MakeSparseFile("long.bin", 64 << 20));
  Make(nullptr);
  display::HandleQuitSignals();
  raise(SIGTERM);
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile("long.bin", whole_file::kSoundBytes, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
  RunUntilTheSessionIsAnswered();
  EXPECT_EQ(Heard(), (Heard_t{{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, FALSE}}));
  EXPECT_TRUE(ReadWholeFile("long.bin", whole_file::kSoundBytes, &bytes));
  EXPECT_EQ(bytes.size(), size_t{64} << 20);
}

// The main window's yes: it is told to end and ends the program itself.
TEST_F(HostQuitTest, AYesEndsTheSessionThroughTheMainWindow) {
  g_answer = TRUE;
  HWND main = Make(nullptr);
  display::HandleQuitSignals();
  raise(SIGTERM);
  RunUntilTheSessionIsAnswered();
  EXPECT_EQ(Heard(), (Heard_t{{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}}));
  EXPECT_FALSE(IsWindow(main));
}

// A main window that stays after its yes, or no main window at all: the
// process ends with exit code 0, as the session's end ends it.
TEST_F(HostQuitTest, AProgramThatDoesNotEndIsEnded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child needs the signal watcher thread
  for (bool window : {true, false}) {
    SCOPED_TRACE(window);
    EXPECT_EXIT(
        {
          alarm(120);  // a program left running fails, not hangs
          g_answer = TRUE;
          g_endsOnEndSession = false;
          if (window) Make(nullptr);
          display::HandleQuitSignals();
          raise(SIGTERM);
          for (;;) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            WaitMessage();
          }
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A second signal while the first is being answered ends the process.
TEST_F(HostQuitTest, ASecondSignalWhileAskedEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child needs the signal watcher thread
  EXPECT_EXIT(
      {
        g_signalWhileAsked = SIGTERM;
        Make(nullptr);
        display::HandleQuitSignals();
        raise(SIGTERM);
        RunUntilTheSessionIsAnswered();
        _exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(
      {
        Make(nullptr);
        display::HandleQuitSignals();
        raise(SIGTERM);
        raise(SIGTERM);
        _exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// Once a question asked about the session's end is answered, a signal
// waits for the work that answer started (the save) and the end goes on;
// signals while the program ends change nothing.
TEST_F(HostQuitTest, ASignalAfterAnAnswerWaitsForWhatTheAnswerStarted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child needs the signal watcher thread
  for (bool whileEnding : {false, true}) {
    SCOPED_TRACE(whileEnding);
    EXPECT_EXIT(
        {
          alarm(120);
          g_answer = TRUE;
          if (whileEnding) {
            g_signalWhileEnding = SIGTERM;
          } else {
            g_signalAfterQuestion = SIGTERM;
          }
          HWND main = Make(nullptr);
          display::HandleQuitSignals();
          raise(SIGTERM);
          RunUntilTheSessionIsAnswered();
          const Heard_t heard = Heard();
          const bool saved = whileEnding || (heard.size() > 1 && heard[1].first == WM_APP);
          _exit(saved && heard.back() == std::make_pair(UINT{WM_ENDSESSION}, WPARAM{TRUE}) && !IsWindow(main)
                    ? 0
                    : 4);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The asking takes the answer of a box open before it began: that answer
// counts as answered, so a signal during the save it starts waits for it;
// a question opened after it is open again, and a signal then ends the
// process at once.
TEST_F(HostQuitTest, AnAnswerTakenFromABoxOpenBeforeTheAskingCountsAsAnswered) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child needs the signal watcher thread
  auto run = [this](bool asksAgain) {
    alarm(30);
    g_answer = TRUE;
    g_takesOpenAnswer = true;
    g_asksAgain = asksAgain;
    HWND main = Make(nullptr);
    display::HandleQuitSignals();
    harness::OnIdle([] { raise(SIGTERM); });
    ui::MessageBoxDialog boxes;
    boxes.Show(main, "保存しますか？", "", MB_YESNOCANCEL);
    const Heard_t heard = Heard();
    _exit(heard == Heard_t{{WM_QUERYENDSESSION, 0}, {WM_APP, 0}, {WM_ENDSESSION, TRUE}} && !IsWindow(main) ? 0 : 4);
  };
  EXPECT_EXIT(run(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(run(true), ::testing::KilledBySignal(SIGTERM), "");
}

// The session's end served inside a modal loop whose window the main
// window's end destroys (it owns them all): every kind of loop returns, with
// nothing read from the windows gone (the sanitizers watch), and the end
// goes on as without it.
TEST_F(HostQuitTest, EveryModalLoopSurvivesTheEndOfTheSession) {
  const char* kinds[] = {"message box", "file chooser", "popup menu", "menu bar"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    harness::Reset();
    Heard().clear();
    g_answer = TRUE;
    HWND main = Make(nullptr);
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 100, "item");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "menu");
    SetMenu(main, bar);
    display::HandleQuitSignals();
    harness::OnIdle([] { raise(SIGTERM); });
    const std::string k = kind;
    if (k == "message box") {
      ui::MessageBoxDialog boxes;
      EXPECT_EQ(boxes.Show(main, "text", "caption", MB_YESNO), 0);
    } else if (k == "file chooser") {
      ui::FileChooserDialog choosers;
      char name[MAX_PATH] = {};
      OPENFILENAMEA ofn{};
      ofn.lStructSize = sizeof ofn;
      ofn.hwndOwner = main;
      ofn.lpstrFile = name;
      ofn.nMaxFile = MAX_PATH;
      EXPECT_FALSE(choosers.Choose(ofn, false));
    } else if (k == "popup menu") {
      HMENU own = CreatePopupMenu();
      AppendMenuA(own, MF_STRING, 200, "item");
      EXPECT_EQ(ui::RunPopupMenu(own, 10, 10, main), 0u);
      DestroyMenu(own);
    } else {
      ui::TrackMenuBar(main, 0);
    }
    EXPECT_EQ(Heard(), (Heard_t{{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}}));
    EXPECT_FALSE(IsWindow(main));
    display::StopHandlingQuitSignals();
  }
}

// With the main window gone the next oldest unowned window is the main one.
TEST_F(HostQuitTest, TheMainWindowIsTheOldestUnownedOne) {
  HWND first = Make(nullptr);
  HWND second = Make(nullptr);
  Make(first);
  EXPECT_EQ(display::MainWindow(), first);
  DestroyWindow(first);
  EXPECT_EQ(display::MainWindow(), second);
  DestroyWindow(second);
  EXPECT_EQ(display::MainWindow(), nullptr);
  EXPECT_FALSE(display::AskMainWindowToClose());
}

}  // namespace
