// Both programs started headless in a copy of the bundled game where a file
// read at start is a FIFO (as an unpacked archive can leave one), or a link
// to one: each reaches its first screen or its failure, without waiting on
// the pipe, and ends on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/in_child.h"

extern char** environ;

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
    int frame[2];
    if (pipe2(frame, O_CLOEXEC) != 0) return "no pipe";
    const int announce = fcntl(frame[1], F_DUPFD, 100);  // inherited by the child
    std::vector<std::string> env = {"CV_DISPLAY=headless",   "CV_AUDIO=null",
                                    "CV_CPU_SPEED=skip",     "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy", "CV_FRAME_SHOWN_FD=" + std::to_string(announce)};
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      if (var.rfind("CV_", 0) != 0 && var.rfind("DISPLAY=", 0) != 0 && var.rfind("SDL_", 0) != 0)
        env.push_back(var);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, game.c_str());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(announce);
    close(frame[1]);
    if (spawned != 0) {
      close(frame[0]);
      return "not started";
    }
    pollfd p{frame[0], POLLIN, 0};
    char byte = 0;
    const bool answered = poll(&p, 1, kWatchdogMs) == 1;
    const std::string state = !answered ? "stuck" : read(frame[0], &byte, 1) == 1 ? "shown" : "ended";
    close(frame[0]);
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

TEST_F(FifoStart, TheGameReachesItsTitleOrItsFailure) {
  RunRows(CV_GAME_PROGRAM, {
                               {"user_data\\Window.dat", false, true},
                               {"user_data\\Window.dat", true, true},
                               {"user_data\\Option.dat", false, true},
                               {"user_data\\KeyConfig.dat", true, true},
                               {"System.ini", false, true},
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
