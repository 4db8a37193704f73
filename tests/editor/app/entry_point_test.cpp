#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "datamodel/serial.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_main.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/core/sysinfo.h"
#include "tests/support/misread_folder.h"
#include "tests/support/planted_links.h"
#include "tests/support/temp_folder.h"

// The entry point run in this process, in an empty folder.
namespace {

class EditorEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    SetCpuSpeedMeasurement(false);
  }
  // The class outlives the entry point, as it would the process.
  void TearDown() override { UnregisterClassA(kEditorClassName, nullptr); }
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

// A game folder so deep that the log's full name passes the longest path
// the program takes: the box says so.
TEST_F(EditorEntry, LogInAFolderTooDeepNamesTheCause) {
  std::filesystem::path deep = std::filesystem::current_path();
  while (deep.string().size() < 250) deep /= "folder_of_the_game";
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  EXPECT_NE(EditorMain(0, nullptr), 0);
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string end = "Report_Editor.txt を作成できませんでした！\nパスが長すぎます。";
  ASSERT_GE(boxes[0].text.size(), end.size());
  EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - end.size()), end);
}

// The report log under a symbolic link: one that leads out of the game
// folder is not followed (the program ends as when the log cannot be
// made, the file outside as it was); one inside is written through.
TEST_F(EditorEntry, LogIsWrittenThroughALinkOnlyWhileItStaysInTheGameFolder) {
  for (bool outside : {true, false}) {
    SCOPED_TRACE(outside ? "a link out" : "a link inside");
    std::filesystem::remove("Report_Editor.txt");
    TempFolder::Write("Report_Editor.txt", "sentinel");
    PlantedLinks links(outside);
    links.Plant("Report_Editor.txt");
    const auto before = links.Files();
    const size_t shown = headless::MessageBoxCalls().size();
    const int code = EditorMain(0, nullptr);
    const auto boxes = headless::MessageBoxCalls();
    if (outside) {
      EXPECT_NE(code, 0);
      ASSERT_EQ(boxes.size(), shown + 1);
      EXPECT_NE(boxes.back().text.find("Report_Editor.txt"), std::string::npos);
      EXPECT_TRUE(links.Files() == before);
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(Read("Report_Editor.txt").rfind("App : ver 230\r\n", 0), 0u);
    }
    EXPECT_EQ(links.NotLinks(), std::vector<std::string>{});
  }
}

// A game folder named "G\..\evil": its name read with "\" as separators
// would be the folder beside it, whose names all lead out. The editor does
// not start there: a box names the cause, and nothing beside the folder
// changes (the log, the default-data copy and the settings would all have
// gone through those links).
TEST_F(EditorEntry, AGameFolderWhoseNameHoldsABackslashIsRefusedAtStart) {
  MisreadFolder folder(CV_DEFAULT_GAME_DIR);
  ASSERT_TRUE(folder.made());
  const auto before = folder.Beside();
  headless::QueueMessageBoxAnswer(IDYES);  // the default-data copy, if asked
  headless::QueueMessageBoxAnswer(IDYES);
  EXPECT_NE(EditorMain(0, nullptr), 0);
  const auto boxes = headless::MessageBoxCalls();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].text.find("の名前に「\\」があるため、起動できません。"), std::string::npos)
      << boxes[0].text;
  EXPECT_TRUE(folder.Beside() == before);
  EXPECT_FALSE(std::filesystem::exists("data"));
  EXPECT_FALSE(std::filesystem::exists("Report_Editor.txt"));
}

}  // namespace
