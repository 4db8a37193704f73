// The battle scene driven frame by frame with scripted keys: the phases it
// goes through, what it writes back and where it goes afterwards, refused
// choices, the end of a training battle, and frames of the battle screen.
#include "game/battle/battle_scene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/engine/chara_texture.h"
#include "game/engine/dd_device.h"
#include "game/engine/image_table.h"
#include "game/engine/input.h"
#include "game/engine/scene_manager.h"
#include "game/engine/scene_music.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/event_executors.h"
#include "platform/core/program.h"
#include "platform/gdi/png_writer.h"
#include "platform/ui/winuser.h"
#include "tests/game/battle/battle_world.h"
#include "tests/game/engine/dd_test_support.h"
#include "tests/game/engine/music_on_window.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<int> g_sounds;

LRESULT CALLBACK SoundRecorder(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 4) g_sounds.push_back(static_cast<int>(wp));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

constexpr uint32_t kSheet = 0xFF30C040;
constexpr int kDecide = 1, kCancel = 2, kEndTraining = 8;

class BattleSceneTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    std::filesystem::create_directories("image");
    for (const char* name : {"image/Back_Battle.png", "image/Time.png", "image/Number.png"})
      ddtest::WritePng(name, 64, 64, [](int, int) { return 0x808080u; });
    ASSERT_EQ(
        DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_Surfaces, g_ImageTable.data(), kImageSlotCount),
        1);
    // Every class figure is one flat colour.
    SurfaceDesc* sheet = &g_Surfaces[CharacterSheetSlot(0)];
    ASSERT_TRUE(DDCreateSurface(sheet, 960, 960, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ddtest::Paint(sheet, 960, 960, [](int, int) { return kSheet; });
    g_ClassTable = world_.classes;
    BuildCharaTextures();
    // The class colour shifts pass through HSV, which may move a channel.
    figure_ = ddtest::PixelAt(&g_CharaTextures[2], 5, 5);
    WNDCLASSA wc{};
    wc.lpfnWndProc = SoundRecorder;
    wc.lpszClassName = "BattleSceneMain";
    RegisterClassA(&wc);
    g_hMainWnd =
        CreateWindowExA(0, "BattleSceneMain", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    g_sounds.clear();
    g_System.m_vBattleCmd.clear();
    for (const char* text : {"攻撃", "スキル", "クイック", "ストック"}) {
      g_System.m_vBattleCmd.emplace_back(text);
      g_System.m_vBattleCmd.back().m_bEnabled = 1;
    }
    world_.skillLists[0].m_vScene.assign(11, 0);
    world_.skillLists[0].m_vScene[8] = world_.skillLists[0].m_vScene[9] = 1;
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    SetSceneFactory(SCENE_BATTLE, [] { return static_cast<cScene*>(new cBattleScene); });
    g_SceneManager.m_nCurrent = SCENE_BATTLE;
  }
  void TearDown() override {
    DeleteAllScenes();
    ResetSceneFactories();
    g_SceneManager = SceneManager{};
    ReleaseCharaTextures();
    g_ClassTable.clear();
    DestroyWindow(g_hMainWnd);
    g_hMainWnd = nullptr;
    UnregisterClassA("BattleSceneMain", nullptr);
    DDRelease();
    BattleWorld::TearDown();
  }

  cBattleScene* Scene() { return dynamic_cast<cBattleScene*>(g_SceneManager.CurrentScene()); }
  int Phase() { return Scene() ? Scene()->m_nPhase : -2; }

  // One frame with these buttons held; the trace is kept while the scene lives.
  void Frame(uint16_t buttons = 0, uint16_t dir = 0) {
    g_Input[0].m_wDir = dir;
    g_Input[0].m_wButton = buttons;
    g_SceneManager.SetCurrentScene(g_SceneManager.m_nCurrent);
    if (cScene* scene = g_SceneManager.CurrentScene()) scene->Update();
    if (cBattleScene* s = Scene()) trace_ = s->m_vTrace;
  }
  void Press(uint16_t buttons, uint16_t dir = 0) {
    Frame(buttons, dir);
    Frame();
  }
  // Idle frames until the phase is reached (false after limit frames).
  bool RunUntilPhase(int phase, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (Phase() == phase) return true;
      Frame();
    }
    return false;
  }
  // The player attacks whenever asked and reads every result.
  bool FightByAttacking(int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (g_SceneManager.m_nCurrent != SCENE_BATTLE) return true;
      const int phase = Phase();
      if (phase == BATTLE_COMMAND || phase == BATTLE_ATTACK || phase == BATTLE_END) {
        Press(kDecide);
      } else {
        Frame();
      }
    }
    return false;
  }
  // Plays the fight until its fade-out has finished.
  bool FightUntilFadedOut(int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (Phase() == BATTLE_FADEOUT) {
        for (int j = 0; j < 100 && Phase() == BATTLE_FADEOUT; ++j) Frame();
        return true;
      }
      Press(Phase() == BATTLE_COMMAND || Phase() == BATTLE_ATTACK || Phase() == BATTLE_END ? kDecide : 0);
    }
    return false;
  }
  static void SaveFrame(const std::string& path) {
    PixelAccess a;
    ASSERT_EQ(SurfaceDesc::ReadBack(&lpDTCon->backBuffer, 32, &a), 1);
    EXPECT_TRUE(WriteRgbPng(path, 640, 480, static_cast<uint32_t*>(a.lpBits), a.nPitch));
    SurfaceDesc::WriteBack(&a);
    EXPECT_GT(std::filesystem::file_size(path), 100u);
  }
  static uint32_t ScreenPixel(int x, int y) { return ddtest::PixelAt(&lpDTCon->backBuffer, x, y); }
  // An automatic battle in which the hero's battle skill is skill (slot 0),
  // run until its effect has been applied.
  bool UseBattleSkill(int skill) {
    g_System.m_nBattleMode = 1;
    g_System.m_bShowForecast = 1;
    world_.outer.nBattleMode = 1;
    Skill(skill).m_bBattleSkill = 1;
    Equip(hero_, 0, skill);
    hero_.m_aEquipSkill[0][0].m_bBattleSkill = 1;
    MapBattle();
    g_SceneManager.m_nCurrent = SCENE_BATTLE;
    return RunUntilPhase(BATTLE_POPUPS);
  }

  TempFolder folder_;
  std::vector<int> trace_;
  uint32_t figure_ = 0;
};

