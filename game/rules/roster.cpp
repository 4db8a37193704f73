/*
 * Keeps the global roster of kRosterSize characters. A reset fills it with class-0 characters,
 * which count as free slots, and adding a character copies it into the lowest free index. The
 * reset is registered as a RESET_DATAMODEL part of the process reset.
 */
#include "game/rules/roster.h"

#include "platform/core/process_reset.h"

VECTOR_CLASS<cFriend> g_Roster;

void ResetRoster() {
  g_Roster.clear();
  g_Roster.resize(kRosterSize);
  for (cFriend& c : g_Roster) c.m_nClass = 0;
}

int FindFreeRosterSlot(const VECTOR_CLASS<cFriend>& roster) {
  for (size_t i = 0; i < roster.size(); ++i)
    if (!IsRosterSlotInUse(roster[i])) return static_cast<int>(i);
  return -1;
}

int CountUsedRosterSlots(const VECTOR_CLASS<cFriend>& roster) {
  int n = 0;
  for (const cFriend& c : roster) n += IsRosterSlotInUse(c);
  return n;
}

int AddFriendToRoster(const cFriend& chara, std::string* nameOut) {
  int slot = FindFreeRosterSlot(g_Roster);
  if (slot < 0) return 0;
  g_Roster[slot] = chara;
  if (nameOut) *nameOut = chara.m_strName;
  return 1;
}

namespace {
const ProcessResetPart kResetRoster(RESET_DATAMODEL, [] { ResetRoster(); });
}  // namespace
