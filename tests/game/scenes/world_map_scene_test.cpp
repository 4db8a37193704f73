/*
 * Tests cWorldMapScene against hand-written PNG sheets in which each 32-pixel cell has its own
 * colour, so a screen pixel tells which chip, point picture or marker frame was drawn. SetUp
 * writes the sheets and builds a 12 by 10 world with a wall chip at (4, 5) and a road chip at (7,
 * 7). It puts the party at (5, 5) with one leader in slot 0. AddPoint appends point events, and
 * SaveStage writes the stage file their pages name. Each test calls Open to run frames up to the
 * walking phase, then drives input and checks the phase, the cursor, the party's cell and the
 * requested sounds and music.
 */
#include "game/scenes/world_map_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_image_file.h"
#include "game/rules/chara_play_rules.h"
#include "platform/core/services.h"
#include "tests/game/engine/music_on_window.h"
#include "tests/game/scenes/scene_world.h"

namespace {

// Colours of the hand-drawn sheets (0x00RRGGBB), none of them the key.
uint32_t ChipColour(int g) { return 0x100000u * static_cast<uint32_t>(g + 1) + 0x40u; }
// Green steps with the graphic row, blue tells the column: graphic 1 cleared is 0x001000 + 0xF0 =
// 0x0010F0.
uint32_t PointColour(int graphic, int cleared) {
  return 0x000800u * static_cast<uint32_t>(graphic + 1) + (cleared ? 0xF0u : 0x30u);
}
// One grey per 32-pixel cell of a four-column sheet: pixel (64, 0) is cell 2, 0x101010 + 0x0A =
// 0x10101A.
uint32_t AccessoryColour(int x, int y) {
  return 0x080808u * static_cast<uint32_t>(x / 32 + 4 * (y / 32)) + 0x0Au;
}

// Chips: 0 open (graphic 0), 1 wall (graphic 9), 2 open (graphic 2).
enum { kOpen = 0, kWallChip = 1, kRoadChip = 2 };
constexpr int kWidth = 12;
constexpr int kHeight = 10;
// With the marker here the view origin is (-4, -2), as ExpectMarkerAt and CellPixel assume.
constexpr int kStart = 5;  // the marker starts on (5, 5)

// Fields follow brace order; passable, replay and needStage default to 0, so the short form {x, y,
// kind, stage, graphic} leaves all three off.
struct PointSpec {
  int x, y, kind, stage, graphic;
  int passable = 0, replay = 0, needStage = 0;
};

class WorldMapSceneTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    DDSetTransmit(255, 0, 255);
    WritePictures();
    // Only the accessory and window sheets are loaded here; the scene loads the world sheets
    // itself, so a missing one can close the game.
    const int startup[] = {IMG_ACCESSORY, IMG_WINDOW};
    ASSERT_TRUE(DDLoadImage(g_Surfaces, startup, 2));
    g_SceneManager.m_nFadeSpeed = 45;  // two frames a fade keep the tests short
    MakeWorld();
    g_Party.m_nWorldX = g_Party.m_nWorldY = kStart;
    g_Roster[0].m_nClass = 1;
    g_Roster[0].m_bLeader = 1;
    // Empties the message-box and close-request logs the tests read.
    headless::ResetServices();
  }

  static void WritePictures() {
    std::filesystem::create_directories("stage");
    // Eight columns by two rows: graphic g sits at column g % 8, row g / 8, so graphic 9 is the
    // cell at (32, 32).
    ddtest::WritePng("image/WorldMapChip.png", 256, 64,
                     [](int x, int y) { return ChipColour(x / 32 + 8 * (y / 32)); });
    // One row per point graphic, 0 to 3; column 0 is the uncleared picture, column 1 the cleared
    // one.
    ddtest::WritePng("image/WorldEvent.png", 64, 128,
                     [](int x, int y) { return PointColour(y / 32, x / 32); });
    ddtest::WritePng("image/Accessory.png", 128, 192, [](int x, int y) { return AccessoryColour(x, y); });
    ddtest::WritePng("image/Window.png", 64, 64, [](int, int) { return 0x000080u; });
  }

  static void MakeWorld() {
    cWorldMap& map = g_WorldMap;
    map.Resize(kWidth, kHeight);
    map.ClearChips();
    map.m_vChip.resize(3);
    const int graphics[3] = {0, 9, 2};
    for (int i = 0; i < 3; ++i) {
      map.m_vChip[i].m_nGraphic = graphics[i];
      map.m_vChip[i].m_bNoEntry = i == kWallChip;
    }
    // A wall just left of the start, and a road chip that shows graphic 2.
    map.Cell(4, 5) = kWallChip;
    map.Cell(7, 7) = kRoadChip;
    map.m_vEvent.clear();
    map.m_bUseBackImage = 0;
    // No back picture, so the chips themselves are drawn.
    map.m_nBackBase = -1;
  }

  // A one-page event; the stage pages name "stage\A.stg2".
  static cWorldEvent& AddPoint(const PointSpec& p) {
    cWorldEvent& e = g_WorldMap.m_vEvent.emplace_back();
    e.m_nX = p.x;
    e.m_nY = p.y;
    cWorldEventPage& page = e.m_vPage[0];
    page.m_nType = p.kind;
    page.m_nStageNo = p.stage;
    page.m_nGraphic = p.graphic;
    page.m_bPassThrough = p.passable;
    page.m_bReplay = p.replay;
    page.m_nNeedStage = p.needStage;
    page.m_nGVal = 0;
    page.m_strStageName = "北の砦";
    page.m_strStageFile = "stage\\A.stg2";
    return e;
  }

  static void SaveStage() {
    g_Stage.Resize(8, 6);
    // The 8 by 6 stage is written and g_Stage reset, so a width of 8 later proves the stage was
    // read from the file.
    ASSERT_EQ(g_Stage.SaveFile("stage\\A.stg2"), 1);
    g_Stage = cStage();
  }

  // Enters the world map and runs it up to the walking phase.
  static cWorldMapScene* Open() {
    // Naming the world map as current lets the manager create the scene on the next frame.
    g_SceneManager.m_nCurrent = SCENE_WORLDMAP;
    EXPECT_TRUE(RunUntilPhase(WORLD_MOVE));
    EXPECT_FALSE(CloseRequested());
    return static_cast<cWorldMapScene*>(g_SceneManager.m_pWorldMapScene);
  }
  static void ExpectMarkerAt(const cWorldMapScene* scene, int x, int y) {
    EXPECT_EQ(g_Cursor.Top().nCellX, x);
    EXPECT_EQ(g_Cursor.Top().nCellY, y);
    // The view keeps the marker 9 cells from the left and 7 from the top: at (5, 5) the view is
    // (-4, -2).
    EXPECT_EQ(scene->m_nViewX, x - 9);
    EXPECT_EQ(scene->m_nViewY, y - 7);
  }
  // Frames until the world map hands over to another scene.
  static void RunUntilLeft() {
    // Capped at 50 frames so a scene that never leaves cannot hang the test.
    for (int i = 0; i < 50 && g_SceneManager.m_nCurrent == SCENE_WORLDMAP; ++i) Frame();
  }
  static uint32_t ScreenPixel(int x, int y) { return ddtest::PixelAt(&lpDTCon->backBuffer, x, y) & 0xFFFFFF; }
  // The screen centre of world cell (x, y) with the marker on (5, 5).
  static uint32_t CellPixel(int x, int y) { return ScreenPixel((x + 4) * 32 + 16, (y + 2) * 32 + 16); }
};

