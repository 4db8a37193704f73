// The two built programs where a person's desktop puts their windows: on a
// second monitor (an Xorg server with the dummy driver and two outputs side
// by side), on a desktop left and come back to (openbox's four), in a
// taskbar (icewm's), minimised and brought back by its entry. What is
// checked is what the person sees: windows mapped and on the screen, their
// stacking and taskbar entries as the window manager tells them, which
// window has the keys.
#include <X11/keysym.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/window_info.h"
#include "platform/ui/winuser.h"
#include "tests/platform/display/game_xvfb_support.h"
#include "tests/programs/desktop_fixture.h"
#include "tests/programs/x_screen.h"
#include "tests/support/child_processes.h"

namespace {

namespace fs = std::filesystem;
using xscreen::Image;
using xscreen::Shown;

constexpr int kMonitorWidth = 1280, kMonitorHeight = 800;

using desktop::DesktopFixture;
using desktop::Until;

bool Installed(const char* path) { return access(path, X_OK) == 0; }

// What a tool prints (its standard output), and whether it ended well.
bool ToolOutput(const std::vector<std::string>& args, const std::string& displayEnv, std::string* out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t pid = xvfb::Spawn(args, {displayEnv, "PATH=/usr/bin:/bin"}, pipeFds[1]);
  close(pipeFds[1]);
  *out = pid > 0 ? xvfb::ReadAll(pipeFds[0], 60000) : "";
  close(pipeFds[0]);
  return pid > 0 && xvfb::WaitFor(pid, 60000) == 0;
}

// Starts a server in a session of its own (Xorg would take the caller's
// terminal), what it prints dropped (its log is a file).
pid_t SpawnServer(const std::vector<std::string>& args) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = testsupport::StartChild(args, {"PATH=/usr/bin:/bin"}, null, null, true);
  if (null >= 0) close(null);
  return pid;
}

// An Xorg server with the dummy driver, its two outputs DUMMY0 and DUMMY1
// made 1280 x 800 monitors side by side (DUMMY0, the primary, on the left),
// its configuration and log in folder. Display() is "" when it could not
// start (Why() says why), e.g. without the rights Xorg wants.
class TwoMonitorServer {
 public:
  explicit TwoMonitorServer(const std::string& folder) {
    const char* binary = Installed("/usr/lib/xorg/Xorg") ? "/usr/lib/xorg/Xorg" : "/usr/bin/Xorg";
    if (!Installed(binary) || !Installed("/usr/bin/xrandr")) {
      why_ = "Xorg or xrandr is not installed";
      return;
    }
    const std::string config = folder + "/xorg.conf";
    std::ofstream(config) << "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n"
                             "  VideoRam 65536\nEndSection\n"
                             "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n"
                             "  DefaultDepth 24\n  SubSection \"Display\"\n    Depth 24\n"
                             "    Virtual 2560 800\n  EndSubSection\nEndSection\n"
                             "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n"
                             "  Option \"AutoAddGPU\" \"false\"\nEndSection\n";
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_ = SpawnServer({binary, "-displayfd", std::to_string(fds[1]), "-config", config, "-configdir",
                        folder + "/no-config", "-logfile", folder + "/xorg.log", "-noreset", "-nolisten",
                        "tcp", "-novtswitch", "-sharevts"});
    close(fds[1]);
    std::string number = xvfb::ReadAll(fds[0], 30000);
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (pid_ <= 0 || number.empty()) {
      why_ = "Xorg could not start (see " + folder + "/xorg.log)";
      return;
    }
    const std::string env = "DISPLAY=:" + number;
    const std::string w = std::to_string(kMonitorWidth), h = std::to_string(kMonitorHeight);
    const std::string mode = w + "x" + h;
    const std::vector<std::vector<std::string>> steps = {
        {"--newmode", mode, "83.50", w, "1352", "1480", "1680", h, "803", "809", "831", "-hsync", "+vsync"},
        {"--addmode", "DUMMY0", mode},
        {"--addmode", "DUMMY1", mode},
        {"--output", "DUMMY0", "--mode", mode, "--pos", "0x0", "--primary", "--output", "DUMMY1", "--mode",
         mode, "--pos", w + "x0"}};
    for (const auto& step : steps) {
      std::vector<std::string> args{"/usr/bin/xrandr"};
      args.insert(args.end(), step.begin(), step.end());
      if (xvfb::RunTool(args, env) != 0) {
        why_ = "xrandr could not make the dummy driver's two monitors";
        return;
      }
    }
    // Asked once more, the driver tells the second output connected.
    std::string query;
    ToolOutput({"/usr/bin/xrandr", "--query"}, env, &query);
    if (query.find("DUMMY1 connected " + mode + "+" + w + "+0") == std::string::npos) {
      why_ = "the dummy driver shows no second monitor:\n" + query;
      return;
    }
    display_ = ":" + number;
  }
  ~TwoMonitorServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    xvfb::WaitFor(pid_, 10000);
  }
  TwoMonitorServer(const TwoMonitorServer&) = delete;
  TwoMonitorServer& operator=(const TwoMonitorServer&) = delete;
  const std::string& Display() const { return display_; }
  const std::string& Why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string display_, why_;
};

