#include "platform/core/string_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* a;
  const char* b;
  int cmp;   // lstrcmpA
  int icmp;  // lstrcmpiA
};

TEST(StringCompare, WordSortOfPairs) {
  const Case cases[] = {
      {"", "", 0, 0},
      {"abc", "abc", 0, 0},
      {"", "a", -1, -1},
      {"ab", "abc", -1, -1},
      {"a", "B", -1, -1},  // bytes would put "B" first
      {"a", "A", -1, 0},   // case only breaks ties, lower first
      {"Apple", "apple", 1, 0},
      {"aB", "Ab", -1, 0},                  // the first case difference decides
      {"Ab", "ac", -1, -1},                 // letters before case
      {"name10.txt", "name2.txt", -1, -1},  // digits are characters
      {"Name1.txt", "name10.txt", -1, -1},
      {"name1.txt", "Name1.txt", -1, 0},
      {"a_b", "a1", -1, -1},   // symbols before digits ("_" is above "1" in bytes)
      {"a1", "aa", -1, -1},    // digits before letters
      {"a b", "a_b", -1, -1},  // symbols in byte order
      {"a~", "a0", -1, -1},
      {"co-op", "coop", -1, -1},  // the hyphen is ignored until the bytes decide
      {"coop", "co-op", 1, 1},
      {"co-op", "cooq", -1, -1},
      {"it's", "its", -1, -1},
      {"it's", "itr", 1, 1},
      {"-b", "a", 1, 1},
      {"z", "\xB1", -1, -1},             // half-width katakana after letters
      {"\xB1", "\x82\xA0", -1, -1},      // double-byte after every single-byte character
      {"\x82\xA0", "\x82\xA2", -1, -1},  // double-byte by their bytes
      {"\x83\x41", "\x83\x61", -1, -1},  // a trail byte that looks like a letter is no letter
      {"Z\x82\xA0", "z\x82\xA0", 1, 0},
      {"\x83", "\x83\x40", -1, -1},  // a lone lead byte at the end is a single-byte character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.a + "\" vs \"" + c.b + "\"");
    EXPECT_EQ(lstrcmpA(c.a, c.b), c.cmp);
    EXPECT_EQ(lstrcmpA(c.b, c.a), -c.cmp);
    EXPECT_EQ(lstrcmpiA(c.a, c.b), c.icmp);
    EXPECT_EQ(lstrcmpiA(c.b, c.a), -c.icmp);
  }
}

TEST(StringCompare, NullSortsFirst) {
  EXPECT_EQ(lstrcmpA(nullptr, nullptr), 0);
  EXPECT_EQ(lstrcmpA(nullptr, ""), -1);
  EXPECT_EQ(lstrcmpA("", nullptr), 1);
  EXPECT_EQ(lstrcmpiA(nullptr, "a"), -1);
}

TEST(StringCompare, SortsFileNamesAsAWordSort) {
  std::vector<std::string> names = {"name2.txt",  "Name1.txt",  "name10.txt", "name1.txt",
                                    "name-1.txt", "NAME_1.txt", "name1a.txt"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
  EXPECT_EQ(names, (std::vector<std::string>{"NAME_1.txt", "name-1.txt", "name1.txt", "Name1.txt",
                                             "name10.txt", "name1a.txt", "name2.txt"}));
}

}  // namespace