TEST_F(BattleSceneTest, AWholeMapBattleRunsThroughItsPhasesAndWritesBack) {
  MapBattle();
  ASSERT_TRUE(FightByAttacking());
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_MAP);
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_BATTLE);
  // The fade-in, then turns of the player (three attacks) and of the goblin,
  // then the results and the fade-out.
  const std::vector<int> heroTurn = {1, 2, 3, 8, 9, 10, 11, 12, 13};
  const std::vector<int> goblinTurn = {1, 7, 8, 9, 10, 11, 12, 13};
  ASSERT_GE(trace_.size(), 3u);
  EXPECT_EQ(trace_.front(), BATTLE_FADEIN);
  EXPECT_EQ(std::vector<int>(trace_.end() - 2, trace_.end()), (std::vector<int>{14, 15}));
  size_t pos = 1;
  int heroTurns = 0, goblinTurns = 0;
  const auto at = [&](const std::vector<int>& run) {
    return pos + run.size() <= trace_.size() && std::equal(run.begin(), run.end(), trace_.begin() + pos);
  };
  while (pos < trace_.size() - 2) {
    if (at(heroTurn)) {
      pos += heroTurn.size();
      ++heroTurns;
    } else if (at(goblinTurn)) {
      pos += goblinTurn.size();
      ++goblinTurns;
    } else {
      break;
    }
  }
  EXPECT_EQ(pos, trace_.size() - 2);
  EXPECT_EQ(heroTurns, 3);
  EXPECT_GE(goblinTurns, 1);
  // Written back: HP, the dead flag, experience and money.
  EXPECT_EQ(hero_.m_aParam[0].m_nCurrent, 30 - 7 * goblinTurns);
  EXPECT_EQ(hero_.m_aParam[1].m_nCurrent, 10);
  EXPECT_EQ(hero_.m_aPlay[kPlayDead], 0);
  EXPECT_EQ(goblin_.m_aPlay[kPlayDead], 1);
  EXPECT_EQ(hero_.m_nExp, 30);
  EXPECT_EQ(g_Party.GetPartyVar(1), 50);
  // Decide for the commands and messages, a hit sound for every hit.
  EXPECT_EQ(std::count(g_sounds.begin(), g_sounds.end(), 14), 3 + goblinTurns);
  EXPECT_GE(std::count(g_sounds.begin(), g_sounds.end(), 1), 6);
}

