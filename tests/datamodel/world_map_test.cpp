// The world map: a new map, row shifts, older files, clamps, refused
// geometries, stage numbering and the snapshot estimate.
#include "datamodel/world_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/datamodel/stage_fixture.h"

namespace {

// Runs every case on the StageTest set-up and adds nothing of its own.
class WorldMapTest : public StageTest {};

// Lays out one event page as a file of `version` stores it: ten ints, then three more from version
// 54, the stage name from 107, and the stage file last.
std::string WorldPageBytes(DWORD version, int type, int stageNo, const std::string& stageName,
                           const std::string& stageFile) {
  Bytes b;
  b.I32(type).I32(3).I32(stageNo).I32(1).I32(0).I32(0).I32(0).I32(5).I32(6).I32(2);
  // The middle of these three ints is the 7 that OlderFilesLoadWithTheirLayouts expects in
  // m_nVarGVal from version 54 on; older pages keep 1.
  if (version >= 54) b.I32(1).I32(7).I32(8);
  if (version >= 107) b.Text(stageName);
  return b.Text(stageFile).str();
}

// An event is its x and y, a name, then its page list.
std::string WorldEventBytes(int x, int y, const std::vector<std::string>& pages) {
  return Bytes().I32(x).I32(y).Text("点").Raw(ListBytes(pages)).str();
}

// A chip is its id, its no-entry flag, its graphic and two texts.
std::string ChipBytes(int id, int noEntry, int graphic) {
  return Bytes().I32(id).I32(noEntry).I32(graphic).Text("海").Text("").str();
}

// A world map body as a file of `version` stores it.
struct WorldBytes {
  DWORD version = 230;
  // The size and stride match a new map, but the start (4,5) differs from the new map's (9,7), so
  // a load that kept the defaults would show.
  int width = 20, height = 15, stride = 32, shift = 5;
  int startX = 4, startY = 5;
  int cellCount = -1;  // -1: stride x height
  std::vector<std::string> chips = {ChipBytes(0, 0, 0), ChipBytes(1, 1, 9)};
  std::vector<std::string> events, templates;

