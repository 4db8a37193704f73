// An interrupted database save that cannot be finished is told with the
// cause that kept it.
#include "datamodel/database_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/files.h"
#include "platform/core/last_error.h"
#include "tests/support/temp_folder.h"

namespace {

// A record the player may not read (he is not root here) is no folder he
// may not write: the box says the record cannot be read.
TEST(DatabaseSaveTest, RecordThePlayerCannotReadIsNamedAsTheCause) {
  TempFolder tmp;
  ASSERT_FALSE(tmp.path().empty());
  std::filesystem::create_directories("data/database");
  for (const char* folder : {".", "data", "data/database"}) chmod(folder, 0777);
  TempFolder::Write("data/database/.cvcommit", "CVCOMMIT 1\n0\n");
  chmod("data/database/.cvcommit", 0);
  const std::string expected =
      "中断された保存（data\\database\\.cvcommit）を完了できません。\n記録を読み取れません。";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    if (FinishDatabaseSave()) _exit(3);
    _exit(UnfinishedDatabaseSaveText(GetLastError()) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(TempFolder::Exists("data/database/.cvcommit"));
}

// A folder on the way to the database that the player may not read holds
// no record that could be named: the box names that folder.
TEST(DatabaseSaveTest, FolderThePlayerCannotReadIsNamed) {
  const struct {
    const char* folder;
    const char* expected;
  } rows[] = {
      {"data", "data フォルダを読み取れません。"},
      {"data/database", "data\\database フォルダを読み取れません。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folder);
    TempFolder tmp;
    ASSERT_FALSE(tmp.path().empty());
    std::filesystem::create_directories("data/database");
    TempFolder::Write("data/database/Land.dat", "table");
    for (const char* folder : {".", "data", "data/database"}) chmod(folder, 0777);
    chmod(row.folder, 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      if (FinishDatabaseSave()) _exit(3);
      _exit(UnfinishedDatabaseSaveText(GetLastError()) == row.expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(row.folder, 0777);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A write past the longest file the system allows is told as that, not as
// a write refused.
TEST(DatabaseSaveTest, AFilePastTheLongestAllowedIsToldAsTooLarge) {
  TempFolder tmp;
  ASSERT_FALSE(tmp.path().empty());
  const std::string expected = "ファイルが大きすぎます。";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{16, 16};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
    HANDLE file = CreateFileA("Big.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) _exit(3);
    const char bytes[64] = {};
    DWORD written = 0;
    // Writes are buffered: the refusal may come with the flush.
    const BOOL ok = WriteFile(file, bytes, sizeof bytes, &written, nullptr) && FlushFileBuffers(file);
    if (ok) _exit(4);
    _exit(SaveErrorText(GetLastError()) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
