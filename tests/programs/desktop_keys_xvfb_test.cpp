// The editor's keys while a modal dialog or a message box is open and the
// window manager hands the focus around: a desktop left and come back to
// (openbox, icewm), the disabled stage editor given the focus. The dialog
// or box takes the keys back and is drawn active, as a person sees it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

// What follows an answer of the window manager comes well within this.
constexpr int kAnswerMs = 40000;

using desktop::DesktopFixture;
using desktop::Until;

bool Installed(const char* path) { return access(path, X_OK) == 0; }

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
  // back), "focus" (the window manager's focus given to it) or "busyFocus"
  // (the same while the editor is busy, stopped, and the window manager held
  // still: the editor reads the loss and the gain in one go, and nothing
  // else comes to wake it after).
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
class ModalUnderManager : public DesktopFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (!Installed("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (!Installed(GetParam().manager)) GTEST_SKIP() << GetParam().manager << " is not installed";
    const char* xvfb = xvfb::FindXvfb();
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
    if (!StartXvfb()) {
      if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb did not start";
      FAIL() << "no connection to Xvfb";
    }
    StartManager({GetParam().manager});
  }

  void StartEditor() { editor_ = Start(CV_EDITOR_PROGRAM, Environment({"ASAN_OPTIONS=detect_leaks=0"})); }

  // The stage editor with a new stage (Alt+F, Enter), its chip palette
  // shown; the error names the step that failed.
  std::optional<Shown> NewStage(std::string* error) {
    Shown editor, palette;
    *error = DesktopFixture::NewStage(&editor, &palette);
    if (!error->empty()) return std::nullopt;
    return editor;
  }
  // The caption row of a window as it is drawn now.
  std::vector<uint32_t> Caption(const Shown& w) {
    const Image now = screen_->Grab(w);
    std::vector<uint32_t> row;
    for (int x = side_ + 4; x < now.width / 2 && side_ + 3 < now.height; ++x)
      row.push_back(now.At(x, side_ + 3));
    return row;
  }

  pid_t editor_ = -1;
};

// The dialog or box open over the stage editor; the window manager gives
// the focus to the stage editor (another desktop and back, or the focus
// given to it straight); the dialog shows itself active again, has the X
// focus, and Return typed then reaches it (OK or はい: the window goes).
TEST_P(ModalUnderManager, TheKeysComeBackToTheDialogThatHoldsTheStageEditor) {
  const Case& c = GetParam();
  StartEditor();
  ASSERT_GT(editor_, 0);
  std::string error;
  std::optional<Shown> stage = NewStage(&error);
  ASSERT_TRUE(stage) << "no stage editor with a new stage: " << error;
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*stage); })) << "the new stage editor took no keys";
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
  bool still = false;  // the window manager held still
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
    const bool busy = std::string(c.how) == "busyFocus";
    if (busy) {
      ASSERT_EQ(kill(editor_, SIGSTOP), 0);
    }
    other = screen_->ShowFocusedWindow(900, 650, 90, 90);
    ASSERT_TRUE(Until([&] { return !screen_->HasFocus(*dialog); })) << "the other window took no keys";
    if (busy) still = kill(manager_, SIGSTOP) == 0;
    ASSERT_EQ(Tool({"windowfocus", "--sync", std::to_string(editor)}), 0);
    if (busy) {
      ASSERT_EQ(kill(editor_, SIGCONT), 0);
    }
  }
  EXPECT_TRUE(Until([&] { return screen_->HasFocus(*dialog); }, kAnswerMs)) << "the dialog has no keys";
  EXPECT_TRUE(Until([&] { return Caption(*dialog) == active; }, kAnswerMs)) << "the dialog is drawn inactive";
  ASSERT_EQ(Tool({"key", "Return"}), 0);
  EXPECT_TRUE(Until([&] { return !screen_->StateOf(held).viewable; }, kAnswerMs))
      << "Return reached no window";
  if (still) kill(manager_, SIGCONT);
  if (other) screen_->Close(other);
}

const Held kTestPlaySettings{"TestPlaySettings", {"alt+t", "e"}, 200, 150};
const Held kNewStageQuestion{"NewStageQuestion", {"alt+f", "Return"}, 150, 80};

INSTANTIATE_TEST_SUITE_P(Desktops, ModalUnderManager,
                         ::testing::Values(Case{"/usr/bin/openbox", kTestPlaySettings, "desktop"},
                                           Case{"/usr/bin/openbox", kNewStageQuestion, "desktop"},
                                           Case{"/usr/bin/openbox", kTestPlaySettings, "focus"},
                                           Case{"/usr/bin/openbox", kTestPlaySettings, "busyFocus"},
                                           Case{"/usr/bin/icewm", kTestPlaySettings, "desktop"},
                                           Case{"/usr/bin/icewm", kNewStageQuestion, "desktop"}),
                         CaseName);

}  // namespace
