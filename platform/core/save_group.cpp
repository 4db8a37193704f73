// Safe saves committed as one, as a database commits: every temporary is
// complete and flushed, then one commit record listing the renames is
// written and flushed, the renames are done, the folder is synced once and
// the record removed. Whoever next finds a whole record finishes its
// renames; a record that is not whole was cut short before the commit and
// is dropped with its temporaries.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/cp932.h"
#include "platform/core/files.h"
#include "platform/core/host_path.h"
#include "platform/core/process_reset.h"
#include "platform/core/safe_save.h"
#include "platform/core/safe_save_group.h"

namespace {

const char kRecordName[] = ".cvcommit";
const char kRecordHeader[] = "CVCOMMIT 1\n";
const char kTempPrefix[] = ".cvsave-";
constexpr size_t kTempSuffix = 6;       // the XXXXXX of mkostemp
constexpr size_t kMaxNameInTemp = 200;  // keeps the temporary name within NAME_MAX
// Far above what the database's files need; a record past it is no record.
constexpr off_t kMaxRecordBytes = 1 << 16;

// A rename a test made fail: the countdown's last one, with that error.
thread_local int t_renamesToFailure = 0;
thread_local int t_renameError = 0;
thread_local void (*t_renameWatch)(const char*, const char*) = nullptr;

void (*g_report)(const char* line) = nullptr;

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A name that stays inside the folder it is read in.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string Checksum(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

using Renames = std::vector<std::pair<std::string, std::string>>;  // temporary, target

// The header, the count, each temporary and target ended by a NUL, then the
// checksum of all that on a line of its own.
std::string RecordBytes(const Renames& renames) {
  std::string bytes = kRecordHeader + std::to_string(renames.size()) + "\n";
  for (const auto& [temp, target] : renames) {
    bytes += temp + '\0';
    bytes += target + '\0';
  }
  return bytes + Checksum(bytes) + "\n";
}

// Whether bytes are a whole record; *renames gets the entries read either
// way (a torn record's first ones).
bool ParseRecord(const std::string& bytes, Renames* renames) {
  const std::string header = kRecordHeader;
  if (bytes.compare(0, header.size(), header) != 0) return false;
  size_t pos = header.size(), eol = bytes.find('\n', pos);
  if (eol == std::string::npos || eol == pos || eol - pos > 9) return false;
  size_t count = 0;
  for (size_t i = pos; i < eol; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return false;
    count = count * 10 + static_cast<size_t>(bytes[i] - '0');
  }
  pos = eol + 1;
  for (size_t i = 0; i < count; ++i) {
    size_t endTemp = bytes.find('\0', pos);
    size_t endTarget = endTemp == std::string::npos ? endTemp : bytes.find('\0', endTemp + 1);
    if (endTarget == std::string::npos) return false;
    renames->emplace_back(bytes.substr(pos, endTemp - pos),
                          bytes.substr(endTemp + 1, endTarget - endTemp - 1));
    pos = endTarget + 1;
  }
  return bytes.size() == pos + 17 && bytes.compare(pos, 16, Checksum(bytes.substr(0, pos))) == 0 &&
         bytes[pos + 16] == '\n';
}

// Reads at most limit + 1 bytes, so that a longer file shows itself.
bool ReadAll(int fd, std::string* bytes, size_t limit) {
  char buffer[4096];
  while (bytes->size() <= limit) {
    ssize_t r = read(fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) return true;
    bytes->append(buffer, static_cast<size_t>(r));
  }
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    if (w == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

// Writes a refusal to the report, the folder as stored paths show it.
void ReportRefusal(const std::string& folder, const std::string& why) {
  if (!g_report) return;
  std::string shown;
  if (!cp932::FromUtf8(folder, shown)) shown = folder;
  const std::string line = "中断された保存の記録 " + shown + "/" + kRecordName + " に従いませんでした（" +
                           why + "）。ファイルは何も移動・削除していません。";
  g_report(line.c_str());
}

// The record opened without following a link or waiting on a pipe, and
// locked while it still names the same plain file; -1 with errno set
// (ENOENT: there is none; kRecordRefused: it is no plain file of ours;
// kRecordUnreadable: it may not be read).
int OpenRecordLocked(const game_folder::Folder& dir, const std::string& folder) {
  for (;;) {
    struct stat named, held;
    if (fstatat(dir.fd(), kRecordName, &named, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    const bool regular = S_ISREG(named.st_mode);
    int fd = regular ? openat(dir.fd(), kRecordName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK) : -1;
    if (fd < 0 && regular && errno == ENOENT) continue;  // removed meanwhile; look again
    if (fd < 0 && regular && (errno == EACCES || errno == EPERM)) errno = safe_save::kRecordUnreadable;
    if (fd < 0 && regular && errno != ELOOP) return -1;  // the host's error
    if (fd < 0 || fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      if (fd >= 0) close(fd);
      ReportRefusal(folder, "通常のファイルではありません");
      errno = safe_save::kRecordRefused;
      return -1;
    }
    if (held.st_size > kMaxRecordBytes) {
      close(fd);
      ReportRefusal(folder, "大きすぎます");
      errno = safe_save::kRecordRefused;
      return -1;
    }
    // A running save holds its record until its renames are done.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (fstatat(dir.fd(), kRecordName, &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      return fd;
    close(fd);  // finished and removed meanwhile; look again
  }
}

// A new record, created and locked (-1 with errno set).
int CreateRecord(const game_folder::Folder& dir) {
  for (;;) {
    int fd = openat(dir.fd(), kRecordName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX);
    // Taken for a torn record and dropped before it was locked: again.
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
}

// Creates a record holding renames in dir (whose host path is folder),
// flushed with its folder and kept locked; its descriptor, or -1 with
// errno set.
int WriteRecord(const game_folder::Folder& dir, const std::string& folder, const Renames& renames) {
  int fd = CreateRecord(dir);
  if (fd < 0 && errno == EEXIST) {
    // Left by a save that could not finish: finished now, or refused.
    int error = safe_save::FinishRecord(dir, folder);
    fd = error ? -1 : CreateRecord(dir);
    if (error) errno = error;
  }
  if (fd < 0) return -1;
  if (WriteAll(fd, RecordBytes(renames)) && fsync(fd) == 0) {
    safe_save::SyncFolder(dir);
    return fd;
  }
  int error = errno;
  unlinkat(dir.fd(), kRecordName, 0);
  close(fd);
  errno = error;
  return -1;
}

// Where an entry of a record renames: its target's place and the
// temporary's name beside it.
struct EntryPlace {
  game_folder::Place target;
  std::string temp;
};

// An entry of the record in dir (whose host path is folder) when it is one
// a save of this program writes: a file reached from the folder without
// leaving the game folder (a link read again for the file it names) and
// its temporary beside that file. Else why it is not.
std::string CheckEntry(const game_folder::Folder& dir, const std::string& folder,
                       const std::pair<std::string, std::string>& entry, EntryPlace* place) {
  const auto& [temp, target] = entry;
  for (const std::string* name : {&target, &temp})
    if (!IsPlainName(*name)) return "「" + *name + "」はフォルダ内のファイル名ではありません";
  const int error = game_folder::Reach(folder + "/" + target, true, &place->target);
  if (error == game_folder::kLeadsOut) return "「" + target + "」はゲームのフォルダの外を指すリンクです";
  if (error) return "「" + target + "」をたどれません";
  const game_folder::Place& at = place->target;
  struct stat st;
  if ((fstatat(dir.fd(), target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
       !S_ISLNK(st.st_mode)) ||
      (fstatat(at.folder.fd(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)))
    return "「" + target + "」は通常のファイルではありません";
  if (!safe_save::IsTempOf(temp, safe_save::TempStem(at.name)))
    return "「" + temp + "」は「" + target + "」の保存の一時ファイルではありません";
  place->temp = temp;
  if (fstatat(at.folder.fd(), temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return "";
  if (!S_ISREG(st.st_mode)) return "「" + temp + "」は通常のファイルではありません";
  // A second name may lie anywhere: the file is not the save's own.
  if (st.st_nlink != 1) return "「" + temp + "」にはほかの名前（ハードリンク）があります";
  return "";
}

// Syncs each of the folders once.
void SyncFolders(const std::vector<game_folder::Folder>& folders) {
  std::set<std::pair<dev_t, ino_t>> done;
  for (const game_folder::Folder& folder : folders) {
    struct stat st;
    if (fstat(folder.fd(), &st) == 0 && done.insert({st.st_dev, st.st_ino}).second)
      safe_save::SyncFolder(folder);
  }
}

const ProcessResetPart kResetRenameFailure(RESET_CORE, [] {
  t_renamesToFailure = 0;
  t_renameWatch = nullptr;
});

}  // namespace

struct SafeSaveGroup::State {
  std::vector<safe_save::Finished> finished;
  bool failed = false;
  DWORD error = 0;  // the first failed member's

  // Removes every finished temporary that was not committed.
  void Discard() {
    for (safe_save::Finished& f : finished) {
      unlinkat(f.dir.fd(), f.temp.c_str(), 0);
      close(f.fd);
    }
    finished.clear();
  }
  // Closes the temporaries still to be renamed, leaving them to the record.
  void Keep(size_t from) {
    for (size_t i = from; i < finished.size(); ++i) close(finished[i].fd);
    finished.clear();
  }
  // The commit of every finished temporary; 0 or the host error, *failed
  // the index of the file that failed.
  int CommitAll(size_t* failed);
};

namespace {
thread_local SafeSaveGroup::State* t_group = nullptr;
}  // namespace

int SafeSaveGroup::State::CommitAll(size_t* failedAt) {
  *failedAt = 0;
  const safe_save::Finished& first = finished[0];
  Renames renames;
  std::vector<game_folder::Folder> folders;
  for (const safe_save::Finished& f : finished) {
    // The record names only files of its own folder (a link there is read
    // again when it is finished).
    if (f.folder != first.folder) {
      Discard();
      return EINVAL;
    }
    renames.emplace_back(f.temp, BaseName(f.named));
    folders.push_back(f.dir);
  }
  const game_folder::Folder recordDir = first.namedDir;
  int record = WriteRecord(recordDir, first.folder, renames);
  if (record < 0) {
    int error = errno;
    Discard();
    return error;
  }
  int error = 0;
  size_t done = 0;
  for (; done < finished.size(); ++done) {
    // Renamed while still open, as a single save is.
    const safe_save::Finished& f = finished[done];
    if ((error = safe_save::RenameIntoPlace(f.dir, f.dirPath, f.temp, f.target)) != 0) break;
    close(f.fd);
  }
  SyncFolders(folders);
  // After a failed rename the record stays whole: the next open of the
  // folder, or the next save into it, finishes the renames.
  if (!error) unlinkat(recordDir.fd(), kRecordName, 0);
  close(record);
  *failedAt = done;
  Keep(done);
  return error;
}

SafeSaveGroup::SafeSaveGroup() {
  if (t_group) return;
  state_ = new State;
  t_group = state_;
}

SafeSaveGroup::~SafeSaveGroup() {
  if (!state_) return;
  state_->Discard();
  t_group = nullptr;
  delete state_;
}

int SafeSaveGroup::Commit(std::string* failedName) {
  if (failedName) failedName->clear();
  if (!state_) return 1;
  if (state_->failed) {
    state_->Discard();
    state_->failed = false;
    SetLastError(state_->error ? state_->error : ERROR_WRITE_FAULT);
    return 0;
  }
  if (state_->finished.empty()) return 1;
  std::vector<std::string> names;
  for (const safe_save::Finished& f : state_->finished) names.push_back(f.name);
  size_t failedAt = 0;
  int error = state_->CommitAll(&failedAt);
  if (!error) return 1;
  if (failedName) *failedName = names[failedAt < names.size() ? failedAt : 0];
  SetLastError(ErrorFromErrno(error));
  return 0;
}

bool safe_save::JoinGroup(const Finished& finished) {
  if (!t_group) return false;
  t_group->finished.push_back(finished);
  return true;
}

void safe_save::FailGroup(DWORD error) {
  if (!t_group) return;
  if (!t_group->failed) t_group->error = error;
  t_group->failed = true;
}

int safe_save::FinishRecord(const game_folder::Folder& dir, const std::string& folder) {
  int fd = OpenRecordLocked(dir, folder);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  std::string bytes;
  if (!ReadAll(fd, &bytes, kMaxRecordBytes)) {
    close(fd);
    return kRecordUnreadable;
  }
  Renames renames;
  const bool whole = bytes.size() <= kMaxRecordBytes && ParseRecord(bytes, &renames);
  std::string why = bytes.size() > kMaxRecordBytes ? "大きすぎます" : "";
  std::vector<EntryPlace> places;
  for (size_t i = 0; i < renames.size() && why.empty(); ++i) {
    places.emplace_back();
    why = CheckEntry(dir, folder, renames[i], &places.back());
  }
  if (!why.empty()) {
    ReportRefusal(folder, why);
    close(fd);
    return kRecordRefused;
  }
  int error = 0;
  std::vector<game_folder::Folder> folders;
  for (const EntryPlace& place : places) {
    const game_folder::Place& target = place.target;
    // A temporary already gone was renamed before the save ended.
    struct stat st;
    if (fstatat(target.folder.fd(), place.temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!whole) {
      unlinkat(target.folder.fd(), place.temp.c_str(), 0);
    } else if ((error = RenameIntoPlace(target.folder, FolderOf(target.path), place.temp, target.name))) {
      break;
    }
    folders.push_back(target.folder);
  }
  if (whole) SyncFolders(folders);
  if (!error) unlinkat(dir.fd(), kRecordName, 0);
  close(fd);
  return error;
}

int safe_save::FinishRecord(const std::string& folder) {
  game_folder::Folder dir;
  const int error = game_folder::ReachFolder(folder, &dir);
  if (error == game_folder::kLeadsOut) {
    // Looked at only: a record there is none this program may follow.
    struct stat st;
    return lstat((folder + "/" + kRecordName).c_str(), &st) == 0 ? error : 0;
  }
  if (error == ENOENT || error == ENOTDIR) return 0;  // no folder, no record
  return error ? error : FinishRecord(dir, folder);
}

std::string safe_save::FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string safe_save::TempStem(const std::string& target) {
  return kTempPrefix + BaseName(target).substr(0, kMaxNameInTemp) + "-";
}

bool safe_save::IsTempOf(const std::string& entry, const std::string& stem) {
  const size_t prefix = std::strlen(kTempPrefix);
  const bool ours = entry.size() == stem.size() + kTempSuffix && entry.compare(0, stem.size(), stem) == 0;
  const bool unnamed = entry.size() == prefix + kTempSuffix && entry.compare(0, prefix, kTempPrefix) == 0;
  if (!ours && !unnamed) return false;
  for (size_t i = entry.size() - kTempSuffix; i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

void SetSaveRecordReport(void (*report)(const char* line)) { g_report = report; }

void safe_save::SyncFolder(const game_folder::Folder& folder) {
  int fd = openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int safe_save::RenameIntoPlace(const game_folder::Folder& folder, const std::string& folderPath,
                               const std::string& temp, const std::string& target) {
  if (t_renameWatch) t_renameWatch((folderPath + "/" + temp).c_str(), (folderPath + "/" + target).c_str());
  if (t_renamesToFailure > 0 && --t_renamesToFailure == 0) return t_renameError;
  return renameat(folder.fd(), temp.c_str(), folder.fd(), target.c_str()) == 0 ? 0 : errno;
}

void WatchSaveRenames(void (*watch)(const char* temp, const char* target)) { t_renameWatch = watch; }

void SimulateRenameFailure(int nth, int error) {
  t_renamesToFailure = nth;
  t_renameError = error;
}

BOOL FinishSaveGroups(LPCSTR folder) {
  std::string host;
  if (!MapToHostPath(folder, host, false)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  int error = safe_save::FinishRecord(host);
  if (error) SetLastError(ErrorFromErrno(error));
  return error ? FALSE : TRUE;
}
