/*
 * Tests the world-map chip tab, whose page edits m_vWork, a working copy of g_WorldMap.m_vChip.
 * Apply copies the work back, numbers each chip's m_nId by its index and writes WorldMap.dat;
 * Cancel closes the sheet and keeps what was last applied. Opening on an empty table first puts
 * one cleared chip into g_WorldMap itself, and the preview draws the typed chip number from the
 * IMG_WORLDMAPCHIP sheet.
 */
#include "editor/database/dlg_dbworldchip.h"

#include "bundled_game.h"
#include "database_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

constexpr int kTab = 14;

cWorldChip Chip(const char* name, int graphic, int noEntry, const char* note) {
  cWorldChip chip;
  chip.m_strName = name;
  chip.m_nGraphic = graphic;
  chip.m_bNoEntry = noEntry;
  chip.m_strNote = note;
  return chip;
}

class DlgDbWorldChipTest : public DatabaseSheetTest {
 public:
  void OpenWithChips() {
    // Two chips, the second marked no-entry and carrying a note that no control shows.
    g_WorldMap.m_vChip = {Chip("草原", 1, 0, ""), Chip("海", 4, 1, "深い")};
    Open();
    ShowTab(kTab);
  }
  DLG_DBWORLDCHIP* Page() { return static_cast<DLG_DBWORLDCHIP*>(Sheet()->Page(kTab)); }
  // Reads the page's working copy, not g_WorldMap.
  const cWorldChip& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
};

// An empty table gets one cleared chip in the world map itself.
TEST_F(DlgDbWorldChipTest, EmptyTableGetsOneChipShownAsTheFirstRow) {
  g_WorldMap.m_vChip.clear();
  Open();
  ASSERT_EQ(g_WorldMap.m_vChip.size(), 1u);
  EXPECT_TRUE(Equal(g_WorldMap.m_vChip[0], cWorldChip()));
  ShowTab(kTab);
  // The one cleared chip, shown as "1 " with its empty name, plus the append line.
  EXPECT_EQ(Rows(IDC_WORLDCHIP_LIST), 2);
  EXPECT_EQ(Row(IDC_WORLDCHIP_LIST, 0), "1 ");
}

// Clear and New both give the cleared chip; the unseen text goes too.
TEST_F(DlgDbWorldChipTest, NewAndClearGiveTheClearedChip) {
  for (int command : {IDC_DB_NEW, IDC_DB_CLEAR}) {
    SCOPED_TRACE(command);
    OpenWithChips();
    Select(IDC_WORLDCHIP_LIST, 1);
    Command(command);
    // New appends after the two chips at index 2; Clear replaces the selected chip 1. Both reset
    // the note too, although no control shows it.
    const cWorldChip& chip = Work(command == IDC_DB_NEW ? 2 : 1);
    EXPECT_EQ(chip.m_strName, "");
    EXPECT_EQ(chip.m_nGraphic, 0);
    EXPECT_EQ(chip.m_bNoEntry, 0);
    EXPECT_EQ(chip.m_strNote, "");
    EXPECT_FALSE(IsDlgButtonChecked(Target(), IDC_WORLDCHIP_NO_ENTRY));
    Close();
  }
}

// Chip 9 of the sheet is at (32, 32); the preview follows the typed number.
TEST_F(DlgDbWorldChipTest, PreviewShowsTheTypedChip) {
  DibImage& sheet = ImageTable(IMG_WORLDMAPCHIP);
  // A 256 x 64 sheet of 32 x 32 cells holds 8 per row, so chip 9 = 1 x 8 + 1 sits at column 1, row
  // 1, i.e. (32, 32). Its cell is filled with blue 200 and every other cell with red 90.
  ASSERT_TRUE(sheet.Create(256, 64, 32, 0));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      BYTE* p = sheet.PixelAt(x, y);
      const bool nine = x >= 32 && x < 64 && y >= 32;
      p[0] = nine ? 200 : 0;
      p[1] = 10;
      p[2] = nine ? 0 : 90;
    }
  OpenWithChips();
  SetDlgItemTextA(Target(), IDC_WORLDCHIP_GRAPHIC, "9");
  // The typed number reaches the page through the pumped messages; the idle call then draws the
  // preview.
  Pump();
  Sheet()->OnIdle(1);
  for (POINT at : {POINT{0, 0}, POINT{31, 31}}) {
    const BYTE* p = Page()->m_Preview.m_Back.PixelAt(at.x, at.y);
    // PixelAt bytes run blue, green, red, so they are reversed for RGB; both corners of the
    // preview come from chip 9's cell.
    EXPECT_EQ(RGB(p[2], p[1], p[0]), RGB(0, 10, 200));
  }
  EXPECT_EQ(Work(0).m_nGraphic, 9);
  // The image table is shared, so the sheet is released for later tests.
  sheet.Release();
}

TEST_F(DlgDbWorldChipTest, ApplyWritesAndNumbersTheChipsAndCancelLeavesThem) {
  OpenWithChips();
  Select(IDC_WORLDCHIP_LIST, 1);
  Fill(IDC_WORLDCHIP_NAME, "浅瀬");
  Click(IDC_WORLDCHIP_NO_ENTRY);
  EXPECT_EQ(g_WorldMap.m_vChip[1].m_strName, "海");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_WorldMap.m_vChip[1].m_strName, "浅瀬");
  // 海 was no-entry; the click turned that off.
  EXPECT_EQ(g_WorldMap.m_vChip[1].m_bNoEntry, 0);
  EXPECT_EQ(g_WorldMap.m_vChip[1].m_nId, 1);
  EXPECT_EQ(g_WorldMap.m_vChip[1].m_strNote, "深い");
  EXPECT_NE(TempFolder::Read("data/database/WorldMap.dat").find("浅瀬"), std::string::npos);
  // This Clear is never applied: Cancel closes the sheet and the applied name stays.
  Command(IDC_DB_CLEAR);
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(g_WorldMap.m_vChip[1].m_strName, "浅瀬");
}

TEST_F(DlgDbWorldChipTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  ShowTab(kTab);
  Sheet()->OnIdle(1);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_worldchip.png"), 3);
  EXPECT_NE(Row(IDC_WORLDCHIP_LIST, 0), "1 ");
  snapshot::Uninstall();
}

}  // namespace
