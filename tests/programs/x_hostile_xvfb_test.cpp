// The two built programs on a real X server among other programs and
// under a server that goes away: an error the server reports about another
// program's window never ends a program, and the server's end ends it with
// no fault. Run with the SDL back end under a private Xvfb, with openbox
// and without a window manager; the sanitizers' reports go to files in the
// temporary folder, which must stay empty.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_hostile_client.h"
#include "tests/programs/x_screen.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

using desktop::DesktopFixture;
using desktop::kPatienceMs;
using desktop::Until;
using testsupport::NowMs;

class XHostile : public DesktopFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    const char* binary = xvfb::FindXvfb();
    if (!binary) GTEST_SKIP() << "Xvfb is not installed";
    if (GetParam() && access("/usr/bin/openbox", X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    fs::create_directory(folder_.File("reports"));
    ASSERT_TRUE(StartXvfb()) << "Xvfb did not start";
    if (GetParam()) StartManager();
  }

  void Start(const char* program) {
    const std::string reports = folder_.File("reports") + "/sanitizer";
    // Its standard error to a file of its own.
    const int err = open(folder_.File("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    child_ = DesktopFixture::Start(
        program,
        Environment({"CV_CPU_SPEED=skip", "ASAN_OPTIONS=detect_leaks=0:log_path=" + reports,
                     "UBSAN_OPTIONS=print_stacktrace=1:log_path=" + reports}),
        err);
    close(err);
    ASSERT_GT(child_, 0);
  }
  // True once the child has ended by itself.
  bool Ended() {
    int status = 0;
    if (child_ <= 0 || waitpid(child_, &status, WNOHANG) != child_) return false;
    signalled_ = WIFSIGNALED(status);
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Forget(child_);
    child_ = -1;
    return true;
  }
  bool WaitForEnd() {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      if (Ended()) return true;
      usleep(100 * 1000);
    }
    return false;
  }
  // What the sanitizers reported ("" for nothing).
  std::string Reports() const {
    std::string all;
    for (const auto& entry : fs::directory_iterator(folder_.File("reports"))) {
      std::ifstream in(entry.path());
      all += entry.path().filename().string() + ":\n" +
             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  }

  // The game's window once its title shows: near-white letters of its menu
  // over the title picture from (192, 320) of its 640 x 480 client area.
  std::optional<Shown> WaitForTitle(unsigned long notClient = 0) {
    RECT outer{0, 0, 640, 480};
    AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
    return WaitForWindow([&](const Shown& w) {
      if (notClient && screen_->ClientOf(w) == notClient) return false;
      const Image i = screen_->Grab(w);
      if (i.width != outer.right - outer.left || i.height != outer.bottom - outer.top) return false;
      int letters = 0;
      for (int y = 320 - outer.top; y < 448 - outer.top; ++y)
        for (int x = 192 - outer.left; x < 352 - outer.left; ++x) letters += (i.At(x, y) & 0xE0E0E0) == 0xE0E0E0;
      return letters > 200;
    });
  }

  // Waits up to patienceMs for the child's end by itself: true once it ended.
  bool EndsWithin(int patienceMs) {
    for (const long deadline = NowMs() + testsupport::WaitMs(patienceMs); NowMs() < deadline;
         usleep(50 * 1000)) {
      if (Ended()) return true;
    }
    return Ended();
  }
  // Another program's window takes the keys, and goes, with the pointer
  // over window (no window manager: the keys then follow the pointer).
  void FocusTakenAndGoneOver(const Shown& window) {
    ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(window.x + window.width / 2),
                    std::to_string(window.y + 8)}),
              0);
    ASSERT_TRUE(Until([&] { return screen_->HasFocus(window); })) << "the window did not take the keys";
    ASSERT_TRUE(xscreen::TakeTheFocusAndGo(display_, 900, 650));
  }
  // Another program destroys the X window shown as window (xdotool's windowclose).
  bool DestroyFromOutside(const Shown& window) {
    return Tool({"windowclose", std::to_string(screen_->ClientOf(window))}) == 0;
  }
  // Whether the window shown as upper lies above the one shown as lower.
  bool Above(const Shown& upper, const Shown& lower) {
    int at = 0, upperAt = -1, lowerAt = -1;
    for (const Shown& w : screen_->Windows()) {
      if (w.id == upper.id) upperAt = at;
      if (w.id == lower.id) lowerAt = at;
      ++at;
    }
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
  }

  // Ends the X server under the child (the test's own connection first)
  // and waits for the child's end: exit code 1, told on its standard error.
  void EndTheServer() {
    screen_.reset();
    if (manager_ > 0) {
      kill(manager_, SIGKILL);
      xvfb::WaitFor(manager_, 10000);
      manager_ = -1;
    }
    xvfb_.reset();
    ASSERT_TRUE(WaitForEnd()) << "the program ran on without its X server";
    EXPECT_FALSE(signalled_) << "the program ended by a signal";
    EXPECT_EQ(exitCode_, 1);
    std::ifstream err(folder_.File("stderr.txt"));
    const std::string told{std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()};
    EXPECT_NE(told.find("The connection to the X server was lost: the program ends.\n"), std::string::npos)
        << told;
    EXPECT_EQ(Reports(), "");
  }

  pid_t child_ = -1;
  bool signalled_ = false;
  int exitCode_ = -1;
};