TEST_F(WorldMapSceneTest, InitPutsTheMarkerOnThePartysCellAndAsksForTheWorldMusic) {
  g_Party.m_nFacing = 3;
  g_Party.m_vBgm[1] = 7;
  // Entering the world map clears this flag, as checked below.
  g_Roster[0].m_aPlay[kPlayPlaced] = 1;
  cWorldMapScene* scene = Open();
  ExpectMarkerAt(scene, kStart, kStart);
  EXPECT_EQ(g_Cursor.Top().nPixelX, kWorldMarkerX);
  EXPECT_EQ(g_Cursor.Top().nPixelY, kWorldMarkerY);
  EXPECT_EQ(g_Cursor.Count(), 1);
  EXPECT_EQ(scene->m_nFacing, 3);
  // Music request 1 is the world-map entry, whose song is the party's m_vBgm[1].
  EXPECT_EQ(g_requests.music, std::vector<int>{1});
  EXPECT_EQ(g_Roster[0].m_aPlay[kPlayPlaced], 0);
}

// One press from (5, 5) or an edge: walls keep the cell but turn the marker.
// With music on, the party's world-map music plays on player slot 0.
TEST_F(WorldMapSceneTest, ThePartysWorldMapMusicIsHeard) {
  MusicOnWindow music;
  g_Party.m_vBgm[1] = 3;
  Open();
  // Entry 1 is the world-map music, and it plays on player slot 0.
  EXPECT_EQ(GameMusic().CurrentEntry(), 1);
  EXPECT_EQ(GameMusic().Ogg().Current(), 0);
  EXPECT_TRUE(MusicOnWindow::Started("three.ogg"));
}

