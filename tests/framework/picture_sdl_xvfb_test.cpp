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
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = xvfb::Spawn({CV_PICTURE_SDL_CHILD_PATH},
                            {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "CV_DISPLAY=sdl",
                             "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin"},
                            out[1]);
  close(out[1]);
  ASSERT_GT(child, 0);
  std::string report = xvfb::ReadAll(out[0], 30000);
  close(out[0]);
  EXPECT_EQ(xvfb::WaitFor(child, 30000), 0) << report;
  EXPECT_NE(report.find("picture=ok"), std::string::npos) << report;
}

}  // namespace
