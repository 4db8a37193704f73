// Writes under the game folder (the working folder) reach their files
// without leaving it: a symbolic link is followed while it stays inside;
// one that leads out makes the write fail with nothing outside touched.
// Reads follow links anywhere, and paths outside the folder stay free.
#include "platform/core/game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/files.h"
#include "platform/core/shell_file_operation.h"
#include "tests/support/in_child.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every entry under root, not following links: its kind and its bytes (or
// where a link points).
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::file_status st = fs::symlink_status(it->path());
    std::string entry = fs::is_symlink(st)        ? "link " + fs::read_symlink(it->path()).string()
                        : fs::is_regular_file(st) ? "file " + TempFolder::Read(it->path().string())
                        : fs::is_directory(st)    ? "folder"
                                                  : "other";
    tree[it->path().lexically_relative(root).string()] = entry;
  }
  return tree;
}

bool SafeSave(const std::string& name, const std::string& bytes) {
  HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD moved = 0;
  bool wrote = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &moved, nullptr);
  return CloseHandle(h) && wrote;
}

// As the report log adds a line: the file opened as it is, written at its end.
bool Append(const std::string& name, const std::string& bytes) {
  HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD moved = 0;
  SetFilePointer(h, 0, nullptr, FILE_END);
  bool wrote = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &moved, nullptr);
  return CloseHandle(h) && wrote;
}

std::string Read(const std::string& name) {
  HANDLE h = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "(none)";
  char buffer[64];
  DWORD moved = 0;
  ReadFile(h, buffer, sizeof buffer, &moved, nullptr);
  CloseHandle(h);
  return std::string(buffer, moved);
}

// The game folder "game" beside a folder "out" it must not write to, with
// links of every kind: out of it, inside it, and through linked folders.
class GameFolderTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    game_folder::SimulateKernelWithoutOpenat2(GetParam());
    out_ = tmp_.path() + "/out";
    fs::create_directories("out/sub");
    TempFolder::Write("out/victim.txt", "sentinel");
    fs::create_directories("game/inside/sub");
    fs::current_path("game");
    game_ = fs::current_path();
    TempFolder::Write("inside/real.dat", "old");
    for (const auto& [link, target] : std::map<std::string, std::string>{
             {"up.dat", "../out/victim.txt"},
             {"abs.dat", out_ + "/victim.txt"},
             {"dangling.dat", "../out/new.txt"},
             {"inside/hop.dat", "../../out/victim.txt"},
             {"chain.dat", "inside/hop.dat"},
             {"outdir", "../out"},
             {"absdir", out_},
             {"inside/updir", "../.."},
             {"in.dat", "inside/real.dat"},
             {"indir", "inside"},
             {"inside/back.dat", "../inside/real.dat"},
         })
      fs::create_symlink(target, link);
  }
  void TearDown() override { game_folder::SimulateKernelWithoutOpenat2(false); }

  TempFolder tmp_;
  std::string out_;
  fs::path game_;
};

