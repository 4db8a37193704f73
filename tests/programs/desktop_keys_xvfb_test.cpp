// The editor's keys while a modal dialog or a message box is open and the
// window manager hands the focus around: a desktop left and come back to
// (openbox, icewm), the disabled stage editor given the focus. The dialog
// or box takes the keys back and is drawn active, as a person sees it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/scope_folder.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/x_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

// A sanitizer build on a busy machine takes more than a minute to start the editor.
const testsupport::Patience kPatienceMs{180000};  // less when the test's time runs out
// What follows an answer of the window manager comes well within this.
constexpr int kAnswerMs = 40000;

using testsupport::NowMs;

bool Installed(const char* path) { return access(path, X_OK) == 0; }

uint32_t Rgb(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// What opens the window that holds the stage editor disabled.
struct Held {
  const char* name;
  std::vector<const char*> keys;  // typed into the stage editor, each opening a menu or the window
  int minWidth, minHeight;
};

struct Case {
  const char* manager;
  Held held;
  // How the focus goes to the stage editor: "desktop" (another desktop and
  // back) or "focus" (the window manager's focus given to it).
  const char* how;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.manager << " " << c.held.name << " " << c.how; }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string manager = fs::path(info.param.manager).filename().string();
  manager[0] = static_cast<char>(toupper(manager[0]));
  return manager + "_" + info.param.held.name + "_" + info.param.how;
}

// The editor with a new stage on an Xvfb screen of 1024 x 768 under a
// window manager.
class ModalUnderManager : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!Installed("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (!Installed(GetParam().manager)) GTEST_SKIP() << GetParam().manager << " is not installed";
    const char* xvfb = xvfb::FindXvfb();
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, 0);
    menuTop_ = -frame.top, menuBottom_ = menuTop_ + GetSystemMetrics(SM_CYMENU);
    side_ = -frame.left;
    server_ = std::make_unique<xvfb::Server>(xvfb, "1024x768");
    if (server_->Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    display_ = server_->Display();
    screen_ = std::make_unique<xscreen::Screen>(display_);
    ASSERT_TRUE(screen_->Open());
    manager_ = xvfb::StartWindowManager("DISPLAY=" + display_, [&] { return screen_->HasWindowManager(); },
                                        kPatienceMs, {GetParam().manager});
    ASSERT_TRUE(screen_->HasWindowManager()) << GetParam().manager << " did not start";
  }
  void TearDown() override {
    if (editor_ > 0) {
      kill(editor_, SIGKILL);
      xvfb::WaitFor(editor_, 10000);
    }
    std::string scope;
    if (GetScopeFolder(scope, false)) fs::remove_all(scope);
    if (manager_ > 0) {
      kill(manager_, SIGKILL);
      xvfb::WaitFor(manager_, 10000);
    }
    screen_.reset();
    server_.reset();
  }

  void StartEditor() {
    std::vector<std::string> env = {"DISPLAY=" + display_,   "CV_DISPLAY=sdl",
                                    "SDL_VIDEODRIVER=x11",   "CV_AUDIO=null",
                                    "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                                    "PATH=/usr/bin:/bin"};
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR"}) {
      if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    editor_ = xvfb::Spawn({CV_EDITOR_PROGRAM}, env, -1);
  }
  int Tool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return xvfb::RunTool(argv, "DISPLAY=" + display_);
  }

  // Polls (every 100 ms, up to patienceMs) until ready() holds.
  static bool Until(const std::function<bool()>& ready, int patienceMs = kPatienceMs) {
    for (const long deadline = NowMs() + patienceMs; NowMs() < deadline; usleep(100 * 1000)) {
      if (ready()) return true;
    }
    return ready();
  }
  std::optional<Shown> WaitForWindow(const std::function<bool(const Shown&)>& found) {
    std::optional<Shown> shown;
    Until([&] {
      for (const Shown& w : screen_->Windows()) {
        if (found(w)) return (shown = w).has_value();
      }
      return false;
    });
    return shown;
  }
  std::set<unsigned long> ShownIds() {
    std::set<unsigned long> ids;
    for (const Shown& w : screen_->Windows()) ids.insert(w.id);
    return ids;
  }
  // A window not shown before, at least minWidth x minHeight, something
  // drawn in its top rows.
  std::optional<Shown> WaitForNewWindow(const std::set<unsigned long>& before, int minWidth, int minHeight) {
    return WaitForWindow([&](const Shown& w) {
      if (before.count(w.id) || w.width < minWidth || w.height < minHeight) return false;
      const Image i = screen_->Grab(w);
      std::set<uint32_t> colours;
      for (int y = 0; y < std::min(i.height, 20); ++y)
        for (int x = 0; x < i.width; ++x) colours.insert(i.At(x, y));
      return colours.size() > 2;
    });
  }
  // The stage editor's menu bar drawn: item names on the menu colour.
  bool MenuBarDrawn(const Image& i) const {
    if (i.height < menuBottom_ || i.width < 200) return false;
    const uint32_t menu = Rgb(GetSysColor(COLOR_MENU));
    size_t drawn = 0;
    for (int y = menuTop_; y < menuBottom_; ++y)
      for (int x = side_; x < i.width - side_; ++x) drawn += i.At(x, y) != menu;
    const size_t band =
        static_cast<size_t>(i.width - 2 * side_) * static_cast<size_t>(menuBottom_ - menuTop_);
    return drawn > 100 && drawn < band / 2;
  }
  // The stage editor with a new stage (Alt+F, Enter), its chip palette shown.
  std::optional<Shown> NewStage() {
    std::optional<Shown> first =
        WaitForWindow([&](const Shown& w) { return MenuBarDrawn(screen_->Grab(w)); });
    if (!first) return std::nullopt;
    std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(*first, {"key", "alt+f"})) return std::nullopt;
    std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
    if (!menu) return std::nullopt;
    if (!screen_->Type(*first, {"key", "Return"})) return std::nullopt;
    before.insert(menu->id);
    std::optional<Shown> chips = WaitForWindow([&](const Shown& w) {
      return !before.count(w.id) && w.width >= 200 && w.height >= 60 && w.height <= 250;
    });
    if (!chips) return std::nullopt;
    const unsigned long owner = screen_->TransientFor(screen_->ClientOf(*chips));
    return WaitForWindow([&](const Shown& w) {
      return w.height > 250 && screen_->ClientOf(w) == owner && MenuBarDrawn(screen_->Grab(w));
    });
  }
  // The caption row of a window as it is drawn now.
  std::vector<uint32_t> Caption(const Shown& w) {
    const Image now = screen_->Grab(w);
    std::vector<uint32_t> row;
    for (int x = side_ + 4; x < now.width / 2 && side_ + 3 < now.height; ++x)
      row.push_back(now.At(x, side_ + 3));
    return row;
  }

  std::unique_ptr<xvfb::Server> server_;
  std::unique_ptr<xscreen::Screen> screen_;
  TempFolder folder_;
  std::string display_;
  pid_t manager_ = -1, editor_ = -1;
  int menuTop_ = 0, menuBottom_ = 0, side_ = 0;
};

