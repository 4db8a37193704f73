// The two built programs on a real X server among other programs and
// under a server that goes away: an error the server reports about another
// program's window never ends a program, and the server's end ends it with
// no fault. Run with the SDL back end under a private Xvfb, with openbox
// and without a window manager; the sanitizers' reports go to files in the
// temporary folder, which must stay empty.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/x_hostile_client.h"
#include "tests/programs/x_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

// A sanitizer build on a busy machine takes more than a minute to start.
const testsupport::Patience kPatienceMs{180000};  // less when the test's time runs out

using testsupport::NowMs;

uint32_t Rgb(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

class XHostile : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const char* binary = xvfb::FindXvfb();
    if (!binary) GTEST_SKIP() << "Xvfb is not installed";
    if (GetParam() && access("/usr/bin/openbox", X_OK) != 0) GTEST_SKIP() << "openbox is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    fs::create_directory(folder_.File("reports"));
    server_ = std::make_unique<xvfb::Server>(binary);
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
    screen_ = std::make_unique<xscreen::Screen>(server_->Display());
    ASSERT_TRUE(screen_->Open());
    if (GetParam()) {
      manager_ = xvfb::StartWindowManager(
          "DISPLAY=" + server_->Display(), [&] { return screen_->HasWindowManager(); }, kPatienceMs);
      ASSERT_TRUE(screen_->HasWindowManager()) << "openbox did not start";
    }
  }
  void TearDown() override {
    for (pid_t* pid : {&child_, &manager_}) {
      if (*pid <= 0) continue;
      kill(*pid, SIGKILL);
      xvfb::WaitFor(*pid, 10000);
      *pid = -1;
    }
    screen_.reset();
    server_.reset();
  }

  void Start(const char* program) {
    const std::string reports = folder_.File("reports") + "/sanitizer";
    std::vector<std::string> env = {"DISPLAY=" + server_->Display(),
                                    "CV_DISPLAY=sdl",
                                    "SDL_VIDEODRIVER=x11",
                                    "CV_AUDIO=null",
                                    "SDL_AUDIODRIVER=dummy",
                                    "CV_CPU_SPEED=skip",
                                    "ASAN_OPTIONS=detect_leaks=0:log_path=" + reports,
                                    "UBSAN_OPTIONS=print_stacktrace=1:log_path=" + reports,
                                    "PATH=/usr/bin:/bin"};
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR"}) {
      if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    child_ = xvfb::Spawn({program}, env, -1);
    ASSERT_GT(child_, 0);
  }
  // True once the child has ended by itself.
  bool Ended() {
    int status = 0;
    if (child_ <= 0 || waitpid(child_, &status, WNOHANG) != child_) return false;
    signalled_ = WIFSIGNALED(status);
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

  std::optional<Shown> WaitForWindow(const std::function<bool(const Shown&)>& found) {
    for (const long deadline = NowMs() + kPatienceMs; NowMs() < deadline;) {
      for (const Shown& w : screen_->Windows()) {
        if (found(w)) return w;
      }
      usleep(100 * 1000);
    }
    return std::nullopt;
  }
  std::set<unsigned long> ShownIds() {
    std::set<unsigned long> ids;
    for (const Shown& w : screen_->Windows()) ids.insert(w.id);
    return ids;
  }
  // A window not shown before, at least minWidth x minHeight, with
  // something drawn in its top rows.
  std::optional<Shown> WaitForNewWindow(const std::set<unsigned long>& before, int minWidth, int minHeight) {
    return WaitForWindow([&](const Shown& w) {
      if (before.count(w.id) || w.width < minWidth || w.height < minHeight) return false;
      const Image i = screen_->Grab(w);
      std::set<uint32_t> colours;
      for (int y = 0; y < i.height && y < 20; ++y)
        for (int x = 0; x < i.width; ++x) colours.insert(i.At(x, y));
      return colours.size() > 2;
    });
  }

  // The stage editor once its menu bar shows with the item names drawn.
  std::optional<Shown> WaitForEditor() {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, 0);
    const int top = -frame.top, bottom = top + GetSystemMetrics(SM_CYMENU), side = -frame.left;
    const uint32_t menu = Rgb(GetSysColor(COLOR_MENU));
    return WaitForWindow([&](const Shown& w) {
      const Image i = screen_->Grab(w);
      if (i.height < bottom || i.width < 200) return false;
      size_t drawn = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = side; x < i.width - side; ++x) drawn += i.At(x, y) != menu;
      return drawn > 100 && drawn < static_cast<size_t>(i.width - 2 * side) * (bottom - top) / 2;
    });
  }
  // The editor's test-play settings (Alt+T, then its item's letter E).
  std::optional<Shown> OpenTestPlaySettings(const Shown& editor) {
    std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(editor, {"key", "alt+t"})) return std::nullopt;
    if (!WaitForNewWindow(before, 20, 20)) return std::nullopt;
    if (!screen_->Type(editor, {"key", "e"})) return std::nullopt;
    return WaitForNewWindow(before, 200, 100);
  }
  // The game's window once its title shows: near-white letters of its menu
  // over the title picture from (192, 320) of its 640 x 480 client area.
  std::optional<Shown> WaitForTitle() {
    RECT outer{0, 0, 640, 480};
    AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
    return WaitForWindow([&](const Shown& w) {
      const Image i = screen_->Grab(w);
      if (i.width != outer.right - outer.left || i.height != outer.bottom - outer.top) return false;
      int letters = 0;
      for (int y = 320 - outer.top; y < 448 - outer.top; ++y)
        for (int x = 192 - outer.left; x < 352 - outer.left; ++x) letters += (i.At(x, y) & 0xE0E0E0) == 0xE0E0E0;
      return letters > 200;
    });
  }

  // Ends the X server under the child (the test's own connection first)
  // and waits for the child's end.
  void EndTheServer() {
    screen_.reset();
    if (manager_ > 0) {
      kill(manager_, SIGKILL);
      xvfb::WaitFor(manager_, 10000);
      manager_ = -1;
    }
    server_.reset();
    ASSERT_TRUE(WaitForEnd()) << "the program ran on without its X server";
    EXPECT_FALSE(signalled_) << "the program ended by a signal";
    EXPECT_EQ(Reports(), "");
  }

  TempFolder folder_;
  std::unique_ptr<xvfb::Server> server_;
  std::unique_ptr<xscreen::Screen> screen_;
  pid_t child_ = -1, manager_ = -1;
  bool signalled_ = false;
};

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
  xscreen::ComingAndGoingWindows other(server_->Display(), x, list->y, width, height, 50);
  ASSERT_TRUE(other.Running());
  for (const long end = NowMs() + 10000; NowMs() < end && !Ended();) usleep(100 * 1000);
  other.Stop();
  EXPECT_GT(other.Rounds(), 20);
  ASSERT_FALSE(Ended()) << "the editor ended";
  EXPECT_TRUE(ShownIds().count(list->id)) << "the list closed";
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
