// A screen test that fails ends within its time limit and leaves nothing
// running: a child test program (left_behind_child) starts an Xvfb server,
// a window manager and a program that starts another, then fails by a wait
// that runs out, by a hang, or by being killed from outside as a test
// runner's limit kills it. Every process it started, and every process
// those started in their groups, is gone once it has ended.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/display/game_xvfb_support.h"
#include "tests/support/child_processes.h"
#include "tests/support/test_time.h"

namespace {

// The limit the child test program is given, in seconds.
constexpr int kChildLimit = 30;

// The processes alive (not ended, not a zombie) that are one of pids or
// lie in a group one of them leads, as "pid (name)".
std::vector<std::string> Survivors(const std::set<int>& pids) {
  std::vector<std::string> alive;
  DIR* proc = opendir("/proc");
  if (!proc) return alive;
  while (dirent* entry = readdir(proc)) {
    const int pid = atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream file("/proc/" + std::string(entry->d_name) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    int parent = 0, group = 0;
    rest >> state >> parent >> group;
    if (state == "Z" || state == "X") continue;
    if (pids.count(pid) || pids.count(group)) alive.push_back(stat.substr(0, close + 1));
  }
  closedir(proc);
  return alive;
}

class LeftBehind : public ::testing::TestWithParam<const char*> {};

TEST_P(LeftBehind, AFailingScreenTestEndsInItsTimeWithEverythingItStarted) {
  const std::string how = GetParam();
  if (!xvfb::FindXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const long start = testsupport::NowMs();
  const pid_t child = testsupport::StartChild(
      {CV_LEFT_BEHIND_CHILD_PATH},
      {"CV_LEFT_BEHIND=" + how, "CV_TEST_TIMEOUT=" + std::to_string(kChildLimit), "ASAN_OPTIONS=detect_leaks=0",
       "PATH=/usr/bin:/bin"},
      out[1], out[1]);
  close(out[1]);
  ASSERT_GT(child, 0);
  xvfb::Report report(out[0], 60000);
  const std::string started = report.WaitFor("started ");
  ASSERT_NE(started, "") << report.Seen();
  std::set<int> pids;
  std::istringstream words(started.substr(8));
  for (int pid = 0; words >> pid;)
    if (pid > 0) pids.insert(pid);
  ASSERT_GE(pids.size(), 2u) << started;
  if (how == "killed") {
    ASSERT_EQ(kill(child, SIGKILL), 0);
  }
  const int status = xvfb::WaitFor(child, 60000);
  const long took = testsupport::NowMs() - start;
  std::vector<std::string> left = Survivors(pids);
  for (const long end = testsupport::NowMs() + testsupport::WaitMs(10000);
       !left.empty() && testsupport::NowMs() < end; left = Survivors(pids))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // What it printed until it ended; the pipe is closed once nothing it
  // started holds it (a test runner reading a test's output waits for that).
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  report.WaitFor("no such line");
  char more = 0;
  const ssize_t last = read(out[0], &more, 1);
  close(out[0]);
  EXPECT_NE(status, 0) << report.Seen();
  EXPECT_LT(took, kChildLimit * 1000L) << "it ran past its limit:\n" << report.Seen();
  // It said why it ended: its own failure, or the watchdog's.
  const std::string why = how == "wait"   ? "the line never came"
                          : how == "hang" ? "ended with every program it started"
                                          : "";
  EXPECT_NE(report.Seen().find(why), std::string::npos) << report.Seen();
  std::string names;
  for (const std::string& s : left) names += " " + s;
  EXPECT_TRUE(left.empty()) << "still running:" << names;
  EXPECT_EQ(last, 0) << "its output is still held open";
}

INSTANTIATE_TEST_SUITE_P(Ends, LeftBehind, ::testing::Values("wait", "hang", "killed"));

}  // namespace
