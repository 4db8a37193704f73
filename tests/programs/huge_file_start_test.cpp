// The game started headless in a copy of the bundled game where a sound it
// loads at start is a file of 6 GiB (sparse: no disk taken): the file is
// refused as an unreadable one, unread, the game reaches its title, and
// SIGTERM ends it. A game that read the file whole is caught in the read
// (its read count past anything the bundled game holds), where SIGTERM
// would wait for the read.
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

#include "platform/core/cp932.h"
#include "tests/programs/headless_start.h"
#include "tests/support/in_child.h"
#include "tests/support/process_io.h"
#include "tests/support/sparse_file.h"
#include "tests/support/test_time.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kHugeBytes = uint64_t{6} << 30;
// The game reads some tens of MiB to reach its title (its fonts among
// them): one that has read more is reading the huge file.
constexpr long long kReadingBytes = 256ll << 20;
// How long the game may take to reach its title, and to end after SIGTERM,
// before it is taken as stuck (a busy machine under the sanitizers).
constexpr int kWatchdogMs = 90000;

class HugeFileStart : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cv_huge_start_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A fresh game folder whose file (a host path in it) is huge.
  fs::path MakeGame(const std::string& file) {
    const fs::path game = root_ / "game";
    std::error_code ec;
    fs::remove_all(game, ec);
    fs::copy(CV_DEFAULT_GAME_DIR, game, fs::copy_options::recursive);
    fs::copy(game / "default", game / "data", fs::copy_options::recursive);
    EXPECT_TRUE(MakeSparseFile((game / file).string(), kHugeBytes));
    return game;
  }

  // Runs the game in game: "shown" once its title is up, "ended" when it
  // ended before, "reading" when it was caught reading the huge file (it is
  // then killed: the read would fill the memory), "stuck" when none came in
  // time; then SIGTERM, on which it must end (*afterTerm says how it did not).
  std::string Run(const fs::path& game, std::string* afterTerm) {
    const HeadlessStart started = StartHeadless(CV_GAME_PROGRAM, game);
    if (started.pid < 0) return "not started";
    const pid_t pid = started.pid;
    const int frame = started.frame;
    std::string state = "stuck";
    const long until = testsupport::NowMs() + testsupport::WaitMs(kWatchdogMs);
    for (;;) {
      pollfd p{frame, POLLIN, 0};
      if (poll(&p, 1, 50) == 1) {
        char byte = 0;
        state = read(frame, &byte, 1) == 1 ? "shown" : "ended";
        break;
      }
      if (BytesRead(pid) > kReadingBytes) {
        state = "reading";
        break;
      }
      if (testsupport::NowMs() >= until) break;
    }
    close(frame);
    kill(pid, state == "reading" ? SIGKILL : SIGTERM);
    const bool ended = WaitForEnd(pid, testsupport::WaitMs(kWatchdogMs));
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ended)
      *afterTerm = "did not end on SIGTERM";
    else if (state != "reading" && !WIFEXITED(status))
      *afterTerm = "ended by signal " + std::to_string(WTERMSIG(status));
    return state;
  }

  fs::path root_;
};

// One row a test: each starts the game under the sanitizers, long on a busy machine.
TEST_P(HugeFileStart, TheGameRefusesAHugeSoundAndEndsOnSigterm) {
  const fs::path game = MakeGame(cp932::ToUtf8(GetParam()));  // literals are CP932
  std::string afterTerm;
  EXPECT_EQ(Run(game, &afterTerm), "shown");
  EXPECT_EQ(afterTerm, "");
}

INSTANTIATE_TEST_SUITE_P(Sounds, HugeFileStart, ::testing::Values("bgm/Title.mid", "wave/決定.wav"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return info.index == 0 ? std::string("Midi") : std::string("Wave");
                         });

}  // namespace
