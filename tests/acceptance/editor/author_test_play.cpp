#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/system.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/app/test_play.h"
#include "platform/core/host_path.h"
#include "platform/core/process_handles.h"
#include "platform/core/services.h"
#include "platform/ui/cross_process.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"
#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"

namespace author {

namespace {

// The notices the editor's top window received from the game (their data
// values), seen through a subclass that hands every message on.
std::vector<ULONG_PTR> g_notices;
WNDPROC g_editorProc = nullptr;

LRESULT CALLBACK NoticeWatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA && lParam)
    g_notices.push_back(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData);
  return CallWindowProcA(g_editorProc, window, message, wParam, lParam);
}

// Watches the editor's top window while it lives; ends a game the step
// left running.
class TestPlayWatch {
 public:
  TestPlayWatch() {
    g_notices.clear();
    g_editorProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_hMainWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoticeWatch)));
  }
  ~TestPlayWatch() {
    SetWindowLongPtrA(g_hMainWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editorProc));
    if (!game_) return;
    if (!Ended()) {
      TerminateProcess(game_, 1);
      WaitForSingleObject(game_, 5000);
    }
    CloseHandle(game_);
  }
  // A handle of our own on the started game: the editor lets its handle go
  // when the test play ends.
  bool Hold(HANDLE started) {
    game_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, GetProcessId(started));
    return game_ != nullptr;
  }
  bool Ended() const { return WaitForSingleObject(game_, 0) == WAIT_OBJECT_0; }
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(game_, &code);
    return code;
  }

 private:
  HANDLE game_ = nullptr;
};

// Serves the editor's messages, the game's among them, until check holds
// (bounded).
template <class F>
bool PumpUntil(F check) {
  for (int i = 0; i < 6000 && !check(); ++i) {
    harness::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return check();
}

// The file's identity: an atomic save puts a new file in the old one's place.
ino_t FileId(const std::string& stored) {
  std::string host;
  struct stat st {};
  return MapToHostPath(stored.c_str(), host) && stat(host.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void TestPlay() {
  const ino_t before = FileId(road_project::kStageFile);
  ASSERT_NE(before, 0u) << "no stage saved by the earlier steps";
  // The editor program publishes its windows at start-up, so the game finds it.
  ASSERT_TRUE(PublishWindowsToOtherPrograms());
  StageEditState& state = g_StageEditState;
  ASSERT_EQ(state.m_bStageOpen, 1);
  ASSERT_EQ(FileId(state.m_strStagePath), before);  // the road's stage is open
  const size_t boxes = headless::MessageBoxCalls().size();

  TestPlayWatch watch;
  SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, IDM_TESTPLAY_KEY, 0);
  ASSERT_EQ(g_bTestPlay, 1);
  ASSERT_NE(GameProcess(), nullptr);
  ASSERT_TRUE(watch.Hold(GameProcess()));
  // Saved again before the game reads it.
  EXPECT_NE(FileId(road_project::kStageFile), before);
  EXPECT_EQ(state.m_bStageChanged, 0);
  cStage saved;
  ASSERT_EQ(saved.LoadFile(road_project::kStageFile), 1);
  EXPECT_TRUE(Equal(saved, g_Stage));

  // The game's window, titled with the game's name once everything is loaded.
  const std::string title = g_System.m_strGameName;
  HWND game = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (game = FindWindowA("Corvane2", title.c_str())) || watch.Ended(); }));
  ASSERT_NE(game, nullptr) << "the game ended with " << watch.ExitCode() << "\n"
                           << ReadText("Report_Game.txt");
  ASSERT_FALSE(g_notices.empty());
  EXPECT_EQ(g_notices.front(), 1u);  // the start notice
  EXPECT_EQ(g_bTestPlay, 1);

  // Closed as a player closes it: a test play asks nothing.
  ASSERT_TRUE(PostMessageA(game, WM_CLOSE, 0, 0));
  ASSERT_TRUE(PumpUntil([] { return g_bTestPlay == 0; }));
  ASSERT_TRUE(PumpUntil([&] { return watch.Ended(); }));
  EXPECT_EQ(watch.ExitCode(), 0u);
  EXPECT_EQ(g_notices.front(), 1u);
  EXPECT_EQ(g_notices.back(), 0u);  // the end notice
  EXPECT_EQ(GameProcess(), nullptr);
  EXPECT_EQ(GetActiveWindow(), g_lpMainDlg->GetHwnd());
  EXPECT_EQ(headless::MessageBoxCalls().size(), boxes);
}

}  // namespace author
