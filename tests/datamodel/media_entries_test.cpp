// Media entries: defaults, fields of older table files, help bodies, and
// datdump over every file kind of the database and the system settings.
#include "datamodel/media.h"
#include "datamodel/record_kinds.h"
#include "tests/datamodel/database_fixture.h"

namespace {

class MediaEntriesTest : public DatabaseTest {};

// Fields a file's version predates keep what the entry held before reading.
TEST_F(MediaEntriesTest, OlderTableFilesLeaveNewerFieldsAlone) {
  Bytes bgm;  // version 99: name, name from file, path
  // The count is 2, then for each entry a name, a name-from-file flag and a path: "a", 0, the .mid
  // path, then "b", 1, the .ogg path.
  bgm.I32(2).Text("a").I32(0).Text("bgm\\a.mid").Text("b").I32(1).Text("bgm\\b.ogg");
  TempFolder::Write("Bgm.dat", Bytes().U32(99).Raw(bgm.str()).str());
  VECTOR_CLASS<cEdBgm> bgms(1);
  // The load reads over the existing entry 0 without resetting it, so 40 survives. Entry 1 is new
  // and shows the volume default of 100.
  bgms[0].m_nVolume = 40;
  ASSERT_EQ(LoadTableFile(bgms, "Bgm.dat"), 1);
  ASSERT_EQ(bgms.size(), 2u);
  EXPECT_EQ(bgms[0].m_nVolume, 40);
  EXPECT_EQ(bgms[1].m_nVolume, 100);
  EXPECT_EQ(bgms[1].m_strPath, "bgm\\b.ogg");

  Bytes pt;  // version 30: no show-in-save flag
  // The count is 1, then the name and unit texts, then five ints, of which 9999 lands in m_nMax.
  pt.I32(1).Text("お金").Text("G").I32(3).I32(0).I32(9999).I32(1).I32(0);
  TempFolder::Write("PartyVal.dat", Bytes().U32(30).Raw(pt.str()).str());
  VECTOR_CLASS<cPtVal> vals;
  ASSERT_EQ(LoadTableFile(vals, "PartyVal.dat"), 1);
  ASSERT_EQ(vals.size(), 1u);
  // The list started empty, so the entry was made new, and 0 is what it holds when the version 30
  // body never reaches this field.
  EXPECT_EQ(vals[0].m_bShowInSave, 0);
  EXPECT_EQ(vals[0].m_nMax, 9999);
  EXPECT_EQ(vals[0].m_strUnit, "G");
}

TEST_F(MediaEntriesTest, NewEntriesHoldTheirDefaults) {
  EXPECT_EQ(cEdSound().m_bNameFromFile, 1);
  EXPECT_EQ(cEdPicture().m_bNameFromFile, 0);
  EXPECT_EQ(cEdBack().m_nChipWidth, 32);
  EXPECT_EQ(cEdBack().m_nChipHeight, 32);
  EXPECT_EQ(cPtVal().m_nGVal, 1);
  EXPECT_EQ(cPtVal().m_nMax, 999999);
  cEdBack_Unused unused;
  EXPECT_EQ(unused.m_nValue, 1);
  // An exact floating-point compare works here because the same literal is compared with itself.
  EXPECT_EQ(unused.m_dA, -0.1);
  unused.Reset();
  EXPECT_EQ(unused.m_dB, 0.0);
}

// Assignment copies the help text rows rather than sharing them, so editing the copy leaves the
// source unchanged. Reset leaves one empty row, not none.
TEST_F(MediaEntriesTest, HelpBodiesAreCopiedAndClearedWithTheEntry) {
  cEdHelp three;
  three.m_vText.resize(3);
  three.m_vText[2].m_strText = "三";
  cEdHelp one;
  one = three;
  ASSERT_EQ(one.m_vText.size(), 3u);
  one.m_vText[2].m_strText = "変更";
  EXPECT_EQ(three.m_vText[2].m_strText, "三");
  one.Reset();
  ASSERT_EQ(one.m_vText.size(), 1u);
  EXPECT_EQ(one.m_vText[0].m_strText, "");
}

TEST_F(MediaEntriesTest, DatdumpReadsEveryFileKind) {
  // Saving the database files and System.dat first gives every kind below a file at the current
  // version.
  ASSERT_EQ(g_Database.SaveFiles(), 1);
  ASSERT_EQ(g_System.SaveFile("data\\database\\System.dat"), 1);
  struct Case {
    const char* file;
    const char* field;  // a key the dump holds
  };
  const Case cases[] = {
      {"System.dat", "\"m_vIni\""},
      {"CompatiType.dat", "\"m_vInfl\""},
      {"PartyVal.dat", "\"m_bShowInSave\""},
      {"CharaAnim.dat", "\"m_bEffectStart\""},
      {"EffectAnim.dat", "\"m_bInstantMove\""},
      {"Picture.dat", "\"m_bNameFromFile\""},
      {"Back.dat", "\"m_dScrollX\""},
      {"Sound.dat", "\"m_strPath\""},
      {"Bgm.dat", "\"m_nVolume\""},
      {"Help.dat", "\"m_strHeading\""},
  };
  for (const Case& c : cases) {
    // Forward slashes are used here, while the tables elsewhere use backslashes. The kind is still
    // found from the file name.
    std::string path = std::string("data/database/") + c.file;
    const RecordKind* kind = FindRecordKindForFile(path);
    ASSERT_NE(kind, nullptr) << c.file;
    std::string json, error;
    ASSERT_EQ(DumpDataFile(*kind, path.c_str(), json, error), 1) << c.file << ": " << error;
    EXPECT_NE(json.find(c.field), std::string::npos) << c.file;
    // Every dumped file must report the version 230 that the saves above wrote.
    EXPECT_NE(json.find("\"version\": 230"), std::string::npos) << c.file;
  }
  // Influences are shown as stored, even on types the database lacks.
  Bytes types;
  // The bytes are header 230, count 1, an empty name, then the ints 1, 9, 0, 0, 0. The dump must
  // show target 9 as stored.
  types.U32(230).I32(1).Text("").I32(1).I32(9).I32(0).I32(0).I32(0);
  TempFolder::Write("CompatiType.dat", types.str());
  std::string json, error;
  // The kind is looked up by name here, not from the path.
  ASSERT_EQ(DumpDataFile(*FindRecordKind("CompatiType"), "CompatiType.dat", json, error), 1) << error;
  EXPECT_NE(json.find("\"m_nTarget\": 9"), std::string::npos) << json;
}

}  // namespace
