/*
 * Tests the lookup of record kinds by name and by file path, the JSON that DumpDataFile produces
 * for one record and for a table, and the exit codes and output files of the datdump program run
 * through RunDatdump. A kind is found from the file name alone, whatever folder or separator comes
 * before it and in any letter case.
 */
#include "datamodel/record_kinds.h"

#include <algorithm>

#include "tests/datamodel/data_fixture.h"
#include "tests/datamodel/run_datdump.h"

namespace {

class RecordKindsTest : public DataTest {};

TEST_F(RecordKindsTest, KindsAreFoundByNameAndFileName) {
  struct Case {
    const char* path;
    const char* kind;  // null: none
  };
  const Case cases[] = {
      {"TestRecord.dat", "TestRecord"},
      {"data\\database\\testtable.DAT", "TestTable"},
      {"/tmp/x/TestRecord.dat", "TestRecord"},
      {"Other.dat", nullptr},
  };
  for (const Case& c : cases) {
    const RecordKind* k = FindRecordKindForFile(c.path);
    // An unmatched path gives a null kind, shown here as "(none)" on both sides of the check.
    EXPECT_EQ(k ? k->name : "(none)", c.kind ? c.kind : "(none)") << c.path;
  }
  ASSERT_NE(FindRecordKind("TestTable"), nullptr);
  EXPECT_TRUE(FindRecordKind("TestTable")->isTable);
  EXPECT_EQ(FindRecordKind("NoSuchKind"), nullptr);
}

TEST_F(RecordKindsTest, DumpsRecordsAsJsonWithUtf8Texts) {
  cTestRecord r;
  r.m_nId = 3;
  // The CR LF in the name must come out as the escapes \r\n, next to the UTF-8 form of the kanji.
  r.m_strName = "炎\r\n";
  r.m_vText = {"a\"b"};
  r.m_vPoint = {GridPoint{1, 2}};
  ASSERT_EQ(r.SaveFile("TestRecord.dat"), 1);
  std::string json, error;
  ASSERT_EQ(DumpDataFile(*FindRecordKind("TestRecord"), "TestRecord.dat", json, error), 1) << error;
  const char* expected[] = {
      "\"version\": 230",
      "\"m_nId\": 3",
      "\"m_strName\": \"\xE7\x82\x8E\\r\\n\"",  // UTF-8 炎
      "\"m_Inner\": {",
      "\"m_vText\": [\n      \"a\\\"b\"\n    ]",
      "\"m_vPoint\": [\n      [\n        1,\n        2\n      ]\n    ]",
      "\"m_nLate\": 7",
  };
  for (const char* part : expected) EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;

  // Two default records are saved as a table, and the dump reports them under "count".
  VECTOR_CLASS<cTestRecord> table(2);
  ASSERT_EQ(SaveTableFile(table, "TestTable.dat"), 1);
  ASSERT_EQ(DumpDataFile(*FindRecordKind("TestTable"), "TestTable.dat", json, error), 1) << error;
  EXPECT_NE(json.find("\"count\": 2"), std::string::npos);
}

TEST_F(RecordKindsTest, DatdumpProgramExitCodes) {
  cTestRecord r;
  r.m_nId = 31;
  ASSERT_EQ(r.SaveFile("TestRecord.dat"), 1);
  // Exit code 0 means success, and the dump goes to out.txt. Failures write their message to
  // err.txt.
  EXPECT_EQ(RunDatdump({"TestRecord.dat"}), 0);
  EXPECT_NE(TempFolder::Read("out.txt").find("\"m_nId\": 31"), std::string::npos);

  TempFolder::Write("garbage.bin", "\xE6\x00\x00\x00\x7F");
  EXPECT_EQ(RunDatdump({"--kind", "TestRecord", "garbage.bin"}), 1);
  std::string err = TempFolder::Read("err.txt");
  // A failed dump writes exactly one line to err.txt.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  // Without --kind, the kind comes from the file name, and garbage.bin matches none.
  EXPECT_EQ(RunDatdump({"garbage.bin"}), 1);  // unknown kind
  // --kind may follow the path. A file that was never written still gives exit code 1.
  EXPECT_EQ(RunDatdump({"Missing.dat", "--kind", "TestRecord"}), 1);
}

}  // namespace
