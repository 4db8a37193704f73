// The system settings file: the default record, the layouts of older files
// with their migrations, and the fixed lists of a current file.
#include <filesystem>
#include <vector>

#include "datamodel/system.h"
#include "datamodel/system_defaults.h"
#include "tests/datamodel/database_fixture.h"

namespace {

class SystemFileTest : public DatabaseTest {};

// Copy of kDefaultSystemTexts, the texts a new record starts with.
std::vector<std::string> DefaultTexts() {
  return std::vector<std::string>(std::begin(kDefaultSystemTexts), std::end(kDefaultSystemTexts));
}

// The text list an older file stores: the default list with every later
// insertion taken out again (threshold, index, in the order they are made).
std::vector<std::string> StoredTexts(DWORD version) {
  struct Insertion {
    DWORD below;
    int index;
  };
  // Version 30 keeps only row {13, 0} in place and so loses the other nineteen entries; version 7
  // loses all twenty; version 212 loses none.
  const Insertion rows[] = {{13, 0},  {31, 3},  {31, 4},  {31, 5},   {31, 9},  {31, 11}, {31, 12},
                            {31, 13}, {43, 38}, {43, 39}, {43, 40},  {43, 41}, {43, 42}, {55, 20},
                            {72, 44}, {72, 45}, {76, 22}, {115, 10}, {117, 3}, {125, 2}};
  std::vector<std::string> texts = DefaultTexts();
  // Walking backwards undoes the last insertion first, so each row's index still points at the
  // entry that row inserted.
  for (int i = static_cast<int>(std::size(rows)) - 1; i >= 0; --i)
    if (version < rows[i].below) texts.erase(texts.begin() + rows[i].index);
  return texts;
}

// The parts of an old file that the cases vary: prepCmds, testCmds and params are the counts
// written for those lists, and font is the stored font value.
struct OldFile {
  DWORD version;
  int prepCmds;
  int testCmds;
  int params;
  int font;
};

// Writes the count, then one command per index: a name of the prefix and the index (e.g. "prep10")
// and an enabled flag of 1.
void Cmds(Bytes& b, int n, const std::string& prefix) {
  b.I32(n);
  for (int i = 0; i < n; ++i) b.Text(prefix + std::to_string(i)).I32(1);
}

// A system file body of an older version, laid out field by field.
std::string OldBody(const OldFile& f) {
  const DWORD v = f.version;
  Bytes b;
  b.I32(0).I32(10).I32(20).F64(0.5).I32(1).I32(5).I32(6).F64(0.25).I32(1).I32(1).I32(3);
  // The -1 is the m_nGrowTimeMin that files from version 70 on yield; older files load with -2.
  if (v >= 70) b.I32(-1).I32(1).I32(3);
  if (v >= 122) b.I32(2);
  if (v >= 70) b.I32(0).I32(4).I32(6);
  for (int i = 0; i < 9; ++i) b.F64(1.0);
  for (int i = 0; i < 9; ++i) b.I32(90);
  b.I32(7).F64(1.5);
  if (v >= 89) b.F64(0.1);
  b.F64(2.0);
  // From version 33 the 2 is read back as m_nExpMin; older files load with 1.
  if (v >= 33) b.I32(2).I32(500);
  for (int i = 0; i < 14; ++i) b.I32(i);
  b.I32(1);
  if (v >= 101) b.I32(0);
  b.I32(30).I32(600).I32(500).I32(100).I32(100).I32(1).I32(10);
  if (v >= 101) b.I32(0).I32(1).I32(1).I32(10).I32(10).I32(99).I32(99);
  b.F64(9.9).F64(9.9);
  if (v >= 123) b.I32(1);
  b.F64(4.0).F64(2.0).F64(1.0).F64(1.0).I32(90).I32(110).I32(50).I32(1);
  if (v >= 81) b.I32(1);
  if (v >= 9) b.I32(999);
  b.I32(0).I32(0).I32(1);
  for (int i = 0; i < 9; ++i) b.I32(10);
  if (v >= 104) b.I32(0);
  b.U8(1).U8(2).U8(3);
  if (v >= 85) b.I16(0).I16(0).I16(0);
  b.Text("古いゲーム");
  // The sound list grows with the version, from 12 entries up to 18, and each load pads it to 18.
  int sounds = v < 22 ? 12 : v < 97 ? 16 : v < 128 ? 17 : 18;
  b.I32(sounds);
  for (int i = 0; i < sounds; ++i) b.Text("se" + std::to_string(i));
  // Scene BGM lists have 4 entries before version 92 and 5 from then on; the loop flags are stored
  // only from version 23.
  int scenes = v < 92 ? 4 : 5;
  b.I32(scenes);
  for (int i = 0; i < scenes; ++i) b.I32(1);
  if (v >= 23) {
    b.I32(scenes);
    for (int i = 0; i < scenes; ++i) b.U8(0);
  }
  if (v >= 10) b.I32(1);
  if (v >= 125) b.I32(4).I32(1).I32(0).I32(1).I32(1);
  if (v >= 90 && v <= 123) b.I32(12345);  // the int only these versions hold
  if (v >= 119) b.I32(0);
  // The font value is stored from version 91, so the cases expect 3 from then on and 60 for older
  // files.
  if (v >= 91) b.I32(f.font).I32(0);
  std::vector<std::string> texts = StoredTexts(v);
  b.I32(static_cast<int>(texts.size()));
  for (const std::string& t : texts) b.Text(t);
  // Parameters are stored from version 8, each with a name "P" and its index and two ints; the
  // maximum of 500 follows from version 9.
  if (v >= 8) {
    b.I32(f.params);
    for (int i = 0; i < f.params; ++i) {
      b.Text("P" + std::to_string(i)).I32(1).I32(3);
      if (v >= 9) b.I32(500);
    }
  }
  if (v >= 11) {
    b.I32(1);
    Cmds(b, 4, "title");
    Cmds(b, 3, "option");
  }
  // Files up to version 62 store 10 or 11 preparation commands; loading fills entry 10 with
  // "コンフィグ" and leaves entry 12 empty.
  Cmds(b, f.prepCmds, "prep");
  if (v >= 12) {
    Cmds(b, 3, "scout");
    Cmds(b, 3, "revive");
    Cmds(b, 2, "release");
  }
  if (v >= 63) Cmds(b, 5, "config");
  if (v >= 11) {
    Cmds(b, 3, "shop");
    Cmds(b, 6, "training");
    Cmds(b, 4, "entry");
    Cmds(b, 3, "side");
  }
  Cmds(b, 7, "ready");
  Cmds(b, 6, "unit");
  Cmds(b, 4, "map");
  // Test commands are stored from version 43. When only four are stored, loading adds a fifth,
  // "ゲーム終了".
  if (v >= 43) Cmds(b, f.testCmds, "test");
  Cmds(b, 4, "battle");
  // Two elements named 火 and 水, then a single category with an empty name.
  b.I32(2).I32(0).Text("火").I32(0).Text("水");
  b.I32(1).I32(0).Text("");
  if (v >= 70) b.F64(0.5);
  if (v >= 64) b.I32(0);
  if (v >= 66) b.I32(1);
  // The settings list has 3 entries before version 93, 5 before 123 and 6 from then on; each key
  // is "Key" and its index, with a default of the index plus 40.
  int ini = v < 93 ? 3 : v < 123 ? 5 : 6;
  b.I32(ini);
  for (int i = 0; i < ini; ++i) b.I32(0).Text("Key" + std::to_string(i)).I32(i + 40).Text("");
  return b.str();
}

// 3392 bytes is the exact size of a default record saved at the current version.
TEST_F(SystemFileTest, DefaultFileHasTheComputedSizeAndReadsBackEqual) {
  cSystem written;
  ASSERT_EQ(written.SaveFile("data\\database\\System.dat"), 1);
  EXPECT_EQ(std::filesystem::file_size("data/database/System.dat"), 3392u);
  cSystem read;
  // The changed game name shows that LoadFile overwrites the record rather than comparing equal by
  // chance.
  read.m_strGameName = "x";
  ASSERT_EQ(read.LoadFile("data\\database\\System.dat"), 1);
  EXPECT_TRUE(Equal(read, written));
  // The derived counts match the defaults row of the action-count test.
  EXPECT_EQ(read.m_adRefActCount[0], 3.3);
  EXPECT_EQ(read.m_adRefActCount[1], 2.7);
}

TEST_F(SystemFileTest, NewRecordHoldsTheDefaults) {
  cSystem s;
  EXPECT_EQ(std::vector<std::string>(s.m_vText.begin(), s.m_vText.end()), DefaultTexts());
  ASSERT_EQ(s.m_vIni.size(), 6u);
  EXPECT_EQ(s.m_vIni[0].m_strKey, "WindowMode");
  EXPECT_EQ(s.m_vIni[3].m_nDefault, 60);
  EXPECT_EQ(s.m_vIni[5].m_strKey, "");  // the sixth key is empty until a file is read
  EXPECT_EQ(s.m_vIni[5].m_nDefault, 0);
  EXPECT_EQ(s.m_vPrepCmd.size(), 13u);
  EXPECT_EQ(s.m_vPrepCmd[11].m_strText, "ヘルプ");
  EXPECT_EQ(s.m_vPrepCmd[11].m_bEnabled, 1);
  EXPECT_EQ(s.m_vParamInfo[11].m_strName, "移動力");
  EXPECT_EQ(s.m_vParamInfo[11].m_nDigits, 1);
  EXPECT_EQ(s.m_nMaxDamage, 999);
  EXPECT_EQ(s.m_vSceneBgmLoop, (VECTOR_CLASS<char>{1, 1, 1, 1, 1}));
  EXPECT_EQ(s.m_vElem.size(), 2u);
  EXPECT_EQ(s.m_vCateg.size(), 1u);
  EXPECT_EQ(s.m_nPrepBack, 1);
}

// One case per older version: the fixture loads byte for byte, and the
// migrated record has the current layout.
TEST_F(SystemFileTest, OlderFilesLoadWithTheirLayoutsAndMigrate) {
  struct Case {
    OldFile file;
    int expMin;          // 1 below 33, else stored
    int growTimeMin;     // -2 below 70, else stored
    int font;            // 60 below 91, else stored
    const char* prep10;  // command 10 of the preparation menu
    const char* prep12;  // command 12
    const char* test4;   // command 4 of the test menu
    const char* ini0;    // key of "System.ini" entry 0
    const char* ini5;    // key of entry 5
    const char* param0;  // name of parameter 0
    int param11Max;
  };
  // Reading the row for version 7: no parameters are stored, so parameter 0 is "HP" and parameter
  // 11's maximum is 8. Version 211 stores twelve parameters with maximum 500 and six settings
  // keys, so entry 5 reads "Key5".
  const Case cases[] = {
      {{7, 11, 0, 0, 3}, 1, -2, 60, "コンフィグ", "", "ゲーム終了", "WindowMode", "English", "HP", 8},
      {{8, 11, 0, 9, 3}, 1, -2, 60, "コンフィグ", "", "ゲーム終了", "WindowMode", "English", "P0", 999},
      {{12, 11, 0, 9, 3}, 1, -2, 60, "コンフィグ", "", "ゲーム終了", "WindowMode", "English", "P0", 999},
      {{62, 10, 4, 9, 3}, 2, -2, 60, "コンフィグ", "", "ゲーム終了", "WindowMode", "English", "P0", 999},
      {{71, 12, 4, 9, 3}, 2, -1, 60, "prep10", "prep11", "ゲーム終了", "WindowMode", "English", "P0", 999},
      {{90, 12, 5, 9, 3}, 2, -1, 60, "prep10", "prep11", "test4", "WindowMode", "English", "P0", 999},
      {{91, 12, 5, 9, 3}, 2, -1, 3, "prep10", "prep11", "test4", "WindowMode", "English", "P0", 999},
      {{92, 12, 5, 9, 3}, 2, -1, 3, "prep10", "prep11", "test4", "WindowMode", "English", "P0", 999},
      {{93, 12, 5, 9, 3}, 2, -1, 3, "prep10", "prep11", "test4", "Key0", "English", "P0", 999},
      {{100, 12, 5, 9, 3}, 2, -1, 3, "prep10", "prep11", "test4", "Key0", "English", "P0", 999},
      {{211, 12, 5, 12, 3}, 2, -1, 3, "prep10", "prep11", "test4", "Key0", "Key5", "P0", 500},
      {{212, 13, 5, 12, 3}, 2, -1, 3, "prep10", "prep12", "test4", "Key0", "Key5", "P0", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.version);
    cSystem s;
    ASSERT_TRUE(LoadBody(s, OldBody(c.file), c.file.version));
    std::vector<std::string> expected = DefaultTexts();
    // Text 11 is one of the entries inserted at version 31; files older than that end up with this
    // string in place of the current default.
    if (c.file.version < 31) expected[11] = "ＡＳキー：キャラの切替";
    EXPECT_EQ(std::vector<std::string>(s.m_vText.begin(), s.m_vText.end()), expected);
    EXPECT_EQ(s.m_nExpMin, c.expMin);
    EXPECT_EQ(s.m_nGrowTimeMin, c.growTimeMin);
    EXPECT_EQ(s.m_nFont, c.font);
    ASSERT_EQ(s.m_vPrepCmd.size(), 13u);
    EXPECT_EQ(s.m_vPrepCmd[10].m_strText, c.prep10);
    EXPECT_EQ(s.m_vPrepCmd[12].m_strText, c.prep12);
    const cCmd& help = s.m_vPrepCmd[11];
    // Before version 212 command 11 is replaced by a disabled "ヘルプ"; from 212 the stored command
    // is kept.
    if (c.file.version < 212) {
      EXPECT_EQ(help.m_strText, "ヘルプ");
      EXPECT_EQ(help.m_bEnabled, 0);
    } else {
      EXPECT_EQ(help.m_strText, "prep11");
    }
    ASSERT_EQ(s.m_vTestCmd.size(), 5u);
    EXPECT_EQ(s.m_vTestCmd[4].m_strText, c.test4);
    EXPECT_EQ(s.m_vTestCmd[4].m_bEnabled, 1);
    ASSERT_EQ(s.m_vIni.size(), 6u);
    EXPECT_EQ(s.m_vIni[0].m_strKey, c.ini0);
    EXPECT_EQ(s.m_vIni[5].m_strKey, c.ini5);
    ASSERT_EQ(s.m_vParamInfo.size(), 12u);
    EXPECT_EQ(s.m_vParamInfo[0].m_strName, c.param0);
    EXPECT_EQ(s.m_vParamInfo[11].m_nMax, c.param11Max);
    EXPECT_EQ(s.m_vSoundFile.size(), 18u);
    EXPECT_EQ(s.m_vSceneBgm.size(), 5u);
    EXPECT_EQ(s.m_vSceneBgmLoop.size(), 5u);
  }
  // Migrating any of the old layouts raises no close request.
  EXPECT_TRUE(headless::CloseRequests().empty());
}

}  // namespace
