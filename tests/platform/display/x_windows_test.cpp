// Questions to a real X server (a private Xvfb) about windows that another
// program destroys: they tell nothing and end nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/x_windows.h"
#include "tests/platform/display/game_xvfb_support.h"

// After gtest: Xlib's macros clash with its names.
#include <X11/Xlib.h>

namespace {

TEST(XOtherWindows, AskingAboutAWindowThatWentTellsNothingAndEndsNothing) {
  const char* binary = xvfb::FindXvfb();
  if (!binary) GTEST_SKIP() << "Xvfb is not installed";
  xvfb::Server server(binary, "320x240");
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  Display* d = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(d, nullptr);
  display::HandleXErrors();
  const Window root = DefaultRootWindow(d);
  const Window live = XCreateSimpleWindow(d, root, 10, 10, 50, 50, 0, 0, 0);
  const Window gone = XCreateSimpleWindow(d, root, 10, 10, 50, 50, 0, 0, 0);
  XDestroyWindow(d, gone);
  XSync(d, False);

  const struct {
    const char* what;
    Window window;
    bool question;  // a question with a reply first, else only the request with none
    bool answered;
  } cases[] = {
      {"a live window", live, true, true},
      {"a destroyed window", gone, true, false},
      {"a live window, no reply", live, false, true},
      // Its error is the first request's, and comes only once the server is heard.
      {"a destroyed window, no reply", gone, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool replied = c.answered;
    const bool answered = display::AskAboutOtherWindows(d, [&] {
      if (c.question) {
        Window child = 0;
        int x = 0, y = 0;
        replied = XTranslateCoordinates(d, root, c.window, 20, 20, &x, &y, &child);
      }
      XMapWindow(d, c.window);
    });
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(replied, c.answered);
  }

  // The error of a request made before the question, not yet read, is not
  // the question's; neither it nor one outside any question ends the process.
  XMapWindow(d, gone);
  EXPECT_TRUE(display::AskAboutOtherWindows(d, [&] {
    XWindowAttributes a;
    XGetWindowAttributes(d, live, &a);
  }));
  XWindowAttributes a;
  EXPECT_FALSE(XGetWindowAttributes(d, gone, &a));
  XSync(d, False);
  XCloseDisplay(d);
}

}  // namespace
