#include "game/engine/view_main.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "game/engine/scene_manager.h"
#include "game/engine/shell_state.h"
#include "game/engine/system_ini.h"
#include "game/engine/test_play_link.h"
#include "game/engine/worker_threads.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/display/host_quit.h"
#include "platform/ui/harness.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/winuser.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<int> g_testKeys;

class ViewMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    headless::ResetServices();
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainWndProc;
    wc.lpszClassName = "ViewMainTest";
    RegisterClassA(&wc);
    window =
        CreateWindowExA(0, "ViewMainTest", "", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    g_hMainWnd = window;
    g_bWindowed = 1;
    g_SceneManager.m_nCurrent = SCENE_READY;
    g_testKeys.clear();
    SetTestKeyAction([](int key) { g_testKeys.push_back(key); });
  }
  void TearDown() override {
    harness::Reset();
    headless::ResetServices();
    SetTestKeyAction(nullptr);
    SetMainWindowCloseForced(0);
    g_hMainWnd = nullptr;
    g_bWindowed = 0;
    g_bTestPlay = 0;
    g_IniSettings = IniSettings{};
    g_SceneManager = SceneManager{};
  }
  HWND window = nullptr;
};

struct CloseCase {
  const char* name;
  int windowed, testPlay, scene, forced, english;
  int answer;  // scripted answer of a question
  bool asked, closed;
};

TEST_F(ViewMainTest, QuitQuestionTable) {
  const CloseCase cases[] = {
      {"window, preparation, No", 1, 0, SCENE_READY, 0, 0, IDNO, true, false},
      {"window, preparation, Yes", 1, 0, SCENE_READY, 0, 0, IDYES, true, true},
      {"English question", 1, 0, SCENE_MAP, 0, 1, IDYES, true, true},
      {"title quits at once", 1, 0, SCENE_TITLE, 0, 0, IDNO, false, true},
      {"full screen quits at once", 0, 0, SCENE_READY, 0, 0, IDNO, false, true},
      {"test play quits at once", 1, 1, SCENE_READY, 0, 0, IDNO, false, true},
      {"forced close asks nothing", 1, 0, SCENE_READY, 1, 0, IDNO, false, true},
  };
  for (const CloseCase& c : cases) {
    SetUp();
    g_bWindowed = c.windowed;
    g_bTestPlay = c.testPlay;
    g_SceneManager.m_nCurrent = c.scene;
    g_IniSettings.English = c.english;
    SetMainWindowCloseForced(c.forced);
    headless::QueueMessageBoxAnswer(c.answer);
    SendMessageA(window, WM_CLOSE, 0, 0);
    auto boxes = headless::MessageBoxCalls();
    EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u) << c.name;
    if (c.asked && !boxes.empty()) {
      EXPECT_EQ(boxes[0].text, c.english ? "Would you like to quit?\n" : "終了しますか？\n") << c.name;
    }
    EXPECT_EQ(IsWindow(window) == FALSE, c.closed) << c.name;
    EXPECT_EQ(g_hMainWnd == nullptr, c.closed) << c.name;
    TearDown();
  }
}

TEST_F(ViewMainTest, EscapeClosesAndTestKeysActOnlyInTestPlay) {
  SendMessageA(window, WM_KEYDOWN, VK_F3, 0);
  EXPECT_TRUE(g_testKeys.empty());
  g_bTestPlay = 1;
  for (int key = VK_F1; key <= VK_F9; ++key) SendMessageA(window, WM_KEYDOWN, key, 0);
  EXPECT_EQ(g_testKeys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  g_testKeys.clear();
  g_SceneManager.m_nCurrent = SCENE_TITLE;
  SendMessageA(window, WM_KEYDOWN, VK_F1, 0);
  EXPECT_TRUE(g_testKeys.empty());
  SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  harness::Pump();
  EXPECT_FALSE(IsWindow(window));
}

// The quit question as the player answers it: its buttons' letters answer
// it, いいえ(N) keeps the game, はい(Y) ends it.
TEST_F(ViewMainTest, TheQuitQuestionAnswersToItsButtonsLetters) {
  const struct {
    int key, english;
    bool closed;
  } cases[] = {{'N', 0, false}, {'Y', 0, true}, {'N', 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + (c.english ? " English" : ""));
    SetUp();
    ui::MessageBoxDialog boxes;
    SetMessageBoxService(&boxes);
    g_IniSettings.English = c.english;
    harness::PressKeyWhenIdle(c.key);
    // Ends a question that did not answer to the letter, the other way.
    harness::PressButtonWhenIdle(c.closed ? IDNO : IDYES);
    SendMessageA(window, WM_CLOSE, 0, 0);
    SetMessageBoxService(nullptr);
    EXPECT_EQ(IsWindow(window) == FALSE, c.closed);
    TearDown();
  }
}

// The end of the session (a signal, a second copy started) ends the game in
// every mode and scene without a question; the end of a session that was
// called off changes nothing.
TEST_F(ViewMainTest, EndOfSessionEndsWithoutAQuestion) {
  const CloseCase cases[] = {
      {"window, preparation", 1, 0, SCENE_READY, 0, 0, IDNO, false, true},
      {"window, map", 1, 0, SCENE_MAP, 0, 1, IDNO, false, true},
      {"title", 1, 0, SCENE_TITLE, 0, 0, IDNO, false, true},
      {"full screen", 0, 0, SCENE_READY, 0, 0, IDNO, false, true},
      {"test play", 1, 1, SCENE_READY, 0, 0, IDNO, false, true},
  };
  for (const CloseCase& c : cases) {
    SetUp();
    g_bWindowed = c.windowed;
    g_bTestPlay = c.testPlay;
    g_SceneManager.m_nCurrent = c.scene;
    g_IniSettings.English = c.english;
    headless::QueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, 0), TRUE) << c.name;
    SendMessageA(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(window)) << c.name;
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(headless::MessageBoxCalls().empty()) << c.name;
    EXPECT_FALSE(IsWindow(window)) << c.name;
    EXPECT_EQ(g_hMainWnd, nullptr) << c.name;
    TearDown();
  }
}

