/*
 * Tests the path helpers on backslash-separated CP932 strings: removing the folder or the file
 * name, changing, reading and removing extensions, converting between relative and absolute paths
 * against the current folder, and listing a folder by extension. Where a helper has both a
 * char-buffer form and a std::string form, both run on the same cases. kSo checks that a
 * double-byte character whose second byte is a backslash is never taken as a separator.
 */
#include "framework/base/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/cp932.h"
#include "platform/core/files.h"
#include "tests/support/temp_folder.h"

namespace {

// "ソ" is 83 5C in CP932: its second byte is a backslash.
const std::string kSo = "\x83\x5C";

struct Case {
  std::string in;
  std::string out;
};

// A trailing separator is passed over, so "data\stg\" keeps "stg\". A lone "\" stays as it is, and
// kSo alone stays whole because its backslash byte belongs to the character.
TEST(Paths, StripFolder) {
  const Case cases[] = {
      {"image\\a.png", "a.png"},
      {"data\\stg\\a.stg2", "a.stg2"},
      {"a.png", "a.png"},
      {"data\\stg\\", "stg\\"},
      {"\\", "\\"},
      {"", ""},
      {"\\x", "x"},
      {"image\\" + kSo + "ft.png", kSo + "ft.png"},
      {kSo + "ft\\a.png", "a.png"},
      {kSo, kSo},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    StripFolderStd(s);
    EXPECT_EQ(s, c.out) << c.in;
    char buf[MAX_PATH];
    std::strcpy(buf, c.in.c_str());
    StripFolder(buf);
    EXPECT_EQ(std::string(buf), c.out) << c.in;
  }
}

// Everything up to and including the last real separator is kept. kSo + "ft.png" becomes empty
// because kSo's backslash byte does not count.
TEST(Paths, StripFileName) {
  const Case cases[] = {
      {"data\\stg\\a.stg2", "data\\stg\\"},    {"a.stg2", ""},       {"data\\", "data\\"},      {"", ""},
      {"image\\" + kSo + "ft.png", "image\\"}, {kSo + "ft.png", ""}, {kSo + "\\x", kSo + "\\"},
  };
  for (const Case& c : cases) {
    char buf[MAX_PATH];
    std::strcpy(buf, c.in.c_str());
    StripFileName(buf);
    EXPECT_EQ(std::string(buf), c.out) << c.in;
  }
}

// Only the last path component is searched for a dot. A null extension removes the dot as well,
// and "a." becomes "a.x".
TEST(Paths, ChangeExtensionLooksOnlyAtTheFileName) {
  struct ExtCase {
    std::string source;
    const char* ext;
    int result;
    std::string out;
  } cases[] = {
      {"data\\stg\\a.stg2", "bak", 1, "data\\stg\\a.bak"},
      {"data\\stg\\a.stg2", nullptr, 1, "data\\stg\\a"},
      {"a.b.c", "d", 1, "a.b.d"},
      {"a.", "x", 1, "a.x"},
      {"noext", "x", 0, "noext"},
      {"my.folder\\file", "png", 0, "my.folder\\file"},  // the folder name stays
      {"my.folder\\file", nullptr, 0, "my.folder\\file"},
      {"v1.0\\" + kSo + ".txt", "csv", 1, "v1.0\\" + kSo + ".csv"},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that dest is always overwritten, even when the result is 0 and the
    // source is copied unchanged.
    char dest[MAX_PATH] = "garbage";
    EXPECT_EQ(ChangeExtension(dest, c.source.c_str(), c.ext), c.result) << c.source;
    EXPECT_EQ(std::string(dest), c.out) << c.source;
  }
}

TEST(Paths, ChangeExtensionNeverOverrunsTheBuffer) {
  std::string longName = std::string(250, 'a') + ".b";
  char dest[MAX_PATH];
  // 250 + 1 + 16 characters plus the terminator exceeds MAX_PATH. The call returns 0 and dest
  // holds the source unchanged.
  EXPECT_EQ(ChangeExtension(dest, longName.c_str(), "0123456789abcdef"), 0);
  EXPECT_EQ(std::string(dest), longName);
}

// "a." counts as having an extension, but an empty one. RemoveExtension then drops the dot.
TEST(Paths, RemoveGetAndHasExtension) {
  struct ExtCase {
    std::string path;
    int has;
    std::string ext;
    std::string removed;
  } cases[] = {
      {"image\\a.png", 1, "png", "image\\a"},
      {"image\\a.PNG", 1, "PNG", "image\\a"},
      {"a.tar.gz", 1, "gz", "a.tar"},
      {"noext", 0, "", "noext"},
      {"my.folder\\file", 0, "", "my.folder\\file"},
      {"a.", 1, "", "a"},
  };
  for (const auto& c : cases) {
    char ext[MAX_PATH] = "";
    EXPECT_EQ(GetExtension(ext, c.path.c_str()), c.has) << c.path;
    if (c.has) {
      EXPECT_EQ(std::string(ext), c.ext) << c.path;
    }
    char buf[MAX_PATH];
    std::strcpy(buf, c.path.c_str());
    EXPECT_EQ(RemoveExtension(buf), c.has) << c.path;
    EXPECT_EQ(std::string(buf), c.removed) << c.path;
    std::string s = c.path;
    EXPECT_EQ(RemoveExtensionStd(s), c.has);
    EXPECT_EQ(s, c.removed);
  }
  // HasExtension needs an exact, case-sensitive match of the whole extension, so "pn" does not
  // match "png".
  EXPECT_EQ(HasExtension("image\\a.png", "png"), 1);
  EXPECT_EQ(HasExtension("image\\a.PNG", "png"), 0);
  EXPECT_EQ(HasExtension("image\\a", "png"), 0);
  EXPECT_EQ(HasExtension("image\\a.png", "pn"), 0);
}

// A temporary working folder.
class PathFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    char cwd[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, cwd), 0u);
    // The current folder, as GetCurrentDirectoryA reports it, is what every expected path is built
    // from.
    cwd_ = cwd;
  }
  TempFolder folder_;
  std::string cwd_;  // stored form
};

