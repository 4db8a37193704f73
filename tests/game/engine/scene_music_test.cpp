// Scene music on the recording audio sink: which entry plays on which
// player slot for each scene code, the stage music after a battle, no music
// for entry 0 and nothing with the music switch off.
#include "game/engine/scene_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datamodel/database.h"
#include "datamodel/option.h"
#include "datamodel/system.h"
#include "framework/music/midi_stream_player.h"
#include "game/engine/scene_manager.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/modules.h"
#include "platform/core/services.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

// rfind(prefix, 0) == 0 is a starts-with test.
int Count(const std::vector<std::string>& events, const std::string& prefix) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

cEdBgm Bgm(const char* path) {
  cEdBgm bgm;
  bgm.m_strPath = path;
  bgm.m_nVolume = 100;
  return bgm;
}

class SceneMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("bgm");
    ASSERT_TRUE(WriteFile("bgm/title.ogg", OggSine(44100, 2, 1.0, 0.5)));
    ASSERT_TRUE(WriteFile("bgm/map.ogg", OggSine(44100, 2, 1.0, 0.5)));
    ASSERT_TRUE(WriteFile("bgm/battle.ogg", OggSine(44100, 1, 1.0, 0.5)));
    ASSERT_TRUE(WriteFile("bgm/map.mid", NoteSmf(96, 960)));
    headless::ResetServices();
    // Entry 0 is the empty entry. Title code 0 uses entry 1 through m_vSceneBgm, and every code
    // loops. The MIDI entry 4 is only for the built-in MIDI test.
    g_Database.m_vBgm = {cEdBgm{}, Bgm("bgm\\title.ogg"), Bgm("bgm\\map.ogg"), Bgm("bgm\\battle.ogg"),
                         Bgm("bgm\\map.mid")};
    g_System.m_vSceneBgm = {1, 0, 0, 0, 0};
    g_System.m_vSceneBgmLoop = {1, 1, 1, 1, 1};
  }
  void TearDown() override {
    GameMusic().Shutdown();
    // Puts the module back so later tests find it again.
    SetBuiltinModuleAbsent("GuruGuruSMF4.dll", false);
    g_SceneManager = SceneManager{};
  }
  // Stage map entered from the world map, a battle, back on the map.
  std::vector<std::string> MapBattleMap(int mapEntry) {
    // Codes 1 to 3 take their entry from g_CurSceneBgm. m_nPrevious tells PlaySceneMusic where the
    // scene came from: from the world map the stage music starts afresh, and from a battle it goes
    // on.
    g_CurSceneBgm[BGM_MAP] = mapEntry;
    g_CurSceneBgm[BGM_BATTLE] = 3;
    g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
    PlaySceneMusic(BGM_MAP);
    Render(4800);
    g_SceneManager.m_nPrevious = SCENE_MAP;
    PlaySceneMusic(BGM_BATTLE);
    EXPECT_EQ(GameMusic().Ogg().Current(), 1);  // battle music on player slot 1
    Render(4800);
    // The events of the battle request are dropped, so the returned list holds only the return to
    // the map.
    TakeAudioEvents();
    g_SceneManager.m_nPrevious = SCENE_BATTLE;
    PlaySceneMusic(BGM_MAP);
    return TakeAudioEvents();
  }
  TempFolder folder_;
};

TEST_F(SceneMusicTest, CodesPlayTheirEntryOnTheirSlot) {
  StartGameMusic();
  const struct {
    int code;
    int entry;  // g_CurSceneBgm for codes 1 to 3
    int slot;
  } cases[] = {{BGM_TITLE, 0, 0}, {BGM_READY, 2, 0}, {BGM_BATTLE, 3, 1}, {BGM_OPTION, 0, 0}};
  // The option code takes its entry from m_vSceneBgm, not from g_CurSceneBgm.
  g_System.m_vSceneBgm[BGM_OPTION] = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    if (c.code >= 1 && c.code <= 3) g_CurSceneBgm[c.code] = c.entry;
    TakeAudioEvents();
    PlaySceneMusic(c.code);
    EXPECT_EQ(GameMusic().CurrentEntry(), c.code);
    EXPECT_EQ(GameMusic().Ogg().Current(), c.slot);
    EXPECT_EQ(Count(TakeAudioEvents(), "vox play"), 1);
  }
  // Code 5 is not a scene code, so the last code stays current.
  PlaySceneMusic(5);  // no such code: nothing changes
  EXPECT_EQ(GameMusic().CurrentEntry(), BGM_OPTION);
}

TEST_F(SceneMusicTest, EntryZeroStopsTheMusic) {
  StartGameMusic();
  PlaySceneMusic(BGM_TITLE);
  ASSERT_EQ(GameMusic().Ogg().Current(), 0);
  g_CurSceneBgm[BGM_READY] = 0;
  PlaySceneMusic(BGM_READY);
  // Entry 0 leaves no Ogg player current, and the rendered output peaks below 0.01, so the music
  // is silent.
  EXPECT_EQ(GameMusic().Ogg().Current(), -1);
  EXPECT_LT(Peak(Render(4800)), 0.01);
}

TEST_F(SceneMusicTest, StageMusicGoesOnAfterABattle) {
  StartGameMusic();
  std::vector<std::string> events = MapBattleMap(2);
  // The map entry is only played again, not loaded, and the sound level shows it is audible.
  EXPECT_EQ(Count(events, "vox load"), 0) << "resumed, not loaded again";
  EXPECT_EQ(Count(events, "vox play"), 1);
  EXPECT_EQ(GameMusic().Ogg().Current(), 0);
  EXPECT_GT(Rms(Render(4800)), 0.1);
}

TEST_F(SceneMusicTest, BuiltInMidiStageMusicStartsAgainAfterABattle) {
  // Without the GuruGuruSMF4 module the MIDI entry goes to the built-in cSmfPlay player. After the
  // battle that player must be playing again on slot 0, with no Ogg player current.
  SetBuiltinModuleAbsent("GuruGuruSMF4.dll", true);
  StartGameMusic();
  ASSERT_FALSE(GameMusic().UsesGgs4());
  MapBattleMap(4);
  cSmfPlay* player = GameMusic().Midi().PlayerAt(0);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->State(), cSmfPlay::STATE_PLAYING);
  EXPECT_EQ(GameMusic().Ogg().Current(), -1);
}

TEST_F(SceneMusicTest, MusicSwitchOffPlaysNothing) {
  g_Option.m_bMusic = 0;
  // The manager is initialised whatever the switch says. The switch only stops PlaySceneMusic,
  // which then produces no events and leaves no current entry.
  StartGameMusic();  // started all the same
  EXPECT_TRUE(GameMusic().IsInitialised());
  TakeAudioEvents();
  PlaySceneMusic(BGM_TITLE);
  EXPECT_TRUE(TakeAudioEvents().empty());
  EXPECT_EQ(GameMusic().CurrentEntry(), -1);
}

}  // namespace
