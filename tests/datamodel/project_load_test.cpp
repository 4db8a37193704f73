// A whole project folder written from new records, loaded in the editor's
// order and in the game's order, saved, and loaded again: every record comes
// back equal.
#include <filesystem>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/palette_files.h"
#include "datamodel/program_profile.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "tests/datamodel/data_fixture.h"
#include "tests/datamodel/database_fixture.h"

namespace {

// Every global record of a project.
struct Project {
  cDatabase database;
  cSystem system;
  VECTOR_CLASS<cGValInfo> gvals;
  VECTOR_CLASS<cLand> lands;
  VECTOR_CLASS<cSkillList> skills;
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cFriend> friends;
  VECTOR_CLASS<cEnemy> enemies;
  VECTOR_CLASS<cMoveAITemplate> templates;
  VECTOR_CLASS<cEvent> eventPalette;
  VECTOR_CLASS<cEventActPlt> actionPalette;
  cStage stage;
  cWorldMap worldMap;
  cEvent startEvent;
  // The test play settings are reached through TestPlaySettings() rather than a g_ global, but are
  // captured and restored like the rest.
  cTestPlay testPlay;

  // Copies every global into one value. The fixture uses it to put the globals back after a test,
  // and the tests use it to compare the state after each load.
  static Project Capture() {
    Project p;
    p.database = g_Database;
    p.system = g_System;
    p.gvals = g_GValInfoTable;
    p.lands = g_LandTable;
    p.skills = g_SkillListTable;
    p.classes = g_ClassTable;
    p.friends = g_FriendTable;
    p.enemies = g_EnemyTable;
    p.templates = g_MoveAITemplates;
    p.eventPalette = g_EventPalette;
    p.actionPalette = g_ActionPalette;
    p.stage = g_Stage;
    p.worldMap = g_WorldMap;
    p.startEvent = g_StartEvent;
    p.testPlay = TestPlaySettings();
    return p;
  }
  // Writes back the same set of globals Capture reads. A record added to one function must be
  // added to the other, or a test's changes to it would outlast the test.
  void Restore() const {
    g_Database = database;
    g_System = system;
    g_GValInfoTable = gvals;
    g_LandTable = lands;
    g_SkillListTable = skills;
    g_ClassTable = classes;
    g_FriendTable = friends;
    g_EnemyTable = enemies;
    g_MoveAITemplates = templates;
    g_EventPalette = eventPalette;
    g_ActionPalette = actionPalette;
    g_Stage = stage;
    g_WorldMap = worldMap;
    g_StartEvent = startEvent;
    TestPlaySettings() = testPlay;
  }
};

// Uses EXPECTs, so every differing record is reported, not only the first. The database goes
// through ExpectSameTables, lists through EqualAll and single records through Equal.
void ExpectEqualProjects(const Project& a, const Project& b) {
  ExpectSameTables(a.database, b.database);
  EXPECT_TRUE(Equal(a.system, b.system));
  EXPECT_TRUE(a.gvals.EqualAll(b.gvals));
  EXPECT_TRUE(a.lands.EqualAll(b.lands));
  EXPECT_TRUE(a.skills.EqualAll(b.skills));
  EXPECT_TRUE(a.classes.EqualAll(b.classes));
  EXPECT_TRUE(a.friends.EqualAll(b.friends));
  EXPECT_TRUE(a.enemies.EqualAll(b.enemies));
  EXPECT_TRUE(a.templates.EqualAll(b.templates));
  EXPECT_TRUE(a.eventPalette.EqualAll(b.eventPalette));
  EXPECT_TRUE(a.actionPalette.EqualAll(b.actionPalette));
  EXPECT_TRUE(Equal(a.stage, b.stage));
  EXPECT_TRUE(Equal(a.worldMap, b.worldMap));
  EXPECT_TRUE(Equal(a.startEvent, b.startEvent));
  EXPECT_TRUE(Equal(a.testPlay, b.testPlay));
}

// The same path serves both SaveFile and LoadFile, so the stage read back is the one just written.
constexpr const char* kStagePath = "data\\stg\\Default.stg2";

class ProjectLoadTest : public DataTest {
 protected:
  // The globals are captured before any test changes them. The folders are created because the
  // saves write into data/database, data/stg and e_data.
  void SetUp() override {
    DataTest::SetUp();
    saved_project_ = Project::Capture();
    // The outer limits and the play state are saved too, and TearDown puts them back along with
    // the project.
    saved_outer_ = ProgramLimits().Outer();
    saved_play_ = PlayState();
    for (const char* dir : {"data/database", "data/stg", "e_data"}) std::filesystem::create_directories(dir);
  }
  // Restores the records first, then the limits and play state, before DataTest's own teardown.
  void TearDown() override {
    saved_project_.Restore();
    SetOuterLimits(saved_outer_);
    PlayState() = saved_play_;
    DataTest::TearDown();
  }

  // Globals of a new project: the new records, two of each table.
  static void NewProject() {
    // Starts from each record's defaults. The GValInfo table gets 1000 entries, the lands, skill
    // lists, classes, allies and enemies two each, and the templates and both palettes one each.
    g_Database.SetDefaults();
    g_System.SetDefaults();
    g_GValInfoTable.assign(1000, cGValInfo());
    g_LandTable.assign(2, cLand());
    g_SkillListTable.assign(2, cSkillList());
    g_ClassTable.assign(2, cClass());
    g_FriendTable.assign(2, cFriend());
    g_EnemyTable.assign(2, cEnemy());
    g_MoveAITemplates.assign(1, cMoveAITemplate());
    g_EventPalette.assign(1, cEvent());
    g_ActionPalette.assign(1, cEventActPlt());
    g_Stage.Reset();
    g_WorldMap.Reset();
    g_StartEvent.Reset();
    TestPlaySettings().Reset();
  }