// A program's answer to a key or a signal comes within this (a sanitizer
// build on a busy machine).
constexpr int kAnswerMs = 40000;

// A drop-down list of the test-play settings holds the pointer while
// another program's window under the pointer has its inner windows
// destroyed and made again every 50 ms for ten seconds: the editor runs on
// with the list open.
TEST_P(XHostile, AnotherProgramsWindowsGoingUnderTheOpenListEndNothing) {
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> settings = OpenTestPlaySettings(*editor);
  ASSERT_TRUE(settings) << "the test-play settings did not open";
  // The dialog is 260 x 188 dialog units; its first drop-down list lies at
  // (110, 88) and is 140 units wide and 12 high.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  const int clientWidth = settings->width - (frame.right - frame.left);
  const int clientHeight = settings->height - (frame.bottom - frame.top);
  const int comboX = -frame.left + 180 * clientWidth / 260, comboY = -frame.top + 94 * clientHeight / 188;
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->PointerClick(*settings, comboX, comboY)) << "xdotool failed";
  std::optional<Shown> list = WaitForNewWindow(before, 40, 20);
  ASSERT_TRUE(list) << "the drop-down list did not open";

  // Beside the list, on the side of the screen with more room.
  const int width = 160, height = 160;
  const int x = list->x + list->width + 40 + width <= 1024 ? list->x + list->width + 40 : list->x - 40 - width;
  xscreen::ComingAndGoingWindows other(display_, x, list->y, width, height, 50);
  ASSERT_TRUE(other.Running());
  for (const long end = NowMs() + 10000; NowMs() < end && !Ended();) usleep(100 * 1000);
  other.Stop();
  EXPECT_GT(other.Rounds(), 20);
  ASSERT_FALSE(Ended()) << "the editor ended";
  EXPECT_TRUE(ShownIds().count(list->id)) << "the list closed";
  EXPECT_EQ(Reports(), "");
}

// Another program's window takes the keys and goes: with no window manager
// the focus then follows the pointer. A key typed with the pointer over a
// window of ours reaches the active window at once, with no click first:
// Return closes the editor's dialog (its OK), Escape ends the game at its
// title.
TEST_P(XHostile, AKeyTypedOverTheEditorAfterAnotherProgramsFocusWentReachesItsDialog) {
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> settings = OpenTestPlaySettings(*editor);
  ASSERT_TRUE(settings) << "the test-play settings did not open";
  FocusTakenAndGoneOver(*settings);
  ASSERT_EQ(Tool({"key", "Return"}), 0);
  EXPECT_TRUE(Until([&] { return !ShownIds().count(settings->id); }, kAnswerMs))
      << "Return reached no window";
  EXPECT_EQ(Reports(), "");
}

TEST_P(XHostile, AKeyTypedOverTheGameAfterAnotherProgramsFocusWentReachesIt) {
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> title = WaitForTitle();
  ASSERT_TRUE(title) << "no title";
  FocusTakenAndGoneOver(*title);
  ASSERT_EQ(Tool({"key", "Escape"}), 0);
  ASSERT_TRUE(EndsWithin(kAnswerMs)) << "Escape did not end the game";
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(Reports(), "");
}

