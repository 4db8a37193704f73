#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/engine/cursor_class.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_present.h"
#include "game/engine/game_fonts.h"
#include "game/engine/surface_desc.h"
#include "game/engine/window_tint.h"
#include "game/map/map_scene.h"
#include "platform/d3d/device_test_switches.h"
#include "platform/gdi/png_writer.h"
#include "tests/game/map/map_world.h"

namespace {

using namespace mapworld;

// The screen's pixels (0x00RRGGBB, 640 per row).
std::vector<uint32_t> Grab() {
  std::vector<uint32_t> out(640 * 480);
  PixelAccess a;
  if (!SurfaceDesc::ReadBack(&lpDTCon->backBuffer, 32, &a)) return out;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      out[static_cast<size_t>(y) * 640 + x] =
          static_cast<const uint32_t*>(a.lpBits)[static_cast<size_t>(y) * a.nPitch + x] & 0xFFFFFF;
  SurfaceDesc::WriteBack(&a);
  return out;
}

uint64_t Checksum(const std::vector<uint32_t>& pixels) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t p : pixels) {
    h ^= p;
    h *= 1099511628211ull;
  }
  return h;
}

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) {
  return pixels[static_cast<size_t>(y) * 640 + x];
}

// The centre of a map cell in the view.
struct Cell {
  int x, y;
};

