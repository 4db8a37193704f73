#include "editor/database/dlg_dbland.h"

#include "bundled_game.h"
#include "database_fixture.h"
#include "tests/editor/app/dialog_snapshot.h"

namespace {

constexpr int kTab = 5;

// A sheet of size cells, cell i (row by row, `columns` a row) filled with
// the colour (i * 10, 255 - i * 10, 7).
void MakeCells(DibImage& sheet, int size, int columns, int rows) {
  ASSERT_TRUE(sheet.Create(size * columns, size * rows, 32, 0));
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      const int cell = (y / size) * columns + x / size;
      BYTE* p = sheet.PixelAt(x, y);
      p[0] = 7;
      p[1] = static_cast<BYTE>(255 - cell * 10);
      p[2] = static_cast<BYTE>(cell * 10);
    }
}

COLORREF CellColour(int cell) { return RGB(cell * 10, 255 - cell * 10, 7); }

class DlgDbLandTest : public DatabaseSheetTest {
 public:
  // Terrains 0 to 2, the last named 沼.
  void OpenWithLands() {
    g_LandTable.resize(3);
    g_LandTable[2].m_strName = "沼";
    g_LandTable[2].m_nMoveCost = 3;
    Open();
    ShowTab(kTab);
  }
  DLG_DBLAND* Page() { return static_cast<DLG_DBLAND*>(Sheet()->Page(kTab)); }
  const cLand& Work(int index) { return Page()->m_vWork[static_cast<size_t>(index)]; }
  // Answers the next number input with a typed text, or cancels it.
  void AnswerInput(const char* typed) {
    harness::OnIdle([typed] {
      HWND input = GetActiveWindow();
      SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
      harness::TypeText(typed ? typed : "");
      harness::ClickControl(input, typed ? 1006 : 1007);
    });
  }
  std::string Text(int id) { return harness::WindowText(harness::Control(Target(), id)); }
  COLORREF Shown(CTRL_PICTURE_CLASS& picture, int x, int y) {
    const BYTE* p = picture.m_Back.PixelAt(x, y);
    return RGB(p[2], p[1], p[0]);
  }
  void ExpectDefault(const cLand& land) {
    EXPECT_EQ(land.m_strName, "");
    EXPECT_EQ(land.m_nMoveCost, 1);
    EXPECT_EQ(land.m_nBattleBack, 1);
    EXPECT_EQ(land.m_bTraining, 1);
    EXPECT_EQ(land.m_vElemRate, (VECTOR_CLASS<int>{100, 100, 100}));
  }
};

// The table is grown to one terrain in the database itself; terrain 0 is
// row 1, and the count is the whole table.
TEST_F(DlgDbLandTest, EmptyTableGetsOneTerrainShownAsTheFirstRow) {
  g_LandTable.clear();
  Open();
  ASSERT_EQ(g_LandTable.size(), 1u);
  ExpectDefault(g_LandTable[0]);
  ShowTab(kTab);
  EXPECT_EQ(Rows(IDC_LAND_LIST), 2);
  EXPECT_EQ(Row(IDC_LAND_LIST, 0), "1 ");
}

TEST_F(DlgDbLandTest, CountIsTheTableSizeAndOneLeavesTerrainZero) {
  OpenWithLands();
  int shown = -1;
  harness::OnIdle([&] {
    HWND input = GetActiveWindow();
    char text[16] = {};
    GetDlgItemTextA(input, 1077, text, sizeof text);
    shown = atoi(text);
    SendDlgItemMessageA(input, 1077, EM_SETSEL, 0, -1);
    harness::TypeText("1");
    harness::ClickControl(input, 1006);
  });
  Command(IDC_DB_COUNT, BN_CLICKED);
  EXPECT_EQ(shown, 3);
  ASSERT_EQ(Page()->m_vWork.size(), 1u);
  EXPECT_EQ(Rows(IDC_LAND_LIST), 2);
}

// New and Clear give the terrain defaults, the corrections sized to the
// elements.
TEST_F(DlgDbLandTest, NewAndClearGiveTheTerrainDefaults) {
  for (int command : {IDC_DB_NEW, IDC_DB_CLEAR}) {
    SCOPED_TRACE(command);
    OpenWithLands();
    Select(IDC_LAND_LIST, 2);
    Command(command);
    ASSERT_EQ(Page()->m_vWork.size(), command == IDC_DB_NEW ? 4u : 3u);
    ExpectDefault(Work(command == IDC_DB_NEW ? 3 : 2));
    Close();
  }
}

// Element 0 is never listed; a correction is edited within 0..999 and
// Cancel changes nothing.
TEST_F(DlgDbLandTest, ElementCorrectionsAreEditedThroughTheNumberInput) {
  const struct {
    const char* typed;
    int value;
  } cases[] = {{"250", 250}, {"1200", 999}, {nullptr, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "cancel");
    OpenWithLands();
    Select(IDC_LAND_LIST, 2);
    ASSERT_EQ(Rows(IDC_LAND_ELEM_LIST), 3);
    EXPECT_EQ(Row(IDC_LAND_ELEM_LIST, 0), "炎 100");
    Select(IDC_LAND_ELEM_LIST, 1);
    target_ = kTab;
    AnswerInput(c.typed);
    Command(IDC_LAND_ELEM_EDIT, BN_CLICKED);
    EXPECT_EQ(Work(2).m_vElemRate[2], c.value);
    EXPECT_EQ(Work(2).m_vElemRate[1], 100);
    EXPECT_EQ(Row(IDC_LAND_ELEM_LIST, 1), "氷 " + std::to_string(c.value));
    Close();
  }
}