TEST_F(WorldMapSceneTest, MovesFollowWallsEdgesAndPages) {
  // Facing numbers: 0 down, 1 up, 2 left, 3 right; with left and up held, the move goes left.
  const struct {
    const char* what;
    int fromX, fromY;
    uint16_t dir;
    int toX, toY, facing;
  } cases[] = {
      {"wall chip", 5, 5, kDirLeft, 5, 5, 2},
      {"wall page", 5, 5, kDirRight, 5, 5, 3},
      {"page that does not apply", 5, 5, kDirUp, 5, 4, 1},
      {"open chip", 5, 5, kDirDown, 5, 6, 0},
      {"road page", 6, 4, kDirRight, 7, 4, 3},
      {"left edge", 0, 3, kDirLeft, 0, 3, 2},
      {"right edge", kWidth - 1, 3, kDirRight, kWidth - 1, 3, 3},
      {"top edge", 3, 0, kDirUp, 3, 0, 1},
      {"bottom edge", 3, kHeight - 1, kDirDown, 3, kHeight - 1, 0},
      {"left before up", 2, 2, kDirLeft | kDirUp, 1, 2, 2},
  };
  // A wall page east of the start; a stage page north that needs stage 7, uncleared here, so it
  // does not apply; a road page at (7, 4).
  AddPoint({6, 5, WORLD_PAGE_WALL, 0, 0});
  AddPoint({5, 4, WORLD_PAGE_STAGE, 3, 1, 0, 0, 7});  // shown once stage 7 is cleared
  AddPoint({7, 4, WORLD_PAGE_ROAD, 0, 2});
  for (const auto& c : cases) {
    g_Party.m_nWorldX = c.fromX;
    g_Party.m_nWorldY = c.fromY;
    g_Party.m_nFacing = 0;
    cWorldMapScene* scene = Open();
    Press(c.dir, 0);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
    ExpectMarkerAt(scene, c.toX, c.toY);
    EXPECT_EQ(scene->m_nFacing, c.facing);
    // The saved cell is where the press began, even when the marker did not move.
    EXPECT_EQ(g_Party.m_nSavedWorldX, c.fromX);
    EXPECT_EQ(g_Party.m_nSavedWorldY, c.fromY);
    EXPECT_EQ(g_Cursor.Count(), 1);
    DeleteAllScenes();
  }
}

TEST_F(WorldMapSceneTest, AnUnclearedClosedPointOpensTheMenuAndQuittingReturnsTheMarker) {
  SaveStage();
  // An uncleared, not passable stage point just south of the start.
  AddPoint({5, 6, WORLD_PAGE_STAGE, 3, 1});
  cWorldMapScene* scene = Open();
  // Stepping onto a closed point opens its menu at once and moves the party onto it; quitting
  // later puts the marker back.
  Frame(kDirDown, 0);
  EXPECT_EQ(scene->m_nPhase, WORLD_POINT_MENU);
  EXPECT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_Party.m_nWorldX, 5);
  EXPECT_EQ(g_Party.m_nWorldY, 6);
  Frame();
  // The next frame reads the stage file and moves to step 1, with the cursor on row 1, the quit
  // row; row 0 is the challenge.
  EXPECT_EQ(scene->m_nStep, 1);
  EXPECT_EQ(scene->m_bStageLoaded, 1);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  // The widest line holds eight characters: the window starts at 320 - 64.
  EXPECT_EQ(g_Cursor.Top().nPixelX, 256);
  EXPECT_EQ(g_Cursor.Top().nPixelY, 304);
  // Eight pixels into the window's corner shows accessory cell 2, the cell at (64, 0).
  EXPECT_EQ(ScreenPixel(256 + 8, 304 + 8), AccessoryColour(64, 0));
  Decide();  // "やっぱりやめる"
  EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
  EXPECT_EQ(scene->m_nStep, 0);
  EXPECT_EQ(g_Cursor.Count(), 1);
  ExpectMarkerAt(scene, 5, 5);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1}));
  // Zero means no next scene was queued.
  EXPECT_EQ(g_SceneManager.m_nNext, 0);
}

