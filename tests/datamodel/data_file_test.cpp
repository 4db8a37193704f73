#include "datamodel/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "datamodel/containers.h"
#include "platform/core/file_wrappers.h"
#include "platform/core/memory_file.h"
#include "platform/core/whole_file.h"
#include "reportlog/report_log.h"
#include "tests/datamodel/data_fixture.h"
#include "tests/support/allocation_watch.h"

namespace {

class DataFileTest : public DataTest {};

std::string Header(uint32_t version) { return Bytes().U32(version).str(); }

TEST_F(DataFileTest, SaveFileThenLoadFileRoundTrips) {
  cTestRecord r = FilledRecord();
  ASSERT_EQ(r.SaveFile("Test.dat"), 1);
  EXPECT_EQ(TempFolder::Read("Test.dat"), Header(230) + FilledRecordBody());
  cTestRecord back;
  ASSERT_EQ(back.LoadFile("TEST.DAT"), 1);
  EXPECT_EQ(g_ReadVersion, 230u);
  EXPECT_EQ(Equal(back, r), 1);
}

TEST_F(DataFileTest, NewerFilesAreRefusedAndTheFlagClearsOnTheNextGoodOpen) {
  TempFolder::Write("Good.dat", Header(230) + FilledRecordBody());
  for (uint32_t version : {231u, 0xFFFFFFFFu}) {
    TempFolder::Write("New.dat", Header(version) + FilledRecordBody());
    cTestRecord r;
    cTestRecord before = r;
    EXPECT_EQ(r.LoadFile("New.dat"), 0);
    EXPECT_EQ(g_bNewerFile, 1);
    EXPECT_EQ(Equal(r, before), 1);
    VECTOR_CLASS<cTestRecord> table(2);
    EXPECT_EQ(LoadTableFile(table, "New.dat"), 0);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(r.LoadFile("Good.dat"), 1);
    EXPECT_EQ(g_bNewerFile, 0);
  }
  cTestRecord r;
  g_bNewerFile = 1;
  EXPECT_EQ(r.LoadFile("Missing.dat"), 0);
  EXPECT_EQ(g_bNewerFile, 0);
}

TEST_F(DataFileTest, OlderFileLeavesLaterFieldsAndDropsRetiredOnes) {
  // Version 39: no m_nLate (added at 109), and the retired 4-byte field that
  // versions below 44 stored after m_aStat.
  Bytes b;
  b.U32(39).I32(12).I16(-3).U8(0xF0).F64(1.25).I32(1).I32(-2).I32(3).I32(777).Text("old");
  b.I32(5).Text("").I32(0).I32(0).I32(0).I32(0).I32(0).I32(0);
  TempFolder::Write("Old.dat", b.str());
  cTestRecord r;
  r.m_nLate = 55;
  ASSERT_EQ(r.LoadFile("Old.dat"), 1);
  EXPECT_EQ(g_ReadVersion, 39u);
  EXPECT_EQ(r.m_strName, "old");
  EXPECT_EQ(r.m_nLate, 55);
  EXPECT_EQ(g_nSerialDummy, 777);
}

TEST_F(DataFileTest, EditorKeepsCarriageReturnsAndGameStripsThem) {
  cTestRecord r = FilledRecord();
  ASSERT_EQ(r.SaveFile("Cr.dat"), 1);
  cTestRecord editor, game;
  ASSERT_EQ(editor.LoadFile("Cr.dat"), 1);
  EXPECT_EQ(editor.m_strName, "勇者\r\nA");
  g_bNormalizeOnLoad = 1;
  ASSERT_EQ(game.LoadFile("Cr.dat"), 1);
  EXPECT_EQ(game.m_strName, "勇者\nA");
  EXPECT_EQ(game.m_vInner[0].m_strNote, "in");
}

// Each damaged body is refused as a whole: nothing is committed.
TEST_F(DataFileTest, DamagedRecordFilesFailCleanly) {
  const std::string good = FilledRecordBody();
  struct Case {
    const char* defect;
    std::string body;
  };
  const size_t nameAt = 4 + 2 + 1 + 8 + 12;  // offset of m_strName's length
  // m_vNum's count: then 12 bytes of ints, m_vText 15, m_vGrid 20, m_vPoint 12, m_nLate 4.
  const size_t vNumAt = good.size() - (4 + 12 + 15 + 20 + 12 + 4);
  auto patch = [&](size_t at, int32_t v) {
    std::string b = good;
    std::memcpy(&b[at], &v, 4);
    return b;
  };
  const Case cases[] = {
      {"truncated_header", ""},
      {"truncated_in_text", good.substr(0, nameAt + 6)},
      {"truncated_in_int", good.substr(0, good.size() - 2)},
      {"text_length_past_end", patch(nameAt, 100000)},
      {"text_length_zero", patch(nameAt, 0)},
      {"empty_text_length_zero", patch(vNumAt + 20, 0)},  // m_vText's "": nothing else is wrong
      {"text_length_negative", patch(nameAt, -5)},
      {"count_past_end", patch(vNumAt, 1000)},
      {"huge_count", patch(vNumAt, 0x7FFFFFFF)},
      {"negative_count", patch(vNumAt, -1)},
  };
  ASSERT_EQ(patch(vNumAt, 3), good);  // the offsets are right
  ASSERT_EQ(patch(vNumAt + 20, 1), good);
  for (const Case& c : cases) {
    std::string file =
        std::string(c.defect) == "truncated_header" ? std::string("\xE6\x00", 2) : Header(230) + c.body;
    TempFolder::Write("Bad.dat", file);
    cTestRecord r = FilledRecord();
    r.m_strName = "unchanged";
    cTestRecord before = r;
    EXPECT_EQ(r.LoadFile("Bad.dat"), 0) << c.defect;
    EXPECT_EQ(Equal(r, before), 1) << c.defect;
    EXPECT_EQ(g_bNewerFile, 0) << c.defect;

    // The same body as the first record of a table.
    TempFolder::Write("BadTable.dat", file.size() < 4 ? file : Header(230) + Bytes().I32(1).str() + c.body);
    VECTOR_CLASS<cTestRecord> table(3);
    EXPECT_EQ(LoadTableFile(table, "BadTable.dat"), 0) << c.defect;
    EXPECT_EQ(table.size(), 3u) << c.defect;
    EXPECT_EQ(Equal(table[0], cTestRecord()), 1) << c.defect;
  }
}

// A data file larger than any (a stage, a table or a save slot past
// 256 MiB, here sparse behind a good record) is refused as an unreadable
// one, before any of it is read.
TEST_F(DataFileTest, AFilePastTheDataBoundIsRefusedUnread) {
  TempFolder::Write("Huge.dat", Header(230) + FilledRecordBody());
  ASSERT_EQ(truncate("Huge.dat", static_cast<off_t>(whole_file::kDataBytes + 1)), 0);
  AllocationWatch watch;
  EXPECT_EQ(OpenDataFileForRead("Huge.dat"), INVALID_HANDLE_VALUE);
  cTestRecord r;
  r.m_strName = "unchanged";
  EXPECT_EQ(r.LoadFile("Huge.dat"), 0);
  EXPECT_EQ(r.m_strName, "unchanged");
  if (AllocationWatch::Available()) {
    EXPECT_LT(watch.PeakBytes(), 1 << 20);
  }
}

// A disk handle is read through the file calls, the memory handle of a
// loaded file in place: both give the same record, damage and position.
TEST_F(DataFileTest, DiskAndMemoryHandlesReadAlike) {
  const std::string good = FilledRecordBody();
  const size_t nameAt = 4 + 2 + 1 + 8 + 12;  // m_strName's length, then 7 bytes and a NUL
  std::string noNul = good;
  noNul[nameAt + 4 + 7] = 'B';
  std::string pastEnd = good;
  const int32_t huge = 100000;
  std::memcpy(&pastEnd[nameAt], &huge, 4);
  struct Case {
    const char* what;
    std::string body;
    int intact;
  };
  const Case cases[] = {
      {"whole", good, 1},
      {"text_without_nul", noNul, 1},
      {"truncated_in_text", good.substr(0, nameAt + 6), 0},
      {"text_length_past_end", pastEnd, 0},
      {"truncated_in_int", good.substr(0, good.size() - 2), 0},
  };
  for (const Case& c : cases) {
    TempFolder::Write("Body.dat", c.body);
    HANDLE disk = INVALID_HANDLE_VALUE;
    ASSERT_EQ(OpenFileRead(&disk, "Body.dat"), 1) << c.what;
    HANDLE memory = CreateMemoryFile(c.body);
    g_ReadVersion = 230;
    cTestRecord fromDisk, fromMemory;
    EXPECT_EQ(fromDisk.Load(disk), c.intact) << c.what;
    EXPECT_EQ(fromMemory.Load(memory), c.intact) << c.what;
    EXPECT_EQ(DataFileIntact(disk), c.intact) << c.what;
    EXPECT_EQ(DataFileIntact(memory), c.intact) << c.what;
    EXPECT_EQ(DataBytesRemaining(disk), DataBytesRemaining(memory)) << c.what;
    EXPECT_EQ(Equal(fromDisk, fromMemory), 1) << c.what;
    CloseHandle(disk);
    CloseHandle(memory);
  }
  cTestRecord whole;
  HANDLE memory = CreateMemoryFile(noNul);
  ASSERT_EQ(whole.Load(memory), 1);
  CloseHandle(memory);
  EXPECT_EQ(whole.m_strName, "勇者\r\nAB");  // a block without a NUL is taken whole
  whole.m_strName = FilledRecord().m_strName;
  EXPECT_EQ(Equal(whole, FilledRecord()), 1);
}

// Field reads step by step on a disk handle and on memory handles, with
// another memory handle read in between and memory handles closed and made
// anew (the new one may take the closed one's address): each read gives
// the file's own bytes, position and damage.
TEST_F(DataFileTest, FieldReadsFollowTheirOwnHandle) {
  struct Step {
    DWORD count;
    int ok;
    const char* bytes;  // what the buffer holds after the read
    int64_t remaining;
  };
  const Step steps[] = {
      {4, 1, "abcd", 4}, {0, 1, "", 4}, {3, 1, "efg", 1}, {2, 0, "h", 0}, {1, 0, "", 0}, {0, 0, "", 0},
  };
  TempFolder::Write("Steps.dat", "abcdefgh");
  HANDLE disk = INVALID_HANDLE_VALUE;
  ASSERT_EQ(OpenFileRead(&disk, "Steps.dat"), 1);
  HANDLE memory = CreateMemoryFile("abcdefgh");
  HANDLE other = CreateMemoryFile("12345678");
  for (const Step& step : steps) {
    for (HANDLE file : {disk, memory}) {
      char buffer[8] = {};
      EXPECT_EQ(ReadField(file, buffer, step.count), step.ok) << step.count;
      EXPECT_EQ(std::string(buffer), step.bytes) << step.count;
      EXPECT_EQ(DataBytesRemaining(file), step.remaining) << step.count;
      EXPECT_EQ(DataFileIntact(file), step.ok) << step.count;
    }
    char digit = 0;
    EXPECT_EQ(ReadField(other, &digit, 1), 1);
    EXPECT_EQ(DataFileIntact(other), 1);
    // A closed handle's address taken by a new memory file.
    CloseHandle(other);
    other = CreateMemoryFile("12345678");
    EXPECT_EQ(ReadField(other, &digit, 1), 1);
    EXPECT_EQ(digit, '1');
    EXPECT_EQ(DataBytesRemaining(other), 7);
  }
  CloseHandle(disk);
  CloseHandle(memory);
  CloseHandle(other);
}

// Counts and texts read in place from a memory handle and through the file
// calls from a disk handle: the same result, value, position, damage and
// last error, also on a file that an earlier read marked damaged.
TEST_F(DataFileTest, CountAndTextReadsMatchOnDiskAndInMemory) {
  struct Case {
    const char* what;
    std::string bytes;
    bool damagedFirst;  // a negative count is read first
    bool text;          // StrRead, else ReadCount with minBytes
    DWORD minBytes;
    int ok;
    int count;  // what the count or the text's length reads as (-7: untouched)
    const char* value;
    int64_t remaining;
  };
  const std::string eight = "abcdefgh";
  const Case cases[] = {
      {"count_exact_fit", Bytes().I32(2).str() + eight, false, false, 4, 1, 2, "", 8},
      {"count_one_element_short", Bytes().I32(3).str() + eight, false, false, 4, 0, -7, "", 8},
      {"count_zero_at_end", Bytes().I32(0).str(), false, false, 4, 1, 0, "", 0},
      {"count_negative", Bytes().I32(-2).str() + eight, false, false, 1, 0, -7, "", 8},
      {"count_huge", Bytes().I32(0x7FFFFFFF).str() + eight, false, false, 1, 0, -7, "", 8},
      {"count_huge_of_empty_elements", Bytes().I32(0x7FFFFFFF).str(), false, false, 0, 1, 0x7FFFFFFF, "", 0},
      {"count_truncated", std::string("\x01\x00\x00", 3), false, false, 1, 0, -7, "", 0},
      {"count_on_damaged_file", Bytes().I32(1).str() + eight, true, false, 1, 0, -7, "", 12},
      {"text_exact_fit", Bytes().Text("ab").str(), false, true, 0, 1, 2, "ab", 0},
      {"text_empty", Bytes().Text("").str() + eight, false, true, 0, 1, 0, "", 8},
      {"text_without_nul", Bytes().I32(3).str() + "abc", false, true, 0, 1, 3, "abc", 0},
      {"text_with_inner_nul", Bytes().I32(5).Raw("ab\0cd", 5).str(), false, true, 0, 1, 2, "ab", 0},
      {"text_length_past_end", Bytes().I32(4).str() + "abc", false, true, 0, 0, -7, "old", 3},
      {"text_length_zero", Bytes().I32(0).str() + "ab", false, true, 0, 0, -7, "old", 2},
      {"text_length_negative", Bytes().I32(-3).str() + "ab", false, true, 0, 0, -7, "old", 2},
      {"text_length_truncated", std::string("\x03\x00", 2), false, true, 0, 0, -7, "old", 0},
      {"text_on_damaged_file", Bytes().Text("ab").str(), true, true, 0, 0, -7, "old", 7},
  };
  for (const Case& c : cases) {
    std::string bytes = c.damagedFirst ? Bytes().I32(-1).str() + c.bytes : c.bytes;
    TempFolder::Write("Read.dat", bytes);
    HANDLE disk = INVALID_HANDLE_VALUE;
    ASSERT_EQ(OpenFileRead(&disk, "Read.dat"), 1) << c.what;
    HANDLE memory = CreateMemoryFile(bytes);
    DWORD lastError[2] = {};
    int i = 0;
    for (HANDLE file : {disk, memory}) {
      int count = -7;
      if (c.damagedFirst) {
        EXPECT_EQ(ReadCount(file, 1, &count), 0) << c.what;
      }
      std::string text = "old";
      SetLastError(12345);
      int ok = c.text ? StrRead(text, file) : ReadCount(file, c.minBytes, &count);
      lastError[i++] = GetLastError();
      EXPECT_EQ(ok, c.ok) << c.what;
      if (c.text) {
        EXPECT_EQ(text, c.value) << c.what;
        EXPECT_EQ(ok ? static_cast<int>(text.size()) : -7, c.count) << c.what;
      } else {
        EXPECT_EQ(count, c.count) << c.what;
      }
      EXPECT_EQ(DataBytesRemaining(file), c.remaining) << c.what;
      EXPECT_EQ(DataFileIntact(file), c.ok) << c.what;
    }
    EXPECT_EQ(lastError[0], lastError[1]) << c.what;
    CloseHandle(disk);
    CloseHandle(memory);
  }
}

// A memory handle read on this thread, closed on another and a new one made
// there: the next read here looks the handle up again (it never reads the
// closed file's bytes).
TEST_F(DataFileTest, HandleClosedOnAnotherThreadIsLookedUpAgain) {
  HANDLE first = CreateMemoryFile("abcd");
  char c = 0;
  ASSERT_EQ(ReadField(first, &c, 1), 1);
  HANDLE second = nullptr;
  std::thread([&] {
    CloseHandle(first);
    second = CreateMemoryFile("1234");
  }).join();
  int expected = first == second ? 1 : 0;  // the new file may take the old address
  c = 0;
  EXPECT_EQ(ReadField(first, &c, 1), expected);
  EXPECT_EQ(c, expected ? '1' : 0);
  EXPECT_EQ(DataFileIntact(first), expected);
  int count = 0;
  EXPECT_EQ(ReadCount(first, 1, &count), 0);
  CloseHandle(second);
}

TEST_F(DataFileTest, TableCountsBeyondTheFileAreRefused) {
  for (int32_t count : {0x7FFFFFFF, -1, 2}) {
    TempFolder::Write("T.dat", Header(230) + Bytes().I32(count).str() + FilledRecordBody());
    VECTOR_CLASS<cTestRecord> table(1);
    table[0].m_nId = 5;
    EXPECT_EQ(LoadTableFile(table, "T.dat"), 0) << count;
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].m_nId, 5);
  }
}

