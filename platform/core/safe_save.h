// What the safe saves of host files share (inside the core): the rename
// that puts a finished temporary in place, the folder sync, the group a
// finished temporary joins, and the commit record a group keeps in its
// folder while it renames.
#pragma once

#include <cerrno>
#include <string>

#include "platform/core/game_folder.h"
#include "platform/core/win32.h"

namespace safe_save {

// The folder part of a host path ("." or "/" when there is none).
std::string FolderOf(const std::string& path);
// Pushes a folder's entries to the disk.
void SyncFolder(const game_folder::Folder& folder);
// Renames temp over target, both names in folder (whose host path is
// folderPath), unless a test made this one fail; 0, or the host error.
int RenameIntoPlace(const game_folder::Folder& folder, const std::string& folderPath, const std::string& temp,
                    const std::string& target);
// The start of the name of a temporary saving the file named target (made
// beside it, with six letters or digits after it).
std::string TempStem(const std::string& target);
// Whether a file name is a save temporary of the target whose stem is
// given, or of an unnamed one as older builds made them.
bool IsTempOf(const std::string& entry, const std::string& stem);

// A complete, flushed temporary waiting for its group's commit. Its file
// stays open (and locked) until it is renamed or removed.
struct Finished {
  int fd = -1;
  game_folder::Folder dir;       // the folder of the temporary and its target
  std::string dirPath;           // its host path
  std::string temp, target;      // names in dir
  std::string name;              // as the caller named it
  game_folder::Folder namedDir;  // the named file's folder, before links are followed
  std::string folder;            // its host path
  std::string named;             // the host path as named, before links are followed
};
// Hands a finished temporary to the group open on this thread; false (and
// nothing taken) when none is open.
bool JoinGroup(const Finished& finished);
// Marks the group open on this thread (if any) failed, with the error of
// the member that could not be finished.
void FailGroup(DWORD error);

// The errors FinishRecord gives for a record it refuses to follow, and for
// one it cannot read.
constexpr int kRecordRefused = EBADMSG;
constexpr int kRecordUnreadable = ENODATA;

// Finishes the group save whose commit record lies in folder (whose host
// path is folderPath) when the record is whole (every temporary it lists
// is renamed into place), or drops it with the temporaries it names when
// it is not; a record that a running save holds is waited for. A record
// that is not a plain file of bounded size, or names anything but files
// reached from the folder without leaving the game folder and this
// program's temporaries beside them (plain files of one link), is refused:
// nothing is renamed or removed, and the refusal is reported (see
// SetSaveRecordReport). 0 when no record is left, else the host error that
// kept it (a rename that failed again), kRecordRefused or kRecordUnreadable.
int FinishRecord(const game_folder::Folder& folder, const std::string& folderPath);
// The same for the folder at a host path. A folder reached only through a
// link out of the game folder holds no record this program may finish:
// kLeadsOut when one lies there (0 when none does).
int FinishRecord(const std::string& folderPath);

}  // namespace safe_save
