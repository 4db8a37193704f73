// The list of random-name files and the game's name lists read from them.
#include "datamodel/random_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/datamodel/data_fixture.h"

namespace {

class RandomNamesTest : public DataTest {};

TEST_F(RandomNamesTest, NumberedFilesUntilTheFirstGap) {
  std::filesystem::create_directories("data/random_name");
  TempFolder::Write("data/random_name/RandomName001_b.txt", "");
  TempFolder::Write("data/random_name/RandomName000_a.txt", "");
  TempFolder::Write("data/random_name/RandomName003_c.txt", "");
  TempFolder::Write("data/random_name/other.dat", "");
  VECTOR_CLASS<std::string> list;
  LoadRandomNameList(list);
  EXPECT_EQ(list, (VECTOR_CLASS<std::string>{"000 a", "001 b"}));
}

TEST_F(RandomNamesTest, MissingOrEmptyFolderGivesTheErrorEntry) {
  VECTOR_CLASS<std::string> list{"old"};
  LoadRandomNameList(list);
  EXPECT_EQ(list, (VECTOR_CLASS<std::string>{"！ファイルが不正です"}));
  std::filesystem::create_directories("data/random_name");
  LoadRandomNameList(list);
  EXPECT_EQ(list, (VECTOR_CLASS<std::string>{"！ファイルが不正です"}));
}

// The files are taken in the order of the system's word sort, not of bytes:
// letters ignore case first and symbols come before digits, which decides
// which file takes a number's place.
TEST_F(RandomNamesTest, FilesAreTakenInWordSortOrder) {
  const struct {
    std::vector<std::string> files;
    VECTOR_CLASS<std::string> expected;
  } cases[] = {
      {{"RandomName000_B.txt", "RandomName000_a.txt"}, {"000 a"}},
      {{"RandomName000_a.txt", "randomname000_z.txt", "RandomName001_b.txt"}, {"000 a"}},
      {{"RandomName0001.txt", "RandomName000_a.txt"}, {"000 a"}},  // "_" before digits
      {{"RandomName001_b.txt", "RandomName000_a.txt"}, {"000 a", "001 b"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all("data");
    std::filesystem::create_directories("data/random_name");
    for (const auto& f : c.files) TempFolder::Write("data/random_name/" + f, "");
    VECTOR_CLASS<std::string> list;
    LoadRandomNameList(list);
    EXPECT_EQ(list, c.expected) << c.files.front();
  }
}

// The game's lists: a gap in the numbering makes no list for the file in
// its place; names end at line feeds (CR LF read as one), 17 bytes without
// an end are dropped, and a last name without a line end is lost.
TEST_F(RandomNamesTest, GameListsReadTheNamesOfNumberedFiles) {
  std::filesystem::create_directories("data/random_name");
  TempFolder::Write("data/random_name/RandomName000_a.txt",
                    "Alice\r\n\r\n0123456789abcdef\n01234567890123456xyz\nLast");
  TempFolder::Write("data/random_name/RandomName002_c.txt", "Carol\n");
  TempFolder::Write("data/random_name/RandomName001_b.txt", "");
  TempFolder::Write("data/random_name/Other.txt", "Zed\n");
  VECTOR_CLASS<VECTOR_CLASS<std::string>> lists{{"old"}};
  EXPECT_EQ(LoadRandomNames(lists), 0);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0], (VECTOR_CLASS<std::string>{"Alice", "0123456789abcdef", "xyz"}));
  EXPECT_TRUE(lists[1].empty());
  EXPECT_EQ(lists[2], (VECTOR_CLASS<std::string>{"Carol"}));

  std::filesystem::remove("data/random_name/RandomName001_b.txt");
  LoadRandomNames(lists);
  EXPECT_EQ(lists.size(), 1u);  // 002 does not take number 1's place
}

}  // namespace
