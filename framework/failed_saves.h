// Saves that failed while what they were to write stays in memory only (a
// file the editor writes whole from a table: variable names, the action
// palette, templates, settings). Each is held from the moment it fails, so
// that every end of the session, which may come while the box telling it
// is open, tries it again: a signal's end is refused while one still
// fails, an end by hand asks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/win32.h"

// Holds path with the save that writes it; a later hold of path replaces it.
// The last error is kept (it tells why the save failed).
void HoldFailedSave(const std::string& path, std::function<int()> save);
// A save of path went through: it is no longer held.
void ForgetFailedSave(const std::string& path);
// Tries every held save again, quietly; 1 when none is left held.
int RetryFailedSaves();

// A held save: its path and the last error its last try left.
struct HeldSave {
  std::string path;
  DWORD error = 0;
};
// The saves held, the oldest first.
std::vector<HeldSave> HeldFailedSaves();

// Holds or forgets path after a save of it: ok as the save said.
inline int NoteSave(int ok, const std::string& path, std::function<int()> save) {
  if (ok) {
    ForgetFailedSave(path);
  } else {
    HoldFailedSave(path, std::move(save));
  }
  return ok;
}