// Decide on an open point: a cleared one opens only when it may be played
// again; an uncleared passable one always.
TEST_F(WorldMapSceneTest, DecideOnAnOpenPointFollowsThePlayAgainRule) {
  const struct {
    const char* what;
    int cleared, passable, replay, opens;
  } cases[] = {
      {"cleared, not again", 1, 0, 0, 0},
      {"cleared, again", 1, 0, 1, 1},
      {"passable, not cleared", 0, 1, 0, 1},
  };
  // One page, held by reference, is rewritten for each case.
  SaveStage();
  AddPoint({5, 5, WORLD_PAGE_STAGE, 3, 1});
  cWorldEventPage& page = g_WorldMap.m_vEvent[0].m_vPage[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_Party.m_vCleared[3] = c.cleared;
    page.m_bPassThrough = c.passable;
    page.m_bReplay = c.replay;
    cWorldMapScene* scene = Open();
    // Standing on the point without a press keeps the walk; only Decide opens the menu.
    Frame();
    EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
    Decide();
    EXPECT_EQ(scene->m_nPhase, c.opens ? WORLD_POINT_MENU : WORLD_MOVE);
    EXPECT_EQ(g_Cursor.Count(), c.opens ? 2 : 1);
    if (c.opens) {
      Cancel();
      EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
      EXPECT_EQ(g_Cursor.Count(), 1);
      ExpectMarkerAt(scene, 5, 5);
    }
    DeleteAllScenes();
  }
}

TEST_F(WorldMapSceneTest, ChallengingStoresTheStageAndStartsTheMap) {
  SaveStage();
  // The road point comes first, so the stage point is event 1.
  AddPoint({2, 2, WORLD_PAGE_ROAD, 0, 0});
  AddPoint({5, 6, WORLD_PAGE_STAGE, 3, 1, 1});
  // A blank page in front needs stage 9, which is not cleared; page 1 applies, and the challenge
  // stores it in m_nWorldPage.
  g_WorldMap.m_vEvent[1].m_vPage.insert(g_WorldMap.m_vEvent[1].m_vPage.begin(), cWorldEventPage());
  g_WorldMap.m_vEvent[1].m_vPage[0].m_nNeedStage = 9;  // not cleared: the second page applies
  cWorldMapScene* scene = Open();
  Press(kDirDown, 0);
  Decide();
  Frame();
  Press(kDirUp, 0);  // "ステージに挑む"
  Decide();
  EXPECT_EQ(scene->m_nPhase, WORLD_FADEOUT);
  EXPECT_EQ(g_Stage.m_nWidth, 8);
  EXPECT_EQ(g_Party.m_nStage, 3);
  EXPECT_EQ(g_Party.m_nWorldEvent, 1);
  EXPECT_EQ(g_Party.m_nWorldPage, 1);
  EXPECT_EQ(g_Party.m_nFacing, 0);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_MAP);
  RunUntilLeft();
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_MAP);
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_WORLDMAP);
  EXPECT_EQ(g_Cursor.Count(), 1);
}

