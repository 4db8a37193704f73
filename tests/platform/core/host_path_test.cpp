/*
 * Checks MapToHostPath, which turns a stored path into a host path. The first test shows that
 * backslashes, a leading ".\", any letter case and CP932 names resolve to the UTF-8 names of
 * entries that exist. Parts that do not exist, or a name being created, keep the stored spelling,
 * and an absolute path is left as is. The second test shows that null, empty, over-long or
 * unconvertible input is refused.
 */
#include "platform/core/host_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

struct MapCase {
  const char* stored;  // CP932
  const char* host;    // UTF-8, expected
  bool forCreate;
};

TEST(HostPath, MapsStoredPathsToExistingHostNames) {
  TempFolder tmp;
  std::filesystem::create_directories("data/database");
  std::filesystem::create_directories(reinterpret_cast<const char*>(u8"wave"));
  TempFolder::Write("data/database/Skill.dat", "x");
  TempFolder::Write(reinterpret_cast<const char*>(u8"wave/決定.wav"), "x");
  // The expected result for "WAVE\\表.TXT" shows that this trail byte is not taken as a path
  // separator.
  TempFolder::Write(reinterpret_cast<const char*>(u8"wave/表.txt"), "x");  // 表 ends in 0x5C
  const MapCase cases[] = {
      {"data\\database\\Skill.dat", "data/database/Skill.dat", false},
      {".\\data\\database\\Skill.dat", "data/database/Skill.dat", false},
      {"DATA\\Database\\skill.DAT", "data/database/Skill.dat", false},
      {"data/database/Skill.dat", "data/database/Skill.dat", false},
      {"wave\\決定.wav", reinterpret_cast<const char*>(u8"wave/決定.wav"), false},
      {"WAVE\\表.TXT", reinterpret_cast<const char*>(u8"wave/表.txt"), false},
      {"data\\New.dat", "data/New.dat", true},
      {"Data\\missing\\x.dat", "data/missing/x.dat", false},
      {"/tmp", "/tmp", false},
  };
  for (const MapCase& c : cases) {
    std::string host;
    ASSERT_TRUE(MapToHostPath(c.stored, host, c.forCreate)) << c.stored;
    EXPECT_EQ(host, c.host) << c.stored;
  }
}

TEST(HostPath, RefusesNullOverLongAndUnconvertiblePaths) {
  std::string host;
  EXPECT_FALSE(MapToHostPath(nullptr, host));
  EXPECT_FALSE(MapToHostPath("", host));
  // A 259-byte name is accepted and a 260-byte one is refused, so the limit falls between them.
  EXPECT_TRUE(MapToHostPath(std::string(259, 'a').c_str(), host));
  EXPECT_FALSE(MapToHostPath(std::string(260, 'a').c_str(), host));
  EXPECT_FALSE(MapToHostPath("bad\x81\x20name", host));  // a lead byte without a valid trail
}

}  // namespace