// The programs in a copy of the bundled game on a private X server, with
// or without a window manager.
class DesktopScreens : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (!Installed("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_FALSE(folder_.path().empty());
    fs::copy(CV_DEFAULT_GAME_DIR, ".", fs::copy_options::recursive);
    fs::copy("default", "data", fs::copy_options::recursive);
  }
  void TearDown() override {
    DesktopFixture::TearDown();
    xorg_.reset();
  }

  // The Xorg server with two monitors; its display ("" when it did not start).
  std::string StartTwoMonitors() {
    xorg_ = std::make_unique<TwoMonitorServer>(folder_.path());
    if (!xorg_->Display().empty()) Connect(xorg_->Display());
    return xorg_->Display();
  }

  // The game's title in a window a person sees (its picture's menu letters
  // near white), where() accepting the window.
  std::optional<Shown> WaitForTitle(const std::function<bool(const Shown&)>& where = nullptr) {
    RECT outer{0, 0, 640, 480};
    AdjustWindowRect(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE);
    return WaitForWindow([&](const Shown& w) {
      if (w.width != outer.right - outer.left || w.height != outer.bottom - outer.top) return false;
      if (where && !where(w)) return false;
      // As a window manager does; one that runs focuses the window itself.
      if (!screen_->HasWindowManager()) screen_->Focus(w);
      return Letters(screen_->Grab(w), -outer.left + 192, -outer.top + 320, 160, 128) > 200;
    });
  }
  // Near-white pixels in a rectangle of an image.
  static int Letters(const Image& i, int x0, int y0, int width, int height) {
    int count = 0;
    for (int y = std::max(y0, 0); y < y0 + height && y < i.height; ++y)
      for (int x = std::max(x0, 0); x < x0 + width && x < i.width; ++x)
        count += (i.At(x, y) & 0xE0E0E0) == 0xE0E0E0;
    return count;
  }

  std::unique_ptr<TwoMonitorServer> xorg_;
};

// Two monitors, with openbox and with no window manager.
class OnTwoMonitors : public DesktopScreens, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DesktopScreens::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (StartTwoMonitors().empty()) GTEST_SKIP() << xorg_->Why();
    if (!GetParam()) return;
    if (!Installed("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
    StartManager({"/usr/bin/openbox", "--sm-disable"});
  }
  static bool OnTheSecond(const Shown& w) {
    return w.x >= kMonitorWidth && w.x + w.width <= 2 * kMonitorWidth && w.y >= 0 &&
           w.y + w.height <= kMonitorHeight;
  }
  static bool OnTheFirst(const Shown& w) {
    return w.x >= 0 && w.x + w.width <= kMonitorWidth && w.y >= 0 && w.y + w.height <= kMonitorHeight;
  }
  // Where the program's window client shows now (nothing while it shows
  // nowhere on the screen).
  std::optional<Shown> ShownAs(unsigned long client) {
    for (const Shown& w : screen_->Windows())
      if (screen_->ClientOf(w) == client) return w;
    return std::nullopt;
  }
  // Waits until each program's window of clients shows where is() accepts
  // it, and tells where they show (in at); "" when they all did, else
  // where they were last seen.
  std::string Wait(const std::vector<unsigned long>& clients, const std::function<bool(const Shown&)>& is,
                   std::map<unsigned long, Shown>* at) {
    std::string where;
    const bool all = Until([&] {
      where.clear();
      for (unsigned long client : clients) {
        std::optional<Shown> w = ShownAs(client);
        where += w ? " " + std::to_string(w->x) + "," + std::to_string(w->y) : " nowhere";
        if (!w || !is(*w)) return false;
        (*at)[client] = *w;
      }
      return true;
    });
    return all ? "" : "at" + where;
  }
  // Moves each program's window (shown now as given) by a monitor's width,
  // onto the second monitor, and waits until they all show there.
  std::string OntoTheSecond(const std::map<unsigned long, Shown>& shown, std::map<unsigned long, Shown>* at) {
    std::vector<unsigned long> clients;
    for (const auto& [client, w] : shown) {
      if (Tool({"windowmove", "--sync", std::to_string(client), std::to_string(kMonitorWidth + w.x),
                std::to_string(w.y)}) != 0)
        return "xdotool failed";
      clients.push_back(client);
    }
    return Wait(clients, OnTheSecond, at);
  }
  // The second monitor switched off or on again beside the first, as xrandr does.
  bool SecondMonitor(bool on) {
    const std::string w = std::to_string(kMonitorWidth), mode = w + "x" + std::to_string(kMonitorHeight);
    std::vector<std::string> args{"/usr/bin/xrandr", "--output", "DUMMY1"};
    if (on) {
      args.insert(args.end(), {"--mode", mode, "--pos", w + "x0"});
    } else {
      args.push_back("--off");
    }
    return xvfb::RunTool(args, "DISPLAY=" + display_) == 0;
  }
};