// The dialog or box open over the stage editor; the window manager gives
// the focus to the stage editor (another desktop and back, or the focus
// given to it straight); the dialog shows itself active again, has the X
// focus, and Return typed then reaches it (OK or はい: the window goes).
TEST_P(ModalUnderManager, TheKeysComeBackToTheDialogThatHoldsTheStageEditor) {
  const Case& c = GetParam();
  StartEditor();
  ASSERT_GT(editor_, 0);
  std::optional<Shown> stage = NewStage();
  ASSERT_TRUE(stage) << "no stage editor with a new stage";
  std::set<unsigned long> before = ShownIds();
  for (const char* key : c.held.keys) {
    ASSERT_TRUE(screen_->Type(*stage, {"key", key}));
    if (key != c.held.keys.back()) {
      std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
      ASSERT_TRUE(menu) << key << " opened no menu";
      before.insert(menu->id);
    }
  }
  std::optional<Shown> dialog = WaitForNewWindow(before, c.held.minWidth, c.held.minHeight);
  ASSERT_TRUE(dialog) << c.held.name << " did not open";
  const unsigned long held = screen_->ClientOf(*dialog), editor = screen_->ClientOf(*stage);
  unsigned long other = 0;
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*dialog); })) << "the dialog did not take the keys";
  // Drawn active: its caption as it shows once it has settled.
  std::vector<uint32_t> active;
  ASSERT_TRUE(Until([&] {
    std::vector<uint32_t> now = Caption(*dialog);
    if (now.empty() || now != active) return active = now, false;
    return true;
  }));

  if (std::string(c.how) == "desktop") {
    ASSERT_EQ(Tool({"set_desktop", "1"}), 0);
    ASSERT_TRUE(Until([&] { return !screen_->StateOf(held).viewable; })) << "the desktop did not change";
    ASSERT_EQ(Tool({"set_desktop", "0"}), 0);
    ASSERT_TRUE(Until([&] { return screen_->StateOf(held).viewable && screen_->StateOf(editor).viewable; }))
        << "the editor's windows did not come back";
  } else {
    // Another program's window had the keys; then the stage editor is given them.
    other = screen_->ShowFocusedWindow(900, 650, 90, 90);
    ASSERT_TRUE(Until([&] { return !screen_->HasFocus(*dialog); })) << "the other window took no keys";
    ASSERT_EQ(Tool({"windowfocus", "--sync", std::to_string(editor)}), 0);
  }
  EXPECT_TRUE(Until([&] { return screen_->HasFocus(*dialog); }, kAnswerMs)) << "the dialog has no keys";
  EXPECT_TRUE(Until([&] { return Caption(*dialog) == active; }, kAnswerMs)) << "the dialog is drawn inactive";
  ASSERT_EQ(Tool({"key", "Return"}), 0);
  EXPECT_TRUE(Until([&] { return !screen_->StateOf(held).viewable; }, kAnswerMs))
      << "Return reached no window";
  if (other) screen_->Close(other);
}

const Held kTestPlaySettings{"TestPlaySettings", {"alt+t", "e"}, 200, 150};
const Held kNewStageQuestion{"NewStageQuestion", {"alt+f", "Return"}, 150, 80};

INSTANTIATE_TEST_SUITE_P(Desktops, ModalUnderManager,
                         ::testing::Values(Case{"/usr/bin/openbox", kTestPlaySettings, "desktop"},
                                           Case{"/usr/bin/openbox", kNewStageQuestion, "desktop"},
                                           Case{"/usr/bin/openbox", kTestPlaySettings, "focus"},
                                           Case{"/usr/bin/icewm", kTestPlaySettings, "desktop"},
                                           Case{"/usr/bin/icewm", kNewStageQuestion, "desktop"}),
                         CaseName);

}  // namespace
