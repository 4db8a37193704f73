// Report log, error-context log, error boxes and the system report.
// Used by every layer from the data model up, so it sits below it.
#pragma once

#include <string>

#include "platform/core/sysinfo.h"
#include "platform/core/win32.h"

// Report log: created empty at start-up, then one open-append-close per line
// (text mode: "\n" is stored as CR LF). Lines from several threads are
// written one at a time.
int CreateLogFile(const char* path);
int LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As LogPrintf (the text cut to 1023 bytes), and the text to EcLogWrite.
int LogPrintfEc(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As LogPrintfEc, then the text in an error box. The box is shown even when
// the log line is lost.
int LogPrintfBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// After a failed save of path (a stored path): when a symbolic link out of
// the game folder kept it (the last error ERROR_SYMLINK_CLASS_DISABLED), a
// line in the report log naming the file and the link. The line, or ""
// when something else failed the save. The last error is kept.
std::string LogLinkOutRefusal(const char* path);
// The kept report log path (empty before CreateLogFile).
std::string GetLogFilePath();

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

// What GetCpuName finds.
struct CpuInfo {
  char szBrand[256];
  char szVendor[256];
  double dClock;  // Hz
};

// The OS line ("%s %s PID %d Build %d") and version numbers; any argument
// may be null. The name is the host system's line (see HostOsLine); the
// numbers are those GetVersionExA reports.
void GetOsName(std::string* text, int* major, int* minor);
// The OS line for a given version record. A non-null hostName replaces the
// name that the Windows table would give.
std::string OsNameFromVersion(const OSVERSIONINFOA& info, const char* hostName, int* major, int* minor);
// 1 when the running system is at least major.minor.
int GetOsVersion(int major, int minor);
void GetMemoryStatus(MEMORYSTATUS* status);
// Free physical memory in bytes (clamped to 32 bits).
DWORD GetAvailPhysMemory();
void GetCpuName(CpuInfo* info);
// The processor's clock in Hz, taken from the host without holding
// start-up (0 when switched off, see CpuSpeedMeasurementEnabled).
double MeasureCpuSpeed();
// Free bytes on root's file system (null = the working folder), capped at
// 2,147,483,647; 0 when the query fails.
int GetDiskFree(const char* root);

// The facts of the system report, and its text.
struct SystemReportFacts {
  std::string osName;
  std::string cpuVendor;
  std::string cpuBrand;
  double cpuHz = 0;
  MEMORYSTATUS memory{};
  int diskFree = 0;
};
std::string FormatSystemReport(const SystemReportFacts& facts);