// The game's window moved wholly onto the second monitor (as a window
// manager's move does) stays a window there, the same X window, its title
// drawn; the keys reach it there (Escape on the title ends the game).
TEST_P(OnTwoMonitors, AGameMovedOntoTheSecondMonitorStaysThereWithTheKeys) {
  const pid_t game = Start(CV_GAME_PROGRAM);
  ASSERT_GT(game, 0);
  std::optional<Shown> shown = WaitForTitle([](const Shown& w) { return w.x + w.width <= kMonitorWidth; });
  ASSERT_TRUE(shown) << "no title on the first monitor";
  const unsigned long client = screen_->ClientOf(*shown);
  ASSERT_EQ(Tool({"windowmove", std::to_string(client), std::to_string(kMonitorWidth + 300), "150"}), 0);
  std::optional<Shown> moved = WaitForTitle(OnTheSecond);
  ASSERT_TRUE(moved) << "the game shows no window on the second monitor";
  EXPECT_EQ(screen_->ClientOf(*moved), client);
  EXPECT_TRUE(screen_->StateOf(client).viewable);
  ASSERT_TRUE(screen_->Type(*moved, {"key", "Escape"}));
  EXPECT_EQ(Finish(game), 0) << "the keys did not reach the game";
}

// The stage editor dragged by its caption wholly onto the second monitor
// stays there with its menu bar drawn, and its menus open there, below its
// menu bar (Alt+P, the project menu).
TEST_P(OnTwoMonitors, AStageEditorDraggedOntoTheSecondMonitorStaysAndOpensItsMenusThere) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  ASSERT_LE(editor->x + editor->width, kMonitorWidth);
  const unsigned long client = screen_->ClientOf(*editor);
  const int from = editor->x, gripX = editor->x + editor->width / 2, gripY = editor->y + side_ + 8;
  std::vector<std::string> drag{"mousemove",           "--sync",    std::to_string(gripX),
                                std::to_string(gripY), "mousedown", "1"};
  for (int step = 0; step < 20; ++step) drag.insert(drag.end(), {"mousemove_relative", "--sync", "75", "2"});
  drag.insert(drag.end(), {"mouseup", "1"});
  ASSERT_EQ(Tool(drag), 0);
  // A busy editor follows the drag's steps after xdotool has ended: it
  // shows wholly on the second monitor before the last steps are read.
  // What counts is where it ends, where the button was released.
  const int releasedX = from + 1500, releasedY = editor->y + 40;
  std::string seen = "nowhere";
  editor = WaitForEditor([&](const Shown& w) {
    if (screen_->ClientOf(w) != client) return false;
    seen = std::to_string(w.x) + "," + std::to_string(w.y);
    return w.x == releasedX && w.y == releasedY;
  });
  ASSERT_TRUE(editor) << "the stage editor is not where the button was released, " << releasedX << ","
                      << releasedY << ": last seen at " << seen;
  EXPECT_TRUE(OnTheSecond(*editor));
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*editor, {"key", "alt+p"}));
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "Alt+P opened no menu";
  EXPECT_TRUE(OnTheSecond(*menu)) << "the menu opened at " << menu->x << "," << menu->y;
  EXPECT_NEAR(menu->y, editor->y + menuBottom_, 4);
  EXPECT_GT(menu->x, editor->x + side_ + 150);
}

