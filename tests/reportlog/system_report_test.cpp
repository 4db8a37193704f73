/*
 * Tests of the system report. OsNameFromVersion turns an OSVERSIONINFOA into an OS line plus a
 * version pair, and GetOsName and GetOsVersion read the host. FormatSystemReport turns
 * SystemReportFacts into report lines, and WriteSystemReport appends them to the open report log.
 * SetMemoryFactsForTest, SetDiskFreeForTest and SetCpuSpeedMeasurement replace host measurements;
 * each test passes nullptr or true to restore them.
 */
#include <cstring>

#include "log_fixture.h"
#include "platform/core/clock.h"

namespace {

using SystemReport = LogFolder;

// Unsigned 64-bit, so products such as 500 * kGB do not overflow.
const uint64_t kGB = 1024ull * 1024 * 1024;

// Value-initialisation zeroes the record, and strncpy copies at most one byte fewer than
// szCSDVersion holds, so the CSD text stays terminated.
OSVERSIONINFOA Version(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* csd) {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof(v);
  v.dwPlatformId = platform;
  v.dwMajorVersion = major;
  v.dwMinorVersion = minor;
  v.dwBuildNumber = build;
  std::strncpy(v.szCSDVersion, csd, sizeof(v.szCSDVersion) - 1);
  return v;
}

// Each line is "<name> <CSD> PID <platform> Build <build>". An unknown version leaves the name
// empty, so the line starts with spaces. The reported pair need not be the input one: platform 1
// version 4.10 gives 1,10, and platform 3 gives 6,1.
TEST_F(SystemReport, OsNameTable) {
  struct Case {
    OSVERSIONINFOA v;
    const char* line;
    int major, minor;
  } cases[] = {
      {Version(2, 6, 1, 7601, "Service Pack 1"), "Windows 7 Service Pack 1 PID 2 Build 7601", 6, 1},
      {Version(2, 6, 1, 7600, ""), "Windows 7  PID 2 Build 7600", 6, 1},
      {Version(2, 5, 1, 2600, "Service Pack 3"), "Windows XP Service Pack 3 PID 2 Build 2600", 5, 1},
      {Version(2, 5, 2, 3790, ""), "Windows XP Professional x64 Edition ?  PID 2 Build 3790", 5, 2},
      {Version(2, 4, 0, 1381, ""), "Windows NT 4.0  PID 2 Build 1381", 4, 0},
      {Version(2, 6, 3, 9600, ""), "  PID 2 Build 9600", 6, 3},
      {Version(1, 4, 10, 2222, "A"), "Windows 98 A PID 1 Build 2222", 1, 10},
      {Version(1, 4, 90, 3000, ""), "Windows Me  PID 1 Build 3000", 1, 90},
      {Version(0, 3, 10, 0, ""), "Windows 3.1  PID 0 Build 0", 1, 0},
      {Version(3, 9, 9, 1, ""), "  PID 3 Build 1", 6, 1},
  };
  for (const Case& c : cases) {
    int major = -1, minor = -1;
    EXPECT_EQ(OsNameFromVersion(c.v, nullptr, &major, &minor), c.line);
    EXPECT_EQ(major, c.major) << c.line;
    EXPECT_EQ(minor, c.minor) << c.line;
  }
  // A given host name replaces the table's name, and null outputs are accepted.
  EXPECT_EQ(OsNameFromVersion(Version(2, 6, 1, 7601, ""), "Debian GNU/Linux 12", nullptr, nullptr),
            "Debian GNU/Linux 12  PID 2 Build 7601");
}

// GetOsVersion returns 1 up to version 6.1 (5.9 included) and 0 from 6.2 on.
TEST_F(SystemReport, HostOsLineAndVersionChecks) {
  std::string text;
  int major = 0, minor = 0;
  GetOsName(&text, &major, &minor);
  EXPECT_NE(text.find("Linux"), std::string::npos);
  EXPECT_NE(text.find("  PID 2 Build 7601"), std::string::npos);
  EXPECT_EQ(major, 6);
  EXPECT_EQ(minor, 1);
  GetOsName(nullptr, nullptr, nullptr);
  EXPECT_EQ(GetOsVersion(6, 0), 1);
  EXPECT_EQ(GetOsVersion(6, 1), 1);
  EXPECT_EQ(GetOsVersion(5, 9), 1);
  EXPECT_EQ(GetOsVersion(6, 2), 0);
  EXPECT_EQ(GetOsVersion(7, 0), 0);
}

// The CPU line is vendor, brand and whole MHz joined by single spaces, so empty ones leave "CPU :
// 2400". 0xFFFFFFFF bytes is 4095.999... MB, printed as 4096.000, and 2147483647 bytes of disk
// prints as 2048MB.
TEST_F(SystemReport, ExactLines) {
  SystemReportFacts f;
  f.osName = "Windows 7  PID 2 Build 7601";
  f.cpuHz = 2400.9e6;
  f.memory.dwTotalPhys = static_cast<DWORD>(3 * kGB);
  f.memory.dwAvailPhys = 1536u * 1024 * 1024;
  f.memory.dwTotalVirtual = 0xFFFFFFFFu;
  f.memory.dwAvailVirtual = 0;
  f.diskFree = 2147483647;
  EXPECT_EQ(FormatSystemReport(f),
            "OS : Windows 7  PID 2 Build 7601\n"
            "CPU :   2400\n"
            "Mem Total : 3072.000MB\n"
            "Mem Free : 1536MB\n"
            "Vir Total : 4096.000MB\n"
            "Vir Free :   0MB\n"
            "HD Free : 2048MB\n");
  f.cpuVendor = "GenuineIntel";
  f.cpuBrand = "Model X";
  // The OS line "OS : Windows 7  PID 2 Build 7601\n" takes 33 bytes, and the CPU line the next 32.
  EXPECT_EQ(FormatSystemReport(f).substr(33, 32), "CPU : GenuineIntel Model X 2400\n");
}

// 3 GiB is 3221225472, above INT_MAX, so a signed print would go negative. 64 GiB of virtual
// memory shows as 4096.000MB.
TEST_F(SystemReport, MemoryOfThreeGigabytesPrintsUnsigned) {
  MemoryFacts facts;
  facts.totalPhys = 3 * kGB;
  facts.availPhys = 3 * kGB;
  facts.totalVirtual = 64 * kGB;
  facts.availVirtual = 3 * kGB;
  SetMemoryFactsForTest(&facts);
  SystemReportFacts f;
  GetMemoryStatus(&f.memory);
  EXPECT_EQ(GetAvailPhysMemory(), static_cast<DWORD>(3 * kGB));
  SetMemoryFactsForTest(nullptr);
  std::string report = FormatSystemReport(f);
  EXPECT_NE(report.find("Mem Total : 3072.000MB\n"), std::string::npos);
  EXPECT_NE(report.find("Mem Free : 3072MB\n"), std::string::npos);
  EXPECT_NE(report.find("Vir Total : 4096.000MB\n"), std::string::npos);
}

// GetDiskFree returns an int capped at 2147483647, so 0x80000000 and 500 GiB give the cap; a
// folder it cannot query gives 0.
TEST_F(SystemReport, DiskFreeIsCappedAndZeroOnFailure) {
  struct Case {
    uint64_t bytes;
    int result;
  } cases[] = {{0, 0},
               {123456, 123456},
               {0x7FFFFFFFull, 2147483647},
               {0x80000000ull, 2147483647},
               {500 * kGB, 2147483647}};
  for (const Case& c : cases) {
    SetDiskFreeForTest(&c.bytes);
    EXPECT_EQ(GetDiskFree(nullptr), c.result) << c.bytes;
  }
  SetDiskFreeForTest(nullptr);
  EXPECT_EQ(GetDiskFree("missing_folder"), 0);
}

// With measurement off the CPU speed is 0, hence " 0\r\nMem Total". The report follows the version
// line with CRLF endings, and 5 GiB is capped to 2048MB. Once the log is gone, the report returns
// 0.
TEST_F(SystemReport, WrittenAfterTheVersionLine) {
  SetCpuSpeedMeasurement(false);
  const uint64_t five = 5 * kGB;
  SetDiskFreeForTest(&five);
  ASSERT_EQ(CreateLogFile("Report_Game.txt"), 1);
  LogPrintf("App : ver %s", "230");
  EXPECT_EQ(WriteSystemReport(), 1);
  SetDiskFreeForTest(nullptr);
  SetCpuSpeedMeasurement(true);
  std::string log = Read("Report_Game.txt");
  EXPECT_EQ(log.rfind("App : ver 230\r\nOS : ", 0), 0u);
  EXPECT_NE(log.find(" 0\r\nMem Total : "), std::string::npos);
  EXPECT_NE(log.find("\r\nHD Free : 2048MB\r\n"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  std::filesystem::remove("Report_Game.txt");
  EXPECT_EQ(WriteSystemReport(), 0);
}

// With measurement off, dClock stays 0; on x86-64 the vendor is still filled, and it is always 12
// characters.
TEST_F(SystemReport, CpuSpeedIsMeasuredWhenAllowed) {
  CpuInfo info;
  SetCpuSpeedMeasurement(false);
  GetCpuName(&info);
  EXPECT_EQ(info.dClock, 0.0);
  SetCpuSpeedMeasurement(true);
#if defined(__x86_64__)
  EXPECT_EQ(std::strlen(info.szVendor), 12u);
#endif
}

}  // namespace
