// The world-chip palette: a click picks the chip under it as the world-map
// editor's selection and 1 x 1 stamp and names it; the chips come from the
// world-chip sheet by their own picture numbers; the window's place is kept
// and written to the settings file when it closes.
#include "editor/app/dlg_worldchip.h"

#include <array>
#include <filesystem>

#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/project_load.h"
#include "platform/ui/commctrl.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

constexpr int kWorldChipSheet = 20;

class DlgWorldChipTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CopyGame(true);
    SetScrollBarIds(1196, 1197);
    ResetWorldMapEditState();
  }
  void TearDown() override {
    palette_.reset();
    g_aImageSheet[kWorldChipSheet].Release();
    g_WorldMap = cWorldMap();
    ResetWorldMapEditState();
    EditorTest::TearDown();
  }
  void Open(int chips, DLG_CLASS* parent = nullptr) {
    g_WorldMap.m_vChip.resize(chips);
    for (int i = 0; i < chips; ++i) g_WorldMap.m_vChip[i].m_strName = "世界" + std::to_string(i);
    palette_ = std::make_unique<DLG_WORLDCHIP>(parent, nullptr);
    palette_->CreateModeless(0, 1);
    ASSERT_NE(palette_->GetHwnd(), nullptr);
  }
  void Click(int x, int y) {
    SendMessageA(palette_->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  std::string Status() {
    char text[256] = "";
    SendMessageA(palette_->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
  }
  void ScrollTo(int row) {
    palette_->m_VScroll.SetPos(row);
    SendMessageA(palette_->GetHwnd(), WM_VSCROLL, SB_ENDSCROLL,
                 reinterpret_cast<LPARAM>(palette_->m_VScroll.Window()));
  }
  // Bytes B, G, R of a pixel of the chip area.
  std::array<BYTE, 3> Pixel(int x, int y) {
    const BYTE* p = palette_->m_View.m_Back.PixelAt(x, y);
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<DLG_WORLDCHIP> palette_;
};

TEST_F(DlgWorldChipTest, ClickPicksTheChipAsA1x1Stamp) {
  Open(9);
  const struct {
    int x, y;
    int chip;
    const char* status;
  } cases[] = {
      {0, 0, 0, "1 : 世界0"},   {7 * 32 + 31, 31, 7, "8 : 世界7"},  // last column
      {31, 32, 8, "9 : 世界8"},                                     // last chip of the table
      {32, 32, 9, ""},                                              // empty cells: picked, not named
      {7 * 32, 63, 15, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chip);
    g_WorldMapEditState.m_nPatternWidth = 3;
    g_WorldMapEditState.m_nPatternHeight = 2;
    Click(c.x, c.y);
    EXPECT_EQ(g_WorldMapEditState.m_nSelEntry, c.chip);
    EXPECT_EQ(g_WorldMapEditState.m_aChipPattern[0][0], c.chip);
    EXPECT_EQ(g_WorldMapEditState.m_nPatternWidth, 1);
    EXPECT_EQ(g_WorldMapEditState.m_nPatternHeight, 1);
    EXPECT_EQ(Status(), c.status);
  }
}

TEST_F(DlgWorldChipTest, ScrolledClickCountsTheRowsAboveAndTheWheelDoesNothing) {
  Open(40);
  palette_->Resize(256, 64);
  ScrollTo(3);
  ASSERT_EQ(palette_->m_Palette.m_nTopRow, 3);
  Click(1, 1);
  EXPECT_EQ(g_WorldMapEditState.m_nSelEntry, 24);
  SendMessageA(palette_->GetHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  EXPECT_EQ(palette_->m_Palette.m_nTopRow, 3);
}

TEST_F(DlgWorldChipTest, PaintsChipsFromTheWorldSheetAndFramesTheSelection) {
  DibImage& sheet = g_aImageSheet[kWorldChipSheet];
  ASSERT_TRUE(sheet.Create(256, 64, 32, 0));
  BYTE* marked = sheet.PixelAt(32 + 8, 32 + 8);  // inside picture 9
  marked[0] = 1, marked[1] = 2, marked[2] = 3;
  Open(9);
  g_WorldMap.m_vChip[2].m_nGraphic = 9;
  palette_->PickChip(4);
  using Bgr = std::array<BYTE, 3>;
  EXPECT_EQ(Pixel(2 * 32 + 8, 8), (Bgr{1, 2, 3}));
  EXPECT_EQ(Pixel(4 * 32, 16), (Bgr{255, 0, 127}));       // the frame
  EXPECT_EQ(Pixel(3 * 32 + 8, 32 + 8), (Bgr{64, 0, 0}));  // past the table
}

TEST_F(DlgWorldChipTest, PenCommandSetsTheWorldTool) {
  Open(9);
  SetWorldTool(g_WorldMapEditState, 2);
  g_WorldMapEditState.m_nToolState = 2;
  SendMessageA(palette_->GetHwnd(), WM_COMMAND, 40041, 0);
  EXPECT_EQ(g_WorldMapEditState.m_nTool, 0);
  EXPECT_EQ(g_WorldMapEditState.m_nToolState, 0);
}

TEST_F(DlgWorldChipTest, OpensBesideTheWorldMapAndSavesItsPlaceOnClosing) {
  DLG_WORLDMAP world(nullptr, nullptr);
  world.CreateModeless(0, 1);
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(world.GetHwnd(), &frame));
  Open(9, &world);
  RECT own{};
  GetWindowRect(palette_->GetHwnd(), &own);
  EXPECT_EQ(own.left, frame.right);
  // It opens 10 below the world map's top, no taller than the room below.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(own.top, frame.top + 10);
  EXPECT_LE(own.bottom, work.bottom);

  palette_->MoveTo(40, 50);
  CreateDataFolders();  // as the editor's start-up does
  std::filesystem::remove("e_data/EditConfig.dat");
  DestroyWindow(palette_->GetHwnd());
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_WORLD_CHIP];
  EXPECT_EQ(place.m_bValid, 1);
  EXPECT_EQ(place.m_nX, 40);
  EXPECT_EQ(place.m_nY, 50);
  cEditConfig saved;
  ASSERT_TRUE(saved.LoadFile("e_data\\EditConfig.dat"));
  EXPECT_EQ(saved.m_aWndPos[EDIT_WND_WORLD_CHIP].m_nX, 40);

  Open(9, &world);  // the saved place wins
  GetWindowRect(palette_->GetHwnd(), &own);
  EXPECT_EQ(own.left, 40);
  EXPECT_EQ(own.top, 50);
}

}  // namespace
