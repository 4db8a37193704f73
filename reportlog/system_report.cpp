/*
 * Gathers facts about the running system (the OS line and version, the CPU's vendor, brand and
 * clock, physical and virtual memory, free disk space) and formats them as the system report in
 * the report log. WriteSystemReport needs the log made by CreateLogFile first. It fills a
 * SystemReportFacts through GetOsName, GetCpuName, GetMemoryStatus and GetDiskFree, turns it into
 * text with FormatSystemReport and writes it with one LogPrintf. OsNameFromVersion and
 * FormatSystemReport work only on their arguments, so any version record or facts can be passed
 * in.
 */
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "reportlog/report_log.h"
#include "platform/core/file_wrappers.h"

namespace {

// Maps a platform id and version to a name, e.g. NT 6.1 gives "Windows 7". An unlisted pair gives
// "", so the OS line then begins with a space.
const char* WindowsName(const OSVERSIONINFOA& info) {
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
      if (info.dwMinorVersion == 0) return "Windows 95";
      if (info.dwMinorVersion == 10) return "Windows 98";
      if (info.dwMinorVersion == 90) return "Windows Me";
      return "";
    case VER_PLATFORM_WIN32_NT:
      if (info.dwMajorVersion == 3) return "Windows NT 3.51";
      if (info.dwMajorVersion == 4) return "Windows NT 4.0";
      if (info.dwMajorVersion == 5 && info.dwMinorVersion == 0) return "Windows 2000";
      if (info.dwMajorVersion == 5 && info.dwMinorVersion == 1) return "Windows XP";
      if (info.dwMajorVersion == 5 && info.dwMinorVersion == 2)
        return "Windows XP Professional x64 Edition ?";
      if (info.dwMajorVersion == 6 && info.dwMinorVersion == 0) return "Windows Vista";
      if (info.dwMajorVersion == 6 && info.dwMinorVersion == 1) return "Windows 7";
      if (info.dwMajorVersion == 6 && info.dwMinorVersion == 2) return "Windows 8";
      return "";
    case VER_PLATFORM_WIN32s:
      return "Windows 3.1";
    default:
      return "";
  }
}

// An unknown platform reports 6.1. Win9x reports major 1 with the record's minor (Windows 98:
// 1.10), and NT reports its real numbers.
void VersionNumbers(const OSVERSIONINFOA& info, int* major, int* minor) {
  int ma = 6, mi = 1;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      ma = 1, mi = 0;
      break;
    case VER_PLATFORM_WIN32_WINDOWS:
      ma = 1, mi = static_cast<int>(info.dwMinorVersion);
      break;
    case VER_PLATFORM_WIN32_NT:
      ma = static_cast<int>(info.dwMajorVersion), mi = static_cast<int>(info.dwMinorVersion);
      break;
    default:
      break;
  }
  if (major) *major = ma;
  if (minor) *minor = mi;
}

// Divides by 1,048,576, e.g. 1,073,741,824 bytes gives 1024.0.
double Megabytes(DWORD bytes) { return static_cast<double>(bytes) * (1.0 / 1024) * (1.0 / 1024); }

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts text longer than 1023 bytes without warning and always ends the buffer with a
// terminator.
std::string Printf(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  return buffer;
}

}  // namespace

std::string OsNameFromVersion(const OSVERSIONINFOA& info, const char* hostName, int* major, int* minor) {
  VersionNumbers(info, major, minor);
  // szCSDVersion may fill its array with no terminator, so strnlen keeps the copy inside the
  // array.
  std::string csd(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof(info.szCSDVersion)));
  const char* name = hostName ? hostName : WindowsName(info);
  return Printf("%s %s PID %d Build %d", name, csd.c_str(), static_cast<int>(info.dwPlatformId),
                static_cast<int>(info.dwBuildNumber));
}

void GetOsName(std::string* text, int* major, int* minor) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // The result is not checked. When the call fails, the record stays zeroed and the numbers come
  // from that zeroed record.
  GetVersionExA(&info);
  std::string host = HostOsLine();
  std::string line = OsNameFromVersion(info, host.c_str(), major, minor);
  if (text) *text = line;
}

