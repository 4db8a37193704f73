/*
 * Tests Win32-style system information calls over host facts. SetMemoryFactsForTest and
 * SetDiskFreeForTest inject values, and each hook is cleared with nullptr right after the call it
 * feeds, before any expectation can fail.
 */
#include "platform/core/sysinfo.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace {

const uint64_t kGB = 1024ull * 1024 * 1024;

// Values that overflow the 32-bit fields saturate at 0xFFFFFFFF instead of wrapping: the 16 GiB
// total becomes 0xFFFFFFFF, while 3 GiB fits. The load of 82 agrees with 13 of 16 GiB in use,
// 81.25 percent, rounded up, so it comes from the unclamped values.
TEST(SysInfo, MemoryIsClampedNeverWrapped) {
  MemoryFacts facts;
  facts.totalPhys = 16 * kGB;
  facts.availPhys = 3 * kGB;
  facts.totalPageFile = 0x100000000ull;  // one past 32 bits
  facts.availPageFile = 0xFFFFFFFFull;
  facts.totalVirtual = 1ull << 47;
  facts.availVirtual = 0;
  SetMemoryFactsForTest(&facts);
  MEMORYSTATUS s{};
  GlobalMemoryStatus(&s);
  SetMemoryFactsForTest(nullptr);
  EXPECT_EQ(s.dwLength, sizeof(MEMORYSTATUS));
  EXPECT_EQ(s.dwTotalPhys, 0xFFFFFFFFu);
  EXPECT_EQ(s.dwAvailPhys, 3 * kGB);
  EXPECT_EQ(s.dwTotalPageFile, 0xFFFFFFFFu);
  EXPECT_EQ(s.dwAvailPageFile, 0xFFFFFFFFu);
  EXPECT_EQ(s.dwTotalVirtual, 0xFFFFFFFFu);
  EXPECT_EQ(s.dwAvailVirtual, 0u);
  EXPECT_EQ(s.dwMemoryLoad, 82u);
}

TEST(SysInfo, HostMemoryIsRead) {
  MemoryFacts f = HostMemoryFacts();
  EXPECT_GT(f.totalPhys, 0u);
  EXPECT_LE(f.availPhys, f.totalPhys);
  EXPECT_GT(f.totalVirtual, 0u);
}

// A null path means the working folder, and a missing path fails. With the hook set, its value is
// reported for any path, including one that does not exist.
TEST(SysInfo, DiskFreeOfTheWorkingFolderAndOfAMissingOne) {
  ULARGE_INTEGER free{}, total{};
  EXPECT_TRUE(GetDiskFreeSpaceExA(nullptr, &free, &total, nullptr));
  EXPECT_GT(total.QuadPart, 0u);
  EXPECT_FALSE(GetDiskFreeSpaceExA("no_such_folder\\below", &free, nullptr, nullptr));
  const uint64_t five = 5 * kGB;
  SetDiskFreeForTest(&five);
  EXPECT_TRUE(GetDiskFreeSpaceExA("anything", &free, nullptr, nullptr));
  SetDiskFreeForTest(nullptr);
  EXPECT_EQ(free.QuadPart, five);
}

// The reported version is NT 6.1 with an empty service-pack string. The structure is 148 bytes:
// five DWORDs and a 128-byte string.
TEST(SysInfo, VersionIsWindowsSevenCompatible) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(sizeof(OSVERSIONINFOA), 148u);
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.szCSDVersion[0], '\0');
}

TEST(SysInfo, HostLineNamesTheKernel) { EXPECT_NE(HostOsLine().find("Linux"), std::string::npos); }

// The 12-character vendor is checked only on x86-64. Elsewhere the result is only computed and
// then discarded.
TEST(SysInfo, CpuIdGivesATwelveCharacterVendorOnX86) {
  std::string vendor, brand;
  bool ok = ReadCpuId(vendor, brand);
#if defined(__x86_64__)
  EXPECT_TRUE(ok);
  EXPECT_EQ(vendor.size(), 12u);
#else
  (void)ok;
#endif
}

TEST(SysInfo, SpeedMeasurementIsOffOnTheVirtualClock) {
  ScopedVirtualClock clock;
  EXPECT_FALSE(CpuSpeedMeasurementEnabled());
}

}  // namespace