// With music on, the battle music plays on player slot 1, so the stage
// music on slot 0 can go on after the battle. It is the party's: the
// system's that a new game copied, or what an event made it since.
TEST_F(BattleSceneTest, TheBattleMusicIsHeardOnTheSecondPlayer) {
  const struct {
    const char* name;
    int eventMusic;  // -1: no event
    int entry;
    const char* file;
  } cases[] = {
      {"the system's", -1, 2, "two.ogg"},
      {"an event's", 3, 3, "three.ogg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MusicOnWindow music;
    g_System.m_vSceneBgm.assign(kSceneMusicCount, 0);
    g_System.m_vSceneBgmLoop.assign(kSceneMusicCount, 1);
    g_System.m_vSceneBgm[BGM_BATTLE] = 2;
    g_Party.InitBgmTable(g_System.m_vSceneBgm);
    if (c.eventMusic >= 0) {
      cEventAct change;
      change.m_nKind = 15;  // "BGMの変更": scene, music
      change.m_vInt = {BGM_BATTLE, c.eventMusic};
      ASSERT_EQ(ExecBgm(change), 1);
    }
    g_SceneManager = SceneManager{};
    g_SceneManager.SetFrameRate(60);
    g_SceneManager.m_nCurrent = SCENE_BATTLE;
    MapBattle();
    Frame();
    EXPECT_EQ(g_CurSceneBgm[BGM_BATTLE], c.entry);
    EXPECT_EQ(GameMusic().CurrentEntry(), BGM_BATTLE);
    EXPECT_EQ(GameMusic().Ogg().Current(), 1);
    EXPECT_TRUE(MusicOnWindow::Started(c.file));
    DeleteAllScenes();
  }
}

// The action timer waits 12 frames, then asks the clock for the next actor
// every frame, one tick per ask, until one can act.
TEST_F(BattleSceneTest, TheActionTimerAsksForTheNextActorEveryFrameAfterItsWait) {
  const struct {
    int turnMode;
    int leastTicks;  // the clock's ticks before the first actor, for these fighters
  } cases[] = {{0, 3}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turnMode);
    g_System.m_nTurnMode = c.turnMode;
    MapBattle();
    ASSERT_TRUE(RunUntilPhase(BATTLE_TIMER));
    int frames = 0;
    for (; Phase() == BATTLE_TIMER && frames < 1000; ++frames) Frame();
    ASSERT_TRUE(Phase() == BATTLE_COMMAND || Phase() == BATTLE_AUTO) << Phase();
    const int ticks = Scene()->m_Fight.Clock().tick_;
    ASSERT_GE(ticks, c.leastTicks);
    EXPECT_EQ(frames, 12 + ticks);
    DeleteAllScenes();
  }
}

