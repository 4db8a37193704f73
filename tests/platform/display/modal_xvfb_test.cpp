// A modal dialog opened by a mouse press, driven with real X input (xdotool)
// under a private Xvfb server, with no window manager and with openbox:
// the dialog is transient for its owner, the release that comes while the
// dialog runs leaves no capture behind,
// Enter and Ctrl+Enter stay in a multi-line edit that wants them though the
// dialog gets a copy of each key, and once the dialog is gone the owner has
// the keyboard again without anyone giving it the focus, and the window it
// owns shows above it again.
// gtest before Xlib, whose macros clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on
#undef None
#undef Bool
#include <poll.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game_xvfb_support.h"
#include "tests/programs/x_screen.h"
#include "tests/support/test_time.h"

namespace {

const testsupport::Patience kPatienceMs{60000};  // less when the test's time runs out

bool Installed(const char* path) { return access(path, X_OK) == 0; }

// A window manager is running once the root names its check window.
bool ManagerRunning(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool running = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &data) == Success &&
                 count == 1;
  if (data) XFree(data);
  XCloseDisplay(d);
  return running;
}

// The window the X window named dialog is transient for is the one named
// owner (so that a window manager keeps it above its owner).
bool TransientFor(const std::string& display, const std::string& dialog, const std::string& owner) {
  xscreen::Screen screen(display);
  const auto shown = screen.Named(dialog), below = screen.Named(owner);
  if (!shown || !below) return false;
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  Window hint = 0;
  const bool transient = XGetTransientForHint(d, shown->id, &hint) && hint == below->id;
  XCloseDisplay(d);
  return transient;
}

// The X server's top-level window (a window manager's frame, or the window
// itself) that holds the named window, or 0.
unsigned long TopLevelOf(Display* d, const std::optional<xscreen::Shown>& named) {
  if (!named) return 0;
  Window at = named->id;
  while (true) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, at, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root) return at;
    at = parent;
  }
}

// The X server's stacking of the named windows, bottom first (the names
// of those not shown left out): what the screen shows over what.
std::vector<std::string> Stacking(const std::string& display, const std::vector<std::string>& names) {
  std::vector<std::string> order;
  xscreen::Screen screen(display);
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return order;
  std::vector<unsigned long> tops;
  for (const auto& name : names) tops.push_back(TopLevelOf(d, screen.Named(name)));
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      for (size_t n = 0; n < names.size(); ++n) {
        if (tops[n] && tops[n] == children[i]) order.push_back(names[n]);
      }
    }
  }
  if (children) XFree(children);
  XCloseDisplay(d);
  return order;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

