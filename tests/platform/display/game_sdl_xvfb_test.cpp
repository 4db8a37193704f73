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
  xvfb::ChildResult run = xvfb::RunSdlChild(server, CV_GAME_SDL_CHILD_PATH, 60000);
  EXPECT_EQ(run.exitCode, 0) << run.report;
  EXPECT_NE(run.report.find("frame=ok"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("keys=ok"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("joystick=ok"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("fullscreen=ok"), std::string::npos) << run.report;
}

// A program whose first frame is full screen announces it on screen, as a
// windowed one does (the start-up benchmark waits for that).
TEST(GameSdlUnderXvfb, AFullScreenFirstFrameIsAnnounced) {
  const char* binary = xvfb::FindXvfb();
  if (!binary) GTEST_SKIP() << "Xvfb is not installed";
  xvfb::Server server(binary);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  xvfb::ChildResult run = xvfb::RunSdlChild(server, CV_GAME_SDL_CHILD_PATH, 60000, {"--full-screen-first"});
  EXPECT_EQ(run.exitCode, 0) << run.report;
  EXPECT_NE(run.report.find("fullscreen=ok"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("announced=ok"), std::string::npos) << run.report;
}

}  // namespace