// Every write through a link out fails as a link the system may not follow,
// the outside folder byte for byte as it was; reads go through.
TEST_P(GameFolderTest, WritesThroughALinkOutFailAndTouchNothingOutside) {
  const auto before = Tree(out_);
  const std::string absolute = game_.string();
  const struct {
    const char* what;
    std::string name;     // a stored path
    bool inLinkedFolder;  // else the link is the file's own name, which a removal or rename takes itself
  } files[] = {
      {"a link out", "up.dat", false},
      {"an absolute link", "abs.dat", false},
      {"a link out to a missing file", "dangling.dat", false},
      {"a link that leads out on its second step", "chain.dat", false},
      {"a linked folder out", "outdir\\victim.txt", true},
      {"a linked folder out, a new file", "outdir\\new.txt", true},
      {"an absolute linked folder", "absdir\\victim.txt", true},
      {"a link whose .. climbs out", "inside\\updir\\out\\victim.txt", true},
      {"the game folder by its absolute path", absolute + "/up.dat", false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    SetLastError(0);
    EXPECT_FALSE(SafeSave(f.name, "evil"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SYMLINK_CLASS_DISABLED));
    SetLastError(0);
    EXPECT_FALSE(Append(f.name, "evil"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SYMLINK_CLASS_DISABLED));
    EXPECT_EQ(CreateFileA(f.name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    if (f.inLinkedFolder) {
      EXPECT_FALSE(DeleteFileA(f.name.c_str()));
      EXPECT_FALSE(MoveFileA(f.name.c_str(), "moved.dat"));
      EXPECT_FALSE(MoveFileA("inside\\real.dat", f.name.c_str()));
    }
    EXPECT_TRUE(Tree(out_) == before);
  }
  for (const char* folder : {"outdir\\made", "absdir\\made", "inside\\updir\\out\\made"}) {
    SCOPED_TRACE(folder);
    EXPECT_FALSE(CreateDirectoryA(folder, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SYMLINK_CLASS_DISABLED));
  }
  EXPECT_FALSE(RemoveDirectoryA("outdir\\sub"));
  EXPECT_TRUE(Tree(out_) == before);
  EXPECT_FALSE(fs::exists("moved.dat"));
  EXPECT_EQ(Read("up.dat"), "sentinel");
  EXPECT_EQ(Read("outdir\\victim.txt"), "sentinel");
}

// A loop of links is followed only so far: every write through one fails
// and returns (a link naming itself, and a folder link naming itself on
// the way to the file).
TEST_P(GameFolderTest, WritesThroughALoopOfLinksFailAndReturn) {
  fs::create_symlink("loop.dat", "loop.dat");
  fs::create_symlink("cyc", "cyc");
  for (const char* name : {"loop.dat", "cyc\\x.dat"}) {
    SCOPED_TRACE(name);
    const int failed = InChild([name] {
      const bool opened =
          CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr) != INVALID_HANDLE_VALUE;
      return !SafeSave(name, "x") && !Append(name, "x") && !opened && GetLastError() != 0 ? 0 : 1;
    });
    EXPECT_EQ(failed, 0) << (failed < 0 ? "the write never returned" : "a write went through");
    EXPECT_TRUE(fs::is_symlink(name[0] == 'l' ? "loop.dat" : "cyc"));
  }
}

// A removal takes a link itself, never the file it names, inside or out.
TEST_P(GameFolderTest, ARemovedLinkLeavesItsTarget) {
  const auto before = Tree(out_);
  const struct {
    const char* link;
    const char* target;  // where it leads, from the game folder
    const char* bytes;
  } links[] = {
      {"in.dat", "inside/real.dat", "old"},
      {"up.dat", "../out/victim.txt", "sentinel"},
      {"abs.dat", "../out/victim.txt", "sentinel"},
  };
  for (const auto& l : links) {
    SCOPED_TRACE(l.link);
    EXPECT_TRUE(DeleteFileA(l.link));
    EXPECT_FALSE(fs::exists(fs::symlink_status(l.link)));
    EXPECT_EQ(TempFolder::Read(l.target), l.bytes);
  }
  EXPECT_TRUE(Tree(out_) == before);
}

// An open for reading that asks to empty the file is no read: through a
// link out it fails and the file outside keeps its bytes.
TEST_P(GameFolderTest, AReadOpenThatTruncatesIsAWrite) {
  const auto before = Tree(out_);
  for (const char* name : {"up.dat", "abs.dat", "outdir\\victim.txt"}) {
    SCOPED_TRACE(name);
    HANDLE h = CreateFileA(name, GENERIC_READ, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SYMLINK_CLASS_DISABLED));
    EXPECT_TRUE(Tree(out_) == before);
  }
}

// Links that stay inside are followed: the file they name is written and
// the link stays a link; so is a file named by the folder's absolute path.
TEST_P(GameFolderTest, WritesThroughALinkInsideGoThrough) {
  const auto before = Tree(out_);
  const std::string absolute = game_.string();
  for (const std::string& name : {std::string("in.dat"), std::string("indir\\real.dat"),
                                  std::string("inside\\back.dat"), absolute + "/in.dat"}) {
    SCOPED_TRACE(name);
    TempFolder::Write("inside/real.dat", "old");
    EXPECT_TRUE(SafeSave(name, "new"));
    EXPECT_EQ(TempFolder::Read("inside/real.dat"), "new");
    EXPECT_TRUE(Append(name, "+"));
    EXPECT_EQ(TempFolder::Read("inside/real.dat"), "new+");
  }
  EXPECT_TRUE(fs::is_symlink("in.dat"));
  EXPECT_TRUE(fs::is_symlink("inside/back.dat"));
  EXPECT_EQ(TempFolder::CountEntries("inside"), 5);  // no temporary left
  EXPECT_TRUE(CreateDirectoryA("indir\\made", nullptr));
  EXPECT_TRUE(fs::is_directory("inside/made"));
  EXPECT_TRUE(MoveFileA("indir\\real.dat", "indir\\moved.dat"));
  EXPECT_TRUE(DeleteFileA("indir\\moved.dat"));
  EXPECT_TRUE(RemoveDirectoryA("indir\\made"));
  EXPECT_TRUE(Tree(out_) == before);
}

// A path that leaves the game folder by its own words is a file a person
// picked outside it: written as named.
TEST_P(GameFolderTest, PathsOutsideTheGameFolderStayFree) {
  EXPECT_TRUE(SafeSave("..\\out\\picked.csv", "a"));
  EXPECT_TRUE(SafeSave(out_ + "/chosen.csv", "b"));
  EXPECT_TRUE(SafeSave("inside\\..\\..\\out\\victim.txt", "c"));
  EXPECT_EQ(TempFolder::Read(out_ + "/picked.csv"), "a");
  EXPECT_EQ(TempFolder::Read(out_ + "/chosen.csv"), "b");
  EXPECT_EQ(TempFolder::Read(out_ + "/victim.txt"), "c");
}

int ShellOperation(UINT function, const std::string& from, const std::string& to) {
  const std::string source = from + '\0', target = to + '\0';
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = function;
  operation.pFrom = source.c_str();
  operation.pTo = to.empty() ? nullptr : target.c_str();
  operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_MULTIDESTFILES;
  return SHFileOperationA(&operation);
}

// The shell's folder copy (the default-data copy) and delete write under
// the same rule: a target reached through a link out is refused, nothing
// outside is made, merged or removed, and no staging folder is left.
TEST_P(GameFolderTest, TheShellsFolderCopyAndDeleteLeaveNothingOutside) {
  fs::create_directories("default/database");
  TempFolder::Write("default/database/System.dat", "new");
  TempFolder::Write(out_ + "/sub/System.dat", "old");
  struct Row {
    UINT function;
    const char* from;
    const char* to;
  };
  const Row rows[] = {
      {FO_COPY, "default", "outdir\\sub"},               // merged into a folder out
      {FO_COPY, "default", "outdir\\data"},              // made in a folder out
      {FO_COPY, "default", "absdir\\data"},              // the same, by an absolute link
      {FO_COPY, "default", "inside\\updir\\out\\data"},  // a ".." link above the folder
      {FO_COPY, "default\\database", "outdir"},          // a link out named as the target itself
      {FO_DELETE, "outdir\\sub", ""},
      {FO_DELETE, "absdir\\victim.txt", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
    const auto before = Tree(out_);
    EXPECT_EQ(ShellOperation(row.function, row.from, row.to), ERROR_SYMLINK_CLASS_DISABLED);
    EXPECT_TRUE(Tree(out_) == before);
    EXPECT_EQ(TempFolder::Read(out_ + "/sub/System.dat"), "old");
    for (const auto& [name, what] : Tree(game_)) EXPECT_EQ(name.find(".cvcopy-"), std::string::npos) << name;
  }
  // Through a link inside: copied, merged and removed as named.
  EXPECT_EQ(ShellOperation(FO_COPY, "default", "indir\\data"), 0);
  EXPECT_EQ(TempFolder::Read("inside/data/database/System.dat"), "new");
  EXPECT_EQ(ShellOperation(FO_COPY, "default", "indir\\data"), 0);
  EXPECT_EQ(ShellOperation(FO_DELETE, "indir\\data", ""), 0);
  EXPECT_FALSE(fs::exists("inside/data"));
  EXPECT_TRUE(fs::is_symlink("indir"));
}

INSTANTIATE_TEST_SUITE_P(Kernels, GameFolderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithoutOpenat2" : "WithOpenat2"; });

// A folder name that does not read back from the stored form, where a "\"
// is a separator and names are CP932.
TEST(GameFolderNameTest, ANameIsTakenOnlyWhenItsStoredFormReadsBack) {
  TempFolder tmp;
  ASSERT_FALSE(tmp.path().empty());
  const struct {
    const char* name;
    game_folder::FolderName expected;
  } cases[] = {
      {"plain", game_folder::FolderName::kReadsBack},
      {"\xe6\x97\xa5\xe6\x9c\xac", game_folder::FolderName::kReadsBack},  // kanji
      {"\xf0\x9f\x98\x80", game_folder::FolderName::kReadsBack},          // no stored form: no path is built
      {"G\\..\\evil", game_folder::FolderName::kHoldsBackslash},
      {"a\\b", game_folder::FolderName::kHoldsBackslash},
      // A wave dash, which the stored form gives back as the full-width tilde.
      {"\xe3\x80\x9c", game_folder::FolderName::kChangesInStoredForm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(tmp.path() + "/" + c.name + "/inner");
    fs::current_path(tmp.path() + "/" + c.name);
    EXPECT_EQ(game_folder::GameFolderName(), c.expected);
    fs::current_path("inner");  // a folder under such a name is the same
    EXPECT_EQ(game_folder::GameFolderName(), c.expected);
    fs::current_path(tmp.path());
  }
}

}  // namespace
