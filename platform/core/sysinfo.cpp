/*
 * Answers Win32-style questions about memory, disk space, the system version and the processor
 * from Linux sources: /proc files, getrlimit, statvfs, uname and, on x86, CPUID and the time-stamp
 * counter. Memory and disk queries first check test overrides kept in function-local statics
 * behind one mutex, and read the host only when none is set. GlobalMemoryStatus gathers full-width
 * MemoryFacts and clamps each figure to 32 bits.
 */
#include "platform/core/sysinfo.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/core/host_path.h"
#include "platform/core/process_reset.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
// Defined only for x86 builds, where CPUID and rdtsc are used directly; other processors fall back
// to /proc/cpuinfo and QueryPerformanceCounter.
#define CV_HAVE_CPUID 1
#endif

namespace {

std::mutex& OverrideLock() {
  static std::mutex lock;
  return lock;
}
std::optional<MemoryFacts>& MemoryOverride() {
  static std::optional<MemoryFacts> facts;
  return facts;
}
std::optional<uint64_t>& DiskOverride() {
  static std::optional<uint64_t> bytes;
  return bytes;
}
std::atomic<bool> g_cpuSpeed{true};

// Saturates instead of wrapping: 0x200000000 (8 GiB) becomes 0xFFFFFFFF, while 3 GiB passes
// unchanged.
DWORD Clamp32(uint64_t v) { return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(v); }

// "Key:   123 kB" lines of /proc files, in bytes.
uint64_t ProcValue(const char* file, const char* key) {
  std::ifstream in(file);
  std::string line;
  size_t keyLen = std::strlen(key);
  while (std::getline(in, line)) {
    // The key must be followed directly by a colon, and strtoull skips the blanks and stops at "
    // kB", so "MemTotal:  16384 kB" gives 16777216; a missing key or unreadable file gives 0.
    if (line.compare(0, keyLen, key) == 0 && line.size() > keyLen && line[keyLen] == ':') {
      return std::strtoull(line.c_str() + keyLen + 1, nullptr, 10) * 1024;
    }
  }
  return 0;
}

uint64_t AddressSpaceLimit() {
  rlimit limit{};
  // Without a limit, the 47-bit user address space of x86-64 Linux.
  const uint64_t kUserSpace = 1ull << 47;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUserSpace;
  return static_cast<uint64_t>(limit.rlim_cur);
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 12, "PRETTY_NAME=") != 0) continue;
    std::string v = line.substr(12);
    // A quoted value loses its first and last character, so PRETTY_NAME="Some Linux 1" gives Some
    // Linux 1; only the first PRETTY_NAME line counts.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
  }
  return "";
}

std::string CpuInfoValue(const char* key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  size_t keyLen = std::strlen(key);
  while (std::getline(in, line)) {
    // Only the first line starting with the key counts, so with several processors the first one's
    // entry answers.
    if (line.compare(0, keyLen, key) != 0) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    size_t start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "";
}

// Time-stamp ticks over a short sleep (the processor is left alone meanwhile).
double MeasureTimeStampRate() {
  timespec a{}, b{}, pause{0, 10 * 1000 * 1000};
  clock_gettime(CLOCK_MONOTONIC, &a);
  uint64_t t0 = ReadTimeStampCounter();
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  uint64_t t1 = ReadTimeStampCounter();
  clock_gettime(CLOCK_MONOTONIC, &b);
  double seconds = static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e9;
  // Ticks per second of monotonic time: 30,000,000 ticks over 0.01 s give 3e9 Hz; a zero interval
  // gives 0.
  return seconds > 0 ? static_cast<double>(t1 - t0) / seconds : 0.0;
}

}  // namespace

MemoryFacts HostMemoryFacts() {
  MemoryFacts f;
  f.totalPhys = ProcValue("/proc/meminfo", "MemTotal");
  f.availPhys = ProcValue("/proc/meminfo", "MemAvailable");
  f.totalPageFile = f.totalPhys + ProcValue("/proc/meminfo", "SwapTotal");
  f.availPageFile = f.availPhys + ProcValue("/proc/meminfo", "SwapFree");
  f.totalVirtual = AddressSpaceLimit();
  uint64_t used = ProcValue("/proc/self/status", "VmSize");
  // The limit less this process's VmSize, floored at 0 instead of wrapping.
  f.availVirtual = used < f.totalVirtual ? f.totalVirtual - used : 0;
  return f;
}

void SetMemoryFactsForTest(const MemoryFacts* facts) {
  std::lock_guard<std::mutex> hold(OverrideLock());
  MemoryOverride() = facts ? std::optional<MemoryFacts>(*facts) : std::nullopt;
}

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  MemoryFacts f;
  {
    std::lock_guard<std::mutex> hold(OverrideLock());
    // The override is copied under the lock; without one, the host's files are read while the lock
    // is held.
    f = MemoryOverride() ? *MemoryOverride() : HostMemoryFacts();
  }
  status->dwLength = sizeof(MEMORYSTATUS);
  // Percent in use, with availPhys capped at totalPhys so the result stays within 0 to 100: 2 GiB
  // free of 8 GiB gives 100 - 25 = 75, and a zero total gives 0.
  status->dwMemoryLoad =
      f.totalPhys ? static_cast<DWORD>(100 - (f.availPhys > f.totalPhys ? f.totalPhys : f.availPhys) * 100 /
                                                 f.totalPhys)
                  : 0;
  status->dwTotalPhys = Clamp32(f.totalPhys);
  status->dwAvailPhys = Clamp32(f.availPhys);
  status->dwTotalPageFile = Clamp32(f.totalPageFile);
  status->dwAvailPageFile = Clamp32(f.availPageFile);
  status->dwTotalVirtual = Clamp32(f.totalVirtual);
  status->dwAvailVirtual = Clamp32(f.availVirtual);
}

