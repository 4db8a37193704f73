// The game's presentation and input on a real SDL window: a child program
// under its own Xvfb server presents a renderer frame and reads the SDL
// window back (in a window and full screen), and reads keys and a virtual
// joystick fed through SDL.
#include <gtest/gtest.h>

#include "game_xvfb_support.h"

namespace {

TEST(GameSdlUnderXvfb, FramesKeysJoystickAndFullScreenComeThrough) {
  const char* binary = xvfb::FindXvfb();
  if (!binary) GTEST_SKIP() << "Xvfb is not installed";
  xvfb::Server server(binary);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = xvfb::Spawn({CV_GAME_SDL_CHILD_PATH},
                            {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl",
                             "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                            out[1]);
  close(out[1]);
  ASSERT_GT(child, 0);
  std::string report = xvfb::ReadAll(out[0], 60000);
  close(out[0]);
  EXPECT_EQ(xvfb::WaitFor(child, 30000), 0) << report;
  EXPECT_NE(report.find("frame=ok"), std::string::npos) << report;
  EXPECT_NE(report.find("keys=ok"), std::string::npos) << report;
  EXPECT_NE(report.find("joystick=ok"), std::string::npos) << report;
  EXPECT_NE(report.find("fullscreen=ok"), std::string::npos) << report;
}

}  // namespace