class MapSceneDrawTest : public MapWorld {
 protected:
  // Entered with the view at (-7, 0): map column c shows at view column
  // c + 7. Roster character 0 stands on (3, 7).
  cMapScene* Ready() {
    cMapScene* scene = Enter();
    MapUnit& ally = scene->m_aRosterUnit[0];
    ally.m_bOnMap = 1;
    scene->m_Grid.PlaceUnit(ally, 3, 7);
    g_Input[0].m_wButton = 0;
    g_nEventBlink = 0;
    return scene;
  }
  static uint32_t Centre(const std::vector<uint32_t>& frame, Cell c) {
    return At(frame, (c.x + 7) * 32 + 16, c.y * 32 + 16);
  }
  void Save(const std::vector<uint32_t>& frame, const std::string& name) {
    const std::string path = folder_.File(name);
    ASSERT_TRUE(WriteRgbPng(path, 640, 480, frame.data(), 640));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
};

TEST_F(MapSceneDrawTest, LayersShowBackgroundChipsEventsAndUnits) {
  cMapScene* scene = Ready();
  scene->DrawMapDefault();
  const std::vector<uint32_t> frame = Grab();
  Save(frame, "map_layers.png");
  EXPECT_EQ(At(frame, 16, 16), kBackColour);             // left of the map
  EXPECT_EQ(At(frame, 19 * 32 + 16, 16), kBackColour);   // right of it
  EXPECT_EQ(At(frame, 300, 10 * 32 + 16), kBackColour);  // below it
  EXPECT_EQ(Centre(frame, {4, 0}), ChipColour(kLandGraphic[kRoad]));
  EXPECT_EQ(Centre(frame, {6, 6}), ChipColour(kLandGraphic[kWall]));
  EXPECT_EQ(Centre(frame, {1, 1}), ChipColour(kLandGraphic[kGrass]));  // an event without pages
  EXPECT_EQ(Centre(frame, {8, 2}), EventColour(kEventGraphic, 0));     // its holder is hidden
  EXPECT_EQ(Centre(frame, {5, 5}), kEnemyColour);                      // over the event there
  EXPECT_EQ(Centre(frame, {5, 4}), kEnemyColour);
  EXPECT_EQ(Centre(frame, {3, 7}), kAllyColour);
  EXPECT_EQ(Centre(frame, {0, 9}), ChipColour(kLandGraphic[kGrass]));
}

// Event graphics change frame every half second at either frame rate: the
// whole frame repeats with that period and only the event cells differ.
TEST_F(MapSceneDrawTest, EventsBlinkEveryHalfSecondAtThirtyAndSixtyFrames) {
  for (int rate : {60, 30}) {
    SCOPED_TRACE(rate);
    cMapScene* scene = Ready();
    g_SceneManager.SetFrameRate(rate);
    const int half = rate / 2;
    std::vector<uint64_t> sums;
    std::vector<uint32_t> eventPixel;
    std::vector<uint32_t> first, second;
    for (int n = 1; n <= 2 * half + 1; ++n) {
      scene->DrawMapDefault();
      const std::vector<uint32_t> frame = Grab();
      sums.push_back(Checksum(frame));
      eventPixel.push_back(Centre(frame, {8, 2}));
      if (n == 1) first = frame;
      if (n == half + 1) second = frame;
    }
    Save(first, "map_" + std::to_string(rate) + "_a.png");
    Save(second, "map_" + std::to_string(rate) + "_b.png");
    for (int n = 1; n <= 2 * half + 1; ++n) {
      const bool secondFrame = n > half && n <= 2 * half;
      EXPECT_EQ(sums[static_cast<size_t>(n - 1)], secondFrame ? sums[static_cast<size_t>(half)] : sums[0])
          << n;
      EXPECT_EQ(eventPixel[static_cast<size_t>(n - 1)], EventColour(kEventGraphic, secondFrame ? 1 : 0)) << n;
    }
    EXPECT_NE(sums[0], sums[static_cast<size_t>(half)]);
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += first[i] != second[i];
    EXPECT_EQ(differing, 32 * 32);  // the one visible event cell
    DeleteAllScenes();
  }
}

// Button 0x08 hides every unit while held: the frame is the one of the
// same map without units, and the chips and events stay.
TEST_F(MapSceneDrawTest, HoldingTheHideButtonDrawsTheMapWithoutUnits) {
  cMapScene* scene = Ready();
  g_Input[0].m_wButton = MAPBTN_HIDE_UNITS;
  scene->DrawMapDefault();
  const std::vector<uint32_t> hidden = Grab();
  Save(hidden, "map_hidden.png");
  g_Input[0].m_wButton = 0;
  scene->DrawMapDefault();
  const std::vector<uint32_t> shown = Grab();
  for (MapUnit* u : scene->m_vEnemy) u->m_bOnMap = 0;
  scene->m_aRosterUnit[0].m_bOnMap = 0;
  g_nEventBlink = 0;
  scene->DrawMapDefault();
  const std::vector<uint32_t> empty = Grab();
  EXPECT_EQ(Checksum(hidden), Checksum(empty));
  EXPECT_NE(Checksum(hidden), Checksum(shown));
  EXPECT_EQ(Centre(hidden, {5, 5}), EventColour(kEventGraphic, 0));
  EXPECT_EQ(Centre(hidden, {3, 7}), ChipColour(kLandGraphic[kGrass]));
}

// The range tile alternates every 20 frames at 60 frames per second (10
// at 30) on the listed cells only; without the overlay flag none is drawn.
TEST_F(MapSceneDrawTest, ThePointOverlayBlinksOnTheListedCells) {
  for (int rate : {60, 30}) {
    SCOPED_TRACE(rate);
    cMapScene* scene = Ready();
    g_SceneManager.SetFrameRate(rate);
    const VECTOR_CLASS<GridPoint> cells = {GridPoint{2, 3}, GridPoint{9, 8}};
    const int phase = rate / 3;
    for (int n = 1; n <= 2 * phase + 1; ++n) {
      scene->DrawMapWithCells(1, &cells);
      const uint32_t tile = AccessoryColour(n > phase && n <= 2 * phase ? 32 : 0, 64);
      ASSERT_EQ(ddtest::PixelAt(&lpDTCon->backBuffer, 9 * 32 + 5, 3 * 32 + 5) & 0xFFFFFF, tile) << n;
      ASSERT_EQ(ddtest::PixelAt(&lpDTCon->backBuffer, 16 * 32 + 5, 8 * 32 + 5) & 0xFFFFFF, tile) << n;
      ASSERT_EQ(ddtest::PixelAt(&lpDTCon->backBuffer, 10 * 32 + 5, 3 * 32 + 5) & 0xFFFFFF,
                ChipColour(kLandGraphic[kGrass]));
    }
    scene->DrawMapWithCells(0, &cells);
    EXPECT_EQ(ddtest::PixelAt(&lpDTCon->backBuffer, 9 * 32 + 5, 3 * 32 + 5) & 0xFFFFFF,
              ChipColour(kLandGraphic[kGrass]));
    DeleteAllScenes();
  }
}

TEST_F(MapSceneDrawTest, DisplayButtonsToggleThePartySwitches) {
  const struct {
    int battleMode, unitsFlag;
    uint16_t button;
    int skillIcon, hpBar;
    std::vector<int> sounds;
  } cases[] = {
      {1, 1, MAPBTN_DISPLAY1, 0, 0, {5}}, {1, 0, MAPBTN_DISPLAY1, 1, 0, {}},
      {0, 1, MAPBTN_DISPLAY1, 0, 0, {}},  // forced off in battle mode 0
      {1, 1, MAPBTN_DISPLAY2, 1, 1, {5}}, {1, 1, MAPBTN_DISPLAY2 | MAPBTN_HIDE_UNITS, 1, 0, {}},
  };
  cMapScene* scene = Ready();
  for (const auto& c : cases) {
    g_System.m_nBattleMode = c.battleMode;
    g_Party.m_bSkillIcon = 1;
    g_Party.m_bHpBar = 0;
    g_requests.sounds.clear();
    g_Input[0].m_wButton = c.button;
    scene->DrawUnits(c.unitsFlag);
    EXPECT_EQ(g_Party.m_bSkillIcon, c.skillIcon);
    EXPECT_EQ(g_Party.m_bHpBar, c.hpBar);
    EXPECT_EQ(g_requests.sounds, c.sounds);
  }
}

TEST_F(MapSceneDrawTest, TheTerrainWindowFollowsItsSwitch) {
  cMapScene* scene = Ready();
  g_Party.m_bDisplayToggle = 0;
  Input input;
  input.m_wButton = MAPBTN_TERRAIN;
  scene->DrawTerrainInfo(input);
  EXPECT_EQ(g_Party.m_bDisplayToggle, 1);
  EXPECT_EQ(g_requests.sounds, std::vector<int>{5});
  input.m_wButton = 0;
  scene->DrawTerrainInfo(input);
  EXPECT_EQ(g_Party.m_bDisplayToggle, 1);
}

}  // namespace

