/*
 * Runs GameMain in this process, in an empty temporary folder with CPU speed measurement off. It
 * checks that the run still sets the data-normalising global and the program kind, and that a
 * report log that cannot be created ends the run with 0 and no message box.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "datamodel/serial.h"
#include "game/engine/game_main.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "tests/support/temp_folder.h"

// The entry point run in this process, in an empty folder.
namespace {

class GameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty path means the temporary folder was not made, and the run would then not be in an
    // empty folder.
    ASSERT_FALSE(folder_.path().empty());
    SetCpuSpeedMeasurement(false);
  }
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TempFolder folder_;
};

TEST_F(GameEntry, SetsTheDataGlobals) {
  g_bNormalizeOnLoad = 0;
  EXPECT_EQ(GameMain(0, nullptr), 0);
  EXPECT_EQ(g_bNormalizeOnLoad, 1);
  EXPECT_EQ(GetProgramKind(), PROGRAM_GAME);
}

TEST_F(GameEntry, LogThatCannotBeCreatedEndsSilently) {
  // A folder named like the log keeps the log file from being created.
  std::filesystem::create_directory("Report_Game.txt");
  EXPECT_EQ(GameMain(0, nullptr), 0);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

}  // namespace