  std::string Build() const {
    Bytes b;
    b.I32(width).I32(height).I32(stride).I32(shift).I32(startX).I32(startY);
    // The field after the start position has three layouts: an int from version 66, three raw
    // bytes from 20 through 65, and an int below 20.
    if (version >= 66) {
      b.I32(2);
    } else if (version >= 20) {
      b.U8(0xAA).U8(0xBB).U8(0xCC);
    } else {
      b.I32(77);
    }
    b.I32(1).Text("世界").Text("image\\back.png");
    b.Raw(ListBytes(chips));
    // By default there are stride x height cells, e.g. 32 x 15 = 480. Only the first is 1, so
    // Cell(0,0) == 1 shows the cells were read from the right offset.
    int n = cellCount >= 0 ? cellCount : stride * height;
    b.I32(n);
    for (int i = 0; i < n; ++i) b.I32(i == 0 ? 1 : 0);
    b.Raw(ListBytes(events)).Raw(ListBytes(templates));
    return b.str();
  }
};

TEST_F(WorldMapTest, NewWorldMap) {
  cWorldMap m;
  EXPECT_EQ(m.m_nWidth, 20);
  EXPECT_EQ(m.m_nHeight, 15);
  EXPECT_EQ(m.m_nRowStride, 32);
  EXPECT_EQ(m.m_nRowShift, 5);
  // 480 cells are 32 (the stride, not the width of 20) times 15 rows.
  EXPECT_EQ(m.m_vCells, VECTOR_CLASS<int>(480, 0));
  EXPECT_EQ(m.m_nStartX, 9);
  EXPECT_EQ(m.m_nStartY, 7);
  EXPECT_EQ(m.m_nBackBase, 1);
  EXPECT_EQ(m.m_bUseBackImage, 0);
  EXPECT_EQ(m.m_strName, "ワールド");
  EXPECT_TRUE(m.m_vChip.empty() && m.m_vEvent.empty());
  ASSERT_EQ(m.m_vEventTemplate.size(), 1u);
  EXPECT_EQ(m.m_vEventTemplate[0].m_strName, "デフォルト");
  ASSERT_EQ(m.m_vEventTemplate[0].m_vPage.size(), 1u);
  EXPECT_EQ(m.m_vEventTemplate[0].m_vPage[0].m_nVarGVal, 1);
}

TEST_F(WorldMapTest, RowShiftDiffersFromTheStage) {
  const struct {
    int n, stride, shift, stageStride;
  } cases[] = {{20, 32, 5, 32}, {16, 16, 4, 32}, {17, 32, 5, 32},
               {1, 1, 0, 2},    {0, 2, 1, 1},    {200, 256, 8, 256}};
  // The world stride is a power of two no smaller than n (17 gives 32), but it is not always the
  // stage's: for 16 the world uses 16 and the stage 32, and for 0 the world uses 2 and the stage
  // 1.
  for (const auto& c : cases) {
    int stride = -1, shift = -1;
    CalcPow2Shift(&stride, &shift, c.n);
    EXPECT_EQ(stride, c.stride) << c.n;
    EXPECT_EQ(shift, c.shift) << c.n;
    EXPECT_EQ(1 << StageRowShift(c.n), c.stageStride) << c.n;
  }
  cWorldMap m;
  for (int x = 0; x < 20; ++x) m.Cell(x, 14) = x;
  // Shrinking the width to 16 drops the stride to 16 and the cells to 16 x 15 = 240, and each row
  // keeps its values: (15,14) still holds 15.
  m.Resize(16, 15);
  EXPECT_EQ(m.m_nRowStride, 16);
  EXPECT_EQ(m.Cell(15, 14), 15);
  EXPECT_EQ(m.m_vCells.size(), 240u);
}

TEST_F(WorldMapTest, OlderFilesLoadWithTheirLayouts) {
  struct Case {
    DWORD version;
    size_t chips;
    int back;  // m_nBackBase after load
    const char* stageName;
    const char* stageFile;
  };
  // Files up to version 97 load ten chips in place of the two written, with graphics 0 to 9 and
  // the first five no-entry. The stage file reads ".stg2" through 105, and the stage name is kept
  // only from 107.
  const Case cases[] = {
      {19, 10, 1, "", "stg\\a.stg2"},  {20, 10, 1, "", "stg\\a.stg2"},  {65, 10, 1, "", "stg\\a.stg2"},
      {97, 10, 2, "", "stg\\a.stg2"},  {105, 2, 2, "", "stg\\a.stg2"},  {106, 2, 2, "", "stg\\a.stg"},
      {107, 2, 2, "森", "stg\\a.stg"}, {230, 2, 2, "森", "stg\\a.stg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    WorldBytes w;
    w.version = c.version;
    w.events = {WorldEventBytes(
        3, 3,
        {WorldPageBytes(c.version, 0, 4, "森", "stg\\a.stg"), WorldPageBytes(c.version, 1, 0, "", "")})};
    WriteDataFile("WorldMap.dat", c.version, w.Build());
    // Reset before each load so nothing carries over from the previous version.
    g_WorldMap.Reset();
    ASSERT_EQ(g_WorldMap.LoadFile("WorldMap.dat"), 1);
    ASSERT_EQ(g_WorldMap.m_vChip.size(), c.chips);
    if (c.chips == 10) {
      for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g_WorldMap.m_vChip[i].m_nGraphic, i);
        EXPECT_EQ(g_WorldMap.m_vChip[i].m_bNoEntry, i < 5 ? 1 : 0);
      }
    }
    EXPECT_EQ(g_WorldMap.m_nBackBase, c.back);
    EXPECT_EQ(g_WorldMap.m_strBackImage, "image\\back.png");
    EXPECT_EQ(g_WorldMap.Cell(0, 0), 1);
    const cWorldEvent& e = g_WorldMap.m_vEvent.At(0);
    EXPECT_EQ(e.m_vPage.At(0).m_strStageName, c.stageName);
    EXPECT_EQ(e.m_vPage.At(0).m_strStageFile, c.stageFile);
    EXPECT_EQ(e.m_vPage.At(1).m_strStageFile, "");
    EXPECT_EQ(e.m_vPage.At(0).m_nVarGVal, c.version >= 54 ? 7 : 1);
  }
}

TEST_F(WorldMapTest, DamagedGeometryFailsTheLoad) {
  struct Case {
    const char* defect;
    int width, height, stride, shift, cells;
  };
  // Width 16 with the stage's stride of 32 is refused because the world stride for 16 is 16. 479
  // cells is one short of 32 x 15.
  const Case cases[] = {
      {"zero_width", 0, 15, 2, 1, 30},
      {"width_past_200", 201, 15, 256, 8, 256 * 15},
      {"height_past_150", 20, 151, 32, 5, 32 * 151},
      {"stage_stride_for_16", 16, 15, 32, 5, 480},
      {"cells_short", 20, 15, 32, 5, 479},
  };
  // A non-default name lets Equal catch a failed load that reset or half-filled the map.
  g_WorldMap.m_strName = "元";
  cWorldMap before(g_WorldMap);
  for (const Case& c : cases) {
    WorldBytes w;
    w.width = c.width;
    w.height = c.height;
    w.stride = c.stride;
    w.shift = c.shift;
    w.cellCount = c.cells;
    WriteDataFile("WorldMap.dat", 230, w.Build());
    EXPECT_EQ(g_WorldMap.LoadFile("WorldMap.dat"), 0) << c.defect;
    EXPECT_TRUE(Equal(g_WorldMap, before)) << c.defect;
  }
  // 200 x 150 with stride 256 is the largest geometry these cases accept.
  WorldBytes big;
  big.width = 200;
  big.height = 150;
  big.stride = 256;
  big.shift = 8;
  WriteDataFile("WorldMap.dat", 230, big.Build());
  EXPECT_EQ(g_WorldMap.LoadFile("WorldMap.dat"), 1);
}

