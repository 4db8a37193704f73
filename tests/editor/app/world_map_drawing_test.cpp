// The world map of the bundled game drawn over its sheets, checked at cell
// centres and written as a PNG; the stage numbers' places and the cursor.
#include "editor/app/world_map_drawing.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/world_map.h"
#include "editor/app/project_load.h"
#include "editor/app/stage_map_drawing.h"
#include "platform/gdi/png_writer.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

constexpr int kCell = 32;

// Packs the BGR bytes as 0xRRGGBB. A pixel outside the image gives 0xFFFFFFFF, which never equals
// white (0xFFFFFF).
uint32_t Rgb(const DibImage& image, int x, int y) {
  const BYTE* p = image.PixelAt(x, y);
  return p ? (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0] : 0xFFFFFFFF;
}

// Same 0xRRGGBB layout as Rgb, so colour constants compare directly with drawn pixels.
uint32_t Colour(COLORREF c) { return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c); }

class WorldMapDrawingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CopyGame(true);
    ASSERT_EQ(LoadProject(0), 1);
    ASSERT_TRUE(view_.Create(10 * kCell, 8 * kCell, 32, 0));
  }
  // The tests change the global world map and sheets, so both are reset for the next test.
  void TearDown() override {
    for (DibImage& sheet : g_aImageSheet) sheet.Release();
    g_WorldMap = cWorldMap();
    EditorTest::TearDown();
  }
  MapViewport Port() const { return MapViewport{0, 0, view_.Width(), view_.Height()}; }
  // White pixels in the cell's number band (left of the icon and over it).
  int WhiteInNumberBand(int cx, int cy) const {
    int n = 0;
    for (int y = cy * kCell + 2; y < cy * kCell + 17; ++y)
      for (int x = cx * kCell + 6; x < cx * kCell + 31; ++x) n += Rgb(view_, x, y) == 0xFFFFFFu;
    return n;
  }

  DibImage view_;
  std::unique_ptr<WorldMapEditState> state_ = std::make_unique<WorldMapEditState>();
};

// Cells 6, 7, 8 of row 0 take chips 0 to 2 with graphics 1 to 3. Graphic g sits at sheet (g % 8 *
// 32, g / 8 * 32), so g = 3 is sampled at (104, 24). Every other cell holds 99 and must show the
// background pixel at the same place.
TEST_F(WorldMapDrawingTest, DefaultGameShowsBackgroundChipsEventsGridAndCursor) {
  cWorldMap& map = g_WorldMap;
  ASSERT_EQ(map.m_bUseBackImage, 1);
  // The bundled map has no chips: three on its first row, the other cells
  // outside the table, which shows the background there.
  for (int& cell : map.m_vCells) cell = 99;
  map.m_vChip.resize(3);
  for (int i = 0; i < 3; ++i) {
    map.m_vChip.At(i).m_nGraphic = i + 1;
    map.Cell(i + 6, 0) = i;
  }
  const DibImage& chips = g_aImageSheet[kWorldChipSheet];
  const DibImage& back = g_aImageSheet[kWorldBackSheet];
  ASSERT_TRUE(back.Exists());
  CursorEntry cursor{1, 1, kCell, kCell};
  DrawWorldMap(view_, *state_, map, cursor, Port());

  // Centre of each cell's lower-left quarter, clear of the event icon.
  int chipCells = 0, backCells = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      if (map.HasEventAt(x, y)) continue;
      const int px = x * kCell + 8, py = y * kCell + 24;
      const int chip = map.Cell(x, y);
      if (x >= 6 && x < 9 && y == 0) {
        const int g = map.m_vChip.At(chip).m_nGraphic;
        EXPECT_EQ(Rgb(view_, px, py), Rgb(chips, (g % 8) * kCell + 8, (g / 8) * kCell + 24)) << x << "," << y;
        ++chipCells;
      } else {
        EXPECT_EQ(Rgb(view_, px, py), Rgb(back, px, py)) << x << "," << y;
        ++backCells;
      }
    }
  }
  EXPECT_EQ(chipCells, 3);
  // Of the 80 cells, at most three carry chips and some are skipped for events, so more than 60
  // must show the background.
  EXPECT_GT(backCells, 60);
  int events = 0;
  for (const cWorldEvent& e : map.m_vEvent) {
    if (e.m_nX >= 10 || e.m_nY >= 8 || e.m_vPage.empty()) continue;
    EXPECT_EQ(Rgb(view_, e.m_nX * kCell + 15 + 8, e.m_nY * kCell + 1), Colour(kEventFrameColour));
    ++events;
  }
  EXPECT_GT(events, 0);
  // x 96 is the left edge of column 3, drawn white.
  EXPECT_EQ(Rgb(view_, 3 * kCell, 3 * kCell + 4), 0xFFFFFFu);          // grid line
  EXPECT_EQ(Rgb(view_, kCell + 16, kCell), Colour(kToolCursorColour));  // cursor top edge

  std::vector<uint32_t> pixels;
  for (int y = 0; y < view_.Height(); ++y)
    for (int x = 0; x < view_.Width(); ++x) pixels.push_back(Rgb(view_, x, y));
  EXPECT_TRUE(WriteRgbPng(folder_.File("world_map.png"), view_.Width(), view_.Height(), pixels.data(), view_.Width()));
}

