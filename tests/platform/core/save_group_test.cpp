// Safe saves committed as one across a failed rename and a crash: the
// commit record, its finishing by the next open or save of the folder, and
// records left torn or whole by a killed save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/safe_save_group.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const kNames[] = {"a.dat", "b.dat", "c.dat"};
const char kRecord[] = ".cvcommit";

// Every file's bytes, in the order of kNames.
std::vector<std::string> Contents() {
  std::vector<std::string> contents;
  for (const char* name : kNames) contents.push_back(TempFolder::Read(name));
  return contents;
}

std::vector<std::string> All(const std::string& bytes) { return {bytes, bytes, bytes}; }

// The entries of the working folder that are not the three files.
std::set<std::string> Others() {
  std::set<std::string> others;
  for (const auto& e : fs::directory_iterator(".")) others.insert(e.path().filename().string());
  for (const char* name : kNames) others.erase(name);
  return others;
}

// The save temporary of name in the working folder ("" when there is none).
std::string TempOf(const std::string& name) {
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(".cvsave-" + name + "-", 0) == 0)
      return e.path().filename().string();
  return "";
}

// The three files saved as one with "new"; Commit's result.
int SaveAll(std::string* failed = nullptr) {
  SafeSaveGroup group;
  for (const char* name : kNames) {
    HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD moved = 0;
    if (h == INVALID_HANDLE_VALUE || !WriteFile(h, "new", 3, &moved, nullptr) || !CloseHandle(h)) return -1;
  }
  return group.Commit(failed);
}

// A record as the commit writes it: a header line, the count, each
// temporary and target ended by a NUL, then the 64-bit FNV-1a hash of all
// that in 16 lower-case hex digits and a line end.
std::string RecordOf(const std::vector<std::pair<std::string, std::string>>& renames) {
  std::string bytes = "CVCOMMIT 1\n" + std::to_string(renames.size()) + "\n";
  for (const auto& [temp, target] : renames) bytes += temp + '\0' + target + '\0';
  unsigned long long hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", hash);
  return bytes + hex + "\n";
}

class SaveGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    for (const char* name : kNames) TempFolder::Write(name, "old");
  }
  TempFolder tmp_;
};

// The record as it lay on disk when the first rename began.
std::string g_recordAtFirstRename;
bool g_renameSeen = false;

void RecordTheRecord(const char*, const char*) {
  if (g_renameSeen) return;
  g_renameSeen = true;
  g_recordAtFirstRename = TempFolder::Read(kRecord);
}

TEST_F(SaveGroupTest, CommitWritesItsRecordBeforeTheRenamesAndRemovesItAfter) {
  g_renameSeen = false;
  WatchSaveRenames(&RecordTheRecord);
  SimulateRenameFailure(2, EIO);  // stops the commit right after the first rename
  EXPECT_EQ(SaveAll(), 0);
  WatchSaveRenames(nullptr);
  const std::string a = TempOf("a.dat"), b = TempOf("b.dat"), c = TempOf("c.dat");
  ASSERT_EQ(a, "");  // in place
  ASSERT_NE(b, "");
  ASSERT_NE(c, "");
  ASSERT_TRUE(g_renameSeen);
  const size_t aEnd = g_recordAtFirstRename.find('\0');
  ASSERT_NE(aEnd, std::string::npos);
  const std::string aTemp = g_recordAtFirstRename.substr(11 + 2, aEnd - 13);  // after "CVCOMMIT 1\n3\n"
  EXPECT_EQ(aTemp.rfind(".cvsave-a.dat-", 0), 0u) << aTemp;
  EXPECT_TRUE(g_recordAtFirstRename == RecordOf({{aTemp, "a.dat"}, {b, "b.dat"}, {c, "c.dat"}}));
  EXPECT_TRUE(TempFolder::Read(kRecord) == g_recordAtFirstRename);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"new", "old", "old"}));

  ASSERT_TRUE(FinishSaveGroups("."));
  EXPECT_EQ(Contents(), All("new"));
  EXPECT_EQ(Others(), std::set<std::string>{});
  EXPECT_EQ(SaveAll(), 1);
  EXPECT_EQ(Others(), std::set<std::string>{});
}

