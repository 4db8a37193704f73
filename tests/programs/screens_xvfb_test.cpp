// The two built programs on a real display: each runs with the SDL back end
// under a private Xvfb server in a copy of the bundled game; the test types
// into their windows, reads back what the screen shows and keeps it as a PNG
// in the temporary folder.
#include <gtest/gtest.h>
#include <X11/keysym.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/scope_folder.h"
#include "platform/gdi/png_writer.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/x_screen.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

constexpr int kPatienceMs = 60000;

// Polls (every 100 ms, up to kPatienceMs) for a shown window that found()
// accepts.
std::optional<Shown> WaitForWindow(xscreen::Screen& screen, const std::function<bool(const Shown&)>& found) {
  for (int waited = 0; waited < kPatienceMs; waited += 100) {
    for (const Shown& w : screen.Windows()) {
      if (found(w)) return w;
    }
    usleep(100 * 1000);
  }
  return std::nullopt;
}

size_t DistinctColours(const Image& image, int left, int top, int right, int bottom) {
  std::set<uint32_t> colours;
  for (int y = top; y < bottom && y < image.height; ++y) {
    for (int x = left; x < right && x < image.width; ++x) colours.insert(image.At(x, y));
  }
  return colours.size();
}

size_t CountOther(const Image& image, int left, int top, int right, int bottom, uint32_t background) {
  size_t n = 0;
  for (int y = top; y < bottom && y < image.height; ++y) {
    for (int x = left; x < right && x < image.width; ++x) n += image.At(x, y) != background;
  }
  return n;
}

uint32_t Rgb(COLORREF c) { return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c); }

bool SavePng(const Image& image, const std::string& path) {
  return WriteRgbPng(path, image.width, image.height, image.pixels.data(), image.width);
}

class ProgramScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = xvfb::FindXvfb();
    if (!binary) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    server_ = std::make_unique<xvfb::Server>(binary);
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
    screen_ = std::make_unique<xscreen::Screen>(server_->Display());
    ASSERT_TRUE(screen_->Open());
  }
  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      xvfb::WaitFor(child_, 10000);
    }
    std::string scope;
    if (GetScopeFolder(scope, false)) fs::remove_all(scope);
    screen_.reset();
    server_.reset();
  }
  // Starts a built program in the temporary folder on the server's display.
  void Start(const char* program) {
    std::vector<std::string> env = {"DISPLAY=" + server_->Display(), "CV_DISPLAY=sdl", "SDL_VIDEODRIVER=x11",
                                    "CV_AUDIO=null", "SDL_AUDIODRIVER=dummy", "CV_CPU_SPEED=skip",
                                    "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"};
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR"}) {
      if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    child_ = xvfb::Spawn({program}, env, -1);
    ASSERT_GT(child_, 0);
  }
  // True once the child has ended (its status kept for Finish).
  bool Ended() {
    int status = 0;
    if (child_ <= 0 || waitpid(child_, &status, WNOHANG) != child_) return false;
    ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child_ = -1;
    return true;
  }
  // The child's exit status once it ends by itself (-1 when it had to be stopped).
  int Finish() {
    if (child_ > 0) ended_ = xvfb::WaitFor(child_, kPatienceMs);
    child_ = -1;
    return ended_;
  }

  TempFolder folder_;
  std::unique_ptr<xvfb::Server> server_;
  std::unique_ptr<xscreen::Screen> screen_;
  pid_t child_ = -1;
  int ended_ = -1;
};

