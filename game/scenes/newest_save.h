// The load list's first choice: the newest save.
#pragma once

#include "datamodel/containers.h"
#include "game/rules/save_file_info.h"
#include "platform/core/win32.h"

// The time as a day number counted from 1899-12-30, the time of day to the
// second as its fraction; day 0 is the last day of the month before. False
// for an all-zero time or one that does not exist.
bool SaveDayNumber(const SYSTEMTIME& time, double* day);
// The slot of the newest existing save, the lower slot on a tie; 0 when no
// save has a usable time after 1899-12-30.
int NewestSaveSlot(const VECTOR_CLASS<cSaveFileInfo>& headers);
