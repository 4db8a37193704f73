// The 99 save files "user_data\SaveData01.dat" .. "SaveData99.dat": file
// names, saving, loading and the scan that rebuilds the slot headers.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "game/rules/save_file_info.h"

// File name of slot 0..98.
std::string MakeSaveFileName(int slot);
// Saves the global party and roster into the slot through a safe save (the
// old file stays when writing fails); the slot's header is refreshed. 1 on
// success, 0 when the file could not be written (the header is kept).
int SaveGame(int slot);
// Loads the slot into the global party and roster. 0, with nothing
// changed, when the file is missing, newer, damaged or its roster is not
// 64 characters.
int LoadGame(int slot);
// Rebuilds every header from the files, reading only each file's start
// (its party and roster count); a missing or damaged file, or one whose
// header does not fit that start, is an empty slot. Characters are read
// without their slot repairs.
void ScanSaveSlots(VECTOR_CLASS<cSaveFileInfo>& headers);
