/*
 * Holds the roster, party and system copies that a retry restores; a program reset empties them.
 */
#include "game/map/stage_backup.h"

#include "game/rules/roster.h"
#include "platform/core/process_reset.h"

VECTOR_CLASS<cFriend> g_RosterBackup;
cParty g_PartyBackup;
cSystem g_SystemBackup;

namespace {

// On a program reset the roster copy is emptied and the party and system copies return to
// default-constructed records.
const ProcessResetPart kResetBackups(RESET_PROGRAMS, [] {
  g_RosterBackup.clear();
  g_PartyBackup = cParty();
  g_SystemBackup = cSystem();
});

}  // namespace

void TakeStageBackup() {
  g_RosterBackup = g_Roster;
  g_PartyBackup = g_Party;
  g_SystemBackup = g_System;
}

void RestoreStageBackup() {
  g_Roster = g_RosterBackup;
  g_Party = g_PartyBackup;
  g_System = g_SystemBackup;
}
