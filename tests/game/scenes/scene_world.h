// A small world for the menu scenes: a temporary game folder with the title
// pictures, the drawing engine on the game's tables, a main window that
// records the sounds, music and close requests it gets, the system's menu
// commands, and one frame of the game loop with scripted input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/system.h"
#include "game/engine/dd_device.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"
#include "game/rules/save_file_info.h"
#include "game/scenes/game_scenes.h"
#include "platform/core/program.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/support/temp_folder.h"

// What the main window was asked for.
struct WindowRequests {
  std::vector<int> sounds;  // WM_USER+4
  std::vector<int> music;   // WM_USER+2
};

inline WindowRequests g_requests;

inline LRESULT CALLBACK RecordingMainWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 4) g_requests.sounds.push_back(static_cast<int>(wp));
  if (msg == WM_USER + 2) g_requests.music.push_back(static_cast<int>(wp));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

inline VECTOR_CLASS<cCmd> Commands(std::initializer_list<const char*> texts) {
  VECTOR_CLASS<cCmd> list;
  for (const char* t : texts) {
    list.emplace_back(t);
    list.back().m_bEnabled = 1;
  }
  return list;
}

class SceneWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    DATA_VERSION = 230;
    std::filesystem::create_directories("image");
    std::filesystem::create_directories("user_data");
    ddtest::WritePng("image/Title.png", 640, 480, [](int, int) { return 0x203040u; });
    ddtest::WritePng("image/GameMode.png", 128, 128, [](int, int) { return 0xFFFFFFu; });
    ASSERT_EQ(
        DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
        1);
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingMainWindow;
    wc.lpszClassName = "SceneWorldMain";
    RegisterClassA(&wc);
    g_hMainWnd =
        CreateWindowExA(0, "SceneWorldMain", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    g_requests = WindowRequests{};
    g_System.m_vTitleCmd = Commands({"初めから", "続きから", "オプション", "ゲーム終了"});
    g_System.m_vOptionCmd = Commands({"BGM", "SE", "戻る"});
    g_System.m_vSceneBgm = {1, 2, 3, 4, 5};
    g_System.m_vSceneBgmLoop = {1, 1, 1, 1, 1};
    InitSaveSlotHeaders();
    ResetRoster();
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    RegisterGameScenes();
  }
  void TearDown() override {
    DeleteAllScenes();
    ResetSceneFactories();
    g_SceneManager = SceneManager{};
    DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    UnregisterClassA("SceneWorldMain", nullptr);
    DDRelease();
  }

  // One frame of the game loop with these keys held.
  static void Frame(uint16_t dir = 0, uint16_t buttons = 0) {
    g_Input[0].m_wDir = dir;
    g_Input[0].m_wButton = buttons;
    g_SceneManager.SetCurrentScene(g_SceneManager.m_nCurrent);
    if (cScene* scene = g_SceneManager.CurrentScene()) scene->Update();
  }
  // A key pressed for one frame and let go on the next.
  static void Press(uint16_t dir, uint16_t buttons) {
    Frame(dir, buttons);
    Frame();
  }
  static void Decide() { Press(0, 1); }
  static void Cancel() { Press(0, 2); }
  static void Down() { Press(kDirDown, 0); }
  // Idle frames until the current scene is of type, at most limit frames.
  static bool RunUntilScene(int type, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (g_SceneManager.m_nCurrent == type && g_SceneManager.CurrentScene()) return true;
      Frame();
    }
    return false;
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
  // True when a WM_CLOSE waits in this thread's queue for the main window.
  static bool CloseRequested() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_CLOSE && msg.hwnd == g_hMainWnd) return true;
    return false;
  }

  TempFolder folder_;
};
