// Runs a small SDL program under its own Xvfb server: a real dialog window
// must receive a click and typed text fed through SDL's event queue, and a
// popup menu opened while a click is delivered must get the keys after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game_xvfb_support.h"

namespace {

using xvfb::FindXvfb;
using xvfb::ReadAll;
using xvfb::Spawn;
using xvfb::WaitFor;
using XvfbServer = xvfb::Server;

TEST(SdlUnderXvfb, DialogWindowReceivesClickAndTypedText) {
  const char* xvfb = FindXvfb();
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server(xvfb);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = Spawn({CV_SDL_CHILD_PATH},
                      {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl",
                       "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                      out[1]);
  close(out[1]);
  ASSERT_GT(child, 0);
  std::string report = ReadAll(out[0], 60000);
  close(out[0]);
  int status = WaitFor(child, 60000);
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("clicked=1"), std::string::npos) << report;
  EXPECT_NE(report.find("menu=12"), std::string::npos) << report;
}

}  // namespace
