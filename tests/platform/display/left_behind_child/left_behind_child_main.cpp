// A test program whose one test starts what a screen test starts (an Xvfb
// server, a window manager, a program that starts another) and then fails
// as CV_LEFT_BEHIND says: "wait" (a wait for a line that never comes),
// "hang" (a loop that heeds no time limit) or "killed" (it waits to be
// killed from outside). It prints "started PID..." once all run.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/platform/display/game_xvfb_support.h"

TEST(LeftBehind, StartsProgramsAndFails) {
  const std::string how = getenv("CV_LEFT_BEHIND") ? getenv("CV_LEFT_BEHIND") : "";
  const char* binary = xvfb::FindXvfb();
  ASSERT_TRUE(binary);
  xvfb::Server server(binary);
  ASSERT_FALSE(server.Display().empty());
  const std::string display = "DISPLAY=" + server.Display();
  const pid_t manager = access("/usr/bin/openbox", X_OK) == 0
                            ? xvfb::Spawn({"/usr/bin/openbox", "--sm-disable"},
                                          {display, "PATH=/usr/bin:/bin", "HOME=/tmp"}, -1)
                            : -1;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  // A program that starts another and waits for it, saying nothing.
  const pid_t program = xvfb::Spawn({"/bin/sh", "-c", "sleep 600 & wait"}, {display, "PATH=/usr/bin:/bin"}, out[1]);
  close(out[1]);
  ASSERT_GT(program, 0);
  printf("started %d %d %d\n", static_cast<int>(server.Pid()), static_cast<int>(manager),
         static_cast<int>(program));
  fflush(stdout);
  if (how == "hang" || how == "killed") {
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  xvfb::Report report(out[0], 600000);
  ASSERT_NE(report.WaitFor("never"), "") << "the line never came";
}