// The parameter changes a skill's sub-effects made are announced, as made;
// the skill's own SP cost is no loss to announce.
TEST_F(BattleSceneTest, OnlyTheSubEffectsChangesAreAnnounced) {
  cSkill& heal = Skill(kHeal);
  heal.m_nKind = 2;
  heal.m_nSubject = 0;
  heal.m_nHitRate = 100;
  heal.m_nEffectValue = 5;
  heal.m_nDamageRate = 100;
  const struct {
    int subSp, cost, spMax, sp;
    std::vector<std::string> texts;
  } cases[] = {
      {0, 3, 10, 10, {}},
      {10, 5, 30, 20, {"SP + 10"}},  // not the + 5 left after the cost
      {-4, 2, 10, 10, {"SP - 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subSp);
    heal.m_aSubA[1] = c.subSp;
    heal.m_nSpCost = c.cost;
    hero_.m_aParam[1].m_nValue = c.spMax;
    hero_.m_aParam[1].m_nCurrent = c.sp;
    ASSERT_TRUE(UseBattleSkill(kHeal));
    EXPECT_EQ(Scene()->m_vGain, c.texts);
    EXPECT_EQ(Scene()->m_Fight.m_A.Cur(1), std::clamp(c.sp + c.subSp, 0, c.spMax) - c.cost);
    DeleteAllScenes();
  }
}

// A terrain skill puts the new terrain's battle background on the screen.
TEST_F(BattleSceneTest, ATerrainSkillShowsTheNewTerrainsBackground) {
  constexpr uint32_t kRed = 0xC02020, kBlue = 0x2020C0;
  ddtest::WritePng("image/back_a.png", 64, 64, [](int, int) { return kRed; });
  ddtest::WritePng("image/back_b.png", 64, 64, [](int, int) { return kBlue; });
  g_Database.m_vBack.resize(3);
  for (int i : {1, 2}) {
    g_Database.m_vBack[i].m_nFillMode = 1;
    g_Database.m_vBack[i].m_strImage = i == 1 ? "image\\back_a.png" : "image\\back_b.png";
  }
  g_LandTable.resize(2);
  g_LandTable[0].m_nBattleBack = 1;
  g_LandTable[1].m_nBattleBack = 2;
  cSkill& quake = Skill(kRewind);
  quake.m_nKind = 6;
  quake.m_nSubject = 3;
  quake.m_nEffectValue = 2;
  MapBattle();
  ASSERT_TRUE(RunUntilPhase(BATTLE_TIMER));
  Frame();
  EXPECT_EQ(ScreenPixel(320, 160) & 0xFFFFFF, kRed);
  DeleteAllScenes();
  ASSERT_TRUE(UseBattleSkill(kRewind));
  ASSERT_EQ(Scene()->m_Fight.m_nLand, 1);
  ASSERT_TRUE(RunUntilPhase(BATTLE_CONTINUE));  // the knock-out check has drawn a frame
  EXPECT_EQ(ScreenPixel(320, 160) & 0xFFFFFF, kBlue);
  g_Database.m_vBack.clear();
}

TEST_F(BattleSceneTest, RefusedChoicesStayInTheCommandMenu) {
  // No battle skill anywhere: the skill command buzzes and comes back.
  MapBattle();
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  Press(0, kDirDown);
  Press(kDecide);
  EXPECT_EQ(Phase(), BATTLE_COMMAND);
  EXPECT_EQ(g_sounds.back(), 3);
  // The attack's target confirmation can be cancelled.
  Press(0, kDirUp);
  Press(kDecide);
  ASSERT_EQ(Phase(), BATTLE_ATTACK);
  Press(kCancel);
  EXPECT_EQ(Phase(), BATTLE_COMMAND);
  EXPECT_EQ(g_sounds.back(), 2);
}

TEST_F(BattleSceneTest, ASecondQuickActionInOneTurnIsRefused) {
  Equip(hero_, 0, kGuard);
  MapBattle();
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  Press(0, kDirDown);
  Press(0, kDirDown);
  Press(kDecide);
  ASSERT_EQ(Phase(), BATTLE_QUICK);
  Frame();
  Press(kDecide);  // the guard
  Press(kDecide);  // its target
  ASSERT_EQ(Phase(), BATTLE_ANNOUNCE);
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  EXPECT_EQ(Scene()->m_Fight.Actor().Side(), FighterSide::kA);
  Press(0, kDirDown);
  Press(0, kDirDown);
  Press(kDecide);
  EXPECT_EQ(Phase(), BATTLE_COMMAND);
  EXPECT_EQ(g_sounds.back(), 3);
}

TEST_F(BattleSceneTest, AStockItemIsChosenFromThePartyStock) {
  world_.skillLists[0].m_vScene[10] = 1;
  world_.skillLists[0].m_bStockLikeLearning = 0;  // items, not lessons
  Skill(kBolt).m_bBattleStock = 1;
  MapBattle();
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  // An empty stock refuses.
  for (int i = 0; i < 3; ++i) Press(0, kDirDown);
  Press(kDecide);
  EXPECT_EQ(Phase(), BATTLE_COMMAND);
  EXPECT_EQ(g_sounds.back(), 3);
  g_Party.m_vStock = {{cHasSkill(0, kGuard, 1), cHasSkill(0, kBolt, 2)}};
  Press(kDecide);
  ASSERT_EQ(Phase(), BATTLE_STOCK);
  Frame();
  Press(kDecide);  // the guard is no stock item
  EXPECT_EQ(g_sounds.back(), 3);
  Press(0, kDirDown);
  Press(kDecide);
  Press(kDecide);
  ASSERT_EQ(Phase(), BATTLE_ANNOUNCE);
  const ChosenAction& chosen = Scene()->m_Fight.m_Chosen;
  EXPECT_EQ(chosen.type, kActStock);
  EXPECT_EQ(chosen.skill, kBolt);
  EXPECT_EQ(chosen.stock, &g_Party.m_vStock[0][1]);
}

TEST_F(BattleSceneTest, TheVKeyEndsATrainingSeriesAndRestoresBothFighters) {
  hero_.m_aParam[0].m_nCurrent = 12;
  BattleRequest& r = MapBattle();
  r.m_bTraining = 1;
  r.m_nSeries = 3;
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  Press(kEndTraining);
  EXPECT_EQ(Phase(), BATTLE_FADEOUT);
  for (int i = 0; i < 100 && g_SceneManager.m_nCurrent == SCENE_BATTLE; ++i) Frame();
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_READY);
  EXPECT_EQ(trace_.back(), BATTLE_FADEOUT);
  EXPECT_EQ(trace_[trace_.size() - 2], BATTLE_COMMAND);
  // Nothing of an ordinary battle is written back.
  EXPECT_EQ(hero_.m_nExp, 0);
  EXPECT_EQ(goblin_.m_aPlay[kPlayDead], 0);
}

TEST_F(BattleSceneTest, TrainingWinsLeadToTheNextBattleOfTheSeries) {
  BattleRequest& r = MapBattle();
  r.m_bTraining = 1;
  r.m_nSeries = 2;
  ASSERT_TRUE(FightUntilFadedOut());
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_BATTLE);
  EXPECT_EQ(g_SceneManager.m_bRecreate, 1);
  EXPECT_EQ(r.m_anResult[0], 1);
  EXPECT_EQ(r.m_bAttackA, 0);
  EXPECT_EQ(hero_.m_aParam[0].m_nCurrent, 30);
  EXPECT_EQ(goblin_.m_aParam[0].m_nCurrent, 25);
}

