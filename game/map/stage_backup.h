// The player's state as a stage was first entered: copies of the roster,
// the party and the system record, so that a retry starts from exactly
// that state again. Kept for the life of the program.
#pragma once

#include "datamodel/chara.h"
#include "datamodel/containers.h"
#include "datamodel/system.h"
#include "game/rules/party.h"

extern VECTOR_CLASS<cFriend> g_RosterBackup;
extern cParty g_PartyBackup;
extern cSystem g_SystemBackup;

// Copies the live roster, party and system record into the backups.
void TakeStageBackup();
// Copies the backups back over the live records.
void RestoreStageBackup();
