// Memory, disk, operating-system and processor facts, Win32-shaped.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/win32.h"

// Memory figures in bytes; values above 4 GB are clamped to 0xFFFFFFFF,
// as a 32-bit program sees them (never wrapped).
struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORD dwTotalPhys;
  DWORD dwAvailPhys;
  DWORD dwTotalPageFile;
  DWORD dwAvailPageFile;
  DWORD dwTotalVirtual;
  DWORD dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;

void GlobalMemoryStatus(LPMEMORYSTATUS status);

// The host's memory in full width, before clamping.
struct MemoryFacts {
  uint64_t totalPhys = 0;
  uint64_t availPhys = 0;
  uint64_t totalPageFile = 0;  // memory plus swap
  uint64_t availPageFile = 0;
  uint64_t totalVirtual = 0;  // the address-space limit
  uint64_t availVirtual = 0;
};

// Reads /proc/meminfo, the address-space limit and this process's size.
MemoryFacts HostMemoryFacts();
// Tests: GlobalMemoryStatus reports these instead of the host's (null
// restores the host).
void SetMemoryFactsForTest(const MemoryFacts* facts);

// Free bytes for the caller, total bytes and free bytes of the file system
// holding directory (a stored path; null = the working folder). FALSE when
// the folder does not exist.
BOOL GetDiskFreeSpaceExA(LPCSTR directory, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree);
// Tests: every query answers this many free bytes (null restores the host).
void SetDiskFreeForTest(const uint64_t* bytes);

#ifndef VER_PLATFORM_WIN32s
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#endif

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;

// The compatibility answer: Windows NT 6.1 build 7601 with no service-pack
// text, so version checks written for Windows pass as they did there.
BOOL GetVersionExA(LPOSVERSIONINFOA info);

// The host system in one line, e.g. "Debian GNU/Linux 12 (bookworm) (Linux
// 6.1.0-18-amd64)": PRETTY_NAME of /etc/os-release, then the kernel.
std::string HostOsLine();

// Processor vendor (12 characters) and brand (48 bytes) from CPUID; both
// empty when there is no CPUID (on other processors, from /proc/cpuinfo).
bool ReadCpuId(std::string& vendor, std::string& brand);

// The processor's time-stamp counter (nanoseconds where there is none).
uint64_t ReadTimeStampCounter();

// The processor's clock in Hz: the host's figure ("cpu MHz" of
// /proc/cpuinfo), else time-stamp ticks counted over a 10 ms sleep.
double HostProcessorHz();

// Whether the processor clock may be taken for the report: off when the
// environment has CV_CPU_SPEED=skip, when the clock is virtual, or when a
// test switched it off.
bool CpuSpeedMeasurementEnabled();
void SetCpuSpeedMeasurement(bool enabled);