// A frame that is saving when the session ends finishes its save before
// the window goes.
TEST_F(ViewMainTest, EndOfSessionWaitsForTheSaveInProgress) {
  TempFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory("user_data"));
  static std::atomic<bool> saving, release, saved;
  saving = release = saved = false;
  g_bStarted = true;
  ASSERT_TRUE(g_GameLoopThread.Start(
      [](void*) -> unsigned {
        saving = true;
        while (!release) std::this_thread::yield();
        saved = true;
        while (WorkerThread::PassGate()) std::this_thread::yield();
        return 1;
      },
      nullptr));
  while (!saving) std::this_thread::yield();
  // Let the save go on only once the game has begun to end (it stores its
  // window placement first).
  static std::atomic<bool> answered;
  answered = false;
  std::thread releaser([] {
    while (!std::filesystem::exists("user_data/Window.dat") && !answered) std::this_thread::yield();
    release = true;
  });
  SendMessageA(window, WM_ENDSESSION, TRUE, 0);
  answered = true;
  releaser.join();
  EXPECT_TRUE(saved);
  EXPECT_FALSE(g_GameLoopThread.HasThread());
  EXPECT_FALSE(IsWindow(window));
  g_GameLoopThread.Stop();
  g_bStarted = false;
}

// The session's end served while the window's own close (an error box's,
// which asks nothing) waits for the game loop to end: the second end runs
// whole, the first then finds the game ended (one join, no abort).
TEST_F(ViewMainTest, TheSessionsEndServedWhileTheCloseWaitsForTheGameLoopEndsTheGameOnce) {
  static std::atomic<bool> closing, ending;
  closing = ending = false;
  SetWindowLongPtrA(window, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                      if (m == WM_CLOSE) closing = true;
                      if (m == WM_ENDSESSION) ending = true;
                      return MainWndProc(w, m, wp, lp);
                    }));
  // The loop ends only once the session's end has begun.
  ASSERT_TRUE(g_GameLoopThread.Start(
      [](void*) -> unsigned {
        while (!ending) std::this_thread::yield();
        return 1;
      },
      nullptr));
  // Sent from another thread once the close has begun: served inside its wait.
  std::thread session([w = window] {
    while (!closing) std::this_thread::yield();
    if (SendMessageA(w, WM_QUERYENDSESSION, 0, 0)) SendMessageA(w, WM_ENDSESSION, TRUE, 0);
  });
  SetMainWindowCloseForced(1);
  SendMessageA(window, WM_CLOSE, 0, 0);
  session.join();
  EXPECT_TRUE(ending);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(g_hMainWnd, nullptr);
  EXPECT_FALSE(g_GameLoopThread.HasThread());
  EXPECT_EQ(g_GameLoopThread.ExitCode(), 1u);
}

// The session's end while the quit box is open (Escape in the preparation
// screen), brought by a signal or by a second copy's sends from another
// thread: the box's loop survives the game's window going under it, and
// the game ends (its loop takes the quit, code 0).
TEST_F(ViewMainTest, EndOfSessionWhileTheQuitBoxIsOpenEndsTheGame) {
  for (bool bySignal : {true, false}) {
    SCOPED_TRACE(bySignal ? "signal" : "second copy");
    SetUp();
    ui::MessageBoxDialog boxes;
    SetMessageBoxService(&boxes);
    if (bySignal) display::HandleQuitSignals();
    std::thread secondCopy;
    bool shown = false;
    harness::OnIdle([&] {
      shown = GetWindow(GetActiveWindow(), GW_OWNER) == window;
      if (bySignal) {
        raise(SIGTERM);
        return;
      }
      secondCopy = std::thread([w = window] {
        if (SendMessageA(w, WM_QUERYENDSESSION, 0, 0)) SendMessageA(w, WM_ENDSESSION, TRUE, 0);
      });
    });
    SendMessageA(window, WM_CLOSE, 0, 0);
    if (secondCopy.joinable()) secondCopy.join();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsWindow(window));
    MSG m{};
    bool quit = false;
    while (!quit && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) quit = m.message == WM_QUIT;
    EXPECT_TRUE(quit);
    EXPECT_EQ(m.wParam, 0u);
    display::StopHandlingQuitSignals();
    SetMessageBoxService(nullptr);
    TearDown();
  }
}

}  // namespace