TEST_F(WorldMapSceneTest, WithoutALeaderTheMenuShowsTheMessageAndCloses) {
  SaveStage();
  AddPoint({5, 5, WORLD_PAGE_STAGE, 3, 1, 1});
  g_Roster[0].m_bLeader = 0;
  // Slot 1 has no class, so its leader flag is ignored and no leader is left.
  g_Roster[1].m_bLeader = 1;  // a free slot does not count
  cWorldMapScene* scene = Open();
  Decide();
  Frame();
  Press(kDirUp, 0);
  Decide();
  EXPECT_EQ(scene->m_nPhase, WORLD_POINT_MENU);
  // Step 2 is the message, reached with the buzzer, sound 3.
  EXPECT_EQ(scene->m_nStep, 2);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 3}));
  Cancel();
  Press(kDirDown, 0);
  // Cursor keys do not leave the message; Decide closes the whole menu.
  EXPECT_EQ(scene->m_nStep, 2);
  Decide();
  EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
  EXPECT_EQ(g_Cursor.Count(), 1);
  ExpectMarkerAt(scene, 5, 5);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 3, 1}));
  EXPECT_EQ(g_SceneManager.m_nNext, 0);
}

TEST_F(WorldMapSceneTest, AnUnreadableStageFileIsToldAndChallengingOnlyCloses) {
  // No SaveStage here, so the page names a file that does not exist.
  AddPoint({5, 5, WORLD_PAGE_STAGE, 3, 1, 1});
  cWorldMapScene* scene = Open();
  Decide();
  Frame();
  EXPECT_EQ(scene->m_bStageLoaded, 0);
  const auto calls = headless::MessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "ステージファイル stage\\A.stg2 が読み込めません！");
  Press(kDirUp, 0);
  Decide();
  EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
  EXPECT_EQ(g_Cursor.Count(), 1);
  EXPECT_EQ(g_SceneManager.m_nNext, 0);
}

TEST_F(WorldMapSceneTest, CancelReturnsToThePreparationScene) {
  cWorldMapScene* scene = Open();
  Press(kDirDown, 0);
  // Cancel after a step keeps the new cell (5, 6) and plays sound 4.
  Cancel();
  EXPECT_EQ(scene->m_nPhase, WORLD_FADEOUT);
  EXPECT_EQ(g_requests.sounds, std::vector<int>{4});
  EXPECT_EQ(g_Party.m_nWorldX, 5);
  EXPECT_EQ(g_Party.m_nWorldY, 6);
  RunUntilLeft();
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_READY);
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_WORLDMAP);
}

// Back from an abandoned stage: beside an uncleared point, on a cleared one.
TEST_F(WorldMapSceneTest, TheWentBackFlagPutsTheMarkerBesideAnUnclearedPoint) {
  // Uncleared: the marker goes back to the saved (5, 5). Cleared: it stays on the point at (5, 6).
  // Either way the flag is used up.
  const struct { int cleared, toX, toY; } cases[] = {{0, 5, 5}, {1, 5, 6}};
  AddPoint({5, 6, WORLD_PAGE_STAGE, 3, 1});
  for (const auto& c : cases) {
    g_Party.m_vCleared[3] = c.cleared;
    g_Party.m_nWorldX = 5;
    g_Party.m_nWorldY = 6;
    g_Party.m_nSavedWorldX = g_Party.m_nSavedWorldY = 5;
    g_Party.m_bWentBack = 1;
    cWorldMapScene* scene = Open();
    SCOPED_TRACE(c.cleared);
    EXPECT_EQ(g_Party.m_bWentBack, 0);
    ExpectMarkerAt(scene, c.toX, c.toY);
    Frame();
    EXPECT_EQ(scene->m_nPhase, WORLD_MOVE);
    DeleteAllScenes();
  }
}