// The stage editor moved onto the second monitor, then made anew for a new
// stage (新規作成 answered はい): the new stage editor shows where the old
// one was, and its chip palette beside it, on the second monitor.
TEST_P(OnTwoMonitors, AStageEditorMadeAnewOnTheSecondMonitorStaysThereWithItsPalette) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  Shown editor, palette;
  ASSERT_EQ(NewStage(&editor, &palette), "");
  const unsigned long old = screen_->ClientOf(editor);
  ASSERT_EQ(Tool({"windowmove", "--sync", std::to_string(old), std::to_string(kMonitorWidth + 200), "60"}),
            0);
  std::optional<Shown> moved = WaitForEditor(OnTheSecond);
  ASSERT_TRUE(moved) << "the stage editor shows on no monitor";
  std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(*moved, {"key", "alt+f"}));
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "Alt+F opened no menu";
  before.insert(menu->id);
  ASSERT_TRUE(screen_->Type(*moved, {"key", "Return"}));
  std::optional<Shown> box = WaitForNewWindow(before, 150, 80);
  ASSERT_TRUE(box) << "新規作成 asked nothing";
  before.insert(box->id);
  ASSERT_TRUE(screen_->Type(*box, {"key", "Return"}));
  // The new palette first, then the stage editor it is shown for: the old
  // stage editor's frame can still be mapped a moment, its client gone.
  std::optional<Shown> chips = WaitForWindow([&](const Shown& w) {
    if (before.count(w.id) || w.width < 200 || w.height < 60 || w.height > 250) return false;
    const unsigned long owner = screen_->TransientFor(screen_->ClientOf(w));
    return owner != 0 && owner != old;
  });
  ASSERT_TRUE(chips) << "no chip palette for a new stage editor";
  // The palette's owner is asked again until its editor shows: the owner
  // first told can be a window made before the editor's own.
  const unsigned long chipsClient = screen_->ClientOf(*chips);
  std::optional<Shown> made = WaitForEditor([&](const Shown& w) {
    const unsigned long owner = screen_->TransientFor(chipsClient);
    return owner != 0 && owner != old && w.height > 250 && screen_->ClientOf(w) == owner;
  });
  ASSERT_TRUE(made) << "no new stage editor";
  EXPECT_TRUE(OnTheSecond(*made)) << "the new stage editor is at " << made->x << "," << made->y;
  EXPECT_EQ(made->x, moved->x);
  EXPECT_EQ(made->y, moved->y);
  EXPECT_TRUE(OnTheSecond(*chips)) << "its chip palette is at " << chips->x << "," << chips->y;
}

// The stage editor with its chip palette on the second monitor, the second
// switched off (as an outside screen unplugged): both come wholly onto the
// first, the palette where it was beside the stage editor as far as the
// monitor lets it. Switched on again, the second monitor moves neither (the
// project menu, Alt+P, opens once the editor has seen the change).
TEST_P(OnTwoMonitors, TheEditorsWindowsOnAMonitorSwitchedOffComeOntoTheOtherAndStay) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  Shown editor, palette;
  ASSERT_EQ(NewStage(&editor, &palette), "");
  const unsigned long stage = screen_->ClientOf(editor), chips = screen_->ClientOf(palette);
  std::map<unsigned long, Shown> second, first;
  ASSERT_EQ(OntoTheSecond({{stage, editor}, {chips, palette}}, &second), "");
  ASSERT_TRUE(SecondMonitor(false));
  EXPECT_EQ(Wait({stage, chips}, OnTheFirst, &first), "") << "windows left off the first monitor";
  ASSERT_EQ(first.size(), 2u);
  const int dx = second[chips].x - second[stage].x, dy = second[chips].y - second[stage].y;
  EXPECT_EQ(first[chips].x, std::min(first[stage].x + dx, kMonitorWidth - first[chips].width));
  EXPECT_EQ(first[chips].y, std::min(first[stage].y + dy, kMonitorHeight - first[chips].height));

  ASSERT_TRUE(SecondMonitor(true));
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(first[stage], {"key", "alt+p"}));
  ASSERT_TRUE(WaitForNewWindow(before, 20, 20)) << "Alt+P opened no menu";
  for (unsigned long client : {stage, chips}) {
    std::optional<Shown> w = ShownAs(client);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->x, first[client].x);
    EXPECT_EQ(w->y, first[client].y);
  }
}

