#include "platform/core/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/file_wrappers.h"
#include "platform/core/find_files.h"
#include "platform/core/memory_file.h"
#include "platform/core/safe_save_group.h"
#include "tests/support/in_child.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_time.h"

namespace {

HANDLE Create(const char* name, DWORD disposition = CREATE_ALWAYS) {
  return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool WriteAll(HANDLE h, const std::string& bytes) {
  DWORD moved = 0;
  return WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &moved, nullptr) &&
         moved == bytes.size();
}

TEST(Files, SafeSaveReplacesTheTargetOnlyAtClose) {
  TempFolder tmp;
  TempFolder::Write("a.dat", "old");
  HANDLE h = Create("a.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteAll(h, "new bytes"));
  EXPECT_EQ(TempFolder::Read("a.dat"), "old");  // a crash here keeps the old file
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(TempFolder::Read("a.dat"), "new bytes");
  EXPECT_EQ(TempFolder::CountEntries(), 1);  // no temporary left
}

TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempFolder tmp;
  TempFolder::Write("a.dat", "old");
  HANDLE h = Create("a.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SimulateWriteFailureAfter(3);
  EXPECT_FALSE(WriteAll(h, "12345"));
  SimulateWriteFailureAfter(-1);
  EXPECT_TRUE(FileHasFailed(h));
  EXPECT_TRUE(WriteAll(h, "more"));  // later writes succeed, but the save is spoilt
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(TempFolder::Read("a.dat"), "old");
  EXPECT_EQ(TempFolder::CountEntries(), 1);
}

// Files saved as one: none replaced until all are written, and a failure
// in any (a write, or one not even opened) leaves every target as it was.
TEST(Files, SafeSaveGroupCommitsAllOrNone) {
  const struct {
    const char* what;
    int failAt;  // -1 none, 0..2 the file whose write fails
    bool commit;
    const char* expected;
  } cases[] = {
      {"all written and committed", -1, true, "new"},
      {"all written, never committed", -1, false, "old"},
      {"the middle one fails", 1, true, "old"},
      {"the last one fails", 2, true, "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    const char* names[] = {"a.dat", "b.dat", "c.dat"};
    for (const char* name : names) TempFolder::Write(name, "old");
    {
      SafeSaveGroup group;
      SafeSaveGroup joined;  // a group inside a group adds nothing of its own
      for (int i = 0; i < 3; ++i) {
        HANDLE h = Create(names[i]);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        if (i == c.failAt) SimulateWriteFailureAfter(1);
        WriteAll(h, "new");
        SimulateWriteFailureAfter(-1);
        EXPECT_EQ(CloseHandle(h) != FALSE, i != c.failAt);
        EXPECT_EQ(TempFolder::Read(names[i]), "old");  // nothing in place before the commit
      }
      EXPECT_EQ(joined.Commit(), 1);
      EXPECT_EQ(TempFolder::Read("a.dat"), "old");
      if (c.commit) {
        EXPECT_EQ(group.Commit(), c.failAt < 0 ? 1 : 0);
      }
    }
    for (const char* name : names) EXPECT_EQ(TempFolder::Read(name), c.expected) << name;
    EXPECT_EQ(TempFolder::CountEntries(), 3);  // no temporary left
  }
  // Outside a group a save is committed at its close again.
  TempFolder tmp;
  HANDLE h = Create("a.dat");
  ASSERT_TRUE(WriteAll(h, "alone"));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(TempFolder::Read("a.dat"), "alone");
}

// A save keeps the permission bits of the file it replaces, alone and in a
// group; a new file gets those the umask leaves.
TEST(Files, SafeSaveKeepsThePermissionBitsOfTheFileItReplaces) {
  for (bool grouped : {false, true}) {
    for (mode_t mode : {0640, 0664, 0604}) {
      SCOPED_TRACE(std::to_string(grouped) + " " + std::to_string(mode));
      TempFolder tmp;
      TempFolder::Write("a.dat", "old");
      chmod("a.dat", mode);
      const mode_t mask = umask(022);
      {
        std::optional<SafeSaveGroup> group;
        if (grouped) group.emplace();
        for (const char* name : {"a.dat", "new.dat"}) {
          HANDLE h = Create(name);
          ASSERT_NE(h, INVALID_HANDLE_VALUE);
          EXPECT_TRUE(WriteAll(h, "new"));
          EXPECT_TRUE(CloseHandle(h));
        }
        if (group) {
          EXPECT_EQ(group->Commit(), 1);
        }
      }
      umask(mask);
      struct stat st {};
      ASSERT_EQ(stat("a.dat", &st), 0);
      EXPECT_EQ(st.st_mode & 07777, mode);
      ASSERT_EQ(stat("new.dat", &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0644u);
      EXPECT_EQ(TempFolder::Read("a.dat"), "new");
    }
  }
}

constexpr long long kHostFull = -2;

// Puts /dev/full under the open temporary of a save of name, so that its
// writes meet ENOSPC from the host itself.
bool SendTemporaryToDevFull(const std::string& name) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) return false;
  bool sent = false;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).filename().string();
    if (ec || target.rfind(".cvsave-" + name + "-", 0) != 0) continue;
    sent = dup2(full, std::stoi(e.path().filename().string())) >= 0;
    break;
  }
  close(full);
  return sent;
}

