// Top-level windows on a private Xvfb server, driven with real X input
// (xdotool) with no window manager and with openbox, read back from the X
// server (its screen and its windows' geometry): a combo box's dropped list
// shows over the dialog's later controls, takes a click on a row wherever
// it lies and leaves nothing behind; windows shown come inside the work
// area (one kept off the screen is no window there), and with no window
// manager a caption drag, quick or slow, moves a window with the pointer
// (Escape puts it back) and the release ends it; a held button's moves come
// in their order, each at its place, also those a window manager's hold of
// the press merged.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/x_screen.h"
#include "tests/support/test_time.h"

namespace {

using xscreen::Image;
using xscreen::Shown;

const testsupport::Patience kPatienceMs{60000};  // less when the test's time runs out
constexpr int kScreenWidth = 1024, kScreenHeight = 768;  // the server's screen

bool Installed(const char* path) { return access(path, X_OK) == 0; }

uint32_t Rgb(COLORREF c) {
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// The numbers of "name=a,b,..." in a report line (zeros when missing).
std::vector<int> Numbers(const std::string& line, const std::string& name, size_t count) {
  std::vector<int> numbers(count, 0);
  size_t at = line.find(name + "=");
  if (at == std::string::npos) return numbers;
  const char* p = line.c_str() + at + name.size() + 1;
  for (size_t i = 0; i < count; ++i) {
    char* end = nullptr;
    numbers[i] = static_cast<int>(strtol(p, &end, 10));
    p = *end == ',' ? end + 1 : end;
  }
  return numbers;
}

RECT RectIn(const std::string& line, const std::string& name) {
  const std::vector<int> n = Numbers(line, name, 4);
  return RECT{n[0], n[1], n[2], n[3]};
}

POINT PointIn(const std::string& line, const std::string& name) {
  const std::vector<int> n = Numbers(line, name, 2);
  return POINT{n[0], n[1]};
}

std::string Joined(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// The points of the moves with the button held the trace window told, in order.
std::vector<POINT> HeldMoves(const std::string& seen) {
  std::vector<POINT> moves;
  for (size_t at = 0; (at = seen.find("move ", at)) != std::string::npos; at += 5) {
    if (at > 0 && seen[at - 1] != '\n') continue;
    char* end = nullptr;
    const LONG x = static_cast<LONG>(strtol(seen.c_str() + at + 5, &end, 10));
    moves.push_back(POINT{x, *end == ',' ? static_cast<LONG>(strtol(end + 1, nullptr, 10)) : 0});
  }
  return moves;
}

// Every move lies on the path and none comes before one the pointer made
// earlier (a place may come again).
::testing::AssertionResult Along(const std::vector<POINT>& path, const std::vector<POINT>& moves) {
  std::string told;
  for (POINT m : moves) told += " " + Joined(m);
  size_t reached = 0;
  for (POINT m : moves) {
    auto on = std::find_if(path.begin() + static_cast<long>(reached), path.end(),
                           [&](POINT p) { return p.x == m.x && p.y == m.y; });
    if (on == path.end())
      return ::testing::AssertionFailure()
             << "a move to " << Joined(m) << " off the path or back along it:" << told;
    reached = static_cast<size_t>(on - path.begin());
  }
  return ::testing::AssertionSuccess();
}

Shown Area(const RECT& r) { return Shown{0, r.left, r.top, r.right - r.left, r.bottom - r.top}; }

RECT Moved(const RECT& r, int x, int y) { return RECT{r.left + x, r.top + y, r.right + x, r.bottom + y}; }

bool All(const Image& i, uint32_t colour) {
  if (i.pixels.empty()) return false;
  for (uint32_t p : i.pixels)
    if (p != colour) return false;
  return true;
}

class WindowsUnderXvfb : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    withManager_ = GetParam();
    const char* binary = xvfb::FindXvfb();
    if (!binary || !Installed("/usr/bin/xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    if (withManager_ && !Installed("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
    server_ = std::make_unique<xvfb::Server>(
        binary, std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight));
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
    display_ = "DISPLAY=" + server_->Display();
    screen_ = std::make_unique<xscreen::Screen>(server_->Display());
    ASSERT_TRUE(screen_->Open());
    if (withManager_) {
      manager_ = xvfb::StartWindowManager(
          display_, [&] { return screen_->HasWindowManager(); }, kPatienceMs);
      ASSERT_TRUE(screen_->HasWindowManager()) << "openbox did not start";
    }
  }
  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      xvfb::WaitFor(child_, 10000);
    }
    if (out_ >= 0) close(out_);
    if (manager_ > 0) {
      kill(manager_, SIGTERM);
      xvfb::WaitFor(manager_, 5000);
    }
    screen_.reset();
    server_.reset();
  }