void SetDiskFreeForTest(const uint64_t* bytes) {
  std::lock_guard<std::mutex> hold(OverrideLock());
  DiskOverride() = bytes ? std::optional<uint64_t>(*bytes) : std::nullopt;
}

BOOL GetDiskFreeSpaceExA(LPCSTR directory, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree) {
  {
    std::lock_guard<std::mutex> hold(OverrideLock());
    // All three figures get the one number and the path is not looked at, so even a directory that
    // does not exist gets TRUE.
    if (DiskOverride()) {
      if (freeToCaller) freeToCaller->QuadPart = *DiskOverride();
      if (total) total->QuadPart = *DiskOverride();
      if (totalFree) totalFree->QuadPart = *DiskOverride();
      return TRUE;
    }
  }
  std::string host = ".";
  // A null or empty directory means "." (the working folder); any other path must map to a host
  // path or the call fails.
  if (directory && *directory && !MapToHostPath(directory, host)) return FALSE;
  struct statvfs st {};
  if (statvfs(host.c_str(), &st) != 0) return FALSE;
  // Block counts are in units of f_frsize, with f_bsize when that is 0; f_bavail leaves out blocks
  // reserved for the superuser, so freeToCaller can be below totalFree.
  uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
  if (freeToCaller) freeToCaller->QuadPart = static_cast<uint64_t>(st.f_bavail) * unit;
  if (total) total->QuadPart = static_cast<uint64_t>(st.f_blocks) * unit;
  if (totalFree) totalFree->QuadPart = static_cast<uint64_t>(st.f_bfree) * unit;
  return TRUE;
}

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (!info) return FALSE;
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 7601;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof(info->szCSDVersion));
  return TRUE;
}

std::string HostOsLine() {
  std::string line = OsReleaseName();
  utsname u{};
  if (uname(&u) == 0) {
    std::string kernel = std::string(u.sysname) + " " + u.release;
    line = line.empty() ? kernel : line + " (" + kernel + ")";
  }
  return line;
}

bool ReadCpuId(std::string& vendor, std::string& brand) {
  vendor.clear();
  brand.clear();
#ifdef CV_HAVE_CPUID
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(0, &a, &b, &c, &d) || a < 1) return false;
  char v[12];
  std::memcpy(v, &b, 4);
  std::memcpy(v + 4, &d, 4);
  std::memcpy(v + 8, &c, 4);
  vendor.assign(v, 12);
  // The brand needs extended leaves 0x80000002 to 0x80000004, 16 bytes each, plus the terminator
  // in text; without them brand stays empty but the call still returns true.
  if (__get_cpuid(0x80000000u, &a, &b, &c, &d) && a >= 0x80000004u) {
    char text[49] = {};
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
      __get_cpuid(0x80000002u + leaf, &a, &b, &c, &d);
      unsigned regs[4] = {a, b, c, d};
      std::memcpy(text + leaf * 16, regs, 16);
    }
    brand = text;  // NUL-padded by the processor
  }
  return true;
#else
  vendor = CpuInfoValue("vendor_id");
  brand = CpuInfoValue("model name");
  return !vendor.empty() || !brand.empty();
#endif
}

uint64_t ReadTimeStampCounter() {
#ifdef CV_HAVE_CPUID
  return __rdtsc();
#else
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<uint64_t>(c.QuadPart) * 1000;
#endif
}

double HostProcessorHz() {
  double mhz = std::strtod(CpuInfoValue("cpu MHz").c_str(), nullptr);
  // strtod gives 0 for an empty or unparsable figure, which sends the call to measuring; "2893.2"
  // gives 2.8932e9 Hz.
  return mhz > 0 ? mhz * 1e6 : MeasureTimeStampRate();
}

bool CpuSpeedMeasurementEnabled() {
  const char* env = std::getenv("CV_CPU_SPEED");
  if (env && std::strcmp(env, "skip") == 0) return false;
  return g_cpuSpeed.load() && !IsVirtualClock();
}

void SetCpuSpeedMeasurement(bool enabled) { g_cpuSpeed.store(enabled); }

namespace {
// Handed to ProcessResetPart with RESET_CORE; its callback restores the host's memory and disk
// answers and turns measurement on again.
const ProcessResetPart kResetFacts(RESET_CORE, [] {
  SetMemoryFactsForTest(nullptr);
  SetDiskFreeForTest(nullptr);
  SetCpuSpeedMeasurement(true);
});
}  // namespace
