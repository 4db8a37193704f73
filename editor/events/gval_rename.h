// The common-variable lists of the action dialogs and the rename of one
// variable from them.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "framework/dlg_class.h"

// The numbered names of the common variables 1 to the last ("007 name").
void BuildVariableNames(VECTOR_CLASS<std::string>& names);

// Asks for a new name of common variable number (at most 12 characters,
// one line), placed at anchor. An unknown number (0: no row chosen) only
// beeps. The table takes the name at once, whatever the dialog does
// afterwards; with saveNow "data\GValInfo.dat" is written too, and a
// failed write is shown in an error box (the new name stays); without, the
// write is held for a later save or the end. 1 when renamed.
int RenameCommonVar(DLG_CLASS* dialog, int number, CTRL_CLASS* anchor, int saveNow);
