// A picture wrapper in a real SDL window: a child program under its own
// Xvfb server draws the picture, resizes its dialog, moves the control and
// reads the SDL window back at the control's new place.
#include <gtest/gtest.h>

#include "tests/platform/display/game_xvfb_support.h"

namespace {

TEST(PictureSdlUnderXvfb, PictureIsRedrawnWhereTheControlIsAfterAResize) {
  const char* binary = xvfb::FindXvfb();
  if (!binary) GTEST_SKIP() << "Xvfb is not installed";
  xvfb::Server server(binary);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  xvfb::ChildResult run = xvfb::RunSdlChild(server, CV_PICTURE_SDL_CHILD_PATH, 30000);
  EXPECT_EQ(run.exitCode, 0) << run.report;
  EXPECT_NE(run.report.find("picture=ok"), std::string::npos) << run.report;
}

}  // namespace