// First start: the copy question ("default" to "data") is answered Yes with
// Enter, then the stage editor window shows with its caption and a menu bar
// whose item names are drawn.
TEST_F(ProgramScreens, EditorCopiesTheDefaultDataAndShowsTheStageEditor) {
  ASSERT_FALSE(fs::exists("data"));
  Start(CV_EDITOR_PROGRAM);
  std::optional<Shown> question = WaitForWindow(*screen_, [&](const Shown& w) {
    Image i = screen_->Grab(w);
    return DistinctColours(i, 0, 0, i.width, i.height) > 2;
  });
  ASSERT_TRUE(question) << "no window showed";
  EXPECT_TRUE(SavePng(screen_->Grab(*question), folder_.File("editor_question.png")));
  screen_->Key(*question, XK_Return);

  // The stage editor window: thick frame, caption and a menu bar below it.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, 0);
  const int menuTop = -frame.top, menuBottom = menuTop + GetSystemMetrics(SM_CYMENU);
  const int side = -frame.left;
  const uint32_t menuColour = Rgb(GetSysColor(COLOR_MENU));
  auto menuDrawn = [&](const Image& i) {
    if (i.height < menuBottom || i.width < 200) return false;
    // A menu bar: mostly its own colour, with the item names drawn on it.
    size_t band = static_cast<size_t>(i.width - 2 * side) * static_cast<size_t>(menuBottom - menuTop);
    size_t other = CountOther(i, side, menuTop, i.width - side, menuBottom, menuColour);
    return other > 100 && other < band / 2;
  };
  std::optional<Shown> editor = WaitForWindow(*screen_, [&](const Shown& w) {
    return w.id != question->id && menuDrawn(screen_->Grab(w));
  });
  ASSERT_TRUE(editor) << "no window with a drawn menu bar";
  Image shot = screen_->Grab(*editor);
  EXPECT_TRUE(SavePng(shot, folder_.File("editor.png")));
  EXPECT_TRUE(fs::exists(folder_.File("editor.png")));
  // The caption carries its text (several colours, not one fill).
  EXPECT_GT(DistinctColours(shot, side, side, shot.width - side, menuTop), 2u);
  EXPECT_TRUE(fs::is_directory("data"));
}

// The game's 640 x 480 window shows the title picture with the title menu
// drawn through the drawing engine; Escape (and Yes when the quit question
// comes) ends it with exit code 0.
TEST_F(ProgramScreens, GameShowsItsTitleAndEndsOnEscape) {
  fs::copy("default", "data", fs::copy_options::recursive);
  Start(CV_GAME_PROGRAM);
  RECT outer{0, 0, 640, 480};
  AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
  const int left = -outer.left, top = -outer.top;
  // The bundled game draws its menu from the picture menu: near-white letters
  // over the title picture from (192, 320), with no box around them.
  auto whiteIn = [&](const Image& i, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = top + y0; y < top + y1; ++y)
      for (int x = left + x0; x < left + x1; ++x) {
        const uint32_t p = i.At(x, y);
        if ((p & 0xE0E0E0) == 0xE0E0E0) ++count;
      }
    return count;
  };
  auto titleDrawn = [&](const Image& i) {
    if (i.width != outer.right - outer.left || i.height != outer.bottom - outer.top) return false;
    return whiteIn(i, 192, 320, 352, 448) > 200;
  };
  std::optional<Shown> game = WaitForWindow(*screen_, [&](const Shown& w) {
    screen_->Focus(w);  // as a window manager does
    return titleDrawn(screen_->Grab(w));
  });
  ASSERT_TRUE(game) << "no 640 x 480 window with the title menu drawn";
  Image shot = screen_->Grab(*game);
  EXPECT_TRUE(SavePng(shot, folder_.File("game.png")));
  EXPECT_TRUE(fs::exists(folder_.File("game.png")));
  // The title picture lies under the menu: the evening sky above, the
  // ground below, and the ground shows right of the menu's letters.
  EXPECT_NE(shot.At(left + 20, top + 20), shot.At(left + 620, top + 460));
  EXPECT_NE(shot.At(left + 620, top + 460), Rgb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(shot.At(left + 430, top + 440), shot.At(left + 620, top + 460));

  screen_->Key(*game, XK_Escape);
  // A quit question, should one come, is answered Yes.
  for (int waited = 0; waited < kPatienceMs && !Ended(); waited += 100) {
    std::optional<Shown> question;
    for (const Shown& w : screen_->Windows()) {
      if (w.id != game->id) question = w;
    }
    if (question) {
      screen_->Key(*question, XK_Return);
      break;
    }
    usleep(100 * 1000);
  }
  EXPECT_EQ(Finish(), 0);
}

}  // namespace
