// Combo rows of the records an action refers to by number: the open
// stage's position groups, the allies and the terrains. A stored reference
// past its table (one that shrank after the action was made) gets rows of
// the placeholder up to it, so the dialog shows it and OK keeps it; a
// current value of -1 (a new action's default) adds none.
#pragma once

#include <string>

#include "datamodel/containers.h"

// Groups 1..count - 1 of g_Stage as "%s %s" (two digits, name); row r is
// group r + 1.
void MakeGroupPosRows(VECTOR_CLASS<std::string>& rows, int current);
// Allies 1..count - 1 of g_FriendTable (three digits, name); row r is
// ally r + 1.
void MakeFriendRows(VECTOR_CLASS<std::string>& rows, int current);
// Every terrain of g_LandTable, numbered from 001; row r is terrain r.
void MakeTerrainRows(VECTOR_CLASS<std::string>& rows, int current);
// Appends "%s %s" rows (number value + offset padded to width, the
// placeholder) until value has its row; first is the value of row 0.
// Values below first or far past the table get none.
void PadMissingRows(VECTOR_CLASS<std::string>& rows, int first, int value, int width, int offset);