// A rename that fails part-way names its file with the host's error as the
// system gives it; the files after it follow at the next open of the
// folder, or at the next save into it, and never a later file before.
TEST_F(SaveGroupTest, RenameFailingPartWayIsFinishedByTheNextOpenOrSave) {
  const struct {
    int failAt;
    int error;
    DWORD code;
    bool bySave;
  } cases[] = {
      {1, ENOSPC, ERROR_DISK_FULL, false},    {2, EDQUOT, ERROR_DISK_FULL, true},
      {3, EROFS, ERROR_ACCESS_DENIED, false}, {2, EACCES, ERROR_ACCESS_DENIED, false},
      {3, EIO, ERROR_WRITE_FAULT, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.failAt) + " " + std::to_string(c.error));
    for (const char* name : kNames) TempFolder::Write(name, "old");
    SimulateRenameFailure(c.failAt, c.error);
    std::string failed;
    SetLastError(0);
    EXPECT_EQ(SaveAll(&failed), 0);
    EXPECT_EQ(GetLastError(), c.code);
    EXPECT_EQ(failed, kNames[c.failAt - 1]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TempFolder::Read(kNames[i]), i < c.failAt - 1 ? "new" : "old") << i;
    EXPECT_TRUE(TempFolder::Exists(kRecord));
    if (c.bySave) {
      HANDLE h = CreateFileA("d.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE);
      EXPECT_EQ(Contents(), All("new"));
      EXPECT_TRUE(CloseHandle(h));
      fs::remove("d.dat");
    } else {
      EXPECT_TRUE(FinishSaveGroups("."));
    }
    EXPECT_EQ(Contents(), All("new"));
    EXPECT_EQ(Others(), std::set<std::string>{});
  }
}

// While a record cannot be finished, its temporaries stay, however old:
// no save goes into the folder and the clean-up of stale temporaries
// leaves them; once a rename succeeds again, every file is new.
TEST_F(SaveGroupTest, RecordThatCannotBeFinishedKeepsItsTemporariesAndTheFolder) {
  SimulateRenameFailure(2, EIO);
  EXPECT_EQ(SaveAll(), 0);
  const std::string b = TempOf("b.dat");
  ASSERT_NE(b, "");
  timeval past[2] = {{1000000, 0}, {1000000, 0}};
  utimes(b.c_str(), past);
  SimulateRenameFailure(1, EROFS);
  EXPECT_FALSE(FinishSaveGroups("."));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  SimulateRenameFailure(1, EROFS);
  EXPECT_EQ(CreateFileA("b.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(TempFolder::Exists(b));
  EXPECT_TRUE(TempFolder::Exists(kRecord));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"new", "old", "old"}));

  HANDLE h = CreateFileA("b.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Contents(), All("new"));
  DWORD moved = 0;
  EXPECT_TRUE(WriteFile(h, "newer", 5, &moved, nullptr));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"new", "newer", "new"}));
  EXPECT_EQ(Others(), std::set<std::string>{});
}

