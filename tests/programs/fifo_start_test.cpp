// Both programs started headless in a copy of the bundled game where a file
// read at start is a FIFO (as an unpacked archive can leave one), or a link
// to one: each reaches its first screen or its failure, without waiting on
// the pipe, and ends on SIGTERM.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/programs/headless_start.h"
#include "tests/support/in_child.h"

namespace {

namespace fs = std::filesystem;

// How long a program may take to reach its first screen or its end, and
// to end after SIGTERM, before it is taken as stuck.
constexpr int kWatchdogMs = 90000;

struct Row {
  const char* file;  // made a FIFO (its folders created)
  bool linked;       // a link to a FIFO outside the game folder, else the FIFO itself
  bool shown;        // the program reaches its first screen; else it ends first
};

class FifoStart : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cv_fifo_start_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A fresh game folder with the row's file a FIFO (or a link to one).
  fs::path MakeGame(const Row& row) {
    const fs::path game = root_ / "game";
    std::error_code ec;
    fs::remove_all(game, ec);
    fs::remove(root_ / "pipe", ec);
    fs::copy(CV_DEFAULT_GAME_DIR, game, fs::copy_options::recursive);
    fs::copy(game / "default", game / "data", fs::copy_options::recursive);
    std::string relative = row.file;
    for (char& c : relative) c = c == '\\' ? '/' : c;
    const fs::path file = game / relative;
    fs::create_directories(file.parent_path());
    fs::remove(file, ec);
    if (row.linked) {
      EXPECT_EQ(mkfifo((root_ / "pipe").c_str(), 0666), 0);
      fs::create_symlink(fs::relative(root_ / "pipe", file.parent_path()), file);
    } else {
      EXPECT_EQ(mkfifo(file.c_str(), 0666), 0);
    }
    return game;
  }

  // Runs program in game: "shown" once its first screen is up, "ended"
  // when it ended before, "stuck" when neither came in time; then SIGTERM
  // (the program must end on it: "" else the failure).
  std::string Run(const char* program, const fs::path& game, std::string* afterTerm) {
    const HeadlessStart started = StartHeadless(program, game);
    if (started.pid < 0) return "not started";
    const pid_t pid = started.pid;
    const int frame = started.frame;
    pollfd p{frame, POLLIN, 0};
    char byte = 0;
    const bool answered = poll(&p, 1, kWatchdogMs) == 1;
    const std::string state = !answered ? "stuck" : read(frame, &byte, 1) == 1 ? "shown" : "ended";
    close(frame);
    kill(pid, SIGTERM);
    if (!WaitForEnd(pid, kWatchdogMs)) {
      *afterTerm = "did not end on SIGTERM";
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return state;
  }

  void RunRows(const char* program, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.file) + (row.linked ? " (a link to a FIFO)" : " (a FIFO)"));
      const fs::path game = MakeGame(row);
      std::string afterTerm;
      EXPECT_EQ(Run(program, game, &afterTerm), row.shown ? "shown" : "ended");
      EXPECT_EQ(afterTerm, "");
    }
  }

  fs::path root_;
};

// The game's rows in two tests: each start is long under the sanitizers on a busy machine.
TEST_F(FifoStart, TheGameReachesItsTitleOverItsSettings) {
  RunRows(CV_GAME_PROGRAM, {
                               {"user_data\\Window.dat", false, true},
                               {"user_data\\Window.dat", true, true},
                               {"user_data\\Option.dat", false, true},
                               {"user_data\\KeyConfig.dat", true, true},
                               {"System.ini", false, true},
                           });
}

TEST_F(FifoStart, TheGameReachesItsTitleOrItsFailureOverItsData) {
  RunRows(CV_GAME_PROGRAM, {
                               {"data\\GValInfo.dat", false, true},
                               {"data\\database\\Land.dat", false, false},
                               {"data\\database\\System.dat", true, false},
                               {"image\\Character1.png", false, false},
                           });
}

TEST_F(FifoStart, TheEditorReachesItsFirstScreenOrItsFailure) {
  RunRows(CV_EDITOR_PROGRAM, {
                                 {"e_data\\EditConfig.dat", false, true},
                                 {"e_data\\EditConfig.dat", true, true},
                                 {"data\\database\\Class.dat", false, false},
                                 {"data\\database\\Land.dat", true, false},
                             });
}

}  // namespace
