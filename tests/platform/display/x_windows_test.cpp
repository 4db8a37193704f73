// Questions to a real X server (a private Xvfb) about windows that another
// program destroys: they tell nothing and end nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/display/x_windows.h"
#include "tests/platform/display/game_xvfb_support.h"

// After gtest: Xlib's macros clash with its names.
#include <X11/Xatom.h>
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

// Another program's windows coming and going make many errors of a few
// kinds: each kind is told once, then its count as it grows tenfold.
TEST(XOtherWindows, EachKindOfErrorLetPassIsToldOnceThenCounted) {
  const char* binary = xvfb::FindXvfb();
  if (!binary) GTEST_SKIP() << "Xvfb is not installed";
  xvfb::Server server(binary, "320x240");
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  Display* d = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(d, nullptr);
  display::HandleXErrors();
  const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 50, 50, 0, 0, 0);
  XDestroyWindow(d, gone);
  XSync(d, False);

  // The program's errors go to a file meanwhile.
  std::fflush(stderr);
  const int saved = dup(2);
  const std::string file = ::testing::TempDir() + "x_errors.txt";
  const int errors = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(errors, 0);
  dup2(errors, 2);
  close(errors);
  for (int i = 0; i < 150; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, gone, XA_WM_NAME, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
  }
  for (int i = 0; i < 12; ++i) XUnmapWindow(d, gone);
  XSync(d, False);
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  XCloseDisplay(d);

  std::map<std::string, std::vector<std::string>> told;  // by the kind's words
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    ASSERT_EQ(line.rfind("X error ", 0), 0u) << line;
    told[line.substr(0, std::min(line.find(" on "), line.find(" let")))].push_back(line);
  }
  std::remove(file.c_str());
  const std::vector<std::string> property = told["X error 3 of request 20.0"];
  ASSERT_EQ(property.size(), 3u);
  EXPECT_NE(property[0].find("let pass"), std::string::npos) << property[0];
  EXPECT_NE(property[1].find("10 times"), std::string::npos) << property[1];
  EXPECT_NE(property[2].find("100 times"), std::string::npos) << property[2];
  EXPECT_EQ(told["X error 3 of request 10.0"].size(), 2u);
  EXPECT_EQ(told.size(), 2u);
}

}  // namespace