TEST_F(PathFolder, RelativeAndAbsolutePaths) {
  const Case toRelative[] = {
      {cwd_ + "\\image\\a.png", ".\\image\\a.png"},
      {cwd_ + "\\a.png", ".\\a.png"},
      {"image\\a.png", "image\\a.png"},  // relative already
      {cwd_ + "\\..\\other\\b.png", "..\\other\\b.png"},
  };
  for (const Case& c : toRelative) {
    char buf[MAX_PATH];
    std::strcpy(buf, c.in.c_str());
    // A path under the current folder gains a ".\" prefix. A path above it becomes
    // "..\other\b.png". A path that is already relative still returns 1 and is left unchanged.
    EXPECT_EQ(MakeRelativePath(buf), 1) << c.in;
    EXPECT_EQ(std::string(buf), c.out) << c.in;
  }
  std::string drive = "C:\\Windows\\a.png";
  // Returns 0 and leaves this path as it is.
  EXPECT_EQ(PathToRelativeInPlace(drive), 0);
  EXPECT_EQ(drive, "C:\\Windows\\a.png");

  char buf[MAX_PATH] = "Report_Editor.txt";
  // The name is joined to the current folder. A second call finds it already absolute, and
  // MakeRelativePath turns it back into ".\" plus the name.
  EXPECT_EQ(MakeAbsolutePath(buf), 1);
  EXPECT_EQ(std::string(buf), cwd_ + "\\Report_Editor.txt");
  EXPECT_EQ(MakeAbsolutePath(buf), 1);  // absolute already
  EXPECT_EQ(std::string(buf), cwd_ + "\\Report_Editor.txt");
  EXPECT_EQ(MakeRelativePath(buf), 1);
  EXPECT_EQ(std::string(buf), ".\\Report_Editor.txt");
}

TEST_F(PathFolder, ListFilesAppendsFolderQualifiedNames) {
  // std::filesystem accepts forward slashes here, while ListFiles is given backslashes.
  std::filesystem::create_directories("data/random_name");
  for (const char* name : {"RandomName000_a.txt", "RandomName001_b.TXT", "skip.csv"})
    std::ofstream(std::string("data/random_name/") + name) << "x";
  std::vector<std::string> list = {"kept"};
  // Matching names are appended after the existing "kept" entry as folder\name. The .TXT file also
  // matches "txt".
  EXPECT_EQ(ListFiles(list, "data\\random_name", "txt"), 1);
  // Sorted so the comparison does not depend on the order in which the folder is listed.
  std::sort(list.begin() + 1, list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "data\\random_name\\RandomName000_a.txt",
                                            "data\\random_name\\RandomName001_b.TXT"}));
  EXPECT_EQ(ListFiles(list, "data\\random_name", "png"), 0);
  EXPECT_EQ(ListFiles(list, "missing", "txt"), 0);
  // Neither failed call added anything.
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