  // Starts the child program showing what; its report comes in report_.
  void Start(const char* what) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    child_ = xvfb::Spawn({CV_WINDOW_CHILD_PATH, what},
                         {display_, "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl", "SDL_AUDIODRIVER=dummy",
                          "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                         out[1]);
    close(out[1]);
    out_ = out[0];
    ASSERT_GT(child_, 0);
    report_ = std::make_unique<xvfb::Report>(out_, kPatienceMs);
  }
  // The child's exit status once it ends by itself.
  int Finish() {
    const int status = xvfb::WaitFor(child_, kPatienceMs);
    child_ = -1;
    return status;
  }

  // xdotool acts through the X server as a person's hand does (XTest).
  int Tool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return xvfb::RunTool(argv, display_);
  }
  int MoveTo(POINT p) { return Tool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}); }
  int ClickAt(POINT p) {
    return Tool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click", "1"});
  }

  // Polls until ready() holds; false when it never did.
  static bool Until(const std::function<bool()>& ready) {
    for (int waited = 0; waited < kPatienceMs; waited += 50) {
      if (ready()) return true;
      usleep(50 * 1000);
    }
    return ready();
  }
  // The named window once it is mapped.
  std::optional<Shown> Mapped(const std::string& name) {
    std::optional<Shown> shown;
    Until([&] { return (shown = screen_->Named(name)).has_value(); });
    return shown;
  }
  // Waits until the named window lies at (x, y).
  ::testing::AssertionResult At(const std::string& name, int x, int y) {
    std::optional<Shown> w;
    if (Until([&] { return (w = screen_->Named(name)) && w->x == x && w->y == y; }))
      return ::testing::AssertionSuccess();
    if (!w) return ::testing::AssertionFailure() << name << " is not shown";
    return ::testing::AssertionFailure()
           << name << " lies at " << w->x << "," << w->y << ", not " << x << "," << y;
  }
  std::string Seen() const { return report_ ? report_->Seen() : ""; }

  bool withManager_ = false;
  std::unique_ptr<xvfb::Server> server_;
  std::unique_ptr<xscreen::Screen> screen_;
  std::string display_;
  pid_t manager_ = -1, child_ = -1;
  int out_ = -1;
  std::unique_ptr<xvfb::Report> report_;
};

