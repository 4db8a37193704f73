// The preparation scene's small world: the scene world with the map-chip,
// map-character and window pictures, the thirteen preparation commands, the
// configuration commands and the system texts, and helpers that open the
// scene and enter its commands.
#pragma once

#include <string>

#include "datamodel/chara_class.h"
#include "datamodel/database.h"
#include "datamodel/tables.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/shell_state.h"
#include "game/scenes/ready_scene.h"
#include "tests/game/scenes/scene_world.h"

class ReadyWorld : public SceneWorld {
 protected:
  static constexpr uint32_t kSpriteColour = 0x30C060;

  void SetUp() override {
    SceneWorld::SetUp();
    ddtest::WritePng("image/MapChip.png", 256, 64, [](int, int) { return 0x102030u; });
    ddtest::WritePng("image/MapChara.png", 64, 64, [](int, int) { return kSpriteColour; });
    ddtest::WritePng("image/Window.png", 64, 64, [](int x, int) { return x < 32 ? 0x4060A0u : 0x80A0C0u; });
    const int pictures[] = {IMG_MAPCHARA, IMG_WINDOW, IMG_WINDOW_SOURCE};
    ASSERT_TRUE(DDLoadImage(g_Surfaces, pictures, 3));
    g_System.m_vPrepCmd =
        Commands({"ステータス", "ストック", "ショップ", "リーダー", "スカウト", "復活", "放出", "セーブ",
                  "移動", "トレーニング", "コンフィグ", "ヘルプ", "ゲーム終了"});
    g_System.m_vConfigCmd =
        Commands({"難易度", "ウィンドウの色", "ウィンドウの明るさ", "ウィンドウの透過", "戻る"});
    g_System.m_vText.assign(21, std::string());
    g_System.m_nBattleMode = 0;
    g_ClassTable.assign(2, cClass());
    g_Database.m_vBack.clear();
    g_System.m_nPrepBack = 0;
    g_Party.Reset();
    ResetRoster();
  }
  void TearDown() override {
    g_bTestPlay = 0;
    SceneWorld::TearDown();
  }

  // A character of class 1 in roster slot.
  static cFriend& PutChara(int slot, int id = 1) {
    cFriend& c = g_Roster[static_cast<size_t>(slot)];
    c.m_nClass = 1;
    c.m_nId = id;
    return c;
  }
  // Runs the preparation scene up to its main menu.
  static cReadyScene* OpenReady() {
    g_SceneManager.m_nCurrent = SCENE_READY;
    EXPECT_TRUE(RunUntilPhase(READY_MENU));
    return static_cast<cReadyScene*>(g_SceneManager.m_pReadyScene);
  }
  // Moves the main-menu cursor to row and holds decide for one frame (the
  // chosen phase has not run yet).
  static void ChooseRow(int row) {
    for (int i = 0; i < row; ++i) Down();
    Frame(0, 1);
  }
  static void Up() { Press(kDirUp, 0); }
  static void Left() { Press(kDirLeft, 0); }
  static void Right() { Press(kDirRight, 0); }
};