// A failed save gives the host's error as the system would: a full disk is
// ERROR_DISK_FULL, whether a write or the rename into place meets it.
TEST(Files, FailedSaveGivesTheHostsErrorAsTheSystemDoes) {
  const struct {
    const char* what;
    long long writeBudget;  // -1: the writes succeed; kHostFull: the host's writes meet a full disk
    int renameError;        // 0: the rename succeeds
    DWORD code;
  } cases[] = {
      {"disk full while writing", 2, 0, ERROR_DISK_FULL},
      {"disk full at the host's write", kHostFull, 0, ERROR_DISK_FULL},
      {"disk full at the rename", -1, ENOSPC, ERROR_DISK_FULL},
      {"quota used up", -1, EDQUOT, ERROR_DISK_FULL},
      {"read-only file system", -1, EROFS, ERROR_ACCESS_DENIED},
      {"no permission", -1, EACCES, ERROR_ACCESS_DENIED},
      {"input or output error", -1, EIO, ERROR_WRITE_FAULT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    TempFolder::Write("a.dat", "old");
    HANDLE h = Create("a.dat");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    if (c.writeBudget == kHostFull) {
      ASSERT_TRUE(SendTemporaryToDevFull("a.dat"));
    }
    SimulateWriteFailureAfter(c.writeBudget == kHostFull ? -1 : c.writeBudget);
    WriteAll(h, "new");
    SimulateWriteFailureAfter(-1);
    if (c.renameError) SimulateRenameFailure(1, c.renameError);
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), c.code);
    EXPECT_EQ(TempFolder::Read("a.dat"), "old");
    EXPECT_EQ(TempFolder::CountEntries(), 1);
  }
}

// Many small writes, well past what a safe save gathers before handing it
// to the host, mixed with pointer and size queries and a rewrite in place.
TEST(Files, SafeSaveOfManySmallWritesKeepsEveryByte) {
  TempFolder tmp;
  HANDLE h = Create("big.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::string expected;
  for (int i = 0; i < 200000; ++i) {
    std::string piece = std::to_string(i) + ",";
    ASSERT_TRUE(WriteAll(h, piece));
    expected += piece;
    if (i % 50000 == 0) {
      EXPECT_EQ(GetFileSize(h, nullptr), expected.size());
      EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), expected.size());
    }
  }
  ASSERT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
  ASSERT_TRUE(WriteAll(h, "X"));
  expected[0] = 'X';
  ASSERT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), expected.size());
  ASSERT_TRUE(WriteAll(h, "end"));
  expected += "end";
  EXPECT_EQ(TempFolder::CountEntries(), 1);  // only the temporary so far
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_TRUE(TempFolder::Read("big.dat") == expected);
}

