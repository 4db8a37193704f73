#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/serial.h"
#include "editor/app/editor_main.h"
#include "game/engine/game_main.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"

extern char** environ;

namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/cv_startup_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    headless::ResetServices();
    SetCpuSpeedMeasurement(false);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    headless::ResetServices();
    SetCpuSpeedMeasurement(true);
    SetProgramKind(PROGRAM_EDITOR);
  }
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs a built program in the temporary folder; its exit status.
  int Run(const char* program) {
    std::vector<std::string> env = {"CV_DISPLAY=headless", "CV_CPU_SPEED=skip"};
    for (char** e = environ; *e; ++e) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path dir_, old_;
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

TEST_F(Startup, EditorSetsTheDataGlobals) {
  g_bNormalizeOnLoad = 1;
  g_bNewerFile = 1;
  DATA_VERSION = 0;
  EXPECT_EQ(EditorMain(0, nullptr), 0);
  EXPECT_EQ(DATA_VERSION, 230u);
  EXPECT_EQ(g_bNormalizeOnLoad, 0);
  EXPECT_EQ(g_bNewerFile, 0);
  EXPECT_EQ(GetProgramKind(), PROGRAM_EDITOR);
  EXPECT_EQ(Read("Report_Editor.txt").rfind("App : ver 230\r\n", 0), 0u);
}

TEST_F(Startup, GameSetsTheDataGlobals) {
  g_bNormalizeOnLoad = 0;
  EXPECT_EQ(GameMain(0, nullptr), 0);
  EXPECT_EQ(g_bNormalizeOnLoad, 1);
  EXPECT_EQ(GetProgramKind(), PROGRAM_GAME);
}

TEST_F(Startup, LogThatCannotBeCreatedEndsTheProgram) {
  // A folder in the log's place: the log cannot be created (even as root).
  std::filesystem::create_directory("Report_Editor.txt");
  std::filesystem::create_directory("Report_Game.txt");
  EXPECT_NE(EditorMain(0, nullptr), 0);
  // The game ends silently with 0.
  EXPECT_EQ(GameMain(0, nullptr), 0);
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Report_Editor.txt"), std::string::npos);
  EXPECT_EQ(boxes[0].caption, "エラー");
}

}  // namespace
