/*
 * Shared code for the screen tests. SetUp sizes the editor's menu band from the frame metrics;
 * StartXvfb or Connect opens the display that every later method needs through screen_ and
 * display_; started programs and the window manager are tracked and stopped in TearDown. Waits
 * rest on Until. WaitForWindow polls the shown windows with it, and WaitForNewWindow,
 * WaitForEditor and NewStage narrow that down by window ids, sizes and pixels grabbed from the
 * screen.
 */
#include "tests/programs/desktop_fixture.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/scope_folder.h"
#include "tests/support/child_processes.h"

namespace desktop {

using xscreen::Image;
using xscreen::Shown;

uint32_t Rgb(COLORREF c) {
  // Packs red, green and blue into 0xRRGGBB, so RGB(255, 128, 0) gives 0xFF8000, for comparing
  // with grabbed pixels.
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

bool Until(const std::function<bool()>& ready, int patienceMs) {
  // The deadline is fixed once, and ready() is tried every 100 ms until it passes.
  for (const long deadline = testsupport::NowMs() + patienceMs; testsupport::NowMs() < deadline;
       usleep(100 * 1000)) {
    if (ready()) return true;
  }
  // One last try after the deadline, so a state reached at the very end still counts, and a
  // patience of 0 still checks once.
  return ready();
}

void DesktopFixture::SetUp() {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, FALSE, 0);
  // Adjusting an empty rectangle makes top and left negative by the caption-and-border and border
  // sizes. With frame.top at -30, the menu band starts 30 pixels down and is one menu height tall.
  menuTop_ = -frame.top, menuBottom_ = menuTop_ + GetSystemMetrics(SM_CYMENU);
  side_ = -frame.left;
}

void DesktopFixture::TearDown() {
  // Children go first, then the window manager, and the server last, so the server outlives every
  // client on it.
  for (pid_t child : children_) {
    kill(child, SIGKILL);
    xvfb::WaitFor(child, 10000);
  }
  children_.clear();
  std::string scope;
  if (GetScopeFolder(scope, false)) std::filesystem::remove_all(scope);
  if (manager_ > 0) {
    kill(manager_, SIGKILL);
    xvfb::WaitFor(manager_, 10000);
    manager_ = -1;
  }
  screen_.reset();
  xvfb_.reset();
}

bool DesktopFixture::StartXvfb(const std::string& size) {
  const char* binary = xvfb::FindXvfb();
  if (!binary) return false;
  xvfb_ = std::make_unique<xvfb::Server>(binary, size);
  return Connect(xvfb_->Display());
}

std::string DesktopFixture::MissingTools(bool openbox) {
  if (!xvfb::FindXvfb()) return "Xvfb is not installed";
  if (access("/usr/bin/xdotool", X_OK) != 0) return "xdotool is not installed";
  if (openbox && access("/usr/bin/openbox", X_OK) != 0) return "openbox is not installed";
  return "";
}

bool DesktopFixture::Connect(const std::string& display) {
  if (display.empty()) return false;
  display_ = display;
  screen_ = std::make_unique<xscreen::Screen>(display);
  return screen_->Open();
}

void DesktopFixture::StartManager(const std::vector<std::string>& command) {
  const std::vector<std::string> run =
      command.empty() ? std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"} : command;
  manager_ = xvfb::StartWindowManager(
      "DISPLAY=" + display_, [&] { return screen_->HasWindowManager(); }, kPatienceMs, run);
  ASSERT_TRUE(screen_->HasWindowManager()) << run[0] << " did not start";
}

std::vector<std::string> DesktopFixture::Environment(const std::vector<std::string>& own) const {
  std::vector<std::string> env = {"DISPLAY=" + display_, "CV_DISPLAY=sdl", "SDL_VIDEODRIVER=x11",
                                  "CV_AUDIO=null", "SDL_AUDIODRIVER=dummy"};
  env.insert(env.end(), own.begin(), own.end());
  // PATH is added after the caller's entries. HOME and XDG_RUNTIME_DIR are passed on only when
  // this process has them set.
  env.push_back("PATH=/usr/bin:/bin");
  for (const char* name : {"HOME", "XDG_RUNTIME_DIR"}) {
    if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  return env;
}

pid_t DesktopFixture::Start(const char* program, const std::vector<std::string>& environment, int errFd) {
  const pid_t child = testsupport::StartChild({program}, environment, -1, errFd);
  // Only children that started are tracked, so TearDown never kills an invalid pid.
  if (child > 0) children_.push_back(child);
  return child;
}

int DesktopFixture::Finish(pid_t child) {
  // Dropped from the list before waiting, so TearDown does not kill a child that is already
  // reaped.
  Forget(child);
  return xvfb::WaitFor(child, kPatienceMs);
}

int DesktopFixture::Tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return xvfb::RunTool(argv, "DISPLAY=" + display_);
}

std::optional<Shown> DesktopFixture::WaitForWindow(const std::function<bool(const Shown&)>& found) {
  std::optional<Shown> shown;
  Until([&] {
    for (const Shown& w : screen_->Windows()) {
      // Assigning and then asking has_value yields true, which ends the poll with the first match
      // in the order Windows() gives.
      if (found(w)) return (shown = w).has_value();
    }
    return false;
  });
  return shown;
}

std::set<unsigned long> DesktopFixture::ShownIds() {
  std::set<unsigned long> ids;
  for (const Shown& w : screen_->Windows()) ids.insert(w.id);
  return ids;
}

std::optional<Shown> DesktopFixture::WaitForNewWindow(const std::set<unsigned long>& before, int minWidth,
                                                      int minHeight) {
  return WaitForWindow([&](const Shown& w) {
    // Known ids and windows under the minimum size are skipped.
    if (before.count(w.id) || w.width < minWidth || w.height < minHeight) return false;
    const Image i = screen_->Grab(w);
    std::set<uint32_t> colours;
    for (int y = 0; y < std::min(i.height, 20); ++y)
      for (int x = 0; x < i.width; ++x) colours.insert(i.At(x, y));
    // More than two distinct colours in the top 20 rows means something is drawn. A blank or
    // two-tone frame that is not painted yet is not taken.
    return colours.size() > 2;
  });
}

bool DesktopFixture::MenuBarDrawn(const Image& i) const {
  // Pixels in the band that differ from the menu colour are counted, leaving out the side borders.
  // With width 640, side 4 and a 19-row band, the band is 12008 pixels, so between 101 and 6003
  // differing pixels pass: there is text, yet the band is mostly menu-coloured.
  if (i.height < menuBottom_ || i.width < 200) return false;
  const uint32_t menu = Rgb(GetSysColor(COLOR_MENU));
  size_t drawn = 0;
  for (int y = menuTop_; y < menuBottom_; ++y)
    for (int x = side_; x < i.width - side_; ++x) drawn += i.At(x, y) != menu;
  const size_t band = static_cast<size_t>(i.width - 2 * side_) * static_cast<size_t>(menuBottom_ - menuTop_);
  return drawn > 100 && drawn < band / 2;
}

std::optional<Shown> DesktopFixture::WaitForEditor(const std::function<bool(const Shown&)>& where) {
  return WaitForWindow(
      [&](const Shown& w) { return (!where || where(w)) && MenuBarDrawn(screen_->Grab(w)); });
}

std::string DesktopFixture::NewStage(Shown* editor, Shown* palette) {
  std::optional<Shown> first = WaitForEditor();
  if (!first) return "no stage editor";
  // A window manager gives the focus to a window it maps in its own time
  // (keys typed before go elsewhere).
  if (screen_->HasWindowManager() && !Until([&] { return screen_->HasFocus(*first); }))
    return "the stage editor took no keys";
  std::set<unsigned long> before = ShownIds();
  if (!screen_->Type(*first, {"key", "alt+f"})) return "xdotool failed";
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  if (!menu) return "Alt+F opened no menu";
  if (!screen_->Type(*first, {"key", "Return"})) return "xdotool failed";
  // The menu's id is added so the menu is not taken for the palette, which is picked by its size
  // instead.
  before.insert(menu->id);
  std::optional<Shown> chips = WaitForWindow([&](const Shown& w) {
    return !before.count(w.id) && w.width >= 200 && w.height >= 60 && w.height <= 250;
  });
  if (!chips) return "no chip palette";
  // The window the palette is shown for (the stage editor is made anew
  // for the new stage). The palette can show before it is told: its
  // owner's window comes after it, so that is asked again until it shows.
  const unsigned long chipsClient = screen_->ClientOf(*chips);
  std::optional<Shown> stage = WaitForEditor([&](const Shown& w) {
    const unsigned long owner = screen_->TransientFor(chipsClient);
    // The owner is asked anew on each poll. A height over 250 tells the editor apart from the
    // palette.
    return owner != 0 && w.height > 250 && screen_->ClientOf(w) == owner;
  });
  if (!stage) return "no stage editor with a stage";
  *editor = *stage, *palette = *chips;
  return "";
}

std::optional<Shown> DesktopFixture::OpenTestPlaySettings(const Shown& editor) {
  std::set<unsigned long> before = ShownIds();
  if (!screen_->Type(editor, {"key", "alt+t"})) return std::nullopt;
  if (!WaitForNewWindow(before, 20, 20)) return std::nullopt;
  if (!screen_->Type(editor, {"key", "e"})) return std::nullopt;
  // The second wait uses the same id set, but needs at least 200 x 100.
  return WaitForNewWindow(before, 200, 100);
}

POINT DesktopFixture::ControlPoint(int x, int y, int width, int height) {
  RECT insets{0, 0, 0, 0};
  AdjustWindowRectEx(&insets, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE, WS_EX_DLGMODALFRAME);
  // (2x + width) / 8 is the control's middle, x + width / 2, times a quarter of the base unit;
  // vertically it is an eighth. With x 10, width 40 and a base of 8, this gives 60 plus the left
  // inset.
  return POINT{-insets.left + (2 * x + width) * kDialogBaseUnitX / 8,
               -insets.top + (2 * y + height) * kDialogBaseUnitY / 16};
}

RECT DesktopFixture::ControlRect(int x, int y, int width, int height) {
  // With zero sizes, the two points are the corners instead of middles.
  const POINT a = ControlPoint(x, y, 0, 0), b = ControlPoint(x + width, y + height, 0, 0);
  return RECT{a.x, a.y, b.x, b.y};
}

bool DesktopFixture::ActAndSee(const Shown& window, const RECT& changes, const std::function<bool()>& act) {
  // The image is grabbed before act, so any later difference counts. The loops are clipped to both
  // images, and a failed act returns false at once.
  const Image before = screen_->Grab(window);
  if (!act()) return false;
  return Until([&] {
    const Image now = screen_->Grab(window);
    for (int y = changes.top; y < changes.bottom && y < now.height && y < before.height; ++y)
      for (int x = changes.left; x < changes.right && x < now.width && x < before.width; ++x)
        if (now.At(x, y) != before.At(x, y)) return true;
    return false;
  });
}

}  // namespace desktop
