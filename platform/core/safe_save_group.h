// Safe saves committed together, so that a set of files that refer to each
// other is never left half old, half new, not even by a crash. While a group
// is open on a thread, closing a safe save on that thread only finishes its
// temporary (CloseHandle gives TRUE when it is complete). Commit then puts
// every finished temporary over its target when all of them were complete,
// and otherwise removes them all, leaving every target as it was; so does a
// group that ends without Commit. A group opened inside another one joins it.
//
// Before the first rename Commit writes a commit record into the folder of
// the first file saved in the group; the record is removed once every file
// is in place. A folder that may hold one is opened with FinishSaveGroups
// before any of its files is read.
#pragma once

#include <string>

#include "platform/core/win32.h"

class SafeSaveGroup {
 public:
  SafeSaveGroup();
  ~SafeSaveGroup();
  SafeSaveGroup(const SafeSaveGroup&) = delete;
  SafeSaveGroup& operator=(const SafeSaveGroup&) = delete;

  // 1 when every safe save closed in the group was complete and each is now
  // in place. 0 with the last error set when none was committed, or when a
  // rename failed part-way: the files not yet renamed are then put in place
  // by the next FinishSaveGroups or safe save in that folder. *failedName
  // (when given) gets the name, as it was created, of the file that failed
  // to go in place (the first file when the record could not be written).
  // A joined group commits nothing and gives 1.
  int Commit(std::string* failedName = nullptr);

  struct State;

 private:
  State* state_ = nullptr;  // null for a joined group
};

// Not Win32: ends in `folder` (a stored path) a group commit that a crash or
// a failed rename interrupted: with its record whole, every file of the
// group is put in place; with a torn record, the group's temporaries are
// removed and every file stays as it was. Waits for a commit in progress in
// another program. FALSE when a record is left (a rename failed again).
BOOL FinishSaveGroups(LPCSTR folder);

// Not Win32: where a commit record that is not followed is told of (one line
// of text naming the record and why; null: nowhere). Set once at start-up.
void SetSaveRecordReport(void (*report)(const char* line));
