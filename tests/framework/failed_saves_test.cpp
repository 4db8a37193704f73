#include "framework/failed_saves.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/last_error.h"

namespace {

// Saves of three files held at once, each failing with its own cause until
// its file is made writable; then one of them written by its own command.
class FailedSavesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* path : kPaths) ForgetFailedSave(path);
  }
  std::function<int()> Save(const std::string& path) {
    return [this, path] {
      ++tries_[path];
      if (writable_[path]) return 1;
      SetLastError(causes_.at(path));
      return 0;
    };
  }
  void HoldFailing(const std::string& path) {
    ASSERT_EQ(Save(path)(), 0);
    EXPECT_EQ(NoteSave(0, path, Save(path)), 0);
    EXPECT_EQ(GetLastError(), causes_.at(path)) << "the save's cause is kept for its box";
  }
  static std::vector<std::string> HeldPaths() {
    std::vector<std::string> paths;
    for (const HeldSave& save : HeldFailedSaves()) paths.push_back(save.path);
    return paths;
  }

  static constexpr const char* kPaths[] = {"e_data\\Testplay.dat", "data\\GValInfo.dat", "data\\EventActPlt.dat"};
  std::map<std::string, DWORD> causes_ = {{kPaths[0], ERROR_ACCESS_DENIED},
                                          {kPaths[1], ERROR_DISK_FULL},
                                          {kPaths[2], ERROR_PATH_NOT_FOUND}};
  std::map<std::string, bool> writable_;
  std::map<std::string, int> tries_;
};

TEST_F(FailedSavesTest, OneOfSeveralWrittenForgetsThatOneOnly) {
  for (const char* written : kPaths) {
    SCOPED_TRACE(written);
    writable_.clear();
    for (const char* path : kPaths) ASSERT_NO_FATAL_FAILURE(HoldFailing(path));
    ASSERT_EQ(HeldPaths().size(), 3u);
    writable_[written] = true;
    EXPECT_EQ(NoteSave(Save(written)(), written, Save(written)), 1);
    tries_.clear();
    // The others are still held, in their order, each tried again with its cause.
    EXPECT_EQ(RetryFailedSaves(), 0);
    std::vector<std::string> left;
    for (const char* path : kPaths)
      if (std::string(path) != written) left.push_back(path);
    EXPECT_EQ(HeldPaths(), left);
    EXPECT_EQ(tries_[written], 0) << "the written file was tried again";
    for (const HeldSave& save : HeldFailedSaves()) {
      EXPECT_EQ(tries_[save.path], 1) << save.path;
      EXPECT_EQ(save.error, causes_.at(save.path)) << save.path;
    }
    // Once their files can be written, the next try writes them.
    for (const char* path : kPaths) writable_[path] = true;
    EXPECT_EQ(RetryFailedSaves(), 1);
    EXPECT_TRUE(HeldFailedSaves().empty());
  }
}

TEST_F(FailedSavesTest, ATryThatFailsAnewTellsItsNewCause) {
  ASSERT_NO_FATAL_FAILURE(HoldFailing(kPaths[0]));
  causes_[kPaths[0]] = ERROR_DISK_FULL;
  EXPECT_EQ(RetryFailedSaves(), 0);
  ASSERT_EQ(HeldFailedSaves().size(), 1u);
  EXPECT_EQ(HeldFailedSaves()[0].error, static_cast<DWORD>(ERROR_DISK_FULL));
}

}  // namespace
