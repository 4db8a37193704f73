// The editor saves every file under "data\database\" as one save; both
// programs bring that save to its end before they read any of them. Here
// too: how any failed save is told.
#pragma once

#include <string>

#include "platform/core/win32.h"

// A save of the database files that a crash or a failed rename interrupted
// is finished (or, cut short before its commit, dropped), so that every
// file is of one save. 0 when it could not be finished: the files are then
// of two saves and none may be read; the last error tells why (a commit
// record that is not followed is ERROR_INVALID_DATA, with a line in the
// report log).
int FinishDatabaseSave();

// For a box: the interrupted save, by its record, and why it could not be
// finished (the last error FinishDatabaseSave left); or the folder on the
// way to the record that may not be read.
std::string UnfinishedDatabaseSaveText(DWORD error);

// For a box: why a save failed, in one sentence, from the last error it
// left.
std::string SaveErrorText(DWORD error);

// Tells a failed save of path in the report log and a box: the file and
// why, from the last error the save left. Always 0.
int TellSaveFailure(const char* path);

// Tells a failed save of path in the report log only: the file and why,
// from the last error the save left (a link out of the game folder named
// as LogLinkOutRefusal names it). The line; the last error is kept.
std::string LogSaveFailure(const char* path);
