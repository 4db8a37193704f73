#include "platform/core/whole_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/files.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

// A file past its bound is refused before any of it is read or held, with
// ERROR_FILE_TOO_LARGE; what the caller holds stays as it was.
TEST(WholeFileTest, AFileBeyondItsBoundIsRefusedWithoutBeingHeld) {
  TempFolder tmp;
  const struct {
    const char* name;
    uint64_t size;
    size_t limit;
    bool read;
  } cases[] = {
      {"at the bound", 4096, 4096, true},
      {"a byte past the bound", 4097, 4096, false},
      {"a stage of 6 GiB", 6 * kGiB, whole_file::kDataBytes, false},
      {"a sound of 6 GiB", 6 * kGiB, whole_file::kSoundBytes, false},
      {"past 4 GiB by a few bytes", 4 * kGiB + 5, whole_file::kPictureBytes, false},
      {"a text a byte past its bound", whole_file::kTextBytes + 1, whole_file::kTextBytes, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(MakeSparseFile("file.bin", c.size));
    std::string text = "kept";
    std::vector<uint8_t> bytes(3, 7);
    AllocationWatch watch;
    EXPECT_EQ(ReadWholeFile("file.bin", c.limit, &text), c.read);
    EXPECT_EQ(ReadWholeFile("file.bin", c.limit, &bytes), c.read);
    if (c.read) {
      EXPECT_EQ(text, std::string(c.size, '\0'));
      EXPECT_EQ(bytes.size(), c.size);
      continue;
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(bytes, std::vector<uint8_t>(3, 7));
    if (AllocationWatch::Available()) {
      EXPECT_LT(watch.PeakBytes(), 1 << 20);
    }
  }
}

TEST(WholeFileTest, MissingAndUnreadableFilesFailAsTheyOpen) {
  TempFolder tmp;
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile("missing.bin", 100, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::filesystem::create_directory("folder");
  EXPECT_FALSE(ReadWholeFile("folder", 100, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// Once the program is asked to end, a read of more than a chunk gives up
// instead of holding the end; short files are still read, and all are
// again when the program runs on.
TEST(WholeFileTest, ALongReadGivesUpWhenTheProgramIsAskedToEnd) {
  TempFolder tmp;
  ASSERT_TRUE(MakeSparseFile("long.bin", 64 << 20));
  ASSERT_TRUE(MakeSparseFile("short.bin", 1 << 20));
  std::string bytes;
  SetWholeFileReadsEnding(true);
  EXPECT_FALSE(ReadWholeFile("long.bin", whole_file::kSoundBytes, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
  EXPECT_TRUE(ReadWholeFile("short.bin", whole_file::kSoundBytes, &bytes));
  EXPECT_EQ(bytes.size(), size_t{1} << 20);
  SetWholeFileReadsEnding(false);
  EXPECT_TRUE(ReadWholeFile("long.bin", whole_file::kSoundBytes, &bytes));
  EXPECT_EQ(bytes.size(), size_t{64} << 20);
}

}  // namespace