TEST_F(BattleSceneTest, AnAutomaticBattleChoosesForBothAndEndsWhenTimeIsOver) {
  // Neither fighter has a battle skill to use: every turn passes unused.
  g_System.m_nBattleMode = 1;
  g_System.m_bShowForecast = 0;
  MapBattle();
  ASSERT_TRUE(FightByAttacking());
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_MAP);
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), BATTLE_COMMAND), 0);
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), BATTLE_ANNOUNCE), 0);
  EXPECT_GE(std::count(trace_.begin(), trace_.end(), BATTLE_AUTO), 2);
  EXPECT_EQ(std::vector<int>(trace_.end() - 3, trace_.end()), (std::vector<int>{1, 14, 15}));
  EXPECT_EQ(hero_.m_aParam[0].m_nCurrent, 30);
  EXPECT_EQ(goblin_.m_aPlay[kPlayDead], 0);
  EXPECT_EQ(hero_.m_nExp, 30);
}

TEST_F(BattleSceneTest, WithoutTheForecastAnAutomaticBattleSitsLower) {
  struct Case {
    int mode, forecast, top, terrainY;
  };
  for (const Case& c : {Case{1, 0, 242, 346}, Case{1, 1, 192, 296}, Case{0, 0, 192, 296}}) {
    g_System.m_nBattleMode = c.mode;
    g_System.m_bShowForecast = c.forecast;
    MapBattle();
    Frame();
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->m_FigureA.figure.top, c.top);
    EXPECT_EQ(Scene()->m_nTerrainY, c.terrainY);
    DeleteAllScenes();
  }
}

