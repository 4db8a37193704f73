// What the safe saves of host files share (inside the core): the rename
// that puts a finished temporary in place, the folder sync, the group a
// finished temporary joins, and the commit record a group keeps in its
// folder while it renames.
#pragma once

#include <cerrno>
#include <string>

#include "platform/core/win32.h"

namespace safe_save {

// The folder part of a host path ("." or "/" when there is none).
std::string FolderOf(const std::string& path);
// Pushes a folder's entries to the disk.
void SyncFolder(const std::string& folder);
// rename(), unless a test made this one fail; 0, or the host error.
int RenameIntoPlace(const std::string& temp, const std::string& target);
// The file a save of host replaces: a symbolic link is saved through.
std::string SaveTarget(const std::string& host);
// The start of the name of a temporary saving host (made beside the file
// SaveTarget gives, with six letters or digits after it).
std::string TempStem(const std::string& host);
// Whether a file name is a save temporary of the target whose stem is
// given, or of an unnamed one as older builds made them.
bool IsTempOf(const std::string& entry, const std::string& stem);

// A complete, flushed temporary waiting for its group's commit. Its file
// stays open (and locked) until it is renamed or removed.
struct Finished {
  int fd = -1;
  std::string temp, target;  // host paths
  std::string name;          // as the caller named it
  std::string folder;        // the named file's folder, before links are followed
  std::string named;         // the host path as named, before links are followed
};
// Hands a finished temporary to the group open on this thread; false (and
// nothing taken) when none is open.
bool JoinGroup(const Finished& finished);
// Marks the group open on this thread (if any) failed, with the error of
// the member that could not be finished.
void FailGroup(DWORD error);

// The error FinishRecord gives for a record it refuses to follow.
constexpr int kRecordRefused = EBADMSG;

// Finishes the group save whose commit record lies in folder when the
// record is whole (every temporary it lists is renamed into place), or
// drops it with the temporaries it names when it is not; a record that a
// running save holds is waited for. A record that is not a plain file of
// bounded size, or names anything but the folder's own files and this
// program's temporaries beside them, is refused: nothing is renamed or
// removed, and the refusal is reported (see SetSaveRecordReport). 0 when no
// record is left, else the host error that kept it (a rename that failed
// again) or kRecordRefused.
int FinishRecord(const std::string& folder);

}  // namespace safe_save
