#include "platform/core/shell_file_operation.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "tests/support/in_child.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every entry under dir: "name/" for a folder, "name=bytes" for a file,
// "name@target" for a link (not followed), "name|" for anything else.
std::vector<std::string> Tree(const std::string& dir) {
  std::vector<std::string> out;
  if (!fs::exists(dir)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    std::string rel = e.path().lexically_relative(dir).generic_string();  // links not resolved
    if (e.is_symlink())
      out.push_back(rel + "@" + fs::read_symlink(e.path()).generic_string());
    else if (e.is_directory())
      out.push_back(rel + "/");
    else if (e.is_regular_file())
      out.push_back(rel + "=" + TempFolder::Read(e.path().string()));
    else
      out.push_back(rel + "|");  // a pipe is not opened
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A double-NUL-terminated list of one stored path.
std::string List(const std::string& path) { return path + std::string(1, '\0'); }

std::string Absolute(const std::string& stored) {
  char buffer[MAX_PATH];
  GetFullPathNameA(stored.c_str(), MAX_PATH, buffer, nullptr);
  return buffer;
}

int FileOp(UINT func, const std::string& from, const std::string& to, FILEOP_FLAGS flags) {
  SHFILEOPSTRUCTA op{};
  op.wFunc = func;
  std::string f = List(from), t = List(to);
  op.pFrom = f.c_str();
  op.pTo = to.empty() ? nullptr : t.c_str();
  op.fFlags = flags;
  op.fAnyOperationsAborted = TRUE;
  int r = SHFileOperationA(&op);
  EXPECT_FALSE(op.fAnyOperationsAborted);
  return r;
}

constexpr FILEOP_FLAGS kQuiet = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;

// "default" with nested folders and Japanese names (host names in UTF-8).
void MakeDefault() {
  fs::create_directories("default/database");
  fs::create_directories(cp932::ToUtf8("default/画像/キャラ"));
  fs::create_directories("default/empty");
  TempFolder::Write("default/Top.txt", "top");
  TempFolder::Write("default/database/Skill.dat", std::string("\0\1\2", 3));
  TempFolder::Write(cp932::ToUtf8("default/画像/キャラ/表.png"), "png");
}

class ShellFileOperation : public ::testing::Test {
 protected:
  TempFolder tmp;
};

TEST_F(ShellFileOperation, DefaultFolderCopiedUnderANewNameThenDeleted) {
  MakeDefault();
  const auto expected = Tree("default");
  ASSERT_EQ(expected.size(), 7u);
  EXPECT_EQ(FileOp(FO_COPY, Absolute("default"), Absolute("data\\"), kQuiet | FOF_MULTIDESTFILES), 0);
  EXPECT_EQ(Tree("data"), expected);
  EXPECT_EQ(TempFolder::CountEntries(), 2);  // default and data, no temporary left
  EXPECT_EQ(FileOp(FO_DELETE, Absolute("data\\"), "", kQuiet), 0);
  EXPECT_FALSE(fs::exists("data"));
  EXPECT_EQ(Tree("default"), expected);
  EXPECT_EQ(FileOp(FO_COPY, "DEFAULT\\画像\\*", "絵\\", kQuiet), 0);  // CP932 names, case ignored
  EXPECT_EQ(Tree(cp932::ToUtf8("絵")),
            (std::vector<std::string>{cp932::ToUtf8("キャラ/"), cp932::ToUtf8("キャラ/表.png=png")}));
}

TEST_F(ShellFileOperation, CopyForms) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
    FILEOP_FLAGS flags;
    bool dataExists;  // data holds old.txt and a stale a.txt
    std::vector<std::string> expected;
  } cases[] = {
      {"contents into a new folder",
       "default\\*",
       "data\\",
       kQuiet,
       false,
       {"a.txt=a", "sub/", "sub/b.txt=b"}},
      {"contents merged into a folder",
       "default\\*.*",
       "data",
       kQuiet,
       true,
       {"a.txt=a", "old.txt=old", "sub/", "sub/b.txt=b"}},
      {"only the matching extension", "default\\*.TXT", "data", kQuiet, false, {"a.txt=a"}},
      {"a folder into an existing folder",
       "default",
       "data",
       kQuiet,
       true,
       {"a.txt=stale", "default/", "default/a.txt=a", "default/sub/", "default/sub/b.txt=b", "old.txt=old"}},
      {"a folder to a new name", "default\\", "data\\", kQuiet, false, {"a.txt=a", "sub/", "sub/b.txt=b"}},
      {"a new name over a folder merges, ignoring case",
       "DEFAULT\\",
       "Data\\",
       kQuiet | FOF_MULTIDESTFILES,
       true,
       {"a.txt=a", "old.txt=old", "sub/", "sub/b.txt=b"}},
      {"one file into a folder", "default\\a.txt", "data", kQuiet, true, {"a.txt=a", "old.txt=old"}},
      {"missing parents are made",
       "default\\sub",
       "data\\x\\y",
       kQuiet,
       false,
       {"x/", "x/y/", "x/y/b.txt=b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("default");
    fs::remove_all("data");
    fs::create_directories("default/sub");
    TempFolder::Write("default/a.txt", "a");
    TempFolder::Write("default/sub/b.txt", "b");
    if (c.dataExists) {
      fs::create_directories("data");
      TempFolder::Write("data/old.txt", "old");
      TempFolder::Write("data/a.txt", "stale");
    }
    EXPECT_EQ(FileOp(FO_COPY, c.from, c.to, c.flags), 0);
    EXPECT_EQ(Tree("data"), c.expected);
    EXPECT_EQ(TempFolder::CountEntries(), 2);
  }
}

// A named pipe deep inside the tree cannot be copied (not even by root).
TEST_F(ShellFileOperation, FailedCopyLeavesNoTrace) {
  const struct {
    const char* name;
    const char* to;
    bool dataExists;
  } cases[] = {
      {"new target", "data\\", false},
      {"existing target", "data\\", true},
      {"target under new folders", "out\\deep\\data", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("default");
    fs::remove_all("data");
    MakeDefault();
    ASSERT_EQ(mkfifo("default/database/zz.pipe", 0666), 0);
    if (c.dataExists) {
      fs::create_directories("data");
      TempFolder::Write("data/Top.txt", "old");
    }
    const auto before = Tree(".");
    EXPECT_NE(FileOp(FO_COPY, "default", c.to, kQuiet | FOF_MULTIDESTFILES), 0);
    EXPECT_EQ(Tree("."), before);
  }
}

// While it lives, no write of this thread goes past bytes in any file: it
// fails (EFBIG) instead. The signal such a write raises is taken here.
class WritesPastFail {
 public:
  explicit WritesPastFail(rlim_t bytes) {
    sigemptyset(&xfsz_);
    sigaddset(&xfsz_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &xfsz_, &mask_);
    getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit small{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~WritesPastFail() {
    setrlimit(RLIMIT_FSIZE, &old_);
    const timespec now{};
    while (sigtimedwait(&xfsz_, nullptr, &now) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }

 private:
  sigset_t xfsz_, mask_;
  rlimit old_{};
};

// A chain of count nested folders "d" made in folder; its path.
std::string Chain(std::string folder, int count) {
  for (int i = 0; i < count; ++i) folder += "/d";
  fs::create_directories(folder);
  return folder;
}

// Copies of hostile "default" trees (links back into the tree, loops of
// links, links that multiply the tree, pipes, devices, a write that fails
// deep inside) end with the cause and leave nothing behind, however deep
// the copy got.
TEST_F(ShellFileOperation, HostileTreesFailBoundedAndLeaveNoTrace) {
  const struct {
    const char* name;
    std::function<void()> plant;
    int error;  // 0: any failure
  } cases[] = {
      {"a link to a folder it is in", [] { fs::create_directory_symlink("..", "default/database/up"); },
       ERROR_CANT_RESOLVE_FILENAME},
      {"a link to the tree itself",
       [] { fs::create_directory_symlink("../../default", "default/empty/again"); },
       ERROR_CANT_RESOLVE_FILENAME},
      {"a loop of links",
       [] {
         fs::create_symlink("b", "default/database/a");
         fs::create_symlink("a", "default/database/b");
       },
       ERROR_CANT_RESOLVE_FILENAME},
      {"links that double the tree at each level",
       [] {
         for (int level = 0; level < 15; ++level) {
           const std::string folder = "default/empty/l" + std::to_string(level);
           const std::string next = "../l" + std::to_string(level + 1);
           fs::create_directories(folder);
           fs::create_directory_symlink(next, folder + "/a");
           fs::create_directory_symlink(next, folder + "/b");
         }
         fs::create_directories("default/empty/l15");
       },
       ERROR_FILENAME_EXCED_RANGE},
      {"a named pipe", [] { ASSERT_EQ(mkfifo("default/database/zz.pipe", 0666), 0); }, ERROR_BAD_FILE_TYPE},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", "default/database/zero"); },
       ERROR_BAD_FILE_TYPE},
      {"a tree deeper than the copy goes",
       [] { TempFolder::Write(Chain("default", 63) + "/file.txt", "deep"); }, ERROR_FILENAME_EXCED_RANGE},
      {"a write that fails as deep as the copy goes",
       [] { TempFolder::Write(Chain("default", 62) + "/zz.png", std::string(8192, 'x')); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("default");
    MakeDefault();
    c.plant();
    const auto before = Tree(".");
    std::optional<WritesPastFail> limit;
    if (c.error == 0) limit.emplace(4096);  // the big file's write fails
    const int error = FileOp(FO_COPY, "default", "data\\", kQuiet | FOF_MULTIDESTFILES);
    limit.reset();
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_NE(error, 0);
    EXPECT_EQ(Tree("."), before);
  }
}

TEST_F(ShellFileOperation, RefusedRequestsChangeNothing) {
  MakeDefault();
  const auto before = Tree(".");
  const struct {
    const char* name;
    UINT func;
    const char* from;
    const char* to;
    int error;
  } cases[] = {
      {"missing source", FO_COPY, "nothing", "data", ERROR_FILE_NOT_FOUND},
      {"missing folder of a wildcard", FO_COPY, "nothing\\*", "data", ERROR_PATH_NOT_FOUND},
      {"copy into itself", FO_COPY, "default", "default\\database\\again", ERROR_INVALID_PARAMETER},
      {"contents into a subfolder", FO_COPY, "default\\*", "default\\empty", ERROR_INVALID_PARAMETER},
      {"no target", FO_COPY, "default", "", ERROR_INVALID_PARAMETER},
      {"move is not offered", FO_MOVE, "default", "data", ERROR_INVALID_PARAMETER},
      {"delete a missing item", FO_DELETE, "nothing", "", ERROR_FILE_NOT_FOUND},
      {"delete the working folder", FO_DELETE, ".", "", ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileOp(c.func, c.from, c.to, kQuiet), c.error);
    EXPECT_EQ(Tree("."), before);
  }
  EXPECT_EQ(SHFileOperationA(nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(ShellFileOperation, DeleteTakesFilesFoldersAndWildcards) {
  MakeDefault();
  EXPECT_EQ(FileOp(FO_DELETE, "default\\database\\", "", kQuiet), 0);
  EXPECT_EQ(FileOp(FO_DELETE, "DEFAULT\\top.txt", "", kQuiet), 0);
  EXPECT_EQ(Tree("default"),
            (std::vector<std::string>{"empty/", cp932::ToUtf8("画像/"), cp932::ToUtf8("画像/キャラ/"),
                                      cp932::ToUtf8("画像/キャラ/表.png=png")}));
  EXPECT_EQ(FileOp(FO_DELETE, "default\\*", "", kQuiet), 0);
  EXPECT_TRUE(fs::exists("default"));
  EXPECT_TRUE(Tree("default").empty());
}

// Links are never followed to change what they name: a link deleted goes,
// what it names stays; a copy whose target lies beneath a link out of the
// game folder makes nothing out there.
TEST_F(ShellFileOperation, LinksAreRemovedNotFollowed) {
  fs::create_directories("outside/kept");
  TempFolder::Write("outside/kept/a.txt", "a");
  const std::string outside = tmp.File("outside");
  const auto outsideBefore = Tree(outside);
  fs::create_directories("game");
  fs::current_path("game");  // the game folder
  MakeDefault();
  const auto defaultBefore = Tree("default");
  const std::string file = "file.txt@../default/Top.txt", folder = "folder@../default/database",
                    out = "out@" + outside;
  const struct {
    const char* what;
    const char* deleted;
    std::vector<std::string> left;  // in data
  } cases[] = {
      {"a link to a folder", "data\\folder", {file, out}},
      {"a link to a file", "data\\file.txt", {folder, out}},
      {"a link out of the game folder", "data\\out", {file, folder}},
      {"links by a wildcard", "data\\*", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("data");
    fs::create_directories("data");
    fs::create_directory_symlink("../default/database", "data/folder");
    fs::create_symlink("../default/Top.txt", "data/file.txt");
    fs::create_directory_symlink(outside, "data/out");
    EXPECT_EQ(FileOp(FO_DELETE, c.deleted, "", kQuiet), 0);
    EXPECT_EQ(Tree("data"), c.left);
    EXPECT_EQ(Tree("default"), defaultBefore);
    EXPECT_EQ(Tree(outside), outsideBefore);
  }

  // Missing parents of a target beneath a link out are not made out there.
  fs::remove_all("data");
  fs::create_directory_symlink(outside, "outdir");
  const auto before = Tree(".");
  EXPECT_NE(FileOp(FO_COPY, "default", "outdir\\new\\data", kQuiet | FOF_MULTIDESTFILES), 0);
  EXPECT_EQ(Tree("."), before);
  EXPECT_EQ(Tree(outside), outsideBefore);
}

// Copies of several sources to several targets (as FOF_MULTIDESTFILES
// pairs them), the lists given as host names.
int CopyPairs(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  std::string f, t;
  for (const std::string& name : from) f += name + '\0';
  for (const std::string& name : to) t += name + '\0';
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_COPY;
  op.pFrom = f.c_str();
  op.pTo = t.c_str();
  op.fFlags = kQuiet | FOF_MULTIDESTFILES;
  return SHFileOperationA(&op);
}

constexpr uint64_t kGiB = uint64_t{1} << 30;

// The names in the working folder, where every copy here stages and
// writes (a tree's contents are not read: some files are of GiBs).
std::vector<std::string> TopNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Whatever a copy would refuse is refused before anything is written, in
// the last of its sources as in the first: with every write failing from
// its first byte, a copy that wrote before it looked fails with the write's
// error instead.
TEST_F(ShellFileOperation, TheLookRefusesBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    std::function<void()> plant;
    int error;
  } cases[] = {
      {"a named pipe", [] { ASSERT_EQ(mkfifo("default/database/zz.pipe", 0666), 0); }, ERROR_BAD_FILE_TYPE},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", "default/database/zero"); },
       ERROR_BAD_FILE_TYPE},
      {"links that make the tree unbounded",
       [] {
         for (int level = 0; level < 15; ++level) {
           const std::string folder = "default/empty/l" + std::to_string(level);
           fs::create_directories(folder);
           fs::create_directory_symlink("../l" + std::to_string(level + 1), folder + "/a");
           fs::create_directory_symlink("../l" + std::to_string(level + 1), folder + "/b");
         }
         fs::create_directories("default/empty/l15");
       },
       ERROR_FILENAME_EXCED_RANGE},
      {"a file of 6 GiB", [] { ASSERT_TRUE(MakeSparseFile("default/database/Huge.dat", 6 * kGiB)); },
       ERROR_FILE_TOO_LARGE},
      {"a file a byte longer than a data file",
       [] { ASSERT_TRUE(MakeSparseFile("default/database/Long.dat", whole_file::kDataBytes + 1)); },
       ERROR_FILE_TOO_LARGE},
      {"files of more than a GiB together",
       [] {
         for (int i = 0; i < 5; ++i)
           ASSERT_TRUE(MakeSparseFile("default/database/Part" + std::to_string(i) + ".dat",
                                      whole_file::kDataBytes - 4096));
       },
       ERROR_FILENAME_EXCED_RANGE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("default");
    fs::remove_all("first");
    MakeDefault();
    fs::create_directories("first");
    TempFolder::Write("first/a.txt", "written first");
    c.plant();
    WritesPastFail nothing(0);
    EXPECT_EQ(CopyPairs({"first", "default"}, {"out", "data"}), c.error);
    EXPECT_EQ(TopNames(), (std::vector<std::string>{"default", "first"}));
  }
}

// Called between the look at a file the copy opens and its open.
void GrowTheDataFile(const char* host) {
  if (fs::path(host).filename() == "Grows.dat")
    truncate(host, static_cast<off_t>(2 * whole_file::kDataBytes));
}
void AskToEnd(const char* host) {
  if (fs::path(host).filename() == "Long.dat") SetWholeFileReadsEnding(true);
}

// A file that grows after the look is copied no further than a data file
// may be long; once the program is asked to end, a copy that has written a
// chunk gives up. Either leaves nothing; a short copy is made all the same.
TEST_F(ShellFileOperation, ACopyKeepsItsBoundsWhileItRuns) {
  MakeDefault();
  TempFolder::Write("default/database/Grows.dat", "small");
  WatchOpensAfterTheLook(&GrowTheDataFile);
  EXPECT_EQ(FileOp(FO_COPY, "default", "data\\", kQuiet | FOF_MULTIDESTFILES), ERROR_FILE_TOO_LARGE);
  WatchOpensAfterTheLook(nullptr);
  EXPECT_EQ(TopNames(), std::vector<std::string>{"default"});

  fs::remove_all("default");
  MakeDefault();
  ASSERT_TRUE(MakeSparseFile("default/database/Long.dat", 64 << 20));
  WatchOpensAfterTheLook(&AskToEnd);
  EXPECT_EQ(FileOp(FO_COPY, "default", "data\\", kQuiet | FOF_MULTIDESTFILES), ERROR_OPERATION_ABORTED);
  WatchOpensAfterTheLook(nullptr);
  EXPECT_EQ(TopNames(), std::vector<std::string>{"default"});
  fs::remove("default/database/Long.dat");
  EXPECT_EQ(FileOp(FO_COPY, "default", "data\\", kQuiet | FOF_MULTIDESTFILES), 0);
  SetWholeFileReadsEnding(false);
  EXPECT_EQ(Tree("data"), Tree("default"));
}

// A file or folder this user may not read (the copy run as another user
// than root, who reads everything) is told as a read refused, not as a
// write refused; nothing is left.
TEST_F(ShellFileOperation, AnUnreadableSourceIsAReadRefused) {
  constexpr uid_t kNobody = 65534;
  const struct {
    const char* name;
    const char* unreadable;
  } cases[] = {
      {"a file", "default/database/Skill.dat"},
      {"a folder", "default/database"},
  };
  fs::permissions(tmp.path(), fs::perms::all);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("default");
    MakeDefault();
    ASSERT_EQ(lchown(".", kNobody, kNobody), 0);
    for (auto& e : fs::recursive_directory_iterator("default"))
      ASSERT_EQ(lchown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(lchown("default", kNobody, kNobody), 0);
    fs::permissions(c.unreadable, fs::perms::none);
    const auto before = Tree(".");
    const int error = InChild([] {
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) return 255;
      return FileOp(FO_COPY, "default", "data\\", kQuiet | FOF_MULTIDESTFILES);
    });
    EXPECT_EQ(error, DE_ACCESSDENIEDSRC);
    EXPECT_EQ(Tree("."), before);
    fs::permissions(c.unreadable, fs::perms::owner_all);
  }
}

// A start removes the staging folders of copies cut off before (a kill
// during the copy), emptied without following the links in them; a copy
// under way keeps its own, and what only looks like one is left.
TEST_F(ShellFileOperation, StagingFoldersLeftByACutOffCopyAreRemoved) {
  fs::create_directories("outside/kept");
  TempFolder::Write("outside/kept/a.txt", "a");
  const std::string outside = tmp.File("outside");
  const auto outsideBefore = Tree(outside);
  fs::create_directories("game/.cvcopy-Ab12Cd/item/database");
  fs::current_path("game");
  TempFolder::Write(".cvcopy-Ab12Cd/item/database/Skill.dat", "half");
  fs::create_directory_symlink(outside, ".cvcopy-Ab12Cd/item/out");
  fs::create_symlink(outside + "/kept/a.txt", ".cvcopy-Ab12Cd/item/a.txt");
  fs::create_directories(".cvcopy-Zz9Yy8/item");  // a copy under way
  const int held = open(".cvcopy-Zz9Yy8", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  fs::create_directory_symlink(outside, ".cvcopy-Qq7Rr6");  // a link by the name
  fs::create_directories(".cvcopy-toolong/item");           // not a staging name
  fs::create_directories("data");

  EXPECT_EQ(RemoveCutOffCopies("."), 0);
  EXPECT_EQ(Tree("."),
            (std::vector<std::string>{".cvcopy-Qq7Rr6@" + outside, ".cvcopy-Zz9Yy8/", ".cvcopy-Zz9Yy8/item/",
                                      ".cvcopy-toolong/", ".cvcopy-toolong/item/", "data/"}));
  EXPECT_EQ(Tree(outside), outsideBefore);
  close(held);
  EXPECT_EQ(RemoveCutOffCopies("."), 0);
  EXPECT_FALSE(fs::exists(".cvcopy-Zz9Yy8"));
}

}  // namespace
