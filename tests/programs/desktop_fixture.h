// The built programs on a private X server, driven as a person drives them:
// the server and a window manager, the programs started on its display,
// xdotool, and waits for what the screen shows (the stage editor, new
// windows). The screen tests of this folder build their fixtures on it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/x_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_time.h"

namespace desktop {

// A sanitizer build on a busy machine takes more than a minute to start the editor.
inline const testsupport::Patience kPatienceMs{180000};  // less when the test's time runs out

// A colour as the screen shows it (0xRRGGBB).
uint32_t Rgb(COLORREF c);

// Polls (every 100 ms, up to patienceMs) until ready() holds.
bool Until(const std::function<bool()>& ready, int patienceMs = kPatienceMs);

class DesktopFixture : public ::testing::Test {
 protected:
  // Where the stage editor's menu bar lies in its window.
  void SetUp() override;
  // Stops the programs started and the window manager, then the servers.
  void TearDown() override;

  // What the screen tests need and this machine lacks ("" when nothing):
  // Xvfb, xdotool and, when asked for, openbox.
  static std::string MissingTools(bool openbox);
  // An Xvfb server of size ("WIDTHxHEIGHT"), connected; false when Xvfb
  // is missing or did not start.
  bool StartXvfb(const std::string& size = "1024x768");
  bool Connect(const std::string& display);
  // A window manager (the words of its command; openbox when none) managing the screen.
  void StartManager(const std::vector<std::string>& command = {});

  // What a built program runs with on the server's display: the SDL back
  // end under X, no sound, and own (the sanitizers' options among them).
  std::vector<std::string> Environment(const std::vector<std::string>& own = {
                                           "CV_CPU_SPEED=skip", "ASAN_OPTIONS=detect_leaks=0"}) const;
  // Starts a built program in the temporary folder, on the server's display
  // (its standard error to errFd when >= 0).
  pid_t Start(const char* program) { return Start(program, Environment()); }
  pid_t Start(const char* program, const std::vector<std::string>& environment, int errFd = -1);
  // The child's exit status once it ends by itself (-1 when it had to be stopped).
  int Finish(pid_t child);
  // A child that ended and was waited for elsewhere: nothing to stop.
  void Forget(pid_t child) { std::erase(children_, child); }

  // xdotool, as a person's hand, a window manager's keys or a taskbar act.
  int Tool(const std::vector<std::string>& args);

  // The first shown window found() accepts, polled for until one shows.
  std::optional<xscreen::Shown> WaitForWindow(const std::function<bool(const xscreen::Shown&)>& found);
  // The ids of the windows shown now.
  std::set<unsigned long> ShownIds();
  // A window not shown before, at least minWidth x minHeight, with
  // something drawn in its top rows.
  std::optional<xscreen::Shown> WaitForNewWindow(const std::set<unsigned long>& before, int minWidth,
                                                 int minHeight);
  // The stage editor's menu bar drawn in a window: item names on the menu colour.
  bool MenuBarDrawn(const xscreen::Image& i) const;
  // The stage editor once it shows where() accepts it.
  std::optional<xscreen::Shown> WaitForEditor(
      const std::function<bool(const xscreen::Shown&)>& where = nullptr);
  // A new stage from the file menu's first item (Alt+F, Enter): the stage
  // editor and its chip palette, a window that was not there before. The
  // error names the step that failed ("" when all showed).
  std::string NewStage(xscreen::Shown* editor, xscreen::Shown* palette);
  // The editor's test-play settings (Alt+T, then its item's letter E).
  std::optional<xscreen::Shown> OpenTestPlaySettings(const xscreen::Shown& editor);

  // Where the middle of a control of a modal dialog lies in its window,
  // from its place in the template (dialog units).
  static POINT ControlPoint(int x, int y, int width, int height);
  // The same for a control's whole rectangle.
  static RECT ControlRect(int x, int y, int width, int height);
  // Does act (a click, keys) and waits until the screen changes inside
  // the rectangle of the window that it changes.
  bool ActAndSee(const xscreen::Shown& window, const RECT& changes, const std::function<bool()>& act);
  // Clicks a point of the window and waits until the screen changes inside
  // the rectangle that the click changes.
  bool ClickAndSee(const xscreen::Shown& window, POINT click, const RECT& changes) {
    return ActAndSee(window, changes, [&] { return screen_->PointerClick(window, click.x, click.y); });
  }

  TempFolder folder_;
  std::unique_ptr<xvfb::Server> xvfb_;
  std::unique_ptr<xscreen::Screen> screen_;
  std::string display_;
  pid_t manager_ = -1;
  std::vector<pid_t> children_;
  int menuTop_ = 0, menuBottom_ = 0, side_ = 0;
};

}  // namespace desktop
