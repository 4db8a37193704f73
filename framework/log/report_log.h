// Report log, error-context log, error boxes and the system report.
// Used by every layer from the data model up, so it sits below it.
#pragma once

#include "platform/core/win32.h"

// Report log: created empty at start-up, then one open-append-close per line
// (text mode: "\n" is stored as CR LF).
int CreateLogFile(const char* path);
int LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfEc(const char* format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintfBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Error-context log (switched off in both programs).
void SetEcLogFile(int enable, const char* path);
void EcLogWrite(const char* text);
void ECSP(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ECMSP(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Message boxes.
int ErrorBox(const char* text, const char* caption, UINT type);
int ShowMessage(HWND owner, const char* text, const char* caption, UINT type);
int ErrorBoxText(const char* text);
int ErrorBoxPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void OutOfMemoryExit();
void ResourceShortageExit();

// System report appended to the report log at start-up.
int WriteSystemReport();
