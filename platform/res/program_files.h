// Program files of a folder, standing in for "*.exe": the files a program
// can start, and the string resources they carry, read as data.
#pragma once

#include <string>
#include <vector>

#include "platform/core/win32.h"

// The names (CP932, without the folder) of the executable regular files of
// the folder (a stored path; empty: the working folder) whose name ends in
// ".exe" or has no extension, sorted by name ignoring ASCII case (ties by
// bytes). Empty when there is none.
std::vector<std::string> ListProgramFiles(const std::string& folder);

// Reads string `id` of the program file at the stored path, as data: the
// file is never loaded or run. False for a missing, truncated or foreign
// file, or when the string is absent.
bool LoadStringFromProgram(LPCSTR path, UINT id, std::string& out);
