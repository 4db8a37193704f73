/*
 * Covers the file chooser's pure helpers first, then the dialog itself running under the headless
 * display. The helpers split a NUL-separated filter into display names and per-index pattern
 * lists, match file names against wildcard patterns, step between backslash-joined folders and
 * write the chosen path into an OPENFILENAMEA. The dialog tests run Choose modally while
 * harness::OnIdle callbacks, run once the dialog is up, read its list boxes, type a name and press
 * OK or Cancel. Each dialog test writes its fixture files into the folder held by TempFolder.
 */
#include "platform/ui/file_chooser_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display/display.h"
#include "platform/display/snapshot.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "tests/support/temp_folder.h"

namespace {

// Pairs of display name and semicolon-separated patterns, each NUL-terminated, with the literal's
// own terminator ending the list.
const char kFilter[] = "データ (*.dat)\0*.dat;*.DAT2\0すべて\0*.*\0";

// Index 0 and index 9, past the last pair, both fall back to the first pair, and a null filter
// gives *.*.
TEST(FileChooserRules, FilterPatternsAndNames) {
  EXPECT_EQ(ui::ChooserPatterns(kFilter, 1), (std::vector<std::string>{"*.dat", "*.DAT2"}));
  EXPECT_EQ(ui::ChooserPatterns(kFilter, 0), (std::vector<std::string>{"*.dat", "*.DAT2"}));
  EXPECT_EQ(ui::ChooserPatterns(kFilter, 2), (std::vector<std::string>{"*.*"}));
  EXPECT_EQ(ui::ChooserPatterns(kFilter, 9), (std::vector<std::string>{"*.dat", "*.DAT2"}));
  EXPECT_EQ(ui::ChooserPatterns(nullptr, 1), (std::vector<std::string>{"*.*"}));
  EXPECT_EQ(ui::ChooserFilterNames(kFilter), (std::vector<std::string>{"データ (*.dat)", "すべて"}));
  // Matching ignores case, *.* matches a name with no dot, and *.dat has to match up to the end,
  // so map.dat.bak fails.
  EXPECT_TRUE(ui::ChooserNameMatches("Map01.DAT", "*.dat"));
  EXPECT_TRUE(ui::ChooserNameMatches("README", "*.*"));
  EXPECT_TRUE(ui::ChooserNameMatches("a1.bmp", "a?.bmp"));
  EXPECT_FALSE(ui::ChooserNameMatches("map.dat.bak", "*.dat"));
  // Entering from "." gives the bare name; ".." drops the last component, leaving "." when none
  // remains, and from "." it climbs to "..".
  EXPECT_EQ(ui::ChooserEnter(".", "Data"), "Data");
  EXPECT_EQ(ui::ChooserEnter("Data", "Map"), "Data\\Map");
  EXPECT_EQ(ui::ChooserEnter("Data\\Map", ".."), "Data");
  EXPECT_EQ(ui::ChooserEnter("Data", ".."), ".");
  EXPECT_EQ(ui::ChooserEnter(".", ".."), "..");
}

TEST(FileChooserRules, ResultFieldsAndDefaultExtension) {
  char file[64] = {};
  char title[16] = {};
  OPENFILENAMEA ofn{};
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrDefExt = "dat";
  // Folder and name are joined with a backslash and lpstrDefExt is added; in "Data\map.dat" the
  // name starts at index 5 and the extension at index 9.
  ASSERT_TRUE(ui::ChooserFillResult(ofn, "Data", "map"));
  EXPECT_STREQ(file, "Data\\map.dat");
  EXPECT_STREQ(title, "map.dat");
  EXPECT_EQ(ofn.nFileOffset, 5);
  EXPECT_EQ(ofn.nFileExtension, 9);
  // "Data\map.dat" needs 13 bytes including its terminator; 8 is too few, and the call reports
  // failure.
  ofn.nMaxFile = 8;  // too small for the path
  EXPECT_FALSE(ui::ChooserFillResult(ofn, "Data", "map"));
}

// folder_ is constructed before SetUp runs, so the files written in SetUp go into this test's own
// folder.
class FileChooserDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    std::filesystem::create_directories("chooser_fixture/sub");
    // One file the *.dat pattern keeps, one it must hide, and a subfolder.
    for (const char* name : {"chooser_fixture/a.dat", "chooser_fixture/b.txt"}) std::ofstream(name) << "x";
  }
  void TearDown() override { harness::Reset(); }
  TempFolder folder_;  // the fixture files live in a folder of this test's own
};

TEST_F(FileChooserDialogTest, ListsMatchingFilesAndReturnsTheTypedName) {
  char file[MAX_PATH] = {};
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = kFilter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = "chooser_fixture";
  ofn.lpstrDefExt = "dat";
  // Both stay at -1 if the idle callback never runs.
  LRESULT files = -1, folders = -1;
  harness::OnIdle([&] {
    HWND dialog = GetActiveWindow();
    // The snapshot is for a person to look at and is not compared.
    display::SnapshotWindow(dialog, "file_chooser.png");
    files = SendDlgItemMessageA(dialog, ui::kChooserFiles, LB_GETCOUNT, 0, 0);
    folders = SendDlgItemMessageA(dialog, ui::kChooserFolders, LB_GETCOUNT, 0, 0);
    SetDlgItemTextA(dialog, ui::kChooserName, "new");
    harness::ClickControl(dialog, IDOK);
  });
  // Choose blocks while the idle callback runs inside its loop, and returns true after OK.
  ASSERT_TRUE(ui::FileChooserDialog().Choose(ofn, true));
  EXPECT_EQ(files, 1);    // a.dat only
  EXPECT_EQ(folders, 2);  // "..", "sub"
  // The typed name gains the initial folder as prefix and the default extension.
  EXPECT_STREQ(file, "chooser_fixture\\new.dat");
}

TEST_F(FileChooserDialogTest, OpenRefusesAMissingFileThenCancels) {
  char file[MAX_PATH] = {};
  OPENFILENAMEA ofn{};
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = "chooser_fixture";
  ofn.Flags = OFN_FILEMUSTEXIST;
  // The answer to the missing-file message box is queued before Choose can show that box.
  headless::QueueMessageBoxAnswer(IDOK);
  harness::OnIdle([] {
    HWND dialog = GetActiveWindow();
    SetDlgItemTextA(dialog, ui::kChooserName, "missing.dat");
    harness::ClickControl(dialog, IDOK);
  });
  // After the refusal the dialog stays open, and Cancel pressed at a later idle makes Choose
  // return false.
  harness::PressButtonWhenIdle(IDCANCEL);
  EXPECT_FALSE(ui::FileChooserDialog().Choose(ofn, false));
  // Exactly one message box, the one refusing the missing file.
  ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
}

}  // namespace
