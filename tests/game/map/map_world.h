// A small stage for the map scene tests, in a temporary game folder: the
// map's pictures drawn by hand (every chip, event frame and unit side of
// its own colour), three terrains, one class, two enemies, two roster
// characters, a 12 x 10 stage with doubled, grouped, skipped and unplaced
// enemies, held events and a start group, and the world-map page that
// started it. The engine draws on the game's tables; a main window
// records the sounds and music it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "datamodel/chara_class.h"
#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "datamodel/world_map.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/map/map_scene.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/support/temp_folder.h"

namespace mapworld {

// Colours of the hand-drawn sheets (0x00RRGGBB).
inline uint32_t ChipColour(int g) { return 0x100000u * static_cast<uint32_t>(g + 1) + 0x40u; }
inline uint32_t EventColour(int h, int frame) {
  return 0x000800u * static_cast<uint32_t>(h + 1) + (frame ? 0xF0u : 0x30u);
}
// The range tiles at (0, 64) and (32, 64); the rest one grey.
inline uint32_t AccessoryColour(int x, int y) {
  return y < 64 || x >= 64 ? 0xE0E0E0u : x < 32 ? 0xA0A0F0u : 0xF0A0A0u;
}
constexpr uint32_t kAllyColour = 0x2030F0;
constexpr uint32_t kEnemyColour = 0xF03020;
constexpr uint32_t kBackColour = 0x102030;
// Terrains and their chip graphics.
enum { kGrass = 0, kRoad = 1, kWall = 2 };
constexpr int kLandGraphic[3] = {0, 1, 9};
constexpr int kEventGraphic = 3;
constexpr int kWidth = 12;
constexpr int kHeight = 10;

struct Requests {
  std::vector<int> sounds;
  std::vector<int> music;
};
inline Requests g_requests;

inline LRESULT CALLBACK MainWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 4) g_requests.sounds.push_back(static_cast<int>(wp));
  if (msg == WM_USER + 2) g_requests.music.push_back(static_cast<int>(wp));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

inline cPutEnemy Put(int enemy, int x, int y, int group = 0) {
  cPutEnemy p;
  p.m_nEnemy = enemy;
  p.m_nX = x;
  p.m_nY = y;
  p.m_bGroup = group != 0;
  p.m_nGroup = group;
  return p;
}

inline cEvent HeldEvent(int x, int y) {
  cEvent e;
  e.m_nX = x;
  e.m_nY = y;
  e.m_bHeld = 1;
  e.m_vPage[0].m_nGraphic = kEventGraphic;
  return e;
}

}  // namespace mapworld

class MapWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace mapworld;
    DATA_VERSION = 230;
    WritePictures();
    ASSERT_EQ(
        DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
        1);
    const int startup[] = {IMG_MAPCHARA, IMG_ACCESSORY, IMG_WINDOW};
    ASSERT_TRUE(DDLoadImage(g_Surfaces, startup, 3));
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainWindow;
    wc.lpszClassName = "MapWorldMain";
    RegisterClassA(&wc);
    g_hMainWnd =
        CreateWindowExA(0, "MapWorldMain", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    g_requests = Requests{};
    saved_database_ = g_Database;
    MakeTables();
    MakeStage();
    MakeParty();
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    g_SceneManager.m_nFadeSpeed = 45;  // two frames a fade keep the tests short
    SetSceneFactory(SCENE_MAP, [] { return static_cast<cScene*>(new cMapScene); });
  }
  void TearDown() override {
    DeleteAllScenes();
    ResetSceneFactories();
    g_SceneManager = SceneManager{};
    g_WorldMap = cWorldMap();
    g_Database = saved_database_;
    DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    UnregisterClassA("MapWorldMain", nullptr);
    DDRelease();
  }

  static void WritePictures() {
    using namespace mapworld;
    std::filesystem::create_directories("image");
    std::filesystem::create_directories("stage");
    ddtest::WritePng("image/MapChip.png", 256, 64,
                     [](int x, int y) { return ChipColour(x / 32 + 8 * (y / 32)); });
    ddtest::WritePng("image/Event.png", 64, 128, [](int x, int y) { return EventColour(y / 32, x / 32); });
    ddtest::WritePng("image/MapChara.png", 64, 32,
                     [](int x, int) { return x < 32 ? kAllyColour : kEnemyColour; });
    ddtest::WritePng("image/Accessory.png", 128, 96, [](int x, int y) { return AccessoryColour(x, y); });
    ddtest::WritePng("image/Window.png", 64, 64, [](int, int) { return 0x000080u; });
    ddtest::WritePng("image/Word.png", 32, 32, [](int, int) { return 0x808080u; });
  }

  static void MakeTables() {
    using namespace mapworld;
    g_LandTable.resize(3);
    for (int i = 0; i < 3; ++i) g_LandTable[i].m_nGraphic = kLandGraphic[i];
    g_LandTable[kWall].m_bNoEntry = 1;
    g_ClassTable.resize(2);
    g_ClassTable[1].m_nMove = 3;
    g_ClassTable[1].m_nGraphic = 0;
    g_EnemyTable.resize(3);
    for (int i = 1; i < 3; ++i) {
      g_EnemyTable[i].m_nId = i;
      g_EnemyTable[i].m_nClass = 1;
      g_EnemyTable[i].m_bEnemy = 1;
    }
    g_EnemyTable[1].m_strName = "ゴブリン";
    g_EnemyTable[2].m_strName = "オーク";
    g_Database.m_vBack[1].m_nFillMode = 2;
    g_Database.m_vBack[1].m_cRed = 0x10;
    g_Database.m_vBack[1].m_cGreen = 0x20;
    g_Database.m_vBack[1].m_cBlue = 0x30;
    ResetRoster();
    const char* names[] = {"ヒーロー", "メイジ"};
    for (int i = 0; i < 2; ++i) {
      g_Roster[i].m_nClass = 1;
      g_Roster[i].m_strName = names[i];
      g_Roster[i].m_nExp = 10 * (i + 1);
    }
    g_Roster[0].m_bLeader = 1;
  }

  // Enemies: two on (5, 5), one of hidden group 3 on (8, 2), one of id 0,
  // one beyond the table, one not on the map.
  static void MakeStage() {
    using namespace mapworld;
    cStage& s = g_Stage;
    s.Resize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) s.Cell(x, y) = y == 0 ? kRoad : kGrass;
    s.Cell(6, 6) = kWall;
    s.m_vPutEnemy = {Put(1, 5, 5), Put(1, 5, 5), Put(2, 8, 2, 3), Put(0, 1, 1), Put(7, 2, 2), Put(2, -1, -1)};
    s.m_vEvent = {HeldEvent(5, 5), HeldEvent(8, 2), cEvent()};
    s.m_vEvent[2].m_nX = 1;
    s.m_vEvent[2].m_nY = 1;
    s.m_vEvent[2].m_vPage.clear();
    s.m_vGroupPos.resize(2);
    s.m_vGroupPos[1].m_nCenterX = 2;
    s.m_vGroupPos[1].m_nCenterY = 7;
    s.m_vGroupPos[1].m_vPos = {GridPoint{2, 7}, GridPoint{3, 7}};
    s.m_nStartGroup = 1;
    s.m_nBack = 1;
    s.m_bAllGroupsAtStart = 0;
    s.m_nBgm = 4;
  }

  static void MakeParty() {
    g_WorldMap.m_vEvent.resize(1);
    cWorldEventPage& page = g_WorldMap.m_vEvent[0].m_vPage[0];
    page.m_nStageNo = 4;
    page.m_strStageFile = "stage\\Test.stg2";
    page.m_bVariation = 1;
    page.m_nVarGVal = 10;
    page.m_nVarValue = 77;
    g_Party.m_nWorldEvent = 0;
    g_Party.m_nWorldPage = 0;
    g_Party.m_nStage = 4;
    g_Party.m_vCleared[4] = 1;
  }

  // One frame of the game loop with these keys held.
  static void Frame(uint16_t dir = 0, uint16_t buttons = 0) {
    g_Input[0].m_wDir = dir;
    g_Input[0].m_wButton = buttons;
    g_SceneManager.SetCurrentScene(g_SceneManager.m_nCurrent);
    if (cScene* scene = g_SceneManager.CurrentScene()) scene->Update();
  }
  // Idle frames until the current scene's phase is phase.
  static bool RunUntilPhase(int phase, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      cScene* scene = g_SceneManager.CurrentScene();
      if (scene && scene->m_nPhase == phase) return true;
      Frame();
    }
    return false;
  }
  // Enters the stage from the scene `from` and runs its first frame (Init).
  static cMapScene* Enter(int from = SCENE_WORLDMAP) {
    g_SceneManager.m_nPrevious = from;
    g_SceneManager.m_nCurrent = SCENE_MAP;
    Frame();
    return static_cast<cMapScene*>(g_SceneManager.m_pMapScene);
  }

  TempFolder folder_;
  cDatabase saved_database_;
};