// Six events on row 0: only type 0 with a stage number from 1 to 999 shows a number, and 0, 1000
// or type 1 show none.
TEST_F(WorldMapDrawingTest, StageNumbersShowOnlyOnNumberedStagePoints) {
  cWorldMap& map = g_WorldMap;
  map.m_vEvent.clear();
  map.ClearChips();
  DibImage& icons = g_aImageSheet[kWorldEventSheet];
  ASSERT_TRUE(icons.Create(64, 64, 24, 0));  // black icons: only the text is white
  icons.Clear(RGB(0, 0, 0));
  const struct {
    int type, stage;
    bool shown;
  } cases[] = {{0, 7, true}, {0, 42, true}, {0, 999, true}, {0, 0, false}, {1, 5, false}, {0, 1000, false}};
  int x = 0;
  for (const auto& c : cases) {
    cWorldEvent event;
    event.m_vPage[0].m_nType = c.type;
    event.m_vPage[0].m_nStageNo = c.stage;
    map.PutEventAt(event, x++, 0);
  }
  // No background and black chips and icons leave white only where a number is drawn.
  map.m_bUseBackImage = 0;
  map.m_vChip.At(0).m_nGraphic = 0;
  g_aImageSheet[kWorldChipSheet].Create(256, 64, 24, 0);
  g_aImageSheet[kWorldChipSheet].Clear(RGB(0, 0, 0));
  DrawWorldMap(view_, *state_, map, CursorEntry{0, 5, 0, 5 * kCell}, Port());
  x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(WhiteInNumberBand(x, 0) > 0, c.shown);
    ++x;
  }
}

// Anchor (4,3) and cursor (2,1) span columns 2 to 4 and rows 1 to 3. The top edge is sampled at x
// 112, in column 3; the right edge at x 5 * 32 - 1 = 159, the last pixel of column 4.
TEST_F(WorldMapDrawingTest, PickShowsTheRectangleFromTheDragStart) {
  state_->m_nToolState = 1;
  state_->m_bDragging = 1;
  state_->m_nDragX = 4;
  state_->m_nDragY = 3;
  DrawWorldMap(view_, *state_, g_WorldMap, CursorEntry{2, 1, 2 * kCell, kCell}, Port());
  EXPECT_EQ(Rgb(view_, 3 * kCell + 16, kCell), Colour(kPickCursorColour));      // top edge
  EXPECT_EQ(Rgb(view_, 5 * kCell - 1, 3 * kCell + 16), Colour(kPickCursorColour));  // right edge
}

}  // namespace
