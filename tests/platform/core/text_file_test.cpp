/*
 * Checks that WriteTextFile stores each line feed as a CR LF pair and ReadTextFile turns only CR
 * LF pairs back into line feeds, that backslash paths and names of any case reach the file, and
 * that failures leave the old file, clear the output or set the last error. Each test's TempFolder
 * makes its own empty working folder, so the relative names used here land in it.
 */
#include "platform/core/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(TextFile, LineEndsOnWriteAndRead) {
  const struct {
    std::string text;   // in the program
    std::string bytes;  // on disk
  } cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"no end", "no end"},
      {"lone\rcr\n", "lone\rcr\r\n"},
      {"\r\n", "\r\r\n"},  // a CR before a line feed stays a CR
      {"\x83\x5C\n\x82\xA0", "\x83\x5C\r\n\x82\xA0"},
  };
  TempFolder tmp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    ASSERT_TRUE(WriteTextFile("t.csv", c.text));
    EXPECT_EQ(TempFolder::Read("t.csv"), c.bytes);
    // Starts non-empty so the check below shows the read replaces the string rather than appending
    // to it.
    std::string read = "stale";
    ASSERT_TRUE(ReadTextFile("t.csv", &read));
    EXPECT_EQ(read, c.text);
  }
  // Every case rewrote the same name, so one entry means each write's working file was removed or
  // renamed.
  EXPECT_EQ(TempFolder::CountEntries(), 1);  // no temporary left behind
}

TEST(TextFile, ReadingTakesOnlyCrLfPairs) {
  TempFolder tmp;
  // Traced: "a\r\n" gives "a\n", "b\rc\n" stays, the "\r" before "\r\n" stays a CR while that pair
  // becomes "\n", and the trailing "d\r" stays.
  TempFolder::Write("r.csv", "a\r\nb\rc\n\r\r\nd\r");
  std::string text;
  ASSERT_TRUE(ReadTextFile("r.csv", &text));
  EXPECT_EQ(text, "a\nb\rc\n\r\nd\r");
}

TEST(TextFile, StoredPathsAreMapped) {
  TempFolder tmp;
  std::filesystem::create_directories("csv");
  ASSERT_TRUE(WriteTextFile("csv\\Skill01.csv", "x\n"));
  EXPECT_EQ(TempFolder::Read("csv/Skill01.csv"), "x\r\n");
  std::string text;
  // Upper case folder and extension and a leading ".\" still find the file written as
  // csv/Skill01.csv.
  ASSERT_TRUE(ReadTextFile(".\\CSV\\skill01.CSV", &text));  // names matched ignoring case
  EXPECT_EQ(text, "x\n");
}

TEST(TextFile, FailedWriteKeepsTheOldFile) {
  TempFolder tmp;
  TempFolder::Write("t.csv", "old\r\n");
  SimulateWriteFailureAfter(3);
  EXPECT_FALSE(WriteTextFile("t.csv", "a much longer new text\n"));
  // Reset before the checks, so the read-back and the later write run normally.
  SimulateWriteFailureAfter(-1);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(TempFolder::Read("t.csv"), "old\r\n");
  // The partial write left no extra file beside t.csv.
  EXPECT_EQ(TempFolder::CountEntries(), 1);
  // The folder "missing" does not exist, which sets the path error checked next.
  EXPECT_FALSE(WriteTextFile("missing\\t.csv", "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(TextFile, MissingFileOrFolderCannotBeRead) {
  TempFolder tmp;
  std::filesystem::create_directories("folder");
  std::string text = "stale";
  EXPECT_FALSE(ReadTextFile("none.csv", &text));
  // A failed read also empties the output.
  EXPECT_EQ(text, "");
  EXPECT_FALSE(ReadTextFile("folder", &text));
  // A null output is refused rather than dereferenced.
  EXPECT_FALSE(ReadTextFile("none.csv", nullptr));
}

// A text file larger than any (a name list of 6 GiB) is refused unread.
TEST(TextFile, AFilePastTheTextBoundIsRefusedUnread) {
  TempFolder tmp;
  ASSERT_TRUE(MakeSparseFile("names.txt", whole_file::kTextBytes + 1));
  std::string text = "stale";
  AllocationWatch watch;
  EXPECT_FALSE(ReadTextFile("names.txt", &text));
  EXPECT_EQ(text, "");
  if (AllocationWatch::Available()) {
    // Staying under 1 MiB shows the file was refused from its size, before any buffer for it was
    // made.
    EXPECT_LT(watch.PeakBytes(), 1 << 20);
  }
}

}  // namespace