TEST_F(WorldMapSceneTest, CellIndicesClampIntoTheMap) {
  // Width 12 is stored with a stride of 16.
  const struct {
    int x, y, index;
  } cases[] = {{-3, -1, 0}, {5, -1, 5}, {3, 2, 35}, {20, 2, 43}, {3, 50, 147}, {-3, 4, 64}, {11, 9, 155}};
  for (const auto& c : cases) EXPECT_EQ(WorldCellIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST_F(WorldMapSceneTest, TheFrameShowsChipsPointsAndTheMarker) {
  // A passable uncleared point with graphic 1, a cleared stage 4 with graphic 2, and a point
  // needing stage 7 that shows only its chip.
  AddPoint({6, 6, WORLD_PAGE_STAGE, 3, 1, 1});
  AddPoint({7, 6, WORLD_PAGE_STAGE, 4, 2});
  AddPoint({5, 4, WORLD_PAGE_STAGE, 3, 1, 0, 0, 7});
  g_Party.m_vCleared[4] = 1;
  cWorldMapScene* scene = Open();
  Frame();
  EXPECT_EQ(CellPixel(3, 3), ChipColour(0));
  EXPECT_EQ(CellPixel(4, 5), ChipColour(9));
  EXPECT_EQ(CellPixel(7, 7), ChipColour(2));
  EXPECT_EQ(CellPixel(6, 6), PointColour(1, 0));
  EXPECT_EQ(CellPixel(7, 6), PointColour(2, 1));
  EXPECT_EQ(CellPixel(5, 4), ChipColour(0));  // no page applies
  // Cells outside the map stay black.
  EXPECT_EQ(CellPixel(-1, 3), 0u);            // outside the map
  // Facing picks the sheet row, y 128 or 160. A walk count of 40 to 79 before the frame picks the
  // second column at x 32; 0 and 39 pick x 0.
  const struct {
    int facing, countBefore, sx, sy;
  } marker[] = {{0, 39, 0, 128}, {0, 40, 32, 128}, {0, 79, 32, 128}, {0, 0, 0, 128},
                {1, 0, 64, 128}, {2, 0, 64, 160},  {3, 0, 0, 160},   {3, 45, 32, 160}};
  for (const auto& m : marker) {
    scene->m_nFacing = m.facing;
    scene->m_nWalkCount = m.countBefore;
    Frame();
    EXPECT_EQ(ScreenPixel(kWorldMarkerX + 16, kWorldMarkerY + 16), AccessoryColour(m.sx + 16, m.sy + 16))
        << m.facing << " " << m.countBefore;
  }
  // A count of 79 wraps to 0 after one frame.
  scene->m_nWalkCount = 79;
  Frame();
  EXPECT_EQ(scene->m_nWalkCount, 0);
}

// The view follows the marker; a lost work surface is composed again.
TEST_F(WorldMapSceneTest, TheWorldIsRecomposedWhenTheViewMovesOrTheSurfaceIsLost) {
  cWorldMapScene* scene = Open();
  Press(kDirDown, 0);
  ExpectMarkerAt(scene, 5, 6);
  // After the step the view's y is -1, so road cell (7, 7) shows in screen row 8.
  EXPECT_EQ(ScreenPixel((7 + 4) * 32 + 16, (7 + 1) * 32 + 16), ChipColour(2));
  // Paints over the composed world and marks it lost; the next frame must draw the road chip
  // again.
  DDFillSurface(&g_Surfaces[IMG_SCREEN], 0xFF00FF00);
  g_Surfaces[IMG_SCREEN].lpDT->bContentLost = 1;
  Frame();
  EXPECT_EQ(ScreenPixel((7 + 4) * 32 + 16, (7 + 1) * 32 + 16), ChipColour(2));
}

TEST_F(WorldMapSceneTest, AMissingSheetAsksTheGameToClose) {
  std::filesystem::remove("image/WorldEvent.png");
  g_SceneManager.m_nCurrent = SCENE_WORLDMAP;
  Frame();
  EXPECT_TRUE(CloseRequested());
}

// Numbers beyond the party's vectors are reported and close the game; the
// point counts as not cleared.
TEST_F(WorldMapSceneTest, AStageNumberBeyondTheClearedFlagsClosesTheGame) {
  // As the game program, the close request goes to the main window by posting a close.
  SetProgramKind(PROGRAM_GAME);
  // A stage number equal to kClearedFlagCount lies just past the cleared flags.
  AddPoint({5, 6, WORLD_PAGE_STAGE, kClearedFlagCount, 1, 1});
  g_SceneManager.m_nCurrent = SCENE_WORLDMAP;
  ASSERT_TRUE(RunUntilPhase(WORLD_MOVE));
  const auto closes = headless::CloseRequests();
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(closes[0].window, g_hMainWnd);
  EXPECT_EQ(closes[0].how, MAINWND_POST_CLOSE);
  EXPECT_EQ(cWorldMapScene::IsPointCleared(&g_WorldMap.m_vEvent[0].m_vPage[0]), 0);
}

}  // namespace
