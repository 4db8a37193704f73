// Names drawn from the random-name lists read from the name files.
#include "game/rules/random_name_pick.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/random_names.h"
#include "platform/core/crt.h"
#include "tests/datamodel/data_fixture.h"

namespace {

class RandomNamePickTest : public DataTest {
 protected:
  // Clears the loaded names and the scripted draws so the next test starts with neither.
  void TearDown() override {
    g_RandomNames.clear();
    crt_test::ClearRandScript();
    DataTest::TearDown();
  }
  // Creates data/random_name, then writes the file there through TempFolder::Write.
  static void WriteNames(const char* file, const std::string& text) {
    std::filesystem::create_directories("data/random_name");
    TempFolder::Write(std::string("data/random_name/") + file, text);
  }
  // Picks a name for a friend using the given list, with the next draw scripted. It returns the
  // name left in the friend and passes PickRandomName's result back through result when that
  // pointer is given.
  static std::string Pick(int list, int draw, int* result = nullptr) {
    cFriend c;
    c.m_nRandomNameList = list;
    crt_test::ScriptRand({draw});
    int r = PickRandomName(c);
    if (result) *result = r;
    return c.m_strName;
  }
};

TEST_F(RandomNamePickTest, NamesFromTheFilesByNumber) {
  WriteNames("RandomName000_men.txt", "Aldo\nBruno\n0123456789abcdef\n01234567890123456789\nLast");
  WriteNames("RandomName001_empty.txt", "");
  LoadRandomNames(g_RandomNames);
  // Only lines with a line end are kept, so list 0 holds four names and a draw is taken modulo 4.
  const struct {
    int list, draw;
    const char* name;
    int result;
  } cases[] = {
      {0, 0, "Aldo", 1},
      {0, 5, "Bruno", 1},              // 5 mod 4
      {0, 2, "0123456789abcdef", 1},   // 16 bytes taken whole
      {0, 3, "789", 1},                // 20 bytes: the last 3
      {1, 0, "エラー(RandomNameファイルが不正)", 0},
      {2, 0, "エラー(RandomNameファイル名が不正)", 0},
      {-1, 0, "エラー(RandomNameファイル名が不正)", 0},
  };
  for (const auto& c : cases) {
    int result = -1;
    EXPECT_EQ(Pick(c.list, c.draw, &result), c.name) << c.list << " " << c.draw;
    EXPECT_EQ(result, c.result);
  }
  EXPECT_EQ(g_RandomNames[0].size(), 4u);  // "Last" has no line end
}

TEST_F(RandomNamePickTest, AGapInTheNumberingEndsTheListsThere) {
  WriteNames("RandomName000_a.txt", "Anna\n");
  WriteNames("RandomName002_c.txt", "Carla\n");
  // Loading stops at the missing 001, so only list 0 exists and list 1 gets the file-name error.
  LoadRandomNames(g_RandomNames);
  EXPECT_EQ(Pick(0, 0), "Anna");
  EXPECT_EQ(Pick(1, 0), "エラー(RandomNameファイル名が不正)");
}

TEST_F(RandomNamePickTest, NoFolderGivesNoList) {
  // Without the folder no list loads, and a pick gives the file-name error.
  LoadRandomNames(g_RandomNames);
  EXPECT_TRUE(g_RandomNames.empty());
  EXPECT_EQ(Pick(0, 0), "エラー(RandomNameファイル名が不正)");
}

}  // namespace