// The game's window on the second monitor, the second switched off: the
// window comes wholly onto the first; switched on again, the second moves it
// no more (Escape on the title ends the game, which stores its place on the
// first).
TEST_P(OnTwoMonitors, AGameOnAMonitorSwitchedOffComesOntoTheOtherAndStays) {
  const pid_t game = Start(CV_GAME_PROGRAM);
  ASSERT_GT(game, 0);
  std::optional<Shown> title = WaitForTitle();
  ASSERT_TRUE(title) << "no title";
  const unsigned long play = screen_->ClientOf(*title);
  std::map<unsigned long, Shown> second, first;
  ASSERT_EQ(OntoTheSecond({{play, *title}}, &second), "");
  ASSERT_TRUE(SecondMonitor(false));
  EXPECT_EQ(Wait({play}, OnTheFirst, &first), "") << "the game's window left off the first monitor";
  ASSERT_EQ(first.size(), 1u);

  ASSERT_TRUE(SecondMonitor(true));
  ASSERT_TRUE(screen_->Type(first[play], {"key", "Escape"}));
  ASSERT_EQ(Finish(game), 0) << "the keys did not reach the game";
  cWindowInfo stored;
  ASSERT_EQ(stored.LoadFile("user_data\\Window.dat"), 1);
  EXPECT_TRUE(OnTheFirst(Shown{0, stored.m_nX, stored.m_nY, stored.m_nWidth, stored.m_nHeight}))
      << "the game stored " << stored.m_nX << "," << stored.m_nY;
}

INSTANTIATE_TEST_SUITE_P(WindowManager, OnTwoMonitors, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Openbox") : std::string("None");
                         });

// A game whose saved place lies off every monitor (left on a monitor that
// has gone) shows its window on the screen, viewable, its title drawn, and
// stores a place on the screen at its end.
TEST_F(DesktopScreens, AGameSavedOffEveryMonitorShowsItsWindowOnTheScreen) {
  if (!StartXvfb()) GTEST_SKIP() << "Xvfb is not installed or did not start";
  fs::create_directories("user_data");
  cWindowInfo saved;
  saved.m_nX = 5000, saved.m_nY = 5000, saved.m_nWidth = 646, saved.m_nHeight = 505;
  ASSERT_EQ(saved.SaveFile("user_data\\Window.dat"), 1);
  const pid_t game = Start(CV_GAME_PROGRAM);
  ASSERT_GT(game, 0);
  std::optional<Shown> title = WaitForTitle();
  ASSERT_TRUE(title) << "the game shows no window";
  EXPECT_TRUE(screen_->StateOf(screen_->ClientOf(*title)).viewable);
  EXPECT_LE(title->x + title->width, 1024);
  EXPECT_LE(title->y + title->height, 768);
  ASSERT_TRUE(screen_->Type(*title, {"key", "Escape"}));
  ASSERT_EQ(Finish(game), 0);
  cWindowInfo stored;
  ASSERT_EQ(stored.LoadFile("user_data\\Window.dat"), 1);
  EXPECT_EQ(stored.m_nX, title->x);
  EXPECT_EQ(stored.m_nY, title->y);
}

// An Xvfb screen of 1024 x 768 with a window manager: openbox (four
// desktops) or icewm (a taskbar).
class ManagedScreen : public DesktopScreens {
 protected:
  void Manage(const char* manager) {
    if (IsSkipped() || HasFatalFailure()) return;
    if (!Installed(manager)) GTEST_SKIP() << manager << " is not installed";
    if (!StartXvfb()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    StartManager({manager});
  }
  // Waits until the server tells of the window what is() accepts.
  bool WaitForState(unsigned long window, const std::function<bool(const xscreen::Screen::State&)>& is) {
    return Until([&] { return is(screen_->StateOf(window)); });
  }
  // The game in full screen (System.ini's WindowMode=0) once its title
  // covers the screen: the menu's letters where the 1.6 scaling puts them.
  std::optional<Shown> WaitForFullScreenTitle() {
    return WaitForWindow([&](const Shown& w) {
      return w.width == 1024 && w.height == 768 && Letters(screen_->Grab(w), 307, 512, 256, 205) > 400;
    });
  }
  // The window stacked on top of every other the window manager manages.
  unsigned long Topmost() {
    const std::vector<unsigned long> clients = screen_->ClientsBottomFirst();
    return clients.empty() ? 0 : clients.back();
  }
  // The windows with a taskbar entry, as a taskbar reads them.
  std::vector<unsigned long> TaskbarEntries() {
    std::vector<unsigned long> entries;
    for (unsigned long client : screen_->Clients())
      if (!screen_->SkipsTaskbar(client)) entries.push_back(client);
    return entries;
  }
  // The database sheet opened from the stage editor (Alt+P, D; the stage
  // editor and its palettes are hidden meanwhile), once it shows.
  std::optional<Shown> OpenDatabase(const Shown& editor) {
    const std::set<unsigned long> before = ShownIds();
    if (!screen_->Type(editor, {"key", "alt+p"}) || !WaitForNewWindow(before, 20, 20)) return std::nullopt;
    if (!screen_->Type(editor, {"key", "d"})) return std::nullopt;
    return WaitForNewWindow(before, 300, 300);
  }
};

class UnderOpenbox : public ManagedScreen {
 protected:
  void SetUp() override {
    DesktopScreens::SetUp();
    Manage("/usr/bin/openbox");
  }
  // The editor started with a new stage (its pid); then another program's
  // window takes the keys, and the editor has seen them go once its stage
  // editor's caption no longer shows as it did (active). -1 when a step failed.
  pid_t EditorLeftForAnotherWindow() {
    const pid_t program = Start(CV_EDITOR_PROGRAM);
    Shown palette;
    if (program <= 0 || NewStage(&editor_, &palette) != "") return -1;
    active_ = screen_->Grab(editor_);
    other_ = screen_->ShowFocusedWindow(900, 650, 90, 90);
    if (!other_ || !Until([&] { return !CaptionActive(); })) return -1;
    return program;
  }
  // The stage editor's caption shows as it did active.
  bool CaptionActive() {
    const Image now = screen_->Grab(editor_);
    for (int x = side_ + 4; x < editor_.width / 2; ++x)
      if (now.width != active_.width || now.At(x, side_ + 3) != active_.At(x, side_ + 3)) return false;
    return true;
  }