// Another program writes the minimised state on the stage editor's window
// (as xprop does) while its dialog is open: only a window manager's word
// minimises a window, so the stage editor stays as it is, its window
// neither minimised nor made again, and the dialog answers (Return closes it).
TEST_P(XHostile, AMinimisedStateWrittenByAnotherProgramLeavesTheEditorAsItWas) {
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> settings = OpenTestPlaySettings(*editor);
  ASSERT_TRUE(settings) << "the test-play settings did not open";
  const unsigned long stage = screen_->ClientOf(*editor);
  ASSERT_EQ(xvfb::RunTool({"/usr/bin/xprop", "-id", std::to_string(stage), "-f", "_NET_WM_STATE", "32a",
                           "-set", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"},
                          "DISPLAY=" + display_),
            0);
  // Return, typed after the write, reaches the dialog: once it closed the
  // editor has read the write.
  ASSERT_EQ(Tool({"key", "Return"}), 0);
  EXPECT_TRUE(Until([&] { return !ShownIds().count(settings->id); }, kAnswerMs))
      << "Return reached no window";
  const xscreen::Screen::State state = screen_->StateOf(stage);
  EXPECT_TRUE(state.exists && state.viewable && !state.iconic) << "the stage editor's window went";
  EXPECT_EQ(Reports(), "");
}

// Another program destroys the X window of the game at its title, or of the
// stage editor under its open dialog: the window is made again (the stage
// editor under its dialog, which still answers Return), and SIGTERM then
// ends the program as it always does.
TEST_P(XHostile, TheGamesWindowDestroyedByAnotherProgramIsMadeAgainAndASignalEndsTheGame) {
  Start(CV_GAME_PROGRAM);
  std::optional<Shown> title = WaitForTitle();
  ASSERT_TRUE(title) << "no title";
  const unsigned long client = screen_->ClientOf(*title);
  ASSERT_TRUE(DestroyFromOutside(*title));
  EXPECT_TRUE(WaitForTitle(client)) << "the game's window was not made again";
  kill(child_, SIGTERM);
  ASSERT_TRUE(EndsWithin(kAnswerMs)) << "SIGTERM did not end the game";
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(Reports(), "");
}

TEST_P(XHostile, TheStageEditorsWindowDestroyedByAnotherProgramIsMadeAgainUnderItsDialog) {
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  std::optional<Shown> settings = OpenTestPlaySettings(*editor);
  ASSERT_TRUE(settings) << "the test-play settings did not open";
  const unsigned long client = screen_->ClientOf(*editor);
  ASSERT_TRUE(DestroyFromOutside(*editor));
  std::optional<Shown> again =
      WaitForEditor([&](const Shown& w) { return w.id != settings->id && screen_->ClientOf(w) != client; });
  ASSERT_TRUE(again) << "the stage editor's window was not made again";
  EXPECT_TRUE(Until([&] { return Above(*settings, *again); }, kAnswerMs)) << "the dialog lies under it";
  ASSERT_EQ(Tool({"key", "Return"}), 0);
  EXPECT_TRUE(Until([&] { return !ShownIds().count(settings->id); }, kAnswerMs))
      << "Return reached no window";
  kill(child_, SIGTERM);
  ASSERT_TRUE(EndsWithin(kAnswerMs)) << "SIGTERM did not end the editor";
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(Reports(), "");
}

// The X server stops answering under the game at its title (its process
// stopped): SIGTERM still ends the game (by the signal's own action, once
// the game has waited on the server a moment).
TEST_P(XHostile, SigtermEndsTheGameWhileTheServerAnswersNothing) {
  Start(CV_GAME_PROGRAM);
  ASSERT_TRUE(WaitForTitle()) << "no title";
  ASSERT_EQ(kill(xvfb_->Pid(), SIGSTOP), 0);
  kill(child_, SIGTERM);
  const bool ended = EndsWithin(kAnswerMs);
  kill(xvfb_->Pid(), SIGCONT);
  ASSERT_TRUE(ended) << "SIGTERM did not end the game";
  EXPECT_EQ(Reports(), "");
}

// The X server ends under the editor with a dialog open: it ends, with no fault.
TEST_P(XHostile, TheServersEndUnderTheEditorWithADialogOpenEndsItCleanly) {
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor window";
  ASSERT_TRUE(OpenTestPlaySettings(*editor)) << "the test-play settings did not open";
  EndTheServer();
}

// The X server ends under the game at its title: it ends, with no fault.
TEST_P(XHostile, TheServersEndUnderTheGameAtItsTitleEndsItCleanly) {
  Start(CV_GAME_PROGRAM);
  ASSERT_TRUE(WaitForTitle()) << "no title";
  EndTheServer();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, XHostile, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

}  // namespace