// What a save killed in its commit leaves: a whole record is finished, a
// torn one is dropped with the temporaries it names (and only those).
TEST_F(SaveGroupTest, OpenFinishesAWholeRecordAndDropsATornOne) {
  const std::string ta = ".cvsave-a.dat-Ab12Cd", tb = ".cvsave-b.dat-Ef34Gh", tc = ".cvsave-c.dat-Ij56Kl";
  const std::string whole = RecordOf({{ta, "a.dat"}, {tb, "b.dat"}, {tc, "c.dat"}});
  const std::string badSum =
      whole.substr(0, whole.size() - 2) + (whole[whole.size() - 2] == '0' ? "1\n" : "0\n");
  const size_t secondTarget = whole.find("b.dat");
  const std::string temps[] = {ta, tb, tc};
  const struct {
    const char* what;
    std::string record;
    int renamed;  // files put in place before the kill
    std::vector<std::string> after;
    std::set<std::string> left;
  } cases[] = {
      {"whole", whole, 0, All("new"), {}},
      {"whole, the first renamed", whole, 1, All("new"), {}},
      {"whole, all renamed", whole, 3, All("new"), {}},
      {"empty", "", 0, All("old"), {ta, tb, tc}},
      {"header only", "CVCOMMIT 1\n", 0, All("old"), {ta, tb, tc}},
      {"cut in the second entry", whole.substr(0, secondTarget), 0, All("old"), {tb, tc}},
      {"cut before the hash", whole.substr(0, whole.size() - 17), 0, All("old"), {}},
      {"hash wrong", badSum, 0, All("old"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) {
      TempFolder::Write(kNames[i], "old");
      TempFolder::Write(temps[i], "new");
      if (i < c.renamed) fs::rename(temps[i], kNames[i]);
    }
    TempFolder::Write(kRecord, c.record);
    EXPECT_TRUE(FinishSaveGroups("."));
    EXPECT_EQ(Contents(), c.after);
    EXPECT_EQ(Others(), c.left);
    for (const std::string& temp : c.left) fs::remove(temp);
  }
}

// A record names only files of its own folder: a group whose files lie in
// two folders commits none of them.
TEST_F(SaveGroupTest, GroupWithFilesInAnotherFolderCommitsNone) {
  fs::create_directory("sub");
  fs::create_directory("other");
  for (const char* name : {"sub/a.dat", "other/b.dat"}) TempFolder::Write(name, "old");
  {
    SafeSaveGroup group;
    for (const char* name : {"sub\\a.dat", "other\\b.dat"}) {
      HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      DWORD moved = 0;
      ASSERT_TRUE(WriteFile(h, "new", 3, &moved, nullptr));
      ASSERT_TRUE(CloseHandle(h));
    }
    std::string failed;
    SetLastError(0);
    EXPECT_EQ(group.Commit(&failed), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(failed, "sub\\a.dat");
  }
  EXPECT_EQ(TempFolder::Read("sub/a.dat"), "old");
  EXPECT_EQ(TempFolder::Read("other/b.dat"), "old");
  EXPECT_EQ(TempFolder::CountEntries("sub") + TempFolder::CountEntries("other"), 2);
}

// A table that is a symbolic link is saved through it: the record names the
// link, and its finishing reads the link again for the file to replace.
TEST_F(SaveGroupTest, TableThatIsALinkIsSavedAndFinishedThroughIt) {
  fs::create_directory("real");
  TempFolder::Write("real/a.dat", "old");
  fs::remove("a.dat");
  fs::create_symlink("real/a.dat", "a.dat");
  SimulateRenameFailure(1, EIO);
  EXPECT_EQ(SaveAll(), 0);
  std::string temp;
  for (const auto& e : fs::directory_iterator("real"))
    if (e.path().filename().string().rfind(".cvsave-a.dat-", 0) == 0) temp = e.path().filename().string();
  ASSERT_NE(temp, "");
  EXPECT_TRUE(TempFolder::Read(kRecord) ==
              RecordOf({{temp, "a.dat"}, {TempOf("b.dat"), "b.dat"}, {TempOf("c.dat"), "c.dat"}}));
  EXPECT_TRUE(FinishSaveGroups("."));
  EXPECT_TRUE(fs::is_symlink("a.dat"));
  EXPECT_EQ(Contents(), All("new"));
  EXPECT_EQ(TempFolder::CountEntries("real"), 1);
  EXPECT_EQ(Others(), (std::set<std::string>{"real"}));
  EXPECT_EQ(SaveAll(), 1);
  EXPECT_TRUE(fs::is_symlink("a.dat"));
  EXPECT_EQ(TempFolder::CountEntries("real"), 1);
}

// Every entry under root, not following links: its kind and its bytes (or
// where a link points).
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const fs::file_status st = fs::symlink_status(p);
    std::string entry;
    if (fs::is_symlink(st)) {
      entry = "link " + fs::read_symlink(p).string();
    } else if (fs::is_regular_file(st)) {
      entry = "file " + TempFolder::Read(p.string());
    } else if (fs::is_directory(st)) {
      entry = "folder";
    } else {
      entry = "other";
    }
    tree[p.string()] = entry;
  }
  return tree;
}

std::vector<std::string> g_reported;
void Collect(const char* line) { g_reported.push_back(line); }