// The terrain window is the terrain's information text with its header:
// name, move cost, then the description lines below.
TEST_F(MapSceneDrawTest, TheTerrainWindowShowsTheDescriptionBelowTheHeader) {
  cMapScene* scene = Ready();
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  g_Fonts[2].Create(records[2]);
  g_LandTable[kRoad].m_strName = "道";
  g_LandTable[kRoad].m_nMoveCost = 1;
  g_LandTable[kRoad].m_strHelp = "平らな道";
  scene->SetCursorAt(g_Cursor.Top(), 4, 0);
  g_Party.m_bDisplayToggle = 0;
  Input none;
  scene->DrawMapDefault();
  scene->DrawTerrainInfo(none);
  const std::vector<uint32_t> bare = Grab();
  g_Party.m_bDisplayToggle = 1;
  scene->DrawMapDefault();
  scene->DrawTerrainInfo(none);
  const std::vector<uint32_t> shown = Grab();
  int top = -1, bottom = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (At(bare, x, y) == At(shown, x, y)) continue;
      if (top < 0) top = y;
      bottom = y;
      break;
    }
  }
  ASSERT_GE(top, 0);
  // Two lines of the 16-pixel font: header and description.
  EXPECT_GE(bottom - top + 1, 32);
  g_Fonts[2].Release();
}

// A unit that has acted is drawn from the dimmed sheet; a device reset
// leaves that sheet blank, and the map makes it again before drawing.
TEST_F(MapSceneDrawTest, TheDimmedSheetIsMadeAgainAfterADeviceReset) {
  cMapScene* scene = Ready();
  const int grey[] = {IMG_MAPCHARA_GREY};
  ASSERT_TRUE(DDLoadImage(g_Surfaces, grey, 1));
  MakeGreyMapChara(&g_Surfaces[IMG_MAPCHARA_GREY]);
  scene->m_aRosterUnit[0].m_bActed = 1;
  scene->DrawMapDefault();
  const uint32_t dimmed = Centre(Grab(), {3, 7});
  ASSERT_NE(dimmed, kAllyColour);
  ASSERT_NE(dimmed, ChipColour(kLandGraphic[kGrass]));
  DeviceTestSwitches::HoldDeviceLost(true);
  DDFlip(0);
  DeviceTestSwitches::HoldDeviceLost(false);
  ASSERT_EQ(DDRestoreSurface(), 1);
  scene->DrawMapDefault();
  EXPECT_EQ(Centre(Grab(), {3, 7}), dimmed);
}
