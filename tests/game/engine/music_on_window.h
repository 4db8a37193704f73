// Music switched on for a scene test: the game's music manager started on
// the recording audio sink, database music entries 1 to 3 as short Ogg
// files, and the test's main window handing its messages to the game's
// window procedure, so a scene's music request reaches the manager as in
// the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datamodel/database.h"
#include "datamodel/option.h"
#include "game/engine/scene_music.h"
#include "platform/audio/audio_output.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"
#include "tests/platform/audio/audio_fixtures.h"

// The game's window procedure (game/engine/view_main.h, whose framework
// headers clash with the game's picture names).
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class MusicOnWindow {
 public:
  // Call with g_hMainWnd made and the current folder the game folder.
  MusicOnWindow() {
    std::filesystem::create_directories("bgm");
    for (const char* name : {"bgm/one.ogg", "bgm/two.ogg", "bgm/three.ogg"})
      EXPECT_TRUE(audio_test::WriteFile(name, audio_test::OggSine(22050, 1, 0.5, 0.5)));
    g_Database.m_vBgm.assign(1, cEdBgm{});
    for (const char* path : {"bgm\\one.ogg", "bgm\\two.ogg", "bgm\\three.ogg"}) {
      cEdBgm& bgm = g_Database.m_vBgm.emplace_back();
      bgm.m_strPath = path;
      bgm.m_nVolume = 100;
    }
    g_Option.m_bMusic = 1;
    StartGameMusic();
    window_ = g_hMainWnd;
    old_ = SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainWndProc));
    TakeAudioEvents();
  }
  ~MusicOnWindow() {
    SetWindowLongPtrA(window_, GWLP_WNDPROC, old_);
    GameMusic().Shutdown();
    g_Database.m_vBgm.clear();
  }
  // True when the audio events since the last call loaded the file (a
  // name under bgm/) into a player and started a player.
  static bool Started(const char* file) {
    bool loaded = false, played = false;
    for (const std::string& e : TakeAudioEvents()) {
      if (e.rfind("vox load ", 0) == 0 && e.find(file) != std::string::npos) loaded = true;
      if (e.rfind("vox play ", 0) == 0) played = true;
    }
    return loaded && played;
  }

 private:
  HWND window_ = nullptr;
  LONG_PTR old_ = 0;
};
