#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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

// A read given up on the program's end leaves what the caller holds as it
// was, whichever kind of buffer it reads into.
TEST(WholeFileTest, AReadGivenUpLeavesTheCallersBytes) {
  TempFolder tmp;
  ASSERT_TRUE(MakeSparseFile("long.bin", 64 << 20));
  std::string text = "kept";
  std::vector<uint8_t> bytes(3, 7);
  SetWholeFileReadsEnding(true);
  EXPECT_FALSE(ReadWholeFile("long.bin", whole_file::kSoundBytes, &text));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
  EXPECT_FALSE(ReadWholeFile("long.bin", whole_file::kSoundBytes, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
  SetWholeFileReadsEnding(false);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(bytes, std::vector<uint8_t>(3, 7));
}

// A file that holds more than its size says (a file of the kernel's, here a
// process's command line, gives 0) is read whole within the bound; past the
// bound it is refused without ever holding much more than the bound.
TEST(WholeFileTest, AFileLongerThanItsSizeIsHeldWithinTheBound) {
  TempFolder tmp;
  std::vector<std::string> args = {"/bin/sh", "-c", "read line", "sh"};
  for (int i = 0; i < 15; ++i) args.push_back(std::string(100000, static_cast<char>('a' + i)));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int input[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  pid_t child = -1;
  char* noEnv[] = {nullptr};
  ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), noEnv), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  std::filesystem::create_symlink("/proc/" + std::to_string(child) + "/cmdline", "cmdline");
  std::string expected;
  for (const std::string& a : args) expected += a + '\0';

  std::string bytes;
  EXPECT_TRUE(ReadWholeFile("cmdline", size_t{4} << 20, &bytes));
  EXPECT_TRUE(bytes == expected) << bytes.size() << " bytes read of " << expected.size();

  constexpr size_t kLimit = size_t{1} << 20;
  std::string text = "kept";
  AllocationWatch watch;
  EXPECT_FALSE(ReadWholeFile("cmdline", kLimit, &text));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
  EXPECT_EQ(text, "kept");
  if (AllocationWatch::Available()) {
    EXPECT_LT(watch.PeakBytes(), static_cast<long long>(kLimit + (256 << 10)));
  }
  close(input[1]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

// The start of a file is read without the rest, however long the file is
// within its bound; a file past the bound is refused as a whole read is.
TEST(WholeFileTest, TheStartOfAFileIsReadAlone) {
  TempFolder tmp;
  ASSERT_TRUE(MakeSparseFile("slot.bin", whole_file::kDataBytes - 1));
  ASSERT_TRUE(MakeSparseFile("huge.bin", 6 * kGiB));
  TempFolder::Write("short.bin", "abc");
  std::string bytes = "kept";
  {
    AllocationWatch watch;
    EXPECT_TRUE(ReadFileStart("slot.bin", whole_file::kDataBytes, 4096, &bytes));
    EXPECT_EQ(bytes, std::string(4096, '\0'));
    if (AllocationWatch::Available()) {
      EXPECT_LT(watch.PeakBytes(), 1 << 20);
    }
  }
  EXPECT_TRUE(ReadFileStart("short.bin", whole_file::kDataBytes, 4096, &bytes));
  EXPECT_EQ(bytes, "abc");
  EXPECT_FALSE(ReadFileStart("huge.bin", whole_file::kDataBytes, 4096, &bytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
  EXPECT_EQ(bytes, "abc");
}

}  // namespace
