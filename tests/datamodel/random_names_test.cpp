// The list of random-name files.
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

}  // namespace
