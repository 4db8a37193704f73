/*
 * Holds a process-wide list of failed saves, one entry per path, each with the function that
 * writes it and the last error it left. HoldFailedSave adds or replaces an entry and
 * ForgetFailedSave drops one. RetryFailedSaves calls each held save again and drops those that
 * succeed. Process reset empties the list.
 */
#include "framework/failed_saves.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/last_error.h"
#include "platform/core/process_reset.h"

namespace {

struct Held {
  std::string path;
  std::function<int()> save;
  DWORD error = 0;
};

std::vector<Held>& HeldSaves() {
  static std::vector<Held> held;
  return held;
}

const ProcessResetPart kResetFailedSaves(RESET_FRAMEWORK, [] { HeldSaves().clear(); });

}  // namespace

void HoldFailedSave(const std::string& path, std::function<int()> save) {
  // The error is read first and set back at the end, so the caller still sees the save's error
  // after this bookkeeping.
  const DWORD error = GetLastError();
  ForgetFailedSave(path);
  HeldSaves().push_back(Held{path, std::move(save), error});
  SetLastError(error);
}

void ForgetFailedSave(const std::string& path) {
  std::vector<Held>& held = HeldSaves();
  for (size_t i = 0; i < held.size(); ++i) {
    if (held[i].path != path) continue;
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

int RetryFailedSaves() {
  std::vector<Held>& held = HeldSaves();
  for (size_t i = 0; i < held.size();) {
    // A save may hold or forget paths itself: the entry is taken out first.
    Held entry = held[i];
    if (entry.save && entry.save()) {
      ForgetFailedSave(entry.path);
      // No increment here: the forget erased the entry, so the next one has moved into place i.
      continue;
    }
    const DWORD error = GetLastError();
    // The entry may have moved (or gone) while its save ran.
    for (Held& h : held)
      if (h.path == entry.path) h.error = error;
    ++i;
  }
  return held.empty() ? 1 : 0;
}

std::vector<HeldSave> HeldFailedSaves() {
  std::vector<HeldSave> saves;
  for (const Held& h : HeldSaves()) saves.push_back(HeldSave{h.path, h.error});
  return saves;
}
