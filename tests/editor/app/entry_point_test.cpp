#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "datamodel/serial.h"
#include "editor/app/editor_main.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "tests/support/temp_folder.h"

// The entry point run in this process, in an empty folder.
namespace {

class EditorEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    SetCpuSpeedMeasurement(false);
  }
  static std::string Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TempFolder folder_;
};

TEST_F(EditorEntry, SetsTheDataGlobals) {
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

TEST_F(EditorEntry, LogThatCannotBeCreatedEndsTheProgram) {
  // A folder in the log's place: the log cannot be created (even as root).
  std::filesystem::create_directory("Report_Editor.txt");
  EXPECT_NE(EditorMain(0, nullptr), 0);
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Report_Editor.txt"), std::string::npos);
  EXPECT_EQ(boxes[0].caption, "エラー");
}

}  // namespace
