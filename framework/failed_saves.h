// Saves that failed while what they were to write stays in memory only (a
// file the editor writes whole from a table: variable names, the action
// palette, templates, settings). Each is held from the moment it fails, so
// the session's end, which may come while the box telling it is open,
// tries it again and is refused while it still fails.
#pragma once

#include <functional>
#include <string>

// Holds path with the save that writes it; a later hold of path replaces it.
void HoldFailedSave(const std::string& path, std::function<int()> save);
// A save of path went through: it is no longer held.
void ForgetFailedSave(const std::string& path);
// Tries every held save again, quietly; 1 when none is left held.
int RetryFailedSaves();
// Holds or forgets path after a save of it: ok as the save said.
inline int NoteSave(int ok, const std::string& path, std::function<int()> save) {
  if (ok) {
    ForgetFailedSave(path);
  } else {
    HoldFailedSave(path, std::move(save));
  }
  return ok;
}