TEST_F(BattleSceneTest, FramesOfTheBattleScreen) {
  MapBattle();
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  Frame();
  SaveFrame(folder_.File("command.png"));
  // Grey screen; fighter A (class scale 200) at (80, 192)-(176, 288), B at
  // (464, 192)-(560, 288).
  EXPECT_EQ(ScreenPixel(20, 100), 0xFF505050u);
  EXPECT_EQ(ScreenPixel(120, 250), figure_);
  EXPECT_EQ(ScreenPixel(500, 250), figure_);
  EXPECT_EQ(ScreenPixel(300, 250), 0xFF505050u);
  // During the pop-up the goblin flashes: hidden in some frames.
  Press(kDecide);
  Press(kDecide);
  ASSERT_TRUE(RunUntilPhase(BATTLE_POPUPS));
  int hidden = 0;
  for (int i = 0; i < 20; ++i) {
    Frame();
    if (ScreenPixel(500, 250) != figure_) ++hidden;
  }
  EXPECT_EQ(hidden, 8);
  SaveFrame(folder_.File("popup.png"));
}

TEST_F(BattleSceneTest, TrainingShowsWhoAttacksAndTheWinsSoFar) {
  // Accessory picture: marker cells and win marks in colours of their own.
  SurfaceDesc* acc = &g_Surfaces[IMG_ACCESSORY];
  ASSERT_TRUE(DDCreateSurface(acc, 128, 288, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ddtest::Paint(acc, 128, 288, [](int x, int y) -> uint32_t {
    if (y >= 224) return x < 64 ? 0xFFAA0000u : 0xFF00AA00u;                      // attacker, defender
    if (y >= 192 && y < 224) return 0xFF000010u + static_cast<uint32_t>(x / 32);  // A empty, A won, B ...
    return 0;
  });
  BattleRequest& r = MapBattle();
  r.m_bTraining = 1;
  r.m_nSeries = 2;
  r.m_anResult[0] = 1;
  ASSERT_TRUE(RunUntilPhase(BATTLE_COMMAND));
  Frame();
  SaveFrame(folder_.File("training.png"));
  EXPECT_EQ(ScreenPixel(70, 90), 0xFFAA0000u);   // A attacks
  EXPECT_EQ(ScreenPixel(520, 90), 0xFF00AA00u);  // B defends
  EXPECT_EQ(ScreenPixel(290, 10), 0xFF000011u);  // A's first win
  EXPECT_EQ(ScreenPixel(258, 10), 0xFF000010u);  // A's second mark still empty
  EXPECT_EQ(ScreenPixel(322, 10), 0xFF000012u);  // B has none
  EXPECT_EQ(ScreenPixel(354, 10), 0xFF000012u);
  EXPECT_EQ(ScreenPixel(390, 10), 0xFF505050u);  // no third mark
  DDReleaseSurface(acc);
}

// The gain and loss messages: their text and where they are shown.
class BattleSceneTextsTest : public BattleWorld {};

TEST_F(BattleSceneTextsTest, GainTextsNameTheParameterAndTheChange) {
  std::vector<std::string> list;
  FormatGainText(list, 2, 5);
  FormatGainText(list, 1, 0);
  FormatGainText(list, 8, -3);
  EXPECT_EQ(list, (std::vector<std::string>{"攻撃 + 5", "敏捷 - 3"}));
}

TEST_F(BattleSceneTextsTest, GainMessagesStayInsideTheScreen) {
  struct Case {
    FigureRect body;
    int length;
    int x, y;
  };
  const Case cases[] = {
      {{96, 256, 128, 288}, 6, 64, 220},    // centred above
      {{0, 20, 30, 60}, 6, 1, 1},           // left and top edges
      {{600, 300, 640, 340}, 8, 511, 264},  // right edge
      {{300, 600, 340, 640}, 2, 304, 463},  // below the screen
  };
  for (const Case& c : cases) {
    const BattlePoint at = GainMessagePoint(c.body, c.length);
    EXPECT_EQ(at.x, c.x) << c.body.left;
    EXPECT_EQ(at.y, c.y) << c.body.top;
  }
}

}  // namespace
