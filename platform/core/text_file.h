// Whole files in text mode, as the C runtime's "wt" and "rt" treat them:
// written with every line feed as CR LF, read with every CR LF as a line
// feed. Names are stored paths (mapped as every file access is).
#pragma once

#include <string>

#include "platform/core/win32.h"

// Writes text as the whole file, each "\n" as "\r\n", through a safe save:
// false with the last error set, and the previous file untouched, when the
// file cannot be created or any write fails.
bool WriteTextFile(LPCSTR path, const std::string& text);
// Reads the whole file; each "\r\n" becomes "\n", a lone "\r" stays. False
// (text left empty) when the file cannot be opened or read, or is larger
// than any text file (whole_file::kTextBytes).
bool ReadTextFile(LPCSTR path, std::string* text);

// The conversions alone.
std::string ToCrLf(const std::string& text);
std::string FromCrLf(const std::string& bytes);