TEST_F(WorldMapTest, NormaliseClampsStartChipsEventsAndBackground) {
  cWorldMap m;
  m.m_vChip.resize(2);
  m.m_nStartX = 25;
  m.m_nStartY = -3;
  m.Cell(1, 0) = 2;
  m.Cell(2, 0) = -1;
  m.Cell(3, 0) = 1;
  cWorldEvent e;
  m.PutEventAt(e, 20, 0);
  m.PutEventAt(e, 19, 14);
  m.PutEventAt(e, -1, 2);
  m.m_nBackBase = 4;  // the background count
  // SaveFile clamps before writing. The start x of 25 becomes 19 and y of -3 becomes 0. With two
  // chips, cells of 2 and -1 become 0 and 1 stays. Events at (20,0) and (-1,2) lie off the map and
  // are dropped, and the background base of 4 becomes 1.
  ASSERT_EQ(m.SaveFile("w.dat"), 1);
  EXPECT_EQ(m.m_nStartX, 19);
  EXPECT_EQ(m.m_nStartY, 0);
  EXPECT_EQ(m.Cell(1, 0), 0);
  EXPECT_EQ(m.Cell(2, 0), 0);
  EXPECT_EQ(m.Cell(3, 0), 1);
  ASSERT_EQ(m.m_vEvent.size(), 1u);
  EXPECT_EQ(m.m_vEvent[0].m_nX, 19);
  EXPECT_EQ(m.m_nBackBase, 1);
}

TEST_F(WorldMapTest, NextFreeEventIdSkipsTheReplacedEvent) {
  cWorldMap m;
  auto pointAt = [&](int x, std::vector<std::pair<int, int>> pages) {  // (type, number)
    cWorldEvent e;
    e.m_vPage.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      e.m_vPage[i].m_nType = pages[i].first;
      e.m_vPage[i].m_nStageNo = pages[i].second;
    }
    m.PutEventAt(e, x, 0);
  };
  pointAt(0, {{0, 1}});
  pointAt(1, {{0, 2}, {1, 3}});  // a road page does not count
  pointAt(2, {{0, 4}});
  // Type-0 pages use 1, 2 and 4, so 3 is the lowest free number. Leaving out the event at (0,0)
  // also frees 1.
  EXPECT_EQ(m.NextFreeEventId(nullptr), 3);
  EXPECT_EQ(m.NextFreeEventId(m.FindEventAt(0, 0)), 1);
  cWorldEvent fresh;
  fresh.m_vPage.resize(3);
  fresh.m_vPage[1].m_nType = 2;
  // Both type-0 pages of `fresh` get number 1, the lowest free once (0,0) is left out, and the
  // type-2 page keeps 0.
  EXPECT_EQ(m.NumberEventPages(fresh, m.FindEventAt(0, 0)), 3);
  EXPECT_EQ(fresh.m_vPage[0].m_nStageNo, 1);
  EXPECT_EQ(fresh.m_vPage[1].m_nStageNo, 0);
  EXPECT_EQ(fresh.m_vPage[2].m_nStageNo, 1);
  for (int i = 1; i <= 999; ++i) pointAt(3 + i, {{0, i}});
  // With 1 to 999 all taken, 0 means no number is free.
  EXPECT_EQ(m.NextFreeEventId(nullptr), 0);
}

// A snapshot needs 4 bytes per cell, 64 per placed event and 24 per page.
TEST_F(WorldMapTest, SnapshotSize) {
  struct Case {
    size_t cells;
    std::vector<size_t> pages;  // per event
    uint64_t bytes;
  } cases[] = {
      {0, {}, 0},
      {10, {}, 4 * 10},
      {0, {0}, 64},
      {10, {1, 3}, 4 * 10 + (64 + 24 * 1) + (64 + 24 * 3)},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<int> cells(c.cells);
    VECTOR_CLASS<cWorldEvent> events(c.pages.size());
    for (size_t i = 0; i < c.pages.size(); ++i) events[i].m_vPage.resize(c.pages[i]);
    // 10 cells with events of 1 and 3 pages give 40 + (64 + 24) + (64 + 72) = 264 bytes.
    EXPECT_EQ(CalcWorldSnapshotSize(cells, events), c.bytes) << c.cells << " cells, " << c.pages.size() << " events";
  }
}

}  // namespace