// A real click opens the list over the disabled button below the field; a
// click on a row lying over that button selects the row; once the list is
// gone the screen shows what the dialog showed before it opened.
TEST_P(WindowsUnderXvfb, TheDroppedListShowsOverALaterSiblingAndLeavesNothingBehind) {
  Start("dropdown");
  const std::string ready = report_->WaitFor("ready");
  ASSERT_NE(ready, "") << Seen();
  std::optional<Shown> dialog = Mapped("dropdown");
  ASSERT_TRUE(dialog);
  const RECT list = Moved(RectIn(ready, "list"), dialog->x, dialog->y);
  const RECT sibling = Moved(RectIn(ready, "sibling"), dialog->x, dialog->y);
  const int row = static_cast<int>(PointIn(ready, "row").x);
  ASSERT_GT(row, 0) << ready;
  // Rows 1 and 2 of the list, where they lie over the button's right part
  // (away from its caption and the rows' texts).
  const RECT overSibling{sibling.left + (sibling.right - sibling.left) * 2 / 3, list.top + 1 + row,
                         sibling.right - 4, list.top + 1 + 3 * row};
  ASSERT_LE(overSibling.bottom, sibling.bottom - 3) << ready;
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE)), white = Rgb(GetSysColor(COLOR_WINDOW));
  ASSERT_TRUE(Until([&] { return All(screen_->Grab(Area(overSibling)), face); }))
      << "the dialog never showed";
  const Image before = screen_->Grab(Area(list));

  ASSERT_EQ(ClickAt(POINT{(list.left + list.right) / 2, list.top - 8}), 0);  // the field
  EXPECT_TRUE(Until([&] { return All(screen_->Grab(Area(overSibling)), white); }))
      << "the list's rows do not show over the button";

  ASSERT_EQ(ClickAt(POINT{sibling.right - 10, list.top + 1 + 2 * row + row / 2}), 0);  // row 2
  EXPECT_EQ(report_->WaitFor("select"), "select 2 row2") << Seen();
  EXPECT_NE(report_->WaitFor("closed"), "") << Seen();
  EXPECT_TRUE(Until([&] { return screen_->Grab(Area(list)).pixels == before.pixels; }))
      << "the list left its image on the dialog";

  Tool({"key", "Escape"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// With the list dropped, a move with no button held lights the row under
// the pointer, also a move inside the list after the pointer came into it
// (the X server then tells no crossing, only the move).
TEST_P(WindowsUnderXvfb, TheDroppedListLightsTheRowUnderThePointerWithNoButtonHeld) {
  Start("dropdown");
  const std::string ready = report_->WaitFor("ready");
  ASSERT_NE(ready, "") << Seen();
  std::optional<Shown> dialog = Mapped("dropdown");
  ASSERT_TRUE(dialog);
  const RECT list = Moved(RectIn(ready, "list"), dialog->x, dialog->y);
  const RECT sibling = Moved(RectIn(ready, "sibling"), dialog->x, dialog->y);
  const int row = static_cast<int>(PointIn(ready, "row").x);
  ASSERT_GT(row, 0) << ready;
  // Row i's right part, away from its text.
  auto rowArea = [&](int i) {
    return RECT{sibling.left + (sibling.right - sibling.left) * 2 / 3, list.top + 1 + i * row + 2,
                sibling.right - 4, list.top + 1 + (i + 1) * row - 2};
  };
  auto pointOn = [&](int i) { return POINT{sibling.right - 10, list.top + 1 + i * row + row / 2}; };
  const uint32_t lit = Rgb(GetSysColor(COLOR_HIGHLIGHT)), face = Rgb(GetSysColor(COLOR_BTNFACE)),
                 white = Rgb(GetSysColor(COLOR_WINDOW));
  ASSERT_TRUE(Until([&] { return All(screen_->Grab(Area(rowArea(1))), face); })) << "the dialog never showed";
  ASSERT_EQ(ClickAt(POINT{(list.left + list.right) / 2, list.top - 8}), 0);  // the field
  ASSERT_TRUE(Until([&] { return All(screen_->Grab(Area(rowArea(1))), white); })) << "the list did not drop";

  for (int i : {1, 4, 2}) {
    const POINT p = pointOn(i);
    ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}), 0);
    EXPECT_TRUE(Until([&] { return All(screen_->Grab(Area(rowArea(i))), lit); }))
        << "row " << i << " under the pointer is not lit";
  }
  EXPECT_TRUE(All(screen_->Grab(Area(rowArea(4))), white)) << "row 4 stayed lit";
  Tool({"click", "1"});
  EXPECT_EQ(report_->WaitFor("select"), "select 2 row2") << Seen();
  EXPECT_NE(report_->WaitFor("closed"), "") << Seen();
  Tool({"key", "Escape"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// Moves with no button held reach the window under the pointer at their
// exact place on the screen: the moves inside a window after the pointer
// came into it (the X server then tells no crossing), in the window with
// the keyboard focus and in another one.
TEST_P(WindowsUnderXvfb, MovesWithNoButtonReachTheWindowUnderThePointerAtTheirPlace) {
  Start("place");
  ASSERT_NE(report_->WaitFor("ready"), "") << Seen();
  std::optional<Shown> partly = Mapped("partly"), large = Mapped("large");
  ASSERT_TRUE(partly && large);
  auto inPartly = [&](POINT p) {
    return p.x >= partly->x && p.x < partly->x + partly->width && p.y >= partly->y &&
           p.y < partly->y + partly->height;
  };
  const struct {
    const char* window;
    POINT in, to;  // where the pointer comes in, where it moves then
  } moves[] = {
      {"partly", {partly->x + 100, partly->y + 120}, {partly->x + 137, partly->y + 151}},
      {"partly", {partly->x + 140, partly->y + 150}, {partly->x + 60, partly->y + 90}},
      {"large", {large->x + 50, large->y + 100}, {large->x + 211, large->y + 173}},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.window);
    if (m.window == std::string("large")) {
      ASSERT_FALSE(inPartly(m.in) || inPartly(m.to)) << "the windows overlap";
    }
    for (POINT p : {m.in, m.to})
      ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}), 0);
    Tool({"key", "m"});
    EXPECT_EQ(report_->WaitFor("moved"), "moved " + std::string(m.window) + " " + std::to_string(m.to.x) +
                                             "," + std::to_string(m.to.y) + " 0")
        << Seen();
  }
  Tool({"key", "q"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// Windows that do not fit come inside the work area when shown (a window
// manager may place them itself, but inside it too: that is what is checked
// with openbox); with no window manager a caption drag, quick or slow, moves
// a window by the drag and ends with the release, and Escape during a drag
// puts it back.
TEST_P(WindowsUnderXvfb, WindowsShownComeInsideTheWorkAreaAndMoveByTheirCaption) {
  Start("place");
  const std::string ready = report_->WaitFor("ready");
  ASSERT_NE(ready, "") << Seen();
  const RECT work = RectIn(ready, "work");
  const POINT grip = PointIn(ready, "grip");
  const int w = 300, h = 200;
  auto inside = [&](const Shown& s) {
    return s.x >= work.left && s.y >= work.top && s.x + s.width <= work.right &&
           s.y + s.height <= work.bottom;
  };
  std::optional<Shown> partly = Mapped("partly"), owned = Mapped("owned"), large = Mapped("large");
  ASSERT_TRUE(partly && owned && large);
  EXPECT_TRUE(inside(*partly)) << partly->x << "," << partly->y;
  EXPECT_TRUE(inside(*owned)) << owned->x << "," << owned->y;
  EXPECT_EQ(large->y, work.top);
  EXPECT_GE(large->x, work.left);
  // The window kept off the screen is never meant to be seen: no window on
  // the X server (a window manager would bring it to the screen).
  EXPECT_TRUE(screen_->AllNamed("away").empty()) << "the window off the screen is a window on the X server";
  auto quit = [&] {
    Tool({"key", "q"});
    EXPECT_EQ(Finish(), 0) << Seen();
  };
  if (withManager_) return quit();
  // No window manager: the window system's own placement is what shows,
  // and the work area is the whole screen.
  EXPECT_EQ(work.right, kScreenWidth);
  EXPECT_EQ(work.bottom, kScreenHeight);
  EXPECT_EQ(partly->x, work.right - w);
  EXPECT_EQ(partly->y, work.bottom - h);
  EXPECT_EQ(owned->x, work.right - w);
  EXPECT_EQ(owned->y, work.bottom - h);
  EXPECT_EQ(large->x, 30);

  // A quick drag: its ten steps and the release come before the press is
  // handled, the first ones over no window.
  const int x0 = partly->x, y0 = partly->y;
  std::vector<std::string> drag{
      "mousemove", "--sync", std::to_string(x0 + grip.x), std::to_string(y0 + grip.y), "mousedown", "1"};
  for (int step = 0; step < 10; ++step) drag.insert(drag.end(), {"mousemove_relative", "--", "-20", "-15"});
  drag.insert(drag.end(), {"mouseup", "1"});
  ASSERT_EQ(Tool(drag), 0);
  ASSERT_TRUE(At("partly", x0 - 200, y0 - 150)) << "the drag did not move the window with the pointer";

  // Escape in the middle of a drag: back where the drag started, and the
  // release after it moves nothing.
  const int x1 = x0 - 200, y1 = y0 - 150;
  // (The pointer is on the caption already: a synced move there would wait.)
  ASSERT_EQ(Tool({"mousemove", std::to_string(x1 + grip.x), std::to_string(y1 + grip.y), "mousedown", "1",
                  "mousemove_relative", "--", "-100", "-60"}),
            0);
  ASSERT_TRUE(At("partly", x1 - 100, y1 - 60)) << "the second drag did not move the window";
  Tool({"key", "Escape"});
  ASSERT_TRUE(At("partly", x1, y1)) << "Escape did not put the window back";
  Tool({"mouseup", "1", "mousemove_relative", "--sync", "40", "40", "key", "k"});
  EXPECT_NE(report_->WaitFor("key"), "") << Seen();
  auto after = screen_->Named("partly");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->x, x1);
  EXPECT_EQ(after->y, y1);

  // A slow drag: each step once the window has come after the one before
  // (the pointer then keeps its place in the window as it moves).
  ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(x1 + grip.x), std::to_string(y1 + grip.y),
                  "mousedown", "1"}),
            0);
  for (int step = 1; step <= 5; ++step) {
    Tool({"mousemove_relative", "--", "30", "20"});
    ASSERT_TRUE(At("partly", x1 + 30 * step, y1 + 20 * step)) << "step " << step;
  }
  Tool({"mouseup", "1", "mousemove_relative", "--", "-50", "-50", "key", "k"});
  EXPECT_NE(report_->WaitFor("key"), "") << Seen();
  EXPECT_TRUE(At("partly", x1 + 150, y1 + 100)) << "the window moved after the release";
  quit();
}