  Shown editor_;
  Image active_;
  unsigned long other_ = 0;
};

class UnderIcewm : public ManagedScreen {
 protected:
  void SetUp() override {
    DesktopScreens::SetUp();
    Manage("/usr/bin/icewm");
  }
};

// Another desktop and back: the stage editor and its chip palette show
// again as they were, none of the editor's windows minimised (its top
// window, off the screen, stays no X window), and the keys reach the stage
// editor (Alt+P opens its project menu).
TEST_F(UnderOpenbox, AnotherDesktopAndBackLeavesTheEditorAsItWas) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  Shown editor, palette;
  ASSERT_EQ(NewStage(&editor, &palette), "");
  const unsigned long stage = screen_->ClientOf(editor), chips = screen_->ClientOf(palette);
  const std::vector<unsigned long> ours = screen_->Clients();
  ASSERT_EQ(Tool({"set_desktop", "1"}), 0);
  ASSERT_TRUE(WaitForState(stage, [](const auto& s) { return !s.viewable; })) << "the desktop did not change";
  ASSERT_EQ(Tool({"set_desktop", "0"}), 0);
  EXPECT_TRUE(WaitForState(stage, [](const auto& s) { return s.viewable && !s.iconic; }))
      << "the stage editor did not come back";
  EXPECT_TRUE(WaitForState(chips, [](const auto& s) { return s.viewable && !s.iconic; }))
      << "the chip palette did not come back";
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(editor, {"key", "alt+p"}));
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "the keys reached no window";
  EXPECT_NEAR(menu->y, editor.y + menuBottom_, 4) << "not the project menu";
  EXPECT_TRUE(screen_->StateOf(stage).viewable) << "the stage editor went";
  EXPECT_EQ(screen_->Clients(), ours) << "the editor's windows changed";
}

// Keys typed as the window manager gives the stage editor the focus back
// reach it, read in one go with the focus change (as on a busy machine):
// with the editor stopped meanwhile, another program's window takes the
// keys, the stage editor is activated and Alt+P typed; once it runs on,
// its project menu opens.
TEST_F(UnderOpenbox, KeysTypedAsTheFocusComesBackReachTheStageEditor) {
  const pid_t program = EditorLeftForAnotherWindow();
  ASSERT_GT(program, 0) << "the editor did not show a new stage and lose the keys";
  ASSERT_EQ(kill(program, SIGSTOP), 0);
  const std::set<unsigned long> before = ShownIds();
  const int activated = Tool({"windowactivate", "--sync", std::to_string(screen_->ClientOf(editor_))});
  const int typed = Tool({"key", "alt+p"});
  ASSERT_EQ(kill(program, SIGCONT), 0);
  ASSERT_EQ(activated, 0);
  ASSERT_EQ(typed, 0);
  std::optional<Shown> menu = WaitForNewWindow(before, 20, 20);
  ASSERT_TRUE(menu) << "the keys reached no window";
  EXPECT_NEAR(menu->y, editor_.y + menuBottom_, 4) << "not the project menu";
  screen_->Close(other_);
}