TEST_F(DlgDbLandTest, OnlyElementZeroLeavesTheAppendLine) {
  g_System.m_vElem.resize(1);
  UpdateOuterLimits();
  OpenWithLands();
  EXPECT_EQ(Rows(IDC_LAND_ELEM_LIST), 1);
}

// The previews follow edit 1511 and combo 1068 at the next idle step; the
// symbol belongs to the page, not to the terrain.
TEST_F(DlgDbLandTest, PreviewsShowTheTypedChipAndTheChosenSymbol) {
  MakeCells(ImageTable(IMG_MAPCHIP), 32, 8, 2);
  MakeCells(symbols_, 16, 4, 2);
  OpenWithLands();
  SendDlgItemMessageA(Target(), IDC_LAND_SYMBOL, CB_SETCURSEL, 5, 0);
  Command(IDC_LAND_SYMBOL, CBN_SELCHANGE);
  EXPECT_EQ(Page()->m_nSymbol, 5);
  EXPECT_TRUE(Equal(Work(0), g_LandTable[0]));
  SetDlgItemTextA(Target(), IDC_LAND_GRAPHIC, "9");
  Pump();
  Sheet()->OnIdle(1);
  EXPECT_EQ(Shown(Page()->m_ChipPreview, 0, 0), CellColour(9));
  EXPECT_EQ(Shown(Page()->m_ChipPreview, 31, 31), CellColour(9));
  EXPECT_EQ(Shown(Page()->m_SymbolPreview, 0, 0), CellColour(5));
  EXPECT_EQ(Shown(Page()->m_SymbolPreview, 15, 15), CellColour(5));
  EXPECT_EQ(Work(0).m_nGraphic, 9);
  ImageTable(IMG_MAPCHIP).Release();
}

// A chip clicked in the picker shows in the edit and is stored like a typed
// number.
TEST_F(DlgDbLandTest, ChipPickerStoresTheClickedChip) {
  OpenWithLands();
  harness::OnIdle([] { harness::Click(GetActiveWindow(), 40, 40); });
  // Ends the picker should the click not reach it.
  harness::OnIdle([] {
    HWND picker = GetActiveWindow();
    if (harness::WindowText(picker) == "一覧") SendMessageA(picker, WM_CLOSE, 0, 0);
  });
  Command(IDC_LAND_PICK_CHIP, BN_CLICKED);
  EXPECT_EQ(Text(IDC_LAND_GRAPHIC), "9");
  EXPECT_EQ(Work(0).m_nGraphic, 9);
}

// The background names follow the table after a save; the chosen one stays.
TEST_F(DlgDbLandTest, BackgroundNamesFollowTheTableAfterASave) {
  g_Database.m_vBack.resize(3);
  g_Database.m_vBack[2].m_strName = "洞窟";
  UpdateOuterLimits();
  OpenWithLands();
  HWND backs = harness::Control(Target(), IDC_LAND_BACK);
  SendMessageA(backs, CB_SETCURSEL, 1, 0);
  Command(IDC_LAND_BACK, CBN_SELCHANGE);
  EXPECT_EQ(Work(0).m_nBattleBack, 2);
  g_Database.m_vBack[2].m_strName = "遺跡";
  Press(PSBTN_APPLYNOW);
  char text[64] = {};
  SendMessageA(backs, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "002 遺跡");
  EXPECT_EQ(SendMessageA(backs, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(DlgDbLandTest, ApplyWritesAndNumbersTheTableAndCancelLeavesIt) {
  OpenWithLands();
  Select(IDC_LAND_LIST, 1);
  Fill(IDC_LAND_NAME, "森");
  Fill(IDC_LAND_MOVE, "2");
  EXPECT_EQ(g_LandTable[1].m_strName, "");
  Press(PSBTN_APPLYNOW);
  EXPECT_EQ(g_LandTable[1].m_strName, "森");
  EXPECT_EQ(g_LandTable[1].m_nMoveCost, 2);
  EXPECT_EQ(g_LandTable[2].m_nId, 2);
  EXPECT_NE(TempFolder::Read("data/database/Land.dat").find("森"), std::string::npos);
  Fill(IDC_LAND_NAME, "林");
  Press(PSBTN_CANCEL);
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_EQ(g_LandTable[1].m_strName, "森");
}

TEST_F(DlgDbLandTest, SnapshotWithTheBundledGame) {
  snapshot::Install();
  ASSERT_TRUE(UseBundledGame());
  Open();
  Sheet()->SetMedia({&Bundled().symbols, &randomNames_});
  ShowTab(kTab);
  Sheet()->OnIdle(1);
  EXPECT_GE(snapshot::Write(sheet_->m_hSheet, "db_land.png"), 3);
  EXPECT_NE(Row(IDC_LAND_LIST, 0), "1 ");
  snapshot::Uninstall();
}

}  // namespace
