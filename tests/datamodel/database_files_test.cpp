// The database's nine table files: loading, its failures, optional help,
// minimum table sizes, saving and its failures, dropped influences.
#include <filesystem>

#include "datamodel/database.h"
#include "tests/datamodel/database_fixture.h"

namespace {

// Adds to DatabaseTest three helpers: a database filled away from its defaults, a writer of one
// table file under a chosen version, and the texts of every message box shown since services were
// last reset, joined by newlines.
class DatabaseFilesTest : public DatabaseTest {
 protected:
  // A database whose every table differs from the defaults.
  static cDatabase Filled() {
    // Some tables grow past their default two entries (four types, three animations, five music
    // entries, two help entries), so a load must take sizes from the files; type 1's influence
    // targets type 3, which exists only because the table has four types.
    cDatabase db;
    db.m_vCompatiType.resize(4);
    db.m_vCompatiType[1].m_strName = "剣";
    db.m_vCompatiType[1].m_vInfl.resize(1);
    db.m_vCompatiType[1].m_vInfl[0].m_nTarget = 3;
    db.m_vPtVal[1].m_strName = "お金";
    db.m_vCharaAnim.resize(3);
    db.m_vCharaAnim[2].m_vFrame.resize(4);
    db.m_vEffectAnim[1].m_nPreview = 7;
    db.m_vPicture[1].m_strPath = "image\\picture\\a.png";
    db.m_vBack[1].m_nFillMode = 2;
    db.m_vSound[1].m_strPath = "wave\\a.wav";
    db.m_vBgm.resize(5);
    db.m_vBgm[4].m_nVolume = 30;
    db.m_vHelp.resize(2);
    db.m_vHelp[1].m_strHeading = "操作";
    return db;
  }
  // The file is the 4-byte version followed by the body unchanged, so the body must already begin
  // with the record count.
  static void WriteTable(const std::string& name, DWORD version, const std::string& body) {
    Bytes b;
    b.U32(version).Raw(body);
    TempFolder::Write("data/database/" + name, b.str());
  }
  // An empty result means no box was shown.
  static std::string MessageTexts() {
    std::string all;
    for (const auto& call : headless::MessageBoxCalls()) all += call.text + "\n";
    return all;
  }
};

TEST_F(DatabaseFilesTest, NewDatabaseHasTwoEntriesPerTableAndOneHelpEntry) {
  cDatabase db;
  EXPECT_EQ(db.m_vCompatiType.size(), 2u);
  EXPECT_EQ(db.m_vPtVal.size(), 2u);
  EXPECT_EQ(db.m_vBgm.size(), 2u);
  EXPECT_EQ(db.m_vBgm[1].m_nVolume, 100);
  EXPECT_EQ(db.m_vHelp.size(), 1u);
  EXPECT_EQ(db.m_vHelp[0].m_vText.size(), 1u);
  EXPECT_TRUE(db.m_vCompatiType[1].m_vInfl.empty());
}

TEST_F(DatabaseFilesTest, SavedFilesLoadBackEqual) {
  g_Database = Filled();
  ASSERT_EQ(g_Database.SaveFiles(), 1);
  // The copy is taken before SetDefaults, so the comparison is against what was saved.
  cDatabase saved = g_Database;
  g_Database.SetDefaults();
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  ExpectSameTables(g_Database, saved);
  EXPECT_EQ(g_Database.m_vCompatiType[1].m_vInfl.size(), 1u);  // type 3 exists in the file
  // The outer limits follow the loaded sizes: five music entries, four types.
  EXPECT_EQ(ProgramLimits().Outer().nBgms, 5);
  EXPECT_EQ(ProgramLimits().Outer().nCompatiTypes, 4);
  // Each file: the version, the count, the records.
  std::string bgm = TempFolder::Read("data/database/Bgm.dat");
  // Version 230 then count 5, each a little-endian 32-bit field.
  EXPECT_EQ(bgm.substr(0, 8), Bytes().U32(230).I32(5).str());
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DatabaseFilesTest, FailedFileStopsTheLoadAndIsNamed) {
  g_Database = Filled();
  ASSERT_EQ(g_Database.SaveFiles(), 1);
  struct Case {
    const char* file;
    DWORD version;  // 0: the file is removed
    const char* message;
    size_t compatiTypes;  // after the load
  };
  // A failing CompatiType leaves its default two types, while a missing PartyVal leaves the four
  // types already read from CompatiType.
  const Case cases[] = {
      {"CompatiType.dat", 231, "data\\database\\CompatiType.dat の読み込みに失敗しました！\nソフトより上位",
       2},
      {"PartyVal.dat", 0, "data\\database\\PartyVal.dat の読み込みに失敗しました！\nこのファイルが存在しない",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Saving again rewrites the file the previous case broke, so each case spoils exactly one
    // file.
    ASSERT_EQ(g_Database.SaveFiles(), 1);
    std::string path = std::string("data/database/") + c.file;
    if (c.version) {
      std::string bytes = TempFolder::Read(path);
      // The body after the old 4-byte version is written back under the case's version.
      WriteTable(c.file, c.version, bytes.substr(4));
    } else {
      std::filesystem::remove(path);
    }
    // The tables after the failed file must still equal a default database, which shows the load
    // stopped there.
    cDatabase before;
    g_Database.SetDefaults();
    // Clears earlier boxes so only this load's message is searched.
    headless::ResetServices();
    EXPECT_EQ(g_Database.LoadFiles(), 0);
    EXPECT_EQ(g_Database.m_vCompatiType.size(), c.compatiTypes);
    EXPECT_TRUE(g_Database.m_vPtVal.EqualAll(before.m_vPtVal));
    EXPECT_TRUE(g_Database.m_vBgm.EqualAll(before.m_vBgm));
    EXPECT_NE(MessageTexts().find(c.message), std::string::npos) << MessageTexts();
    // Restored so the next SaveFiles writes the full data again.
    g_Database = Filled();
  }
}

// Help is read whenever the file is there, whatever the version of the music
// table; a project without it keeps the default help entry.
TEST_F(DatabaseFilesTest, HelpIsOptionalAndReadWheneverPresent) {
  g_Database = Filled();
  ASSERT_EQ(g_Database.SaveFiles(), 1);
  Bytes oldBody;  // Bgm.dat of version 99: entries without volume
  oldBody.I32(2);
  // Each old entry is an empty text, an int 1 and an empty text; with no volume field the loaded
  // volume stays the default 100.
  for (int i = 0; i < 2; ++i) oldBody.Text("").I32(1).Text("");
  WriteTable("Bgm.dat", 99, oldBody.str());
  g_Database.SetDefaults();
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  ASSERT_EQ(g_Database.m_vHelp.size(), 2u);
  EXPECT_EQ(g_Database.m_vHelp[1].m_strHeading, "操作");
  EXPECT_EQ(g_Database.m_vBgm[1].m_nVolume, 100);

  // Without Help.dat the load still succeeds, shows no box and keeps the one default help entry.
  std::filesystem::remove("data/database/Help.dat");
  g_Database.SetDefaults();
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  EXPECT_EQ(g_Database.m_vHelp.size(), 1u);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DatabaseFilesTest, LoadedTablesKeepTheirMinimumSizes) {
  ASSERT_EQ(g_Database.SaveFiles(), 1);
  for (const char* name : {"CompatiType.dat", "PartyVal.dat", "CharaAnim.dat", "EffectAnim.dat",
                           "Picture.dat", "Back.dat", "Sound.dat", "Bgm.dat", "Help.dat"})
    WriteTable(name, 230, Bytes().I32(0).str());
  // The larger size before the load is not kept: the empty file plus the two-entry minimum gives
  // two.
  g_Database.m_vBack.resize(6);
  ASSERT_EQ(g_Database.LoadFiles(), 1);
  EXPECT_EQ(g_Database.m_vCompatiType.size(), 2u);
  EXPECT_EQ(g_Database.m_vPtVal.size(), 2u);
  EXPECT_EQ(g_Database.m_vBack.size(), 2u);
  EXPECT_EQ(g_Database.m_vHelp.size(), 1u);
  EXPECT_EQ(g_Database.m_vHelp[0].m_vText.size(), 1u);
}

TEST_F(DatabaseFilesTest, UnwritableFileIsNamedAndTheOthersAreWritten) {
  // A folder at Back.dat's path makes only that file unwritable.
  std::filesystem::create_directories("data/database/Back.dat");
  std::string failed;
  EXPECT_EQ(g_Database.SaveFiles(&failed), 0);
  EXPECT_EQ(failed, "data\\database\\Back.dat");
  EXPECT_NE(ReportLog().find("「data\\database\\Back.dat」の保存に失敗しました。"), std::string::npos);
  // Every other table is still written, so the save goes on past the failure.
  for (const char* name : {"CompatiType.dat", "PartyVal.dat", "Picture.dat", "CharaAnim.dat",
                           "EffectAnim.dat", "Sound.dat", "Bgm.dat", "Help.dat"})
    EXPECT_TRUE(TempFolder::Exists(std::string("data/database/") + name)) << name;
}

// Influences name a type of the table as the file gives it.
TEST_F(DatabaseFilesTest, InfluencesPastTheTypeCountAreDropped) {
  struct Case {
    int types;
    std::vector<int> targets;
    std::vector<int> kept;
  };
  // A target is kept when it is at least 0 and below the larger of the file's type count and two:
  // with 4 types, {4, 9, 2} keeps only 2; with 1 type the bound is 2, so 1 stays and 2 goes.
  const Case cases[] = {
      {4, {3, 1, 5}, {3, 1}}, {4, {4, 9, 2}, {2}},
      {4, {-1, 0}, {0}},      {6, {5, 4}, {5, 4}},  // more types in the file than in the database
      {1, {1, 2}, {1}},                             // the table grows to two types
  };
  for (const Case& c : cases) {
    Bytes body;
    body.I32(c.types);
    for (int t = 0; t < c.types; ++t) {
      body.Text("");
      const std::vector<int>& targets = t == 0 ? c.targets : std::vector<int>{};
      body.I32(static_cast<int>(targets.size()));
      // Each influence is its target followed by three more ints.
      for (int target : targets) body.I32(target).I32(0).I32(1).I32(5);
    }
    // Gives a full set of files before CompatiType.dat is replaced.
    ASSERT_EQ(g_Database.SaveFiles(), 1);
    WriteTable("CompatiType.dat", 230, body.str());
    g_Database.SetDefaults();
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    std::vector<int> kept;
    // Only type 0 was given targets.
    for (const cInfl& i : g_Database.m_vCompatiType.At(0).m_vInfl) kept.push_back(i.m_nTarget);
    EXPECT_EQ(kept, c.kept) << c.types;
  }
  // Saving drops them against the database's table.
  g_Database.SetDefaults();
  // Against the default two types, target 2 is dropped in memory by SaveFiles; the middle
  // influence keeps its default target 1 and the last keeps 0.
  cCompatiType& type = g_Database.m_vCompatiType[1];
  type.m_vInfl.resize(3);
  type.m_vInfl[0].m_nTarget = 2;
  type.m_vInfl[2].m_nTarget = 0;
  ASSERT_EQ(g_Database.SaveFiles(), 1);
  ASSERT_EQ(type.m_vInfl.size(), 2u);
  EXPECT_EQ(type.m_vInfl[0].m_nTarget, 1);
  EXPECT_EQ(type.m_vInfl[1].m_nTarget, 0);
}

}  // namespace
