// Data files: a 4-byte version header, then a record or a table body.
// Opening checks the header; reading is checked against the bytes left, and
// a damaged file is marked on its handle (FileHasFailed) so that the whole
// load fails and commits nothing.
#pragma once

#include <cstdint>

#include "platform/core/files.h"

// Opens a data file and reads its header into g_ReadVersion. Refuses a file
// newer than DATA_VERSION (g_bNewerFile := 1); any other outcome sets
// g_bNewerFile to 0. Gives INVALID_HANDLE_VALUE on failure.
HANDLE OpenDataFileForRead(const char* path);
// Creates a data file (a safe save) and writes the header. 1 on success.
int CreateDataFileForWrite(HANDLE* file, const char* path);
// Closes a data file. 1 when it closed cleanly (for a file being written:
// every write succeeded and the file was committed), else 0.
int CloseDataFile(HANDLE file);

// 1 while no read or write on the file has failed.
int DataFileIntact(HANDLE file);
// Bytes between the file pointer and the end (0 for a bad handle).
int64_t DataBytesRemaining(HANDLE file);
// Reads exactly count bytes; a short read marks the file damaged. Nothing
// is read from a file already marked. 1 on success.
int ReadField(HANDLE file, void* buffer, DWORD count);
// The next count bytes in place when the file is held in memory and has
// them (the file pointer moves past them); null otherwise, nothing moved.
const char* TakeBytes(HANDLE file, DWORD count);
// Writes count bytes; a failed write marks the file (the save then fails).
int WriteField(HANDLE file, const void* buffer, DWORD count);
// Reads a signed 32-bit element count; a negative count or one that the
// remaining bytes cannot hold at minBytes per element marks the file damaged.
int ReadCount(HANDLE file, DWORD minBytes, int* count);
// Writes an element count.
int WriteCount(HANDLE file, size_t count);