// The focus given to the stage editor and taken again while the editor is
// busy (stopped meanwhile) stays where the window manager put it last:
// the editor, once it has read both changes (the pointer moved over the
// stage twice, the window drawn anew each time), neither takes the keys
// back nor shows itself active.
TEST_F(UnderOpenbox, TheFocusGivenAndTakenAgainWhileTheEditorIsBusyStaysWithTheOtherWindow) {
  const pid_t program = EditorLeftForAnotherWindow();
  ASSERT_GT(program, 0) << "the editor did not show a new stage and lose the keys";
  ASSERT_EQ(kill(program, SIGSTOP), 0);
  const int given = Tool({"windowactivate", "--sync", std::to_string(screen_->ClientOf(editor_))});
  const int taken = Tool({"windowactivate", "--sync", std::to_string(other_)});
  ASSERT_EQ(kill(program, SIGCONT), 0);
  ASSERT_EQ(given, 0);
  ASSERT_EQ(taken, 0);
  // The map's cursor follows the pointer: each move is drawn only after
  // the focus changes before it were read.
  for (int cell : {3, 6}) {
    const Image before = screen_->Grab(editor_);
    ASSERT_EQ(Tool({"mousemove", "--sync", std::to_string(editor_.x + side_ + 32 * cell + 16),
                    std::to_string(editor_.y + menuBottom_ + 40 + 32 * cell + 16)}),
              0);
    ASSERT_TRUE(Until([&] { return screen_->Grab(editor_).pixels != before.pixels; }))
        << "the editor did not draw the pointer's move";
  }
  EXPECT_TRUE(screen_->HasFocus(Shown{other_})) << "the editor took the keys back";
  EXPECT_FALSE(CaptionActive()) << "the stage editor shows itself active";
  screen_->Close(other_);
}

// The database sheet open, its stage editor hidden: another desktop and
// back gives the sheet the keys again (Return presses its OK: the sheet
// closes and the stage editor shows again).
TEST_F(UnderOpenbox, AnotherDesktopAndBackGivesTheDatabaseSheetTheKeys) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  std::optional<Shown> sheet = OpenDatabase(*editor);
  ASSERT_TRUE(sheet) << "no database sheet";
  const unsigned long client = screen_->ClientOf(*sheet);
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*sheet); })) << "the sheet took no keys";
  ASSERT_EQ(Tool({"set_desktop", "1"}), 0);
  ASSERT_TRUE(WaitForState(client, [](const auto& s) { return !s.viewable; }))
      << "the desktop did not change";
  ASSERT_EQ(Tool({"set_desktop", "0"}), 0);
  ASSERT_TRUE(WaitForState(client, [](const auto& s) { return s.viewable; }))
      << "the sheet did not come back";
  EXPECT_TRUE(Until([&] { return screen_->HasFocus(*sheet); })) << "the sheet has no keys";
  ASSERT_EQ(Tool({"key", "Return"}), 0);
  EXPECT_TRUE(WaitForState(client, [](const auto& s) { return !s.exists; }))
      << "Return did not close the sheet";
  EXPECT_TRUE(WaitForEditor()) << "the stage editor did not come back";
}

// A windowed game the window manager minimised, activated once (as a
// taskbar or a window list does) while the editor has the keys, comes in
// front of the editor's windows and takes the keys (Escape on the title
// ends the game).
TEST_F(UnderOpenbox, AMinimisedGamesFirstActivationBringsItInFrontOfTheEditorWithTheKeys) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  Shown editor, palette;
  ASSERT_EQ(NewStage(&editor, &palette), "");
  const pid_t game = Start(CV_GAME_PROGRAM);
  ASSERT_GT(game, 0);
  std::optional<Shown> title = WaitForTitle();
  ASSERT_TRUE(title) << "no title";
  const unsigned long client = screen_->ClientOf(*title), stage = screen_->ClientOf(editor);
  ASSERT_EQ(Tool({"windowminimize", "--sync", std::to_string(client)}), 0);
  ASSERT_TRUE(WaitForState(client, [](const auto& s) { return s.iconic && !s.viewable; }));
  ASSERT_EQ(Tool({"windowactivate", "--sync", std::to_string(stage)}), 0);
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(editor); })) << "the editor took no keys";

  ASSERT_EQ(Tool({"windowactivate", std::to_string(client)}), 0);
  EXPECT_TRUE(WaitForTitle()) << "the game shows no title";
  EXPECT_TRUE(Until([&] { return Topmost() == client; })) << "the game is not in front";
  EXPECT_TRUE(Until([&] { return screen_->HasFocus(Shown{client}); })) << "the game has no keys";
  ASSERT_EQ(Tool({"key", "Escape"}), 0);
  EXPECT_EQ(Finish(game), 0) << "the keys did not reach the game";
}

