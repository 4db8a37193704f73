#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "datamodel/serial.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    SetCpuSpeedMeasurement(false);
  }
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs a built program in the temporary folder; its exit status. The
  // first of several settings of one variable counts.
  int Run(const char* program, std::vector<std::string> env = {}) {
    env.insert(env.end(), {"CV_DISPLAY=headless", "CV_CPU_SPEED=skip"});
    for (char** e = environ; *e; ++e) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.path().c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  TempFolder folder_;
};

TEST_F(Startup, BuiltEditorWritesItsReport) {
  ASSERT_EQ(Run(CV_EDITOR_PROGRAM), 0);
  std::string log = Read("Report_Editor.txt");
  EXPECT_EQ(log.rfind("App : ver 230\r\nOS : ", 0), 0u) << log;
  EXPECT_NE(log.find("\r\nHD Free : "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("EC_Editor.txt"));
}

TEST_F(Startup, BuiltGameWritesItsReport) {
  ASSERT_EQ(Run(CV_GAME_PROGRAM), 0);
  EXPECT_EQ(Read("Report_Game.txt").rfind("App : ver 230\r\nOS : ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists("EC_Game.txt"));
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[std::filesystem::relative(e.path(), dir).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The project folder scripts/run starts the programs in holds the sample's
// data from the start, so neither program asks to create it; a second run
// keeps what the author changed.
TEST_F(Startup, TheRunProjectStartsWithTheSampleData) {
  namespace fs = std::filesystem;
  const fs::path project = fs::path(folder_.path()) / "project";
  const std::string command = std::string(CV_PROJECT_SCRIPT) + " '" + CV_DEFAULT_GAME_DIR + "' '" +
                              project.string() + "' '" + CV_GAME_PROGRAM + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto sample = FilesUnder(fs::path(CV_DEFAULT_GAME_DIR) / "default");
  ASSERT_FALSE(sample.empty());
  ASSERT_TRUE(fs::is_directory(project / "data"));
  EXPECT_TRUE(FilesUnder(project / "data") == sample);
  EXPECT_TRUE(FilesUnder(project / "default") == sample);
  EXPECT_EQ(fs::read_symlink(project / "Game.exe"), fs::path(CV_GAME_PROGRAM));

  const fs::path stage = project / "data" / sample.begin()->first;
  std::ofstream(stage, std::ios::binary) << "edited";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(FilesUnder(project / "data")[sample.begin()->first], "edited");
}

// A real display asked for and not to be had: the program runs on and its
// report log says why no window shows.
TEST_F(Startup, DisplayThatCannotOpenIsReported) {
  const std::string line = "画面を開けませんでした。";
  struct Case {
    const char* program;
    const char* log;
    std::vector<std::string> env;
    bool reported;
  } cases[] = {
      {CV_EDITOR_PROGRAM, "Report_Editor.txt", {"CV_DISPLAY=sdl", "SDL_VIDEODRIVER=no-such-driver"}, true},
      {CV_GAME_PROGRAM, "Report_Game.txt", {"CV_DISPLAY=sdl", "SDL_VIDEODRIVER=no-such-driver"}, true},
      {CV_EDITOR_PROGRAM, "Report_Editor.txt", {}, false},
      {CV_GAME_PROGRAM, "Report_Game.txt", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + (c.reported ? " sdl" : " headless"));
    ASSERT_EQ(Run(c.program, c.env), 0);
    EXPECT_EQ(Read(c.log).find(line) != std::string::npos, c.reported) << Read(c.log);
  }
}

}  // namespace
