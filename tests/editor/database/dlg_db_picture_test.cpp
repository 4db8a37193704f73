/*
 * Covers the picture page, tab 9, through MediaPageTest, which answers the file chooser and reads
 * control state. An entry holds a name, a path relative to the game folder and a flag telling
 * whether the name comes from the file; while its box is checked, the name edit is disabled and a
 * new path renames the entry. OpenWithPictures seeds entry 1 named from its file and entry 2 named
 * by hand; list row i shows entry i + 1, and row 0 is selected on open.
 */
#include "editor/database/dlg_db_picture.h"

#include <functional>

#include "bundled_game.h"
#include "media_page_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

constexpr int kTab = 9;

cEdPicture Picture(const char* name, const char* path, int fromFile) {
  cEdPicture picture;
  picture.m_strName = name;
  picture.m_strPath = path;
  picture.m_bNameFromFile = fromFile;
  return picture;
}

class DlgDbPictureTest : public MediaPageTest {
 public:
  // Entry 1 named after its file, entry 2 named by hand.
  void OpenWithPictures() {
    g_Database.m_vPicture = {cEdPicture{}, Picture("forest", "image\\picture\\forest.png", 1),
                             Picture("海", "image\\picture\\sea.png", 0)};
    OpenOn(kTab);
  }
  DLG_DB_PICTURE* Page() { return static_cast<DLG_DB_PICTURE*>(Sheet()->Page(kTab)); }
  const cEdPicture& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
};

// New and Clear both give the empty entry with the box clear.
TEST_F(DlgDbPictureTest, NewAndClearGiveTheEmptyEntry) {
  const struct {
    int command;
    size_t size;
    int index;
  } cases[] = {{IDC_DB_NEW, 4, 3}, {IDC_DB_CLEAR, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    OpenWithPictures();
    Command(c.command);
    ASSERT_EQ(Page()->m_vWork.size(), c.size);
    EXPECT_EQ(Work(c.index).m_strName, "");
    EXPECT_EQ(Work(c.index).m_strPath, "");
    EXPECT_EQ(Work(c.index).m_bNameFromFile, 0);
    // A reset entry has its box unchecked, so its name can be typed.
    EXPECT_FALSE(Checked(IDC_MEDIA_FROM_FILE));
    EXPECT_TRUE(Enabled(IDC_MEDIA_NAME));
    Close();
  }
}

// The chosen file's relative path goes into the entry, and names it while
// the box is checked; a file on another drive is dropped unseen.
TEST_F(DlgDbPictureTest, BrowseStoresTheRelativePathAndNamesTheEntry) {
  struct Case {
    const char* name;
    std::function<std::string()> folder;
    const char* file;
    const char* path;
    const char* entry;
    bool changed;
  };
  // Here() is the game folder: inside it the path starts with .\\, beside it with ..\\, and the
  // name is the file's stem cut to twelve characters; the last field tells whether Apply ends up
  // enabled.
  const Case cases[] = {
      {"picture folder", [] { return Here() + "\\image\\picture"; }, "Forest_1.png",
       ".\\image\\picture\\Forest_1.png", "Forest_1", true},
      {"long name", [] { return Here(); }, "ABCDEFGHIJKLMNOP.bmp", ".\\ABCDEFGHIJKLMNOP.bmp", "ABCDEFGHIJKL",
       true},
      {"beside the game folder", [] { return Here() + "\\..\\other"; }, "a.png", "..\\other\\a.png", "a",
       true},
      {"another drive", [] { return std::string("D:\\pics"); }, "b.png", "image\\picture\\forest.png",
       "forest", false},
      {"cancelled", [] { return Here(); }, "", "image\\picture\\forest.png", "forest", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWithPictures();
    // Apply starts disabled, so changed is measured from an untouched page.
    ASSERT_FALSE(ApplyEnabled());
    // Queues the folder and file the chooser returns; the cancelled case answers with an empty
    // file.
    Answer(c.folder(), c.file);
    Command(IDC_MEDIA_BROWSE, BN_CLICKED);
    EXPECT_EQ(Work(1).m_strPath, c.path);
    EXPECT_EQ(Work(1).m_strName, c.entry);
    EXPECT_EQ(Row(IDC_PICTURE_LIST, 0), std::string("1 ") + c.entry);
    EXPECT_EQ(ApplyEnabled(), c.changed);
    auto calls = headless::FileChooserCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "画像の選択");
    EXPECT_EQ(calls[0].initialDir, "image\\picture\\");
    EXPECT_EQ(calls[0].defExt, "png;bmp");
    // Built with an explicit length so the filter's embedded NUL separators are kept; a plain
    // C-string would stop at the first.
    EXPECT_EQ(calls[0].filter.substr(0, 38), std::string("ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0", 38));
    Close();
    // Clears the recorded services, so the next case sees exactly one chooser call.
    headless::ResetServices();
  }
}

// A typed path names the entry only when it has an extension; folder
// separators are looked for outside double-byte characters (表 ends in 5C).
TEST_F(DlgDbPictureTest, TypedPathNamesTheEntryWhileTheBoxIsChecked) {
  OpenWithPictures();
  // Entry 1 is named from its file, so its name edit starts disabled.
  EXPECT_FALSE(Enabled(IDC_MEDIA_NAME));
  Fill(IDC_MEDIA_PATH, "image\\picture\\noext");
  // Without an extension the name stays forest.
  EXPECT_EQ(Work(1).m_strName, "forest");
  Fill(IDC_MEDIA_PATH, "image\\表示.png");
  EXPECT_EQ(Work(1).m_strName, "表示");
  EXPECT_EQ(Work(1).m_strPath, "image\\表示.png");
  // Unchecked: the name edit is on and keeps the last name.
  Click(IDC_MEDIA_FROM_FILE);
  EXPECT_TRUE(Enabled(IDC_MEDIA_NAME));
  EXPECT_EQ(Text(IDC_MEDIA_NAME), "表示");
  EXPECT_EQ(Work(1).m_bNameFromFile, 0);
  // Twelve characters, full-width or not; the thirteenth is refused.
  Fill(IDC_MEDIA_NAME, "あいうえおかきくけこさしす");
  EXPECT_EQ(Work(1).m_strName, "あいうえおかきくけこさし");
  Fill(IDC_MEDIA_PATH, "image\\picture\\river.png");
  // With the box unchecked, a new path no longer renames the entry.
  EXPECT_EQ(Work(1).m_strName, "あいうえおかきくけこさし");
}

TEST_F(DlgDbPictureTest, ApplyWritesTheTableAndCancelLeavesIt) {
  OpenWithPictures();
  Select(IDC_PICTURE_LIST, 1);
  Fill(IDC_MEDIA_NAME, "浜");
  // The table keeps 海 until Apply.
  EXPECT_EQ(g_Database.m_vPicture[2].m_strName, "海");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_Database.m_vPicture[2].m_strName, "浜");
  EXPECT_NE(TempFolder::Read("data/database/Picture.dat").find("浜"), std::string::npos);
  Fill(IDC_MEDIA_NAME, "湖");
  Command(IDC_DB_NEW);
  // Cancel closes the sheet and drops both the typed name and the new entry.
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  ASSERT_EQ(g_Database.m_vPicture.size(), 3u);
  EXPECT_EQ(g_Database.m_vPicture[2].m_strName, "浜");
}

TEST_F(DlgDbPictureTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  ShowTab(kTab);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_picture.png"), 3);
  // The bundled game's first picture has a name.
  EXPECT_NE(Row(IDC_PICTURE_LIST, 0), "1 ");
  snapshot::Uninstall();
}

}  // namespace