// A handle just used is refused once closed, on the thread that used it.
TEST(Files, ClosedHandleIsRefusedRightAfterUse) {
  HANDLE h = CreateMemoryFile("abc");
  char c = 0;
  DWORD moved = 0;
  ASSERT_TRUE(ReadFile(h, &c, 1, &moved, nullptr));
  EXPECT_FALSE(FileHasFailed(h));
  ASSERT_TRUE(CloseHandle(h));
  EXPECT_FALSE(ReadFile(h, &c, 1, &moved, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(FileHasFailed(h));
  EXPECT_EQ(GetMemoryFileBytes(h), "");
}

TEST(Files, CreateRefusesReadOnlyTargetsAndMissingFolders) {
  TempFolder tmp;
  TempFolder::Write("ro.dat", "keep");
  chmod("ro.dat", 0444);
  SetLastError(0);
  EXPECT_EQ(Create("ro.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(TempFolder::Read("ro.dat"), "keep");
  EXPECT_EQ(Create("nowhere\\a.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(TempFolder::CountEntries(), 1);
  EXPECT_EQ(GetFileAttributesA("ro.dat") & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
}

// A file of another owner that we may not write, though its owner may:
// refused by the host's own check (run as root, the save runs in a child
// that has become "nobody").
TEST(Files, CreateRefusesATargetTheCallerCannotWrite) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  TempFolder tmp;
  chmod(".", 0777);
  TempFolder::Write("root.dat", "keep");
  chmod("root.dat", 0644);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    HANDLE h = Create("root.dat");
    _exit(h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempFolder::Read("root.dat"), "keep");
  EXPECT_EQ(TempFolder::CountEntries(), 1);
}

TEST(Files, SaveThroughASymbolicLinkReplacesTheFileItNames) {
  TempFolder tmp;
  std::filesystem::create_directory("sub");
  TempFolder::Write("sub/real.dat", "old");
  std::filesystem::create_symlink("sub/real.dat", "link.dat");
  HANDLE h = Create("link.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteAll(h, "new"));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
  EXPECT_EQ(TempFolder::Read("sub/real.dat"), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("sub"), {}), 1);
}

// Temporaries of killed saves: the next save of the same target removes
// those older than the running program, and nothing else.
TEST(Files, NextSaveRemovesStaleTemporariesOfItsTarget) {
  TempFolder tmp;
  const char* old[] = {".cvsave-a.dat-Ab12Cd", ".cvsave-Xy34Zw"};
  const char* kept[] = {".cvsave-b.dat-Ab12Cd", ".cvsave-a.dat-Ab12Cdx", "x.cvsave-a.dat-Ab12Cd"};
  for (const char* name : old) TempFolder::Write(name, "stale");
  for (const char* name : kept) TempFolder::Write(name, "other");
  TempFolder::Write(".cvsave-a.dat-New123", "a live save's");
  timeval times[2] = {{1000000, 0}, {1000000, 0}};
  for (const char* name : old) utimes(name, times);
  for (const char* name : kept) utimes(name, times);
  HANDLE h = Create("a.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteAll(h, "saved"));
  EXPECT_TRUE(CloseHandle(h));
  for (const char* name : old) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_TRUE(std::filesystem::exists(".cvsave-a.dat-New123"));
  EXPECT_EQ(TempFolder::Read("a.dat"), "saved");
  EXPECT_EQ(TempFolder::CountEntries(), 5);
}

// Another program's save of the same target, begun before this program
// started, is still in progress: its temporary stays and it commits.
TEST(Files, SaveInProgressKeepsItsTemporaryFromTheNextSave) {
  TempFolder tmp;
  HANDLE first = Create("a.dat");
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(WriteAll(first, "first"));
  std::string temp;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().rfind(".cvsave-a.dat-", 0) == 0) temp = e.path().string();
  ASSERT_FALSE(temp.empty());
  timeval times[2] = {{1000000, 0}, {1000000, 0}};
  utimes(temp.c_str(), times);
  HANDLE second = Create("a.dat");
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(std::filesystem::exists(temp));
  EXPECT_TRUE(WriteAll(second, "second"));
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_EQ(TempFolder::Read("a.dat"), "first");
}

TEST(Files, ReadSeekSizeAndAppendInPlace) {
  TempFolder tmp;
  TempFolder::Write("log.txt", "abc");
  HANDLE h = CreateFileA("LOG.TXT", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), 3u);
  EXPECT_TRUE(WriteAll(h, "de"));
  EXPECT_TRUE(CloseHandle(h));
  HANDLE r = INVALID_HANDLE_VALUE;
  ASSERT_TRUE(OpenFileRead(&r, "log.txt"));
  EXPECT_EQ(GetFileSize(r, nullptr), 5u);
  char buf[8] = {};
  DWORD moved = 0;
  EXPECT_EQ(SetFilePointer(r, 1, nullptr, FILE_BEGIN), 1u);
  EXPECT_TRUE(ReadFile(r, buf, 8, &moved, nullptr));
  EXPECT_EQ(std::string(buf, moved), "bcde");
  EXPECT_TRUE(ReadFile(r, buf, 8, &moved, nullptr));
  EXPECT_EQ(moved, 0u);
  EXPECT_TRUE(CloseFile(&r));
  EXPECT_EQ(r, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CloseHandle(r));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A FIFO or a device where a file is looked for is refused at once: an
// open never waits for a writer or a reader that is not coming, and reads
// only regular files.
TEST(Files, OpensOfAFifoOrADeviceAreRefusedWithoutWaiting) {
  TempFolder tmp;
  ASSERT_EQ(mkfifo("pipe.dat", 0666), 0);
  std::filesystem::create_symlink("pipe.dat", "link.dat");
  std::filesystem::create_directories("sub");
  std::filesystem::create_symlink("../pipe.dat", "sub/up.dat");
  std::filesystem::create_symlink("/dev/zero", "zero.dat");
  const struct {
    const char* name;
    DWORD access;
    DWORD disposition;
  } opens[] = {
      {"pipe.dat", GENERIC_READ, OPEN_EXISTING},
      {"link.dat", GENERIC_READ, OPEN_EXISTING},
      {"sub\\up.dat", GENERIC_READ, OPEN_EXISTING},
      {"zero.dat", GENERIC_READ, OPEN_EXISTING},
      {"pipe.dat", GENERIC_WRITE, OPEN_EXISTING},
      {"link.dat", GENERIC_WRITE, OPEN_EXISTING},
      {"pipe.dat", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS},
      {"pipe.dat", GENERIC_READ, OPEN_ALWAYS},
  };
  for (const auto& o : opens) {
    SCOPED_TRACE(std::string(o.name) + " " + std::to_string(o.access) + " " + std::to_string(o.disposition));
    const int refused = InChild([&o] {
      HANDLE h = CreateFileA(o.name, o.access, 0, nullptr, o.disposition, 0, nullptr);
      return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED ? 0 : 1;
    });
    EXPECT_EQ(refused, 0) << (refused < 0 ? "the open waited" : "not refused");
  }
}

// The other end of a FIFO, waiting in its own open (on a thread of its own)
// for a partner; let go at the end by a partner of the test's.
class WaitingEnd {
 public:
  WaitingEnd(const char* path, int flags) : path_(path), flags_(flags), thread_([this] {
    tid_ = static_cast<pid_t>(gettid());
    fd_ = open(path_.c_str(), flags_ | O_CLOEXEC);
  }) {}
  ~WaitingEnd() {
    const int partner = open(path_.c_str(), (flags_ == O_RDONLY ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    thread_.join();
    if (partner >= 0) close(partner);
    if (fd_ >= 0) close(fd_);
  }
  // Whether it waits in its open now, as the kernel tells.
  bool Waiting() const {
    if (tid_ == 0) return false;
    std::ifstream wchan("/proc/self/task/" + std::to_string(tid_.load()) + "/wchan");
    std::string in;
    return std::getline(wchan, in) && in == "wait_for_partner";
  }

 private:
  std::string path_;
  int flags_;
  std::atomic<pid_t> tid_{0};
  int fd_ = -1;
  std::thread thread_;
};

// A FIFO whose other end waits in its own open is refused without being
// opened: the other end goes on waiting.
TEST(Files, ARefusedOpenOfAFifoLeavesItsOtherEndWaiting) {
  TempFolder tmp;
  ASSERT_EQ(mkfifo("pipe.dat", 0666), 0);
  const struct {
    DWORD access;
    DWORD disposition;
    int otherEnd;
  } opens[] = {
      {GENERIC_READ, OPEN_EXISTING, O_WRONLY},
      {GENERIC_WRITE, OPEN_EXISTING, O_RDONLY},
      {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, O_RDONLY},
  };
  for (const auto& o : opens) {
    SCOPED_TRACE(std::to_string(o.access) + " " + std::to_string(o.disposition));
    WaitingEnd other("pipe.dat", o.otherEnd);
    const long end = testsupport::NowMs() + testsupport::WaitMs(30000);
    while (!other.Waiting() && testsupport::NowMs() < end) usleep(1000);
    ASSERT_TRUE(other.Waiting()) << "the other end does not wait in its open";
    HANDLE h = CreateFileA("pipe.dat", o.access, 0, nullptr, o.disposition, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(other.Waiting()) << "the refused open reached the other end";
  }
}

// What takes the place of a FIFO between the look at a file and its open.
std::string g_swapIn;
void SwapInAFifo(const char* host) { std::filesystem::rename(g_swapIn, host); }

// A FIFO that takes a regular file's place after the look at it and before
// its open is refused without waiting for a partner that is not coming.
TEST(Files, AFifoSwappedInAfterTheLookIsRefusedWithoutWaiting) {
  TempFolder tmp;
  const struct {
    DWORD access;
    DWORD disposition;
  } opens[] = {
      {GENERIC_READ, OPEN_EXISTING},
      {GENERIC_WRITE, OPEN_EXISTING},
      {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS},
  };
  for (const auto& o : opens) {
    SCOPED_TRACE(std::to_string(o.access) + " " + std::to_string(o.disposition));
    TempFolder::Write("file.dat", "bytes");
    ASSERT_EQ(mkfifo("pipe.dat", 0666), 0);
    g_swapIn = "pipe.dat";
    const int refused = InChild(
        [&o] {
          WatchOpensAfterTheLook(&SwapInAFifo);
          HANDLE h = CreateFileA("file.dat", o.access, 0, nullptr, o.disposition, 0, nullptr);
          return h == INVALID_HANDLE_VALUE ? 0 : 1;
        },
        testsupport::Patience{20000});
    EXPECT_EQ(refused, 0) << (refused < 0 ? "the open waited" : "not refused");
    struct stat st;
    ASSERT_EQ(stat("file.dat", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "not swapped in";
    std::filesystem::remove("file.dat");
  }
}

TEST(Files, DispositionsOfOpenFiles) {
  TempFolder tmp;
  EXPECT_EQ(CreateFileA("none.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE h = Create("new.txt", CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_EQ(Create("new.txt", CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  h = Create("always.txt", OPEN_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(TempFolder::Exists("always.txt"));
  EXPECT_EQ(Create("missing.txt", TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
}

TEST(Files, FileAndFolderOperations) {
  TempFolder tmp;
  EXPECT_TRUE(CreateDirectoryA("Sub", nullptr));
  EXPECT_EQ(GetFileAttributesA("sub"), FILE_ATTRIBUTE_DIRECTORY);
  TempFolder::Write("Sub/a.txt", "A");
  EXPECT_TRUE(CopyFileA("sub\\a.txt", "sub\\b.txt", TRUE));
  EXPECT_FALSE(CopyFileA("sub\\a.txt", "sub\\b.txt", TRUE));
  EXPECT_EQ(TempFolder::Read("Sub/b.txt"), "A");
  EXPECT_FALSE(MoveFileA("sub\\a.txt", "sub\\b.txt"));
  EXPECT_TRUE(MoveFileA("sub\\a.txt", "sub\\c.txt"));
  EXPECT_EQ(GetFileAttributesA("sub\\a.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(RemoveDirectoryA("sub"));
  EXPECT_TRUE(DeleteFileA("sub\\b.txt"));
  EXPECT_TRUE(DeleteFileA("sub\\c.txt"));
  EXPECT_TRUE(RemoveDirectoryA("sub"));
}

TEST(Files, WorkingFolderAndFullPathsInStoredForm) {
  TempFolder tmp;
  std::filesystem::create_directories("a/b");
  char buf[1024];
  DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  std::string cwd(buf, n);
  EXPECT_EQ(cwd.find('/'), std::string::npos);
  EXPECT_EQ(GetCurrentDirectoryA(2, buf), n + 1);  // too small: the size needed
  LPSTR part = nullptr;
  n = GetFullPathNameA("a\\b\\..\\.\\x.txt", sizeof buf, buf, &part);
  EXPECT_EQ(std::string(buf, n), cwd + "\\a\\x.txt");
  EXPECT_STREQ(part, "x.txt");
  EXPECT_TRUE(SetCurrentDirectoryA("A\\B"));
  EXPECT_EQ(std::filesystem::current_path().filename(), "b");
}

TEST(Files, FindFilesMatchesExtensionsIgnoringCase) {
  TempFolder tmp;
  std::filesystem::create_directories("stage");
  for (const char* name : {"stage/b.stg2", "stage/A.STG2", "stage/c.txt"}) TempFolder::Write(name, "x");
  TempFolder::Write(reinterpret_cast<const char*>(u8"stage/決定.stg2"), "xyz");
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"stage\\*.stg2", {"A.STG2", "b.stg2", "決定.stg2"}},
      {"Stage\\*.TXT", {"c.txt"}},
      {"stage\\*.*", {".", "..", "A.STG2", "b.stg2", "c.txt", "決定.stg2"}},
      {"stage\\*.png", {}},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAA data;
    std::vector<std::string> found;
    HANDLE f = FindFirstFileA(c.pattern, &data);
    if (f != INVALID_HANDLE_VALUE) {
      do found.push_back(data.cFileName);
      while (FindNextFileA(f, &data));
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
      EXPECT_TRUE(FindClose(f));
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_EQ(found, c.names) << c.pattern;
  }
}

TEST(Files, MemoryFilesReadAndCollectBytes) {
  HANDLE h = CreateMemoryFile(std::string("\x01\x02\x03", 3));
  char buf[4] = {};
  DWORD moved = 0;
  EXPECT_TRUE(ReadFile(h, buf, 4, &moved, nullptr));
  EXPECT_EQ(moved, 3u);
  EXPECT_EQ(GetFileSize(h, nullptr), 3u);
  EXPECT_TRUE(WriteAll(h, "ab"));
  EXPECT_EQ(GetMemoryFileBytes(h), std::string("\x01\x02\x03"
                                               "ab",
                                               5));
  EXPECT_TRUE(CloseHandle(h));
}

}  // namespace