TEST_F(DataFileTest, FailedSavesReturnZeroAndKeepTheOldFile) {
  cTestRecord r = FilledRecord();
  VECTOR_CLASS<cTestRecord> table{r};
  TempFolder::Write("Ro.dat", "old");
  chmod("Ro.dat", 0444);
  EXPECT_EQ(r.SaveFile("Ro.dat"), 0);
  EXPECT_EQ(SaveTableFile(table, "Ro.dat"), 0);
  EXPECT_EQ(TempFolder::Read("Ro.dat"), "old");
  EXPECT_EQ(r.SaveFile("nofolder\\X.dat"), 0);
  EXPECT_EQ(SaveTableFile(table, "nofolder\\X.dat"), 0);
  EXPECT_FALSE(TempFolder::Exists("nofolder"));

  TempFolder::Write("Full.dat", "old");
  SimulateWriteFailureAfter(20);  // the disk fills up in the middle
  EXPECT_EQ(r.SaveFile("Full.dat"), 0);
  SimulateWriteFailureAfter(20);
  EXPECT_EQ(SaveTableFile(table, "Full.dat"), 0);
  SimulateWriteFailureAfter(-1);
  EXPECT_EQ(TempFolder::Read("Full.dat"), "old");
  EXPECT_EQ(TempFolder::CountEntries(), 2);  // no temporaries left
}