// The modal child on a private X server, with openbox or without a window
// manager, and real X input for it.
class ModalUnderXvfb : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const bool withManager = GetParam();
    const char* xvfb = xvfb::FindXvfb();
    if (!xvfb || !Installed("/usr/bin/xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    if (withManager && !Installed("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
    server_ = std::make_unique<xvfb::Server>(xvfb);
    ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
    display_ = "DISPLAY=" + server_->Display();
    if (withManager) {
      manager_ = xvfb::StartWindowManager(
          display_, [&] { return ManagerRunning(server_->Display()); }, kPatienceMs);
      ASSERT_TRUE(ManagerRunning(server_->Display())) << "openbox did not start";
    }
  }

  void TearDown() override {
    if (out_ >= 0) close(out_);
    if (manager_ > 0) {
      kill(manager_, SIGTERM);
      xvfb::WaitFor(manager_, 5000);
    }
  }

  void Start(const std::vector<std::string>& switches = {}) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::vector<std::string> args{CV_MODAL_CHILD_PATH};
    args.insert(args.end(), switches.begin(), switches.end());
    child_ = xvfb::Spawn(args,
                         {display_, "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl", "SDL_AUDIODRIVER=dummy",
                          "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                         out[1]);
    close(out[1]);
    out_ = out[0];
    ASSERT_GT(child_, 0);
    report_ = std::make_unique<xvfb::Report>(out_, kPatienceMs);
  }

  // xdotool acts through the X server as a person's hand does (XTest).
  int Tool(const std::string& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    std::istringstream words(args);
    for (std::string word; words >> word;) argv.push_back(word);
    return xvfb::RunTool(argv, display_);
  }

  // A window manager may still be taking a new window in: the command is
  // tried again until the window is there to act on.
  int Until(const std::string& args) {
    int result = Tool(args);
    for (int waited = 0; result != 0 && waited < kPatienceMs; waited += 100) {
      usleep(100 * 1000);
      result = Tool(args);
    }
    return result;
  }

  int PressIn(const std::string& name, const std::string& action, int x = 100, int y = 100) {
    return Until("search --onlyvisible --name ^" + name + "$ mousemove --window %1 " + std::to_string(x) +
                 " " + std::to_string(y) + " " + action);
  }

  bool WaitGone(const std::string& name) {
    bool gone = false;
    for (int waited = 0; waited < kPatienceMs && !gone; waited += 100) {
      gone = Tool("search --onlyvisible --name ^" + name + "$") != 0;
      if (!gone) usleep(100 * 1000);
    }
    return gone;
  }

  std::unique_ptr<xvfb::Server> server_;
  std::string display_;
  pid_t manager_ = -1;
  pid_t child_ = -1;
  int out_ = -1;
  std::unique_ptr<xvfb::Report> report_;
};

TEST_P(ModalUnderXvfb, PressOpenedDialogGivesBackCaptureKeysAndFocus) {
  ASSERT_NO_FATAL_FAILURE(Start());
  xvfb::Report& report = *report_;
  auto tool = [&](const std::string& args) { return Tool(args); };
  auto until = [&](const std::string& args) { return Until(args); };
  auto pressIn = [&](const char* name, const char* action) { return PressIn(name, action); };
  xvfb::Server& server = *server_;
  pid_t child = child_;

  ASSERT_NE(report.WaitFor("ready"), "") << report.Seen();
  ASSERT_EQ(pressIn("owner", "mousedown 1"), 0);
  ASSERT_NE(report.WaitFor("dialog"), "") << report.Seen();
  ASSERT_EQ(until("search --onlyvisible --name ^modal$"), 0);
  EXPECT_TRUE(TransientFor(server.Display(), "modal", "owner"));
  tool("mouseup 1");
  // Each key once the one before has shown in the edit.
  const char* const steps[][2] = {{"type a", "edit a"},
                                  {"key Return", "edit a|"},
                                  {"type b", "edit a|b"},
                                  {"key ctrl+Return", "edit a|b|"},
                                  {"type c", "edit a|b|c"}};
  for (const auto& step : steps) {
    tool(step[0]);
    EXPECT_EQ(report.WaitFor("edit"), step[1]) << report.Seen();
  }
  tool("key Escape");
  EXPECT_EQ(report.WaitFor("closed"), "closed text=a|b|c capture=0") << report.Seen();

  // Nobody gives the owner the focus: it has it once the dialog is gone.
  ASSERT_TRUE(WaitGone("modal"));
  tool("key k");
  EXPECT_NE(report.WaitFor("owner key"), "") << report.Seen();
  pressIn("other", "click 1");
  EXPECT_NE(report.WaitFor("other press"), "") << report.Seen();
  EXPECT_EQ(report.Seen().find("owner press", report.Seen().find("closed")), std::string::npos)
      << report.Seen();

  tool("key q");
  EXPECT_EQ(xvfb::WaitFor(child, kPatienceMs), 0) << report.Seen();
}

// The owner comes back over its dialog when a click on OK closes it: the
// window it owns (a tool window, as the stage editor's palette) shows above
// it again, and the owner keeps the keyboard; the tool window shown with its
// owner or before it (when its host window is not transient for the owner's).
TEST_P(ModalUnderXvfb, OwnedWindowStaysAboveOwnerAfterDialogCloses) {
  for (const char* shown : {"--owned", "--owned-first"}) {
    SCOPED_TRACE(shown);
    ASSERT_NO_FATAL_FAILURE(Start({shown}));
    xvfb::Report& report = *report_;
    ASSERT_NE(report.WaitFor("ready"), "") << report.Seen();
    ASSERT_EQ(Until("search --onlyvisible --name ^tool$"), 0);
    ASSERT_EQ(PressIn("owner", "mousedown 1"), 0);
    const std::string opened = report.WaitFor("dialog");
    ASSERT_NE(opened, "") << report.Seen();
    std::istringstream ok(opened.substr(6));
    int x = -1, y = -1;
    ok >> x >> y;
    ASSERT_GE(x, 0) << report.Seen();
    Tool("mouseup 1");
    ASSERT_EQ(PressIn("modal", "click 1", x, y), 0);
    ASSERT_EQ(report.WaitFor("closed"), "closed text= capture=0") << report.Seen();
    ASSERT_TRUE(WaitGone("modal"));
    // The owner has the keyboard back.
    Tool("key k");
    ASSERT_NE(report.WaitFor("owner key"), "") << report.Seen();
    const std::vector<std::string> names{"owner", "tool"};
    std::vector<std::string> order = Stacking(server_->Display(), names);
    for (int waited = 0; waited < kPatienceMs && order != names; waited += 100) {
      usleep(100 * 1000);
      order = Stacking(server_->Display(), names);
    }
    EXPECT_EQ(Joined(order), "owner tool");
    // Raising the tool window took no focus from the owner.
    Tool("key k");
    EXPECT_NE(report.WaitFor("owner key"), "") << report.Seen();

    Tool("key q");
    EXPECT_EQ(xvfb::WaitFor(child_, kPatienceMs), 0) << report.Seen();
    close(out_);
    out_ = -1;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ModalUnderXvfb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openbox" : "None");
                         });

}  // namespace