int GetOsVersion(int major, int minor) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // Compares the raw numbers, not VersionNumbers' mapping. Asking for 5.1 on 6.0 gives 1 because 6
  // > 5.
  if (!GetVersionExA(&info)) return 0;
  int ma = static_cast<int>(info.dwMajorVersion), mi = static_cast<int>(info.dwMinorVersion);
  return ma > major || (ma == major && mi >= minor) ? 1 : 0;
}

void GetMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  status->dwLength = sizeof(MEMORYSTATUS);
  GlobalMemoryStatus(status);
}

DWORD GetAvailPhysMemory() {
  MEMORYSTATUS status{};
  GetMemoryStatus(&status);
  return status.dwAvailPhys;
}

double MeasureCpuSpeed() { return CpuSpeedMeasurementEnabled() ? HostProcessorHz() : 0.0; }

void GetCpuName(CpuInfo* info) {
  if (!info) return;
  // Zeroing first lets strncpy with size - 1 always leave a terminator. Names longer than 255
  // bytes are cut.
  std::memset(info, 0, sizeof(*info));
  std::string vendor, brand;
  ReadCpuId(vendor, brand);
  std::strncpy(info->szVendor, vendor.c_str(), sizeof(info->szVendor) - 1);
  std::strncpy(info->szBrand, brand.c_str(), sizeof(info->szBrand) - 1);
  info->dClock = MeasureCpuSpeed();
}

int GetDiskFree(const char* root) {
  ULARGE_INTEGER free{};
  if (!GetDiskFreeSpaceExA(root, &free, nullptr, nullptr)) return 0;
  // At 2^31 bytes or more the result is capped, e.g. 3 GB free gives 2,147,483,647.
  return free.QuadPart >= 0x80000000ull ? 2147483647 : static_cast<int>(free.QuadPart);
}

std::string FormatSystemReport(const SystemReportFacts& f) {
  std::string out;
  out += Printf("OS : %s\n", f.osName.c_str());
  // Hz are truncated to whole MHz, e.g. 2.4e9 gives 2400.
  out += Printf("CPU : %s %s %d\n", f.cpuVendor.c_str(), f.cpuBrand.c_str(),
                static_cast<int>(f.cpuHz / 1000 / 1000));
  out += Printf("Mem Total : %.3fMB\n", Megabytes(f.memory.dwTotalPhys));
  out += Printf("Mem Free : %3.fMB\n", Megabytes(f.memory.dwAvailPhys));
  out += Printf("Vir Total : %.3fMB\n", Megabytes(f.memory.dwTotalVirtual));
  out += Printf("Vir Free : %3.fMB\n", Megabytes(f.memory.dwAvailVirtual));
  // diskFree is at most 2,147,483,647, so the cast keeps it and the line shows at most about 2048
  // MB.
  out += Printf("HD Free : %3.fMB\n", Megabytes(static_cast<DWORD>(f.diskFree)));
  return out;
}

int WriteSystemReport() {
  std::string path = GetLogFilePath();
  HANDLE file = INVALID_HANDLE_VALUE;
  // Opening the existing file only checks that the log is there. Before CreateLogFile, or once the
  // file is gone, nothing is written and 0 is returned.
  if (path.empty() || !OpenFileWriteExisting(&file, path.c_str())) return 0;
  CloseFile(&file);
  SystemReportFacts facts;
  GetOsName(&facts.osName, nullptr, nullptr);
  CpuInfo cpu;
  GetCpuName(&cpu);
  facts.cpuVendor = cpu.szVendor;
  facts.cpuBrand = cpu.szBrand;
  facts.cpuHz = cpu.dClock;
  GetMemoryStatus(&facts.memory);
  facts.diskFree = GetDiskFree(nullptr);
  // One LogPrintf of the whole report: a single open, append and close.
  std::string report = FormatSystemReport(facts);
  // Every line of the report ends in "\n", so the last character removed is always that newline.
  report.pop_back();  // LogPrintf adds the last "\n"
  return LogPrintf("%s", report.c_str());
}