// A game folder is outside input: a record that is no plain file of its
// folder, or names anything but the folder's own files and this program's
// temporaries beside them, is refused with nothing renamed or removed, in
// every folder that saves go to, and is reported. ("outside" lies in the
// working folder here: only the record's own rules keep its entries in
// their folder.)
TEST(SaveRecordTest, HostileRecordIsRefusedWithNothingMoved) {
  TempFolder tmp;
  ASSERT_FALSE(tmp.path().empty());
  const std::string out = tmp.path() + "/outside";
  fs::create_directories("outside");
  TempFolder::Write("outside/victim.txt", "sentinel");
  TempFolder::Write("outside/.cvsave-victim.txt-Ab12Cd", "planted");
  fs::create_directories("game/data/database");
  fs::create_directories("game/user_data");
  fs::create_directories("game/e_data");
  SetSaveRecordReport(&Collect);
  for (const char* folder : {"game/data/database", "game", "game/user_data", "game/e_data"}) {
    const std::string f = folder, rel = fs::relative(out, f).string();
    const std::string t = ".cvsave-a.dat-Ab12Cd";  // a temporary in form
    TempFolder::Write(f + "/a.dat", "old");
    TempFolder::Write(f + "/" + t, "evil");
    fs::create_directory(f + "/.cvsave-a.dat-Dr12Dr");
    TempFolder::Write(f + "/.cvsave-a.dat-Dr12Dr/x", "in a folder");
    fs::create_symlink(out + "/victim.txt", f + "/.cvsave-a.dat-Ln12Ln");
    fs::create_symlink(out, f + "/sub");
    fs::create_hard_link("outside/victim.txt", f + "/.cvsave-a.dat-Hl12Hl");
    const std::string whole = RecordOf({{out + "/.cvsave-victim.txt-Ab12Cd", "a.dat"}});
    const struct {
      const char* what;
      std::string record;  // "": as the case makes it
    } cases[] = {
        {"absolute target", RecordOf({{t, out + "/victim.txt"}})},
        {"absolute temporary", whole},
        {"../ target", RecordOf({{t, rel + "/victim.txt"}})},
        {"../ temporary", RecordOf({{rel + "/.cvsave-victim.txt-Ab12Cd", "a.dat"}})},
        {"../ target whose own temporary lies beside it",
         RecordOf({{".cvsave-victim.txt-Ab12Cd", rel + "/victim.txt"}})},
        {"target through a linked sub-folder", RecordOf({{t, "sub/victim.txt"}})},
        {"temporary through a linked sub-folder", RecordOf({{"sub/.cvsave-victim.txt-Ab12Cd", "a.dat"}})},
        {"backslash", RecordOf({{t, "..\\victim.txt"}})},
        {"empty temporary", RecordOf({{"", "a.dat"}})},
        {"empty target", RecordOf({{t, ""}})},
        {"dot", RecordOf({{".", "a.dat"}})},
        {"dot dot", RecordOf({{t, ".."}})},
        {"a file that is no temporary", RecordOf({{"a.dat", "b.dat"}})},
        {"another file's temporary", RecordOf({{t, "b.dat"}})},
        {"a temporary that is a folder", RecordOf({{".cvsave-a.dat-Dr12Dr", "a.dat"}})},
        {"a temporary that is a link", RecordOf({{".cvsave-a.dat-Ln12Ln", "a.dat"}})},
        {"a temporary with a second name", RecordOf({{".cvsave-a.dat-Hl12Hl", "a.dat"}})},
        {"a target that is a folder", RecordOf({{".cvsave-sub-Ab12Cd", "sub"}})},
        {"torn, naming an outside temporary", whole.substr(0, whole.size() - 1)},
        {"hash wrong, naming an outside temporary", whole.substr(0, whole.size() - 2) + "\n\n"},
        {"torn, naming a file that is no temporary", RecordOf({{"a.dat", "b.dat"}}) + "x"},
        {"too long", "CVCOMMIT 1\n0\n" + std::string(1 << 17, 'x')},
        {"a named pipe", ""},
        {"a link to /dev/zero", ""},
        {"a link to a record in form", ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(f + ": " + c.what);
      const std::string record = f + "/.cvcommit";
      fs::remove(record);
      if (std::string(c.what) == "a named pipe") {
        ASSERT_EQ(mkfifo(record.c_str(), 0666), 0);
      } else if (std::string(c.what) == "a link to /dev/zero") {
        fs::create_symlink("/dev/zero", record);
      } else if (std::string(c.what) == "a link to a record in form") {
        TempFolder::Write("outside/record", RecordOf({{t, "a.dat"}}));
        fs::create_symlink(out + "/record", record);
      } else {
        TempFolder::Write(record, c.record);
      }
      const auto before = Tree(".");
      g_reported.clear();
      std::string stored = f;
      std::replace(stored.begin(), stored.end(), '/', '\\');
      SetLastError(0);
      EXPECT_FALSE(FinishSaveGroups(stored.c_str()));
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
      // A save into the folder finishes its record first: refused as well.
      SetLastError(0);
      EXPECT_EQ(
          CreateFileA((stored + "\\c.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
          INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
      EXPECT_TRUE(Tree(".") == before);
      ASSERT_EQ(g_reported.size(), 2u);
      EXPECT_NE(g_reported[0].find(f + "/.cvcommit"), std::string::npos) << g_reported[0];
      fs::remove(record);
      fs::remove("outside/record");
    }
  }
  SetSaveRecordReport(nullptr);
  EXPECT_EQ(TempFolder::Read("outside/victim.txt"), "sentinel");
  EXPECT_EQ(TempFolder::Read("outside/.cvsave-victim.txt-Ab12Cd"), "planted");
}

// A table that is a link out of the game folder is no file a record may
// name, whatever temporaries of the program's form lie beside the file it
// points at: the record is not obeyed, whole or torn, and nothing outside
// is renamed or removed. A folder reached through a link out holds no
// record the program may finish.
TEST(SaveRecordTest, RecordNamingALinkOutOfTheGameFolderIsNotObeyed) {
  TempFolder tmp;
  ASSERT_FALSE(tmp.path().empty());
  const std::string home = tmp.path() + "/home";
  fs::create_directories("home/db");
  TempFolder::Write("home/.bashrc", "sentinel");
  TempFolder::Write("home/.cvsave-.bashrc-Ab12Cd", "planted");
  TempFolder::Write("home/.cvsave-Ab12Cd", "planted");
  TempFolder::Write("home/db/a.dat", "old");
  TempFolder::Write("home/db/.cvsave-a.dat-Ab12Cd", "planted");
  TempFolder::Write("home/db/.cvcommit", RecordOf({{".cvsave-a.dat-Ab12Cd", "a.dat"}}));
  fs::create_directories("game/data/database");
  fs::current_path("game");
  SetSaveRecordReport(&Collect);
  for (const char* folder : {"data/database", "."}) {
    const std::string f = folder, stored = f == "." ? "." : "data\\database";
    const std::string up = f == "." ? "../home/.bashrc" : "../../../home/.bashrc";
    for (const std::string& link : {up, home + "/.bashrc"}) {
      fs::remove(f + "/Class.dat");
      fs::create_symlink(link, f + "/Class.dat");
      for (const char* temp : {".cvsave-.bashrc-Ab12Cd", ".cvsave-Ab12Cd"}) {
        for (bool torn : {false, true}) {
          SCOPED_TRACE(f + ", " + link + ", " + temp + (torn ? ", torn" : ""));
          const std::string record = RecordOf({{temp, "Class.dat"}});
          TempFolder::Write(f + "/.cvcommit", torn ? record.substr(0, record.size() - 1) : record);
          const auto before = Tree(tmp.path());
          g_reported.clear();
          SetLastError(0);
          EXPECT_FALSE(FinishSaveGroups(stored.c_str()));
          EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
          EXPECT_TRUE(Tree(tmp.path()) == before);
          ASSERT_EQ(g_reported.size(), 1u);
          EXPECT_NE(g_reported[0].find("「Class.dat」はゲームのフォルダの外を指すリンクです"),
                    std::string::npos)
              << g_reported[0];
        }
      }
      fs::remove(f + "/.cvcommit");
    }
  }
  fs::create_symlink("../../home/db", "data/db");
  const auto before = Tree(tmp.path());
  SetLastError(0);
  EXPECT_FALSE(FinishSaveGroups("data\\db"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SYMLINK_CLASS_DISABLED));
  EXPECT_EQ(CreateFileA("data\\db\\a.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_TRUE(Tree(tmp.path()) == before);
  fs::remove(home + "/db/.cvcommit");
  EXPECT_TRUE(FinishSaveGroups("data\\db"));  // nothing to finish: its files may be read
  SetSaveRecordReport(nullptr);
  EXPECT_EQ(TempFolder::Read(home + "/.bashrc"), "sentinel");
}

}  // namespace
