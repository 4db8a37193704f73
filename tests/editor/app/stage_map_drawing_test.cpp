// The stage map drawn over the bundled game's sheets, checked at cell
// centres and written as a PNG.
#include "editor/app/stage_map_drawing.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/land.h"
#include "datamodel/tables.h"
#include "editor/app/project_load.h"
#include "platform/gdi/png_writer.h"
#include "tests/editor/app/editor_fixture.h"

namespace {

constexpr int kCell = 32;

uint32_t Rgb(const DibImage& image, int x, int y) {
  const BYTE* p = image.PixelAt(x, y);
  return p ? (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0] : 0xFFFFFFFF;
}

uint32_t Colour(COLORREF c) { return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c); }

class StageMapDrawingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    CopyGame(true);
    ASSERT_EQ(LoadProject(0), 1);
    ASSERT_GE(g_LandTable.size(), 2u);
    ASSERT_GE(g_EnemyTable.size(), 2u);
    stage_.Resize(4, 3);
  }
  void TearDown() override {
    for (DibImage& sheet : g_aImageSheet) sheet.Release();
    EditorTest::TearDown();
  }
  // The first pixel inside the tile at (sx, sy) of sheet that its mask
  // lets through, away from the grid; its offset in the cell.
  static bool OpaquePixel(const DibImage& sheet, int sx, int sy, int* ox, int* oy) {
    for (int y = 4; y < kCell - 4; ++y) {
      for (int x = 4; x < kCell - 4; ++x) {
        const BYTE* m = sheet.HasMask() ? sheet.MaskPixelAt(sx + x, sy + y) : nullptr;
        if (m && (m[0] | m[1] | m[2])) continue;
        *ox = x, *oy = y;
        return true;
      }
    }
    return false;
  }
  // The cell (cx, cy) of the view shows the tile (sx, sy) of sheet.
  void ExpectTile(const DibImage& view, int cx, int cy, const DibImage& sheet, int sx, int sy) {
    int ox = kCell / 2, oy = kCell / 2;
    ASSERT_TRUE(OpaquePixel(sheet, sx, sy, &ox, &oy));
    EXPECT_EQ(Rgb(view, cx * kCell + ox, cy * kCell + oy), Rgb(sheet, sx + ox, sy + oy)) << cx << "," << cy;
  }

  cStage stage_;
  std::unique_ptr<StageEditState> state_ = std::make_unique<StageEditState>();
};

TEST_F(StageMapDrawingTest, LayersShowAtTheirCells) {
  stage_.Cell(0, 0) = 0;
  stage_.Cell(1, 0) = 1;
  stage_.m_vPutEnemy.resize(1);
  stage_.m_vPutEnemy[0].m_nEnemy = 1;
  stage_.m_vPutEnemy[0].m_nX = 2;
  stage_.m_vPutEnemy[0].m_nY = 1;
  stage_.m_vEvent.resize(1);
  stage_.m_vEvent[0].m_nX = 3;
  stage_.m_vEvent[0].m_nY = 0;
  CursorEntry cursor{1, 2, kCell, 2 * kCell};
  DibImage view;
  ASSERT_TRUE(view.Create(4 * kCell, 3 * kCell, 32, 0));
  const MapViewport port{0, 0, view.Width(), view.Height()};
  DrawStageMap(view, *state_, stage_, cursor, port, 0);

  for (int x : {0, 1}) {
    const int g = g_LandTable[stage_.Cell(x, 0)].m_nGraphic;
    ExpectTile(view, x, 0, g_aImageSheet[0], (g % 8) * kCell, (g / 8) * kCell);
  }
  const int g = g_ClassTable[g_EnemyTable[1].m_nClass].m_nGraphic;
  ExpectTile(view, 2, 1, g_aImageSheet[1], (g / 20) * 64 + kCell, (g % 20) * kCell);
  EXPECT_EQ(Rgb(view, 3 * kCell + 15 + 8, 1), Colour(kEventFrameColour));  // frame's top edge
  EXPECT_EQ(Rgb(view, 2 * kCell, 16), 0xFFFFFFu);                           // grid line
  EXPECT_EQ(Rgb(view, kCell + 16, 2 * kCell), Colour(kToolCursorColour));
  std::vector<uint32_t> pixels;
  for (int y = 0; y < view.Height(); ++y)
    for (int x = 0; x < view.Width(); ++x) pixels.push_back(Rgb(view, x, y));
  EXPECT_TRUE(WriteRgbPng(folder_.File("stage_map.png"), view.Width(), view.Height(), pixels.data(), view.Width()));

  // Picking shows the pick colour from the anchor to the cursor.
  state_->m_nToolState = 5;
  state_->m_nDragX = 3;
  state_->m_nDragY = 2;
  DrawStageMap(view, *state_, stage_, cursor, port, 0);
  EXPECT_EQ(Rgb(view, 3 * kCell + 16, 2 * kCell), Colour(kPickCursorColour));
}

}  // namespace
