// The editor saves every file under "data\database\" as one save; both
// programs bring that save to its end before they read any of them.
#pragma once

// A save of the database files that a crash or a failed rename interrupted
// is finished (or, cut short before its commit, dropped), so that every
// file is of one save. 0 when it could not be finished.
int FinishDatabaseSave();