// With a taskbar, the editor with its chip palette and a modal dialog open
// (テストプレイの設定, Alt+T E) has one entry: the stage editor's. The
// windows it owns ask the window manager for none.
TEST_F(UnderIcewm, OwnedWindowsHaveNoTaskbarEntriesOfTheirOwn) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  Shown editor, palette;
  ASSERT_EQ(NewStage(&editor, &palette), "");
  const std::set<unsigned long> before = ShownIds();
  ASSERT_TRUE(screen_->Type(editor, {"key", "alt+t"}));
  ASSERT_TRUE(WaitForNewWindow(before, 20, 20)) << "Alt+T opened no menu";
  ASSERT_TRUE(screen_->Type(editor, {"key", "e"}));
  std::optional<Shown> dialog = WaitForNewWindow(before, 200, 150);
  ASSERT_TRUE(dialog) << "the test-play settings did not open";
  const unsigned long stage = screen_->ClientOf(editor);
  const std::vector<unsigned long> owned = {screen_->ClientOf(palette), screen_->ClientOf(*dialog)};
  ASSERT_TRUE(Until([&] { return screen_->Clients().size() >= 3; })) << "the window manager manages less";
  std::vector<unsigned long> entries;
  for (unsigned long client : screen_->Clients()) {
    if (!screen_->SkipsTaskbar(client)) entries.push_back(client);
  }
  EXPECT_EQ(entries, std::vector<unsigned long>{stage});
  for (unsigned long window : owned) EXPECT_EQ(screen_->TransientFor(window), stage);
}

// With a taskbar, the database sheet open (its stage editor hidden) is
// shown for no window and has the editor's entry: a person who went to
// another program comes back through it. Closed (Escape), the sheet gives
// the entry back to the stage editor.
TEST_F(UnderIcewm, TheDatabaseSheetHasTheEditorsTaskbarEntryWhileItsOwnerIsHidden) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  std::optional<Shown> sheet = OpenDatabase(*editor);
  ASSERT_TRUE(sheet) << "no database sheet";
  const unsigned long client = screen_->ClientOf(*sheet);
  std::vector<unsigned long> entries;
  EXPECT_TRUE(Until([&] {
    entries = TaskbarEntries();
    return entries == std::vector<unsigned long>{client};
  })) << entries.size()
      << " entries, the sheet's among them: " << std::count(entries.begin(), entries.end(), client);
  EXPECT_EQ(screen_->TransientFor(client), 0ul) << "the sheet is shown for a window that went";
  ASSERT_TRUE(screen_->Type(*sheet, {"key", "Escape"}));
  ASSERT_TRUE(WaitForState(client, [](const auto& s) { return !s.exists; }))
      << "Escape did not close the sheet";
  std::optional<Shown> back = WaitForEditor();
  ASSERT_TRUE(back) << "the stage editor did not come back";
  const unsigned long stage = screen_->ClientOf(*back);
  EXPECT_TRUE(Until([&] { return TaskbarEntries() == std::vector<unsigned long>{stage}; }));
}

// A game in full screen minimised by the window manager and restored from
// its taskbar entry (the activation a taskbar asks for) comes back in front
// of the editor, covering the screen with its title, and has the keys.
TEST_F(UnderIcewm, AFullScreenGameRestoredFromItsTaskbarEntryComesToTheFront) {
  ASSERT_GT(Start(CV_EDITOR_PROGRAM), 0);
  std::optional<Shown> editor = WaitForEditor();
  ASSERT_TRUE(editor) << "no stage editor";
  std::ofstream("System.ini", std::ios::binary)
      << "WindowMode=0\r\nColor=0\r\nVSync=1\r\nFrameRate=60\r\nShowFps=0\r\nEnglish=0\r\nExit\r\n";
  const pid_t game = Start(CV_GAME_PROGRAM);
  ASSERT_GT(game, 0);
  std::optional<Shown> title = WaitForFullScreenTitle();
  ASSERT_TRUE(title) << "no title over the screen";
  const unsigned long client = screen_->ClientOf(*title);
  ASSERT_EQ(Tool({"windowminimize", "--sync", std::to_string(client)}), 0);
  ASSERT_TRUE(WaitForState(client, [](const auto& s) { return s.iconic && !s.viewable; }));
  ASSERT_TRUE(Until([&] { return screen_->HasFocus(*editor); })) << "the editor took no keys";

  ASSERT_EQ(Tool({"windowactivate", std::to_string(client)}), 0);
  EXPECT_TRUE(WaitForFullScreenTitle()) << "the title does not cover the screen";
  EXPECT_TRUE(Until([&] { return Topmost() == client; })) << "the game is not in front";
  EXPECT_TRUE(Until([&] { return screen_->HasFocus(Shown{client}); })) << "the game has no keys";
  ASSERT_EQ(Tool({"key", "Escape"}), 0);
  EXPECT_EQ(Finish(game), 0) << "the keys did not reach the game";
}

}  // namespace