TEST_F(DataFileTest, TableFilesRoundTripAndAnEmptyTableIsEightBytes) {
  VECTOR_CLASS<cTestRecord> empty;
  ASSERT_EQ(SaveTableFile(empty, "Empty.dat"), 1);
  EXPECT_EQ(TempFolder::Read("Empty.dat"), Header(230) + Bytes().I32(0).str());

  VECTOR_CLASS<cTestRecord> table{FilledRecord(), cTestRecord()};
  ASSERT_EQ(SaveTableFile(table, "Table.dat"), 1);
  EXPECT_EQ(
      TempFolder::Read("Table.dat"), Header(230) + Bytes().I32(2).str() + FilledRecordBody() + [] {
        HANDLE h = CreateMemoryFile();
        cTestRecord().Save(h);
        std::string s = GetMemoryFileBytes(h);
        CloseHandle(h);
        return s;
      }());
  VECTOR_CLASS<cTestRecord> back(5);
  back[1].m_nId = 99;
  ASSERT_EQ(LoadTableFile(back, "Table.dat"), 1);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(Equal(back[0], table[0]), 1);
  EXPECT_EQ(Equal(back[1], table[1]), 1);
}

// Table loads keep the elements a vector holds: fields an older file lacks
// keep that element's values.
TEST_F(DataFileTest, TableLoadReadsOverExistingElements) {
  Bytes ok;
  ok.U32(100).I32(2);
  for (int id : {1, 2}) {
    ok.I32(id).I16(0).U8(0).F64(0).I32(0).I32(0).I32(0).Text("");
    ok.I32(0).Text("").I32(0);              // m_Inner
    ok.I32(0).I32(0).I32(0).I32(0).I32(0);  // five empty vectors
  }
  TempFolder::Write("T100.dat", ok.str());
  VECTOR_CLASS<cTestRecord> table(5);
  for (int i = 0; i < 5; ++i) table[i].m_nLate = 100 + i;
  ASSERT_EQ(LoadTableFile(table, "T100.dat"), 1);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].m_nId, 1);
  EXPECT_EQ(table[1].m_nId, 2);
  EXPECT_EQ(table[0].m_nLate, 100);
  EXPECT_EQ(table[1].m_nLate, 101);
}

TEST_F(DataFileTest, LoadFailureReportTextsAreExact) {
  ASSERT_EQ(CreateLogFile("Report.txt"), 1);
  g_bNewerFile = 1;
  ReportLoadFailure("data\\100%s.dat");
  g_bNewerFile = 0;
  ReportLoadFailure("data\\Skill.dat");
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(
      boxes[0].text,
      "data\\100%s.dat の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。");
  EXPECT_EQ(boxes[1].text,
            "data\\Skill.dat "
            "の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」"
            "フォルダへ同名のファイルをコピーして下さい。");
  EXPECT_NE(TempFolder::Read("Report.txt").find("data\\100%s.dat の"), std::string::npos);
}

}  // namespace
