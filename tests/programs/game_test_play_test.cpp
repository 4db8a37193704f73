// The built game started for a test play as the editor starts it, with a
// stand-in editor window in this process: the start notice, then the end
// notice twice when the game is closed; a normal start sends nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/process_handles.h"
#include "platform/core/scope_folder.h"
#include "platform/core/shell_execute.h"
#include "platform/core/sysinfo.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/winuser.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using Notice = std::pair<ULONG_PTR, int32_t>;

std::vector<Notice> g_notices;
std::vector<WPARAM> g_senders;

LRESULT CALLBACK EditorStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    int32_t value = -1;
    if (copy->cbData == 4) std::memcpy(&value, copy->lpData, 4);
    g_notices.emplace_back(copy->dwData, value);
    g_senders.push_back(wParam);
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

using testsupport::NowMs;

class GameTestPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    setenv("CV_CPU_SPEED", "skip", 1);
    ASSERT_TRUE(PublishWindowsToOtherPrograms());
    WNDCLASSA wc{};
    wc.lpfnWndProc = EditorStandIn;
    wc.lpszClassName = "Corvane2_Editor";
    ASSERT_TRUE(RegisterClassA(&wc));
    editor_ = CreateWindowExA(0, "Corvane2_Editor", "Corvane2", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(editor_, nullptr);
    g_notices.clear();
    g_senders.clear();
  }
  void TearDown() override {
    if (process_) {
      TerminateProcess(process_, 0);
      WaitForSingleObject(process_, 2000);
      CloseHandle(process_);
    }
    DestroyWindow(editor_);
    UnregisterClassA("Corvane2_Editor", nullptr);
    unsetenv("CV_CPU_SPEED");
    std::string scope;
    if (GetScopeFolder(scope, false)) fs::remove_all(scope);
  }
  void StartGame(int show) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = CV_GAME_PROGRAM;
    info.nShow = show;
    ASSERT_TRUE(ShellExecuteExA(&info));
    process_ = info.hProcess;
  }
  // Serves this thread's windows (as the editor waits in its loop) until
  // done holds or a generous limit for a child process passes.
  static bool PumpUntil(const std::function<bool()>& done) {
    UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
    long deadline = NowMs() + 60000;
    while (!done() && NowMs() < deadline) {
      WaitMessage();
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    KillTimer(nullptr, timer);
    return done();
  }
  bool Ended() const { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }
  // Waits for the game's window and asks it to close.
  void CloseGame() {
    HWND game = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (game = FindWindowA("Corvane2", nullptr)) != nullptr || Ended(); }));
    ASSERT_NE(game, nullptr) << "the game ended before its window showed";
    PostMessageA(game, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
  }
  long ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<long>(code);
  }

  TempFolder folder_;
  HWND editor_ = nullptr;
  HANDLE process_ = nullptr;
};

TEST_F(GameTestPlay, EditorHearsTheStartAndTwiceTheEnd) {
  StartGame(SW_SHOW);
  ASSERT_TRUE(PumpUntil([] { return !g_notices.empty(); }) || Ended());
  EXPECT_EQ(g_notices, (std::vector<Notice>{{1, 1}}));
  // The start notice names the game's window.
  ASSERT_FALSE(g_senders.empty());
  EXPECT_NE(g_senders[0], 0u);
  CloseGame();
  EXPECT_EQ(ExitCode(), 0);
  PumpUntil([] { return g_notices.size() >= 3; });
  EXPECT_EQ(g_notices, (std::vector<Notice>{{1, 1}, {0, 1}, {0, 1}}));
}

TEST_F(GameTestPlay, NormalStartTellsNoEditor) {
  StartGame(SW_SHOWNORMAL);
  CloseGame();
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_TRUE(g_notices.empty());
}

}  // namespace
