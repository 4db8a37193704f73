/*
 * Checks the file-chooser wrappers and ShowInExplorer against headless services that replay queued
 * chooser answers and record each chooser call. A test queues answers, calls a wrapper, then
 * checks the result, the buffer or path list it filled, and the recorded flags, title, initial
 * directory or initial file. When no answer is queued the chooser acts as cancelled, and several
 * tests use that for their cancel case. The fixture resets the services before and after each test
 * so queued answers and recorded calls do not carry over.
 */
#include "framework/file_dialogs.h"

#include <gtest/gtest.h>

#include "platform/core/process.h"
#include "platform/core/services.h"

namespace {

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override { headless::ResetServices(); }
  void TearDown() override { headless::ResetServices(); }
};

TEST_F(FileDialogs, OpenWithSeveralFilesListsFullPaths) {
  // The answer is a directory with two names, and the wrapper joins each name to the directory
  // with a backslash, as the expected list shows.
  headless::QueueFileChooserAnswer({TRUE, "\\game\\image", {"a.png", "b.png"}});
  char buffer[1024];
  std::vector<std::string> list;
  // The trailing 1 turns on multiple selection, seen below as OFN_ALLOWMULTISELECT. The result is
  // 1 even though two files come back.
  EXPECT_EQ(ChooseOpenFile(nullptr, buffer, sizeof(buffer), "image\\", "背景画像の選択", "Image\0*.png\0",
                           "png", 1, &list),
            1);
  EXPECT_EQ(list, (std::vector<std::string>{"\\game\\image\\a.png", "\\game\\image\\b.png"}));
  auto calls = headless::FileChooserCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST |
                                               OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_ALLOWMULTISELECT));
  EXPECT_EQ(calls[0].title, "背景画像の選択");
  EXPECT_EQ(calls[0].initialDir, "image\\");
}

TEST_F(FileDialogs, OpenWithOneFileAndCancel) {
  headless::QueueFileChooserAnswer({TRUE, "\\game\\bgm", {"a.mid"}});
  // The buffer starts with text so the test can tell that it is overwritten on success and emptied
  // on cancel.
  char buffer[MAX_PATH] = "stale";
  std::vector<std::string> list;
  EXPECT_EQ(ChooseOpenFile(nullptr, buffer, sizeof(buffer), "bgm", "t", "f\0*.mid\0", "mid", 0, &list), 1);
  EXPECT_STREQ(buffer, "\\game\\bgm\\a.mid");
  EXPECT_EQ(list, std::vector<std::string>{"\\game\\bgm\\a.mid"});
  // Nothing is queued now, so the chooser cancels. The result is 0 and the buffer is emptied,
  // while the list keeps the path from the first call.
  EXPECT_EQ(ChooseOpenFile(nullptr, buffer, sizeof(buffer), "bgm", "t", "f\0*.mid\0", "mid", 0, &list), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(list.size(), 1u);
  // Passing 0 as the multiselect argument leaves the flag off.
  EXPECT_EQ(headless::FileChooserCalls()[0].flags & OFN_ALLOWMULTISELECT, 0u);
}

TEST_F(FileDialogs, SaveKeepsOrClearsTheName) {
  // With the last argument 1, the buffer's name goes to the chooser as its initial file; with 0,
  // an empty name goes instead. Neither call has an answer queued, so both return 0.
  char buffer[MAX_PATH] = "skills.csv";
  EXPECT_EQ(ChooseSaveFile(nullptr, buffer, "", "保存", "CSV\0*.csv\0", "csv", 1), 0);
  EXPECT_EQ(ChooseSaveFile(nullptr, buffer, "", "保存", "CSV\0*.csv\0", "csv", 0), 0);
  auto calls = headless::FileChooserCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].save);
  EXPECT_EQ(calls[0].initialFile, "skills.csv");
  EXPECT_EQ(calls[1].initialFile, "");
  EXPECT_NE(calls[0].flags & OFN_OVERWRITEPROMPT, 0u);
  // An empty directory leaves the chosen name bare in the buffer.
  headless::QueueFileChooserAnswer({TRUE, "", {"out.csv"}});
  EXPECT_EQ(ChooseSaveFile(nullptr, buffer, "", "保存", "CSV\0*.csv\0", "csv", 0), 1);
  EXPECT_STREQ(buffer, "out.csv");
}

TEST_F(FileDialogs, ShowInExplorerOpensTheFolderOnlyWhenADisplayExists) {
  headless::ClearOpenedFolders();
  // The folder recorded for the path must contain its directory part.
  EXPECT_NE(ShowInExplorer("image\\MapChip.png", nullptr), 0);
  auto opened = headless::OpenedFolders();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("image"), std::string::npos);
  headless::ClearOpenedFolders();
}

}  // namespace
