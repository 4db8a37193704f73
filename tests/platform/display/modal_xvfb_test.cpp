// A modal dialog opened by a mouse press, driven with real X input (xdotool)
// under a private Xvfb server, with no window manager and with openbox:
// the dialog is transient for its owner, the release that comes while the
// dialog runs leaves no capture behind,
// Enter and Ctrl+Enter stay in a multi-line edit that wants them though the
// dialog gets a copy of each key, and once the dialog is gone the owner has
// the keyboard again without anyone giving it the focus.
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

#include <sstream>
#include <string>
#include <vector>

#include "game_xvfb_support.h"
#include "tests/programs/x_screen.h"

namespace {

constexpr int kPatienceMs = 60000;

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

class ModalUnderXvfb : public ::testing::TestWithParam<bool> {};

TEST_P(ModalUnderXvfb, PressOpenedDialogGivesBackCaptureKeysAndFocus) {
  const bool withManager = GetParam();
  const char* xvfb = xvfb::FindXvfb();
  if (!xvfb || !Installed("/usr/bin/xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  if (withManager && !Installed("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
  xvfb::Server server(xvfb);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  const std::string display = "DISPLAY=" + server.Display();
  pid_t manager = -1;
  if (withManager) {
    manager = xvfb::StartWindowManager(
        display, [&] { return ManagerRunning(server.Display()); }, kPatienceMs);
    ASSERT_TRUE(ManagerRunning(server.Display())) << "openbox did not start";
  }
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = xvfb::Spawn({CV_MODAL_CHILD_PATH},
                            {display, "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl", "SDL_AUDIODRIVER=dummy",
                             "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                            out[1]);
  close(out[1]);
  ASSERT_GT(child, 0);
  xvfb::Report report(out[0], kPatienceMs);
  // xdotool acts through the X server as a person's hand does (XTest).
  auto tool = [&](const std::string& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    std::istringstream words(args);
    for (std::string word; words >> word;) argv.push_back(word);
    return xvfb::RunTool(argv, display);
  };
  // A window manager may still be taking a new window in: the command is
  // tried again until the window is there to act on.
  auto until = [&](const std::string& args) {
    int result = tool(args);
    for (int waited = 0; result != 0 && waited < kPatienceMs; waited += 100) {
      usleep(100 * 1000);
      result = tool(args);
    }
    return result;
  };
  auto pressIn = [&](const char* name, const char* action) {
    return until("search --onlyvisible --name ^" + std::string(name) + "$ mousemove --window %1 100 100 " +
                 action);
  };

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
  bool gone = false;
  for (int waited = 0; waited < kPatienceMs && !gone; waited += 100) {
    gone = tool("search --onlyvisible --name ^modal$") != 0;
    if (!gone) usleep(100 * 1000);
  }
  ASSERT_TRUE(gone);
  tool("key k");
  EXPECT_NE(report.WaitFor("owner key"), "") << report.Seen();
  pressIn("other", "click 1");
  EXPECT_NE(report.WaitFor("other press"), "") << report.Seen();
  EXPECT_EQ(report.Seen().find("owner press", report.Seen().find("closed")), std::string::npos)
      << report.Seen();

  tool("key q");
  EXPECT_EQ(xvfb::WaitFor(child, kPatienceMs), 0) << report.Seen();
  close(out[0]);
  if (manager > 0) {
    kill(manager, SIGTERM);
    xvfb::WaitFor(manager, 5000);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ModalUnderXvfb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Openbox" : "None");
                         });

}  // namespace