  // What the editor writes when it saves a project.
  static void SaveProject() {
    // A failed ASSERT here ends only this helper. gtest still records the failure on the calling
    // test.
    ASSERT_EQ(g_Database.SaveFiles(), 1);
    ASSERT_EQ(SaveTableFile(g_GValInfoTable, "data\\GValInfo.dat"), 1);
    ASSERT_EQ(SaveTableFile(g_LandTable, "data\\database\\Land.dat"), 1);
    ASSERT_EQ(SaveTableFile(g_SkillListTable, "data\\database\\Skill.dat"), 1);
    ASSERT_EQ(SaveTableFile(g_ClassTable, "data\\database\\Class.dat"), 1);
    ASSERT_EQ(SaveTableFile(g_FriendTable, "data\\database\\Friend.dat"), 1);
    ASSERT_EQ(SaveTableFile(g_EnemyTable, "data\\database\\Enemy.dat"), 1);
    ASSERT_EQ(SaveSystemSettings(), 1);
    ASSERT_EQ(TestPlaySettings().SaveFile("e_data\\Testplay.dat"), 1);
    ASSERT_EQ(g_Stage.SaveFile(kStagePath), 1);
    ASSERT_EQ(SaveMoveAITemplates(g_MoveAITemplates), 1);
    ASSERT_EQ(SaveEventPalette(g_EventPalette), 1);
    ASSERT_EQ(SaveActionPalette(g_ActionPalette), 1);
    ASSERT_EQ(g_WorldMap.SaveFile("data\\database\\WorldMap.dat"), 1);
    ASSERT_EQ(g_StartEvent.SaveFile("data\\database\\StartEvent.dat"), 1);
  }

  // The editor's project load order.
  static void LoadAsEditor() {
    // The editor reads GValInfo before the database, while the game order reads it after the
    // system settings. Both orders must give records equal to what was saved.
    ASSERT_EQ(LoadGValInfoTable(g_GValInfoTable, "data\\GValInfo.dat"), 1);
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    ASSERT_EQ(LoadSystemSettings(), 1);
    // The test play settings, the stage, the AI templates and both palettes are read only in this
    // order. After LoadAsGame they keep what NewProject set.
    ASSERT_EQ(TestPlaySettings().LoadFile("e_data\\Testplay.dat"), 1);
    ASSERT_EQ(LoadLandTable(g_LandTable, "data\\database\\Land.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_SkillListTable, "data\\database\\Skill.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_ClassTable, "data\\database\\Class.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_FriendTable, "data\\database\\Friend.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_EnemyTable, "data\\database\\Enemy.dat"), 1);
    ASSERT_EQ(g_Stage.LoadFile(kStagePath), 1);
    ASSERT_EQ(LoadMoveAITemplates(g_MoveAITemplates), 1);
    ASSERT_EQ(LoadEventPalette(g_EventPalette), 1);
    ASSERT_EQ(LoadActionPalette(g_ActionPalette), 1);
    ASSERT_EQ(g_WorldMap.LoadFile("data\\database\\WorldMap.dat"), 1);
    ASSERT_EQ(g_StartEvent.LoadFile("data\\database\\StartEvent.dat"), 1);
  }

  // The game's start-up order (the editor-only files are not read).
  static void LoadAsGame() {
    // The database comes first here, then the system settings, and only then the GValInfo table.
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    ASSERT_EQ(LoadSystemSettings(), 1);
    ASSERT_EQ(LoadGValInfoTable(g_GValInfoTable, "data\\GValInfo.dat"), 1);
    ASSERT_EQ(LoadLandTable(g_LandTable, "data\\database\\Land.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_SkillListTable, "data\\database\\Skill.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_ClassTable, "data\\database\\Class.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_FriendTable, "data\\database\\Friend.dat"), 1);
    ASSERT_EQ(LoadTableFile(g_EnemyTable, "data\\database\\Enemy.dat"), 1);
    ASSERT_EQ(g_WorldMap.LoadFile("data\\database\\WorldMap.dat"), 1);
    ASSERT_EQ(g_StartEvent.LoadFile("data\\database\\StartEvent.dat"), 1);
  }

 private:
  Project saved_project_;
  OuterLimits saved_outer_;
  GamePlayState saved_play_;
};

// The first load is compared with what was written. The project is then saved from the loaded
// records and reset, and the second load must match the first.
TEST_F(ProjectLoadTest, EditorOrderLoadsSavesAndLoadsAgainEqual) {
  NewProject();
  SaveProject();
  Project written = Project::Capture();
  LoadAsEditor();
  Project first = Project::Capture();
  ExpectEqualProjects(first, written);
  SaveProject();
  NewProject();
  g_Database.m_vBgm.resize(7);  // stale contents are read over
  LoadAsEditor();
  ExpectEqualProjects(Project::Capture(), first);
  // An empty list here means neither load opened a message box or asked to close.
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_TRUE(headless::CloseRequests().empty());
}

// In game mode with normalization on, only the second load is compared with the first. Equality
// means normalizing records that were already loaded and saved once changes nothing further.
TEST_F(ProjectLoadTest, GameOrderLoadsSavesAndLoadsAgainEqual) {
  NewProject();
  SaveProject();
  // The game program kind also selects the game's data path table, as the label table tests show.
  SetProgramKind(PROGRAM_GAME);
  g_bNormalizeOnLoad = 1;
  LoadAsGame();
  Project first = Project::Capture();
  SaveProject();
  NewProject();
  LoadAsGame();
  ExpectEqualProjects(Project::Capture(), first);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_TRUE(headless::CloseRequests().empty());
}

}  // namespace