// A drag whose release comes after the keyboard focus moved (Escape ends
// the move and activation comes back to the window): the release is read,
// and the next press on the caption starts a new drag. Then a quick drag
// made while the program is busy (here: stopped) on the caption of a window
// without the keyboard focus, leaving the window long before the program
// can move it, the pointer going on after the release: once the program
// reads it, the window lies where the button was released.
TEST_P(WindowsUnderXvfb, ADragMadeWhileTheProgramIsBusyEndsWhereTheButtonWasReleased) {
  if (withManager_) GTEST_SKIP() << "a window manager moves windows itself";
  Start("place");
  const std::string ready = report_->WaitFor("ready");
  ASSERT_NE(ready, "") << Seen();
  const POINT grip = PointIn(ready, "grip");
  std::optional<Shown> large = Mapped("large"), partly = Mapped("partly");
  ASSERT_TRUE(large && partly);
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*partly); })) << "the last window shown has no focus";

  const int x0 = partly->x, y0 = partly->y;
  ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(x0 + grip.x), std::to_string(y0 + grip.y),
                  "mousedown", "1", "mousemove_relative", "--", "-100", "-60"}),
            0);
  ASSERT_TRUE(At("partly", x0 - 100, y0 - 60)) << "the drag did not move the window";
  Tool({"key", "Escape"});
  ASSERT_TRUE(At("partly", x0, y0)) << "Escape did not put the window back";
  Tool({"mouseup", "1"});
  ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(x0 + grip.x), std::to_string(y0 + grip.y),
                  "mousedown", "1", "mousemove_relative", "--", "-30", "-20", "mouseup", "1"}),
            0);
  ASSERT_TRUE(At("partly", x0 - 30, y0 - 20)) << "the press after the lost release started no drag";

  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*partly); })) << "the dragged window has no focus";
  ASSERT_EQ(kill(child_, SIGSTOP), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child_, &status, WUNTRACED), child_);
  std::vector<std::string> drag{
      "mousemove", "--sync", std::to_string(large->x + grip.x), std::to_string(large->y + grip.y),
      "mousedown", "1"};
  for (int step = 0; step < 10; ++step) drag.insert(drag.end(), {"mousemove_relative", "--", "40", "12"});
  // The pointer goes on after the release: the window ends where the
  // button came up, not where the pointer is when the program looks.
  drag.insert(drag.end(), {"mouseup", "1", "mousemove_relative", "--", "70", "50"});
  const int dragged = Tool(drag);
  ASSERT_EQ(kill(child_, SIGCONT), 0);
  ASSERT_EQ(dragged, 0);
  EXPECT_TRUE(At("large", large->x + 400, large->y + 120)) << "the window did not end where the drag did";
  Tool({"key", "q"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// Real clicks in a window's client area: two quick ones in one place are a
// double click, two with a pause longer than the double-click time are two
// clicks.
TEST_P(WindowsUnderXvfb, TwoQuickClicksInOnePlaceAreADoubleClick) {
  Start("place");
  ASSERT_NE(report_->WaitFor("ready"), "") << Seen();
  std::optional<Shown> partly = Mapped("partly");
  ASSERT_TRUE(partly);
  const std::string x = std::to_string(partly->x + 100), y = std::to_string(partly->y + 120);
  ASSERT_EQ(Tool({"mousemove", "--sync", x, y, "click", "--repeat", "2", "--delay", "40", "1"}), 0);
  EXPECT_EQ(report_->WaitFor(""), "click") << Seen();
  EXPECT_EQ(report_->WaitFor(""), "double") << Seen();
  const int slow = static_cast<int>(GetDoubleClickTime()) + 400;
  ASSERT_EQ(Tool({"click", "--repeat", "2", "--delay", std::to_string(slow), "1"}), 0);
  EXPECT_EQ(report_->WaitFor(""), "click") << Seen();
  EXPECT_EQ(report_->WaitFor(""), "click") << "a slow second click was taken for a double click";
  Tool({"key", "q"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// Another program's window takes the keys and goes (with no window
// manager the X focus then lies nowhere): a click into the program's
// window, the one still active in it, gives it the keys back.
TEST_P(WindowsUnderXvfb, AClickTakesTheKeysBackAfterAnotherProgramsWindowWent) {
  Start("place");
  ASSERT_NE(report_->WaitFor("ready"), "") << Seen();
  std::optional<Shown> partly = Mapped("partly");
  ASSERT_TRUE(partly);
  Tool({"key", "k"});
  ASSERT_NE(report_->WaitFor("key"), "") << "the keys never reached the window: " << Seen();
  const Shown other{screen_->ShowFocusedWindow(450, 300, 200, 100)};
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(other); })) << "the other window took no focus";
  screen_->Close(other.id);
  ASSERT_EQ(ClickAt(POINT{partly->x + 100, partly->y + 120}), 0);
  ASSERT_EQ(report_->WaitFor("click"), "click") << Seen();
  Tool({"key", "k"});
  EXPECT_NE(report_->WaitFor("key"), "") << "the click did not take the keys back: " << Seen();
  Tool({"key", "q"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// A drag at a hand's pace, each step made once the program has seen the
// one before: every move reaches the window at its own place, in the order
// the pointer made them, and none goes back to a place the pointer left
// (the press's) while it pauses; also when another program's window has
// come over the press's place during the hold (a place no longer ours).
TEST_P(WindowsUnderXvfb, HeldMovesAtAHandsPaceComeInOrderEachAtItsPlace) {
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "another program's window over the press's place" : "the press's place stays ours");
    Start("trace");
    ASSERT_NE(report_->WaitFor("ready"), "") << Seen();
    std::optional<Shown> trace = Mapped("trace");
    ASSERT_TRUE(trace);
    // An L inside the client area.
    const POINT press{trace->x + 60, trace->y + 80};
    std::vector<POINT> path{press};
    for (int step = 1; step <= 5; ++step) path.push_back(POINT{press.x + 25 * step, press.y});
    for (int step = 1; step <= 4; ++step) path.push_back(POINT{press.x + 125, press.y + 35 * step});
    ASSERT_EQ(MoveTo(press), 0);
    ASSERT_EQ(Tool({"mousedown", "1"}), 0);
    ASSERT_EQ(report_->WaitFor("press"), "press " + Joined(press)) << Seen();
    const unsigned long popup = covered ? screen_->ShowPopup(press.x - 10, press.y - 10, 20, 20) : 0;
    for (size_t i = 1; i < path.size(); ++i) {
      ASSERT_EQ(MoveTo(path[i]), 0);
      ASSERT_NE(report_->WaitFor("move " + Joined(path[i])), "") << "the move never came: " << Seen();
    }
    Tool({"mouseup", "1"});
    ASSERT_EQ(report_->WaitFor("release"), "release " + Joined(path.back())) << Seen();
    EXPECT_TRUE(Along(path, HeldMoves(Seen())));
    Tool({"key", "q"});
    EXPECT_EQ(Finish(), 0) << Seen();
    if (popup) screen_->Close(popup);
    close(out_);
    out_ = -1;
  }
}

// A window manager holds the press that activates a window while it
// activates it (the pointer frozen), and the X server merges the moves
// made meanwhile into the last of them. Played here by the test itself: it
// holds the press while the pointer draws a quick curve, then lets the
// press go on. The window gets the press and every point of the curve, in
// order.
TEST_P(WindowsUnderXvfb, AQuickCurveMadeWhileAWindowManagerHoldsThePressComesPointByPoint) {
  if (withManager_) GTEST_SKIP() << "the test holds the press itself, as a window manager does";
  Start("trace");
  ASSERT_NE(report_->WaitFor("ready"), "") << Seen();
  std::optional<Shown> trace = Mapped("trace");
  ASSERT_TRUE(trace);
  // A quarter of a circle, from its top to its right.
  const POINT press{trace->x + 60, trace->y + 60};
  std::vector<POINT> curve;
  for (int step = 0; step <= 8; ++step) {
    const double angle = step * 3.14159265358979 / 16;
    curve.push_back(POINT{press.x + static_cast<LONG>(std::lround(150 * std::sin(angle))),
                          press.y + static_cast<LONG>(std::lround(150 * (1 - std::cos(angle))))});
  }
  screen_->HoldPresses(*trace);
  ASSERT_EQ(MoveTo(press), 0);
  ASSERT_EQ(Tool({"mousedown", "1"}), 0);
  ASSERT_TRUE(Until([&] { return screen_->PressHeld(); })) << "the press was not held";
  std::vector<std::string> moves;
  for (size_t i = 1; i < curve.size(); ++i)
    moves.insert(moves.end(), {"mousemove", std::to_string(curve[i].x), std::to_string(curve[i].y)});
  // Its look at the pointer comes back once the server has taken every move.
  moves.push_back("getmouselocation");
  ASSERT_EQ(Tool(moves), 0);
  screen_->LetThePressGo(*trace);
  ASSERT_EQ(report_->WaitFor("press"), "press " + Joined(press)) << Seen();
  ASSERT_NE(report_->WaitFor("move " + Joined(curve.back())), "") << "the last move never came: " << Seen();
  Tool({"mouseup", "1"});
  ASSERT_EQ(report_->WaitFor("release"), "release " + Joined(curve.back())) << Seen();
  const std::vector<POINT> told = HeldMoves(Seen());
  std::string seen;
  for (POINT m : told) seen += " " + Joined(m);
  ASSERT_EQ(told.size(), curve.size() - 1) << "moves told:" << seen;
  for (size_t i = 0; i < told.size(); ++i)
    EXPECT_EQ(Joined(told[i]), Joined(curve[i + 1])) << "moves told:" << seen;
  Tool({"key", "q"});
  EXPECT_EQ(Finish(), 0) << Seen();
}

// A window whose owner is hidden (its X window gone) is shown for no window
// and asks for a taskbar entry of its own; once the owner shows again it is
// shown for the owner's new X window, with no entry of its own.
TEST_P(WindowsUnderXvfb, AWindowWhoseOwnerIsHiddenIsShownForNoneUntilTheOwnerComesBack) {
  Start("owner");
  ASSERT_EQ(report_->WaitFor("ready"), "ready") << Seen();
  std::optional<Shown> owner = Mapped("owner"), owned = Mapped("owned");
  ASSERT_TRUE(owner && owned);
  const unsigned long window = screen_->ClientOf(*owned);
  // Shown for the owner's window, as the server has it now.
  auto shownFor = [&](bool hasOwner) {
    return Until([&] {
      const std::optional<Shown> o = screen_->Named("owner");
      const unsigned long expected = hasOwner && o ? screen_->ClientOf(*o) : 0;
      return (!hasOwner || o) && screen_->TransientFor(window) == expected &&
             screen_->SkipsTaskbar(window) == hasOwner;
    });
  };
  EXPECT_TRUE(shownFor(true)) << "not shown for its owner at first";
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(Shown{window}); })) << "the owned window has no keys";
  ASSERT_EQ(Tool({"key", "H"}), 0);
  ASSERT_EQ(report_->WaitFor("hidden"), "hidden") << Seen();
  EXPECT_TRUE(shownFor(false)) << "still shown for the hidden owner, or with no taskbar entry";
  ASSERT_EQ(Tool({"key", "S"}), 0);
  ASSERT_EQ(report_->WaitFor("shown"), "shown") << Seen();
  EXPECT_TRUE(shownFor(true)) << "not shown for its owner once it came back";
  ASSERT_EQ(Tool({"key", "Q"}), 0);
  EXPECT_EQ(Finish(), 0) << Seen();
}

// An event sent to a window that is gone (SDL's wake from another thread
// can be, when a menu closes at that moment) does not end the program,
// also when its error comes while the display stops.
TEST_P(WindowsUnderXvfb, AnEventSentToAGoneWindowDoesNotEndTheProgram) {
  Start("xerror");
  EXPECT_EQ(report_->WaitFor("survived"), "survived") << Seen();
  EXPECT_EQ(report_->WaitFor("stopped"), "stopped") << "the error at the display's stop ended it: " << Seen();
  EXPECT_EQ(Finish(), 0) << Seen();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowsUnderXvfb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openbox" : "None");
                         });

}  // namespace
