// The thin file wrappers that the data files and the logs are written with.
#pragma once

#include "platform/core/files.h"

// Opens an existing file for reading (sequential, sharing read and write).
// 1 when the handle is valid.
int OpenFileRead(HANDLE* file, const char* path);
// Creates or replaces a file for writing; the replacement is a safe save that
// CloseFile commits. 1 when the handle is valid.
int CreateFileTruncate(HANDLE* file, const char* path);
// Opens an existing file for writing in place (appending to a log).
int OpenFileWriteExisting(HANDLE* file, const char* path);
// ReadFile of count bytes; 1 when the call succeeded (bytes moved not reported).
int ReadBytesH(HANDLE file, void* buffer, DWORD count);
// The same with the handle passed by its variable.
int ReadBytes(HANDLE* file, void* buffer, DWORD count);
// WriteFile of count bytes; 1 when the call succeeded.
int WriteBytes(HANDLE file, const void* buffer, DWORD count);
// File pointer to the start / to the end.
int SeekBegin(HANDLE file);
int SeekEnd(HANDLE file);
// CloseHandle, then the variable becomes INVALID_HANDLE_VALUE. Gives
// CloseHandle's result (0 when a safe save was not committed).
int CloseFile(HANDLE* file);
