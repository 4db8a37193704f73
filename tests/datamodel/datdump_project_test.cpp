// datdump reads a file inside a project after the project's tables, so that
// references show what the file stores; without a project they fall back.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "tests/datamodel/run_datdump.h"
#include "tests/datamodel/stage_fixture.h"

namespace {

namespace fs = std::filesystem;

class DatdumpProjectTest : public DataTest {
 protected:
  // A project under "game/data" with `backs` backgrounds and `bgms` music
  // entries, and a stage that refers to background 3 and music 4.
  static void WriteProject(int backs, int bgms) {
    fs::create_directories("data/database");
    fs::create_directories("data/stg");
    cDatabase database;
    database.m_vBack.resize(backs);
    database.m_vBgm.resize(bgms);
    ASSERT_EQ(database.SaveFiles(), 1);
    cSystem system;
    ASSERT_EQ(system.SaveFile(kSystemFilePath), 1);
    VECTOR_CLASS<cGValInfo> names(1);
    ASSERT_EQ(SaveTableFile(names, "data\\GValInfo.dat"), 1);
    VECTOR_CLASS<cLand> lands(1);
    ASSERT_EQ(SaveTableFile(lands, "data\\database\\Land.dat"), 1);
    VECTOR_CLASS<cSkillList> skills(1);
    ASSERT_EQ(SaveTableFile(skills, "data\\database\\Skill.dat"), 1);
    VECTOR_CLASS<cClass> classes(1);
    ASSERT_EQ(SaveTableFile(classes, "data\\database\\Class.dat"), 1);
    VECTOR_CLASS<cFriend> friends(1);
    ASSERT_EQ(SaveTableFile(friends, "data\\database\\Friend.dat"), 1);
    VECTOR_CLASS<cEnemy> enemies(1);
    ASSERT_EQ(SaveTableFile(enemies, "data\\database\\Enemy.dat"), 1);
    StageBytes stage;
    stage.back = 3;
    stage.bgm = 4;
    WriteDataFile("data/stg/Fort.stg2", stage.version, stage.Build());
    fs::create_directories("game");
    fs::rename("data", "game/data");
  }

  // Dumps a stage and gives its background and music as printed.
  static std::string BackAndBgm(const std::vector<std::string>& args) {
    EXPECT_EQ(RunDatdump(args), 0) << TempFolder::Read("err.txt");
    std::string out = TempFolder::Read("out.txt");
    std::string got;
    for (const char* field : {"\"m_nBack\": ", "\"m_nBgm\": "}) {
      size_t at = out.find(field);
      if (at == std::string::npos) return "(missing)";
      at += std::strlen(field);
      got += (got.empty() ? "" : " ") + out.substr(at, out.find_first_of(",\n", at) - at);
    }
    return got;
  }
};

TEST_F(DatdumpProjectTest, StageShowsStoredReferencesInsideItsProject) {
  const struct {
    int backs, bgms;
    const char* dataName;  // the data folder's name
    std::vector<std::string> args;
    const char* want;
  } cases[] = {
      {5, 6, "data", {"game/data/stg/Fort.stg2"}, "3 4"},
      {5, 6, "default", {"game/default/stg/Fort.stg2"}, "3 4"},
      {5, 6, "data", {"--kind", "Stage", "game/data/stg/Fort.stg2"}, "3 4"},
      // Clamped against the project's real sizes: two of each.
      {2, 2, "data", {"game/data/stg/Fort.stg2"}, "1 0"},
      // Without tables every reference falls back.
      {5, 6, "data", {"--no-project", "game/data/stg/Fort.stg2"}, "0 0"},
  };
  for (const auto& c : cases) {
    fs::remove_all("game");
    WriteProject(c.backs, c.bgms);
    if (std::string(c.dataName) != "data") fs::rename("game/data", std::string("game/") + c.dataName);
    EXPECT_EQ(BackAndBgm(c.args), c.want) << c.dataName << " " << c.args[0];
    EXPECT_EQ(TempFolder::Read("err.txt"), "");
    // The project is left as it was.
    EXPECT_TRUE(fs::is_regular_file(std::string("game/") + c.dataName + "/database/System.dat"));
  }
}

TEST_F(DatdumpProjectTest, FileOutsideAProjectFallsBack) {
  WriteProject(5, 6);
  fs::copy_file("game/data/stg/Fort.stg2", "Fort.stg2");
  EXPECT_EQ(BackAndBgm({"Fort.stg2"}), "0 0");
  // A data folder without its system settings is no project.
  fs::remove("game/data/database/System.dat");
  EXPECT_EQ(BackAndBgm({"game/data/stg/Fort.stg2"}), "0 0");
}

TEST_F(DatdumpProjectTest, TableThatCannotBeReadIsNamedAndTheRestStillCounts) {
  WriteProject(5, 6);
  fs::remove("game/data/database/Class.dat");
  EXPECT_EQ(BackAndBgm({"game/data/stg/Fort.stg2"}), "3 4");
  std::string err = TempFolder::Read("err.txt");
  EXPECT_NE(err.find("data\\database\\Class.dat not read"), std::string::npos) << err;
}

}  // namespace
