// Both programs started headless in a game folder that ships only its
// "default" folder (the copy to "data" is asked for and answered yes), where
// "default" holds what the copy must not take whole: a file of 6 GiB
// (sparse: no disk taken) is refused before anything is written; SIGTERM
// during a long copy ends it, leaving nothing; and the staging folder a
// killed copy left is removed by the next start.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/programs/headless_start.h"
#include "tests/support/in_child.h"
#include "tests/support/process_io.h"
#include "tests/support/sparse_file.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;

// A program that has written this much is copying a file no copy may take.
constexpr long long kCopyingBytes = 512ll << 20;
// Written past the start's own files: the copy is under way.
constexpr long long kCopyUnderWay = 32ll << 20;
// How long a program may take to reach its first screen or its end, and
// to end after SIGTERM, before it is taken as stuck (sanitizers, a busy machine).
constexpr int kWatchdogMs = 90000;

// What a program did: "shown" (its first screen), "ended" (before one),
// "copying" (written more than kCopyingBytes), "under way" (written more
// than kCopyUnderWay, when asked to stop there), "stuck".
struct Outcome {
  std::string state;
  std::string afterSignal;  // "" when it ended on the signal sent
};

class DefaultCopyStart : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cv_default_copy_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    game_ = root_ / "game";
    fs::copy(CV_DEFAULT_GAME_DIR, game_, fs::copy_options::recursive);
    std::error_code ec;
    fs::remove_all(game_ / "data", ec);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs program in the game folder until an outcome; then sends signal
  // (SIGTERM, or SIGKILL) and waits for the end.
  Outcome Run(const char* program, bool stopWhenUnderWay, int signal = SIGTERM) {
    Outcome out;
    const HeadlessStart started = StartHeadless(program, game_);
    if (started.pid < 0) return {"not started", ""};
    const pid_t pid = started.pid;
    out.state = "stuck";
    const long until = testsupport::NowMs() + testsupport::WaitMs(kWatchdogMs);
    for (;;) {
      pollfd p{started.frame, POLLIN, 0};
      if (poll(&p, 1, 10) == 1) {
        char byte = 0;
        out.state = read(started.frame, &byte, 1) == 1 ? "shown" : "ended";
        break;
      }
      const long long written = BytesWritten(pid);
      if (written > kCopyingBytes) {
        out.state = "copying";
        break;
      }
      if (stopWhenUnderWay && written > kCopyUnderWay) {
        out.state = "under way";
        break;
      }
      if (testsupport::NowMs() >= until) break;
    }
    close(started.frame);
    kill(pid, out.state == "copying" ? SIGKILL : signal);
    const bool ended = WaitForEnd(pid, testsupport::WaitMs(kWatchdogMs));
    if (!ended) {
      out.afterSignal = "did not end on the signal";
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
  }

  // The staging folders of copies in the game folder.
  std::vector<std::string> Staging() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(game_)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(".cvcopy-", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // Four files of just under a data file's bound: a copy of a GiB, long
  // enough to be cut.
  void PlantALongCopy() {
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(
          MakeSparseFile((game_ / "default" / ("Long" + std::to_string(i) + ".dat")).string(), 250ll << 20));
  }

  fs::path root_, game_;
};

// A file of 6 GiB in "default": the copy is refused before it writes it,
// and the start ends, leaving no "data" and no staging folder.
TEST_F(DefaultCopyStart, AHugeFileIsRefusedUnwritten) {
  ASSERT_TRUE(MakeSparseFile((game_ / "default" / "database" / "Huge.dat").string(), 6ll << 30));
  for (const char* program : {CV_GAME_PROGRAM, CV_EDITOR_PROGRAM}) {
    SCOPED_TRACE(program);
    const Outcome outcome = Run(program, false);
    EXPECT_EQ(outcome.state, "ended");
    EXPECT_EQ(outcome.afterSignal, "");
    EXPECT_FALSE(fs::exists(game_ / "data"));
    EXPECT_EQ(Staging(), std::vector<std::string>{});
  }
}

// SIGTERM while the copy runs ends the program without waiting for the
// copy, and what it staged is removed.
TEST_F(DefaultCopyStart, TheGameEndsOnSigtermDuringTheCopy) {
  PlantALongCopy();
  const Outcome outcome = Run(CV_GAME_PROGRAM, true);
  ASSERT_EQ(outcome.state, "under way");
  EXPECT_EQ(outcome.afterSignal, "");
  EXPECT_FALSE(fs::exists(game_ / "data"));
  EXPECT_EQ(Staging(), std::vector<std::string>{});
}

TEST_F(DefaultCopyStart, TheEditorEndsOnSigtermDuringTheCopy) {
  PlantALongCopy();
  const Outcome outcome = Run(CV_EDITOR_PROGRAM, true);
  ASSERT_EQ(outcome.state, "under way");
  EXPECT_EQ(outcome.afterSignal, "");
  EXPECT_FALSE(fs::exists(game_ / "data"));
  EXPECT_EQ(Staging(), std::vector<std::string>{});
}

// A copy killed on its way leaves its staging folder; the next start
// removes it, then copies and shows its title.
TEST_F(DefaultCopyStart, TheNextStartRemovesWhatAKilledCopyLeft) {
  PlantALongCopy();
  ASSERT_EQ(Run(CV_GAME_PROGRAM, true, SIGKILL).state, "under way");
  ASSERT_EQ(Staging().size(), 1u);
  for (int i = 0; i < 4; ++i) fs::remove(game_ / "default" / ("Long" + std::to_string(i) + ".dat"));
  const Outcome outcome = Run(CV_GAME_PROGRAM, false);
  EXPECT_EQ(outcome.state, "shown");
  EXPECT_EQ(outcome.afterSignal, "");
  EXPECT_TRUE(fs::exists(game_ / "data" / "database"));
  EXPECT_EQ(Staging(), std::vector<std::string>{});
}

}  // namespace
