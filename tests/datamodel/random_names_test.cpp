// The list of random-name files.
#include "datamodel/random_names.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
