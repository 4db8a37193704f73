// The training set-up of the preparation scene: the entries from the
// party's record, the menus, the battle request and the trip to the battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/land.h"
#include "datamodel/tables.h"
#include "game/engine/battle_request.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/font_record.h"
#include "game/engine/game_fonts.h"
#include "game/engine/shell_state.h"
#include "game/rules/skill_list_use.h"
#include "game/scenes/ready_scene.h"
#include "game/scenes/training_setup.h"
#include "tests/game/scenes/scene_world.h"

namespace {

// Values of the training phase's m_nStep as these tests observe them; the skill view of an entry
// is checked as step 7 by its number, and no test here reaches step 8.
enum Step {
  kStart = 0,
  kMenu = 1,
  kNumber = 2,
  kEntryMenu = 3,
  kAlly = 4,
  kEnemy = 5,
  kConfirm = 6,
  kToBattle = 9,
  kFromBattle = 10,
  kMessage = 11
};
// Rows of the training menu with every command enabled.
enum MenuRow { kRowStart = 0, kRowEntry1, kRowEntry2, kRowTerrain, kRowWins, kRowEnd };

// A battle that reads the request, loses the cursor stack and plays its own
// music, then hands back to the preparation at once.
class StubBattle : public cScene {
 public:
  // FadeIn below skips the fade by setting m_nPhase to 1, the index of Leave in this list, so the
  // battle returns to the preparation on its next frame.
  StubBattle() { m_vPhase = {CallSceneFadeIn, Leave, CallSceneFadeOut}; }
  // The request is copied on entry, so it can be checked after the scene is gone. Emptying the
  // cursor stack and asking for battle music lets the test check that the preparation scene
  // restores both itself.
  void Init() override {
    ++inits;
    seen = g_BattleRequest;
    g_Cursor.Reset();
    g_SceneManager.RequestBgm(9, 1, SCENE_BATTLE);
  }
  void FadeIn() override { m_nPhase = 1; }
  void FadeOut() override {}
  // Sends the manager back to the preparation scene with m_bKeep cleared and the battle as the
  // previous scene; the test then expects the kept preparation object back and no battle scene
  // left.
  static void Leave(cScene*) {
    SceneManager& m = g_SceneManager;
    m.m_bKeep = 0;
    m.m_nNext = m.m_nCurrent = SCENE_READY;
    m.m_nPrevious = SCENE_BATTLE;
  }
  // Static so the values outlive the deleted scene; SetUp zeroes inits for each test.
  static inline int inits = 0;
  static inline BattleRequest seen;
};

// m_nTraining decides whether the opponent is listed: per the SetUp table, 1 is always, 0 only
// once defeated and 2 never. Class 1 is valid because SetUp gives the limits two classes.
cEnemy MakeEnemy(int id, const char* name, int training) {
  cEnemy e;
  e.m_nId = id;
  e.m_bEnemy = 1;
  e.m_nClass = 1;
  e.m_nLevel = 1;
  e.m_nMaxLevel = 1;
  e.m_strName = name;
  e.m_nTraining = training;
  return e;
}

// Only lands with m_bTraining set become terrain choices, which is why Sea is missing from the
// list {-1, 0, 2}.
cLand MakeLand(const char* name, int training) {
  cLand l;
  l.m_strName = name;
  l.m_bTraining = training;
  return l;
}

class ReadyTrainingTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // Two classes, so class 1 used by every fixture fighter is in range.
    limits_.classes.resize(2);
    // The command order matches MenuRow, and every command is enabled, which is what the row
    // numbers assume.
    g_System.m_vTrainingCmd =
        Commands({"戦闘開始", "エントリー１", "エントリー２", "地形", "必要勝利数", "トレーニング終了"});
    g_System.m_vEntryCmd = Commands({"味方", "敵", "スキル", "戻る"});
    g_System.m_vEntrySideCmd = Commands({"エントリー", "スキル", "戻る"});
    // Text 24 is the random-terrain label and text 25 the same-fighter message; the other entries
    // stay empty.
    g_System.m_vText.assign(30, "");
    g_System.m_vText[24] = "ランダム";
    g_System.m_vText[25] = "同キャラ対戦はできません！";
    // Opponents: Slime always, Bat once defeated, Dragon never.
    g_EnemyTable = {cEnemy(), MakeEnemy(1, "Slime", 1), MakeEnemy(2, "Bat", 0), MakeEnemy(3, "Dragon", 2)};
    // Terrain choices: random, Plain (0) and Hill (2).
    g_LandTable = {MakeLand("Plain", 1), MakeLand("Sea", 0), MakeLand("Hill", 1)};
    g_Party.Reset();
    // One defeat flag per enemy table row.
    g_Party.m_vDefeated.assign(4, 0);
    g_bTestPlay = 0;
    StubBattle::inits = 0;
  }
  // Resets the globals this fixture sets that the scene world's own tear-down leaves alone, test
  // play among them.
  void TearDown() override {
    SceneWorld::TearDown();
    g_bTestPlay = 0;
    TestPlaySettings().m_nTraining = 0;
    g_EnemyTable.clear();
    g_LandTable.clear();
  }

  // A slot counts as filled once it has class 1; the name tells the allies apart.
  static void UseSlots(std::initializer_list<int> slots) {
    for (int s : slots) {
      g_Roster[s].m_nClass = 1;
      g_Roster[s].m_strName = "Ally" + std::to_string(s);
    }
  }
  // Per side, the stored entry number and whether it names an opponent row rather than a roster
  // slot.
  static void SetEntries(int first, int firstEnemy, int second, int secondEnemy) {
    cTraining& t = g_Party.m_Training;
    t.m_anEntry[0] = first;
    t.m_abEnemy[0] = firstEnemy;
    t.m_anEntry[1] = second;
    t.m_abEnemy[1] = secondEnemy;
  }
  // The preparation scene in its main menu, the main-menu cursor on the
  // training command, then one frame into the training phase.
  cReadyScene* OpenTraining() {
    // The battle factory is replaced by the stub, so starting a training battle never runs real
    // combat.
    SetSceneFactory(SCENE_READY, [] { return static_cast<cScene*>(new cReadyScene); });
    SetSceneFactory(SCENE_BATTLE, [] { return static_cast<cScene*>(new StubBattle); });
    g_SceneManager.m_nCurrent = SCENE_READY;
    EXPECT_TRUE(RunUntilPhase(READY_MENU));
    auto* scene = static_cast<cReadyScene*>(g_SceneManager.m_pReadyScene);
    // Row 9 is the training command of the main menu; pushing a second cursor gives the training
    // menu its own level, so the stack holds two entries while the training menu is open.
    g_Cursor.Top().nCellY = 9;
    g_Cursor.Push(0);
    scene->m_nPhase = READY_TRAINING;
    scene->m_nStep = 0;
    // One frame of step kStart builds the setup from the party's record and moves to the menu.
    Frame();
    // Drops the requests made while opening, so each test counts only the sounds of its own keys.
    g_requests = WindowRequests{};
    return scene;
  }
  // Each press costs two frames, down and released.
  static void Key(uint16_t dir, int times = 1) {
    for (int i = 0; i < times; ++i) Press(dir, 0);
  }
  // Down to the row of the current menu and decide.
  static void Choose(int row) {
    // Counts rows from the top, so it assumes the current menu's cursor is on row 0.
    Key(kDirDown, row);
    Decide();
  }

  FixtureLimits limits_;
};

// --- Entries from the party's record ---

// A fighter as a code: -1 none, 0..63 the roster slot, 100 + row an opponent.
int Code(const cChara* c) {
  // -2 marks a pointer that is in neither list. For example, the second listed opponent gives 100
  // + 1 = 101.
  const TrainingSetup& t = Training();
  if (!c) return -1;
  for (size_t i = 0; i < t.enemies.size(); ++i)
    if (c == &t.enemies[i]) return 100 + static_cast<int>(i);
  for (size_t i = 0; i < g_Roster.size(); ++i)
    if (c == &g_Roster[i]) return static_cast<int>(i);
  return -2;
}

// In the first case Bat is not defeated, so only Slime is listed; enemy row 5 on side 2 is past
// that list and becomes ally slot 0, which is filled. Terrain 2 is kept because Hill is the third
// of three choices. In the last case terrain 3 is past those three and falls back to 0, the random
// choice.
TEST_F(ReadyTrainingTest, EntriesAreResolvedFromThePartysRecord) {
  const struct {
    const char* what;
    std::vector<int> slots;
    int batDefeated;
    int entry[2], enemy[2], terrain;
    int wantEntry[2], wantEnemy[2], wantFighter[2], wantTerrain;
  } cases[] = {
      {"enemy row past the list becomes roster slot 0",
       {0, 3},
       0,
       {3, 5},
       {0, 1},
       2,
       {3, 0},
       {0, 0},
       {3, 0},
       2},
      {"... and stays empty when slot 0 is free", {3}, 0, {3, 5}, {0, 1}, 0, {3, 0}, {0, 0}, {3, -1}, 0},
      {"same ally: entry 2 steps on to the next ally",
       {1, 3},
       0,
       {3, 3},
       {0, 0},
       0,
       {3, 1},
       {0, 0},
       {3, 1},
       0},
      {"same ally, no other: the first opponent", {3}, 0, {3, 3}, {0, 0}, 0, {3, 0}, {0, 1}, {3, 100}, 0},
      {"nobody at all: the first opponent", {}, 0, {0, 0}, {0, 0}, 0, {0, 0}, {0, 1}, {-1, 100}, 0},
      {"same opponent: entry 2 steps on to the next",
       {},
       1,
       {0, 0},
       {1, 1},
       0,
       {0, 1},
       {1, 1},
       {100, 101},
       0},
      {"same opponent and no other: both stay", {3}, 0, {0, 0}, {1, 1}, 0, {0, 0}, {1, 1}, {100, 100}, 0},
      {"terrain past the choices becomes random", {1, 2}, 0, {1, 2}, {0, 0}, 3, {1, 2}, {0, 0}, {1, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh roster for each case, so slots filled by an earlier case do not leak into the next.
    ResetRoster();
    for (int s : c.slots) UseSlots({s});
    g_Party.m_vDefeated[2] = c.batDefeated;
    SetEntries(c.entry[0], c.enemy[0], c.entry[1], c.enemy[1]);
    g_Party.m_Training.m_nTerrain = c.terrain;
    TrainingSetup& setup = Training();
    setup.Rebuild();
    setup.Resolve(g_Party.m_Training);
    const cTraining& t = g_Party.m_Training;
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(t.m_anEntry[s], c.wantEntry[s]) << "side " << s;
      EXPECT_EQ(t.m_abEnemy[s], c.wantEnemy[s]) << "side " << s;
      EXPECT_EQ(Code(setup.fighter[s]), c.wantFighter[s]) << "side " << s;
      // A side holds an ally or an opponent, never both.
      EXPECT_TRUE(setup.ally[s] == nullptr || setup.enemy[s] == nullptr);
    }
    EXPECT_EQ(t.m_nTerrain, c.wantTerrain);
  }
}

// Outside test play, Bat is listed only once defeated and Dragon never. In test play, setting 2
// lists all three regardless of defeats, while setting 1 lists only Slime.
TEST_F(ReadyTrainingTest, OpponentsFollowTheirTrainingSettingAndTestPlay) {
  const struct {
    int testPlay, testSetting, batDefeated;
    std::vector<std::string> names;
  } cases[] = {
      {0, 0, 0, {"Slime"}},
      {0, 2, 1, {"Slime", "Bat"}},
      {1, 1, 0, {"Slime"}},
      {1, 2, 0, {"Slime", "Bat", "Dragon"}},
  };
  for (const auto& c : cases) {
    g_bTestPlay = c.testPlay;
    TestPlaySettings().m_nTraining = c.testSetting;
    g_Party.m_vDefeated[2] = c.batDefeated;
    Training().Rebuild();
    std::vector<std::string> names;
    for (const cEnemy& e : Training().enemies) names.push_back(e.m_strName);
    EXPECT_EQ(names, c.names) << "test play " << c.testPlay << " setting " << c.testSetting;
  }
  // Random comes first as -1, followed by the land table indices of Plain and Hill.
  EXPECT_EQ(Training().terrains, (VECTOR_CLASS<int>{-1, 0, 2}));
}

TEST_F(ReadyTrainingTest, TheMenuShowsRandomTerrainAndNoWinsAsADash) {
  Training().Rebuild();
  // Index 0 is the random entry and shows text 24; index 2 shows Hill's name.
  EXPECT_EQ(Training().TerrainText(0), "ランダム");
  EXPECT_EQ(Training().TerrainText(2), "Hill");
  // Zero wins shows a dash; other counts are padded to two characters.
  EXPECT_EQ(TrainingSetup::WinsText(0), " -");
  EXPECT_EQ(TrainingSetup::WinsText(7), " 7");
}

// --- The battle request ---

TEST_F(ReadyTrainingTest, TheRequestTakesEachEntryByItsKind) {
  // With Bat defeated both opponents are listed, so enemy rows 0 and 1 are valid in the cases
  // below.
  UseSlots({1, 3});
  g_Party.m_vDefeated[2] = 1;
  const struct {
    int entry[2], enemy[2];
    bool allyA, allyB;
  } cases[] = {
      {{1, 3}, {0, 0}, true, true},
      {{1, 0}, {0, 1}, true, false},
      {{0, 3}, {1, 0}, false, true},
      {{0, 1}, {1, 1}, false, false},
  };
  for (const auto& c : cases) {
    SetEntries(c.entry[0], c.enemy[0], c.entry[1], c.enemy[1]);
    g_Party.m_Training.m_nTerrain = 2;
    g_Party.m_Training.m_nWins = 3;
    Training().Rebuild();
    Training().Resolve(g_Party.m_Training);
    // A stale result, to check that FillRequest clears it to 0.
    g_BattleRequest.m_anResult[0] = 5;
    ASSERT_EQ(Training().FillRequest(g_Party.m_Training, 1), 1);
    const BattleRequest& r = g_BattleRequest;
    EXPECT_EQ(r.m_bTraining, 1);
    EXPECT_EQ(r.FighterA(), Training().fighter[0]);
    EXPECT_EQ(r.FighterB(), Training().fighter[1]);
    EXPECT_EQ(r.m_pAllyA != nullptr, c.allyA);
    EXPECT_EQ(r.m_pEnemyA != nullptr, !c.allyA);
    EXPECT_EQ(r.m_pAllyB != nullptr, c.allyB);
    EXPECT_EQ(r.m_pEnemyB != nullptr, !c.allyB);
    EXPECT_EQ(r.m_nLand, 2);
    EXPECT_EQ(r.m_nSeries, 3);
    EXPECT_EQ(r.m_bAttackA, 1);
    EXPECT_EQ(r.m_anResult[0], 0);
    // The request points at the setup's own terrain list.
    EXPECT_EQ(r.m_pLandList, &Training().terrains);
  }
  // The random choice never draws the random entry itself.
  g_Party.m_Training.m_nTerrain = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Training().FillRequest(g_Party.m_Training, 0), 1);
    EXPECT_TRUE(g_BattleRequest.m_nLand == 0 || g_BattleRequest.m_nLand == 2);
  }
}

// --- The phase ---

TEST_F(ReadyTrainingTest, StartGoesToTheBattleAndComesBackWithTheCursor) {
  UseSlots({3, 5});
  SetEntries(3, 0, 5, 0);
  g_Party.m_Training.m_nWins = 2;
  cReadyScene* scene = OpenTraining();
  ASSERT_EQ(scene->m_nStep, kMenu);
  Decide();
  // The start command is accepted with sound 1 and the next scene is set to the battle.
  EXPECT_EQ(g_requests.sounds, std::vector<int>{1});
  EXPECT_EQ(scene->m_nStep, kToBattle);
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_BATTLE);
  ASSERT_TRUE(RunUntilScene(SCENE_BATTLE));
  // Leaving for the battle keeps the preparation scene alive, so the same object is found after
  // the battle.
  EXPECT_EQ(g_SceneManager.m_bKeep, 1);
  EXPECT_EQ(g_SceneManager.m_nPrevious, SCENE_READY);
  EXPECT_EQ(g_SceneManager.m_pReadyScene, scene);
  EXPECT_EQ(scene->m_nPhase, READY_TRAINING);
  EXPECT_EQ(scene->m_nStep, kFromBattle);
  EXPECT_EQ(StubBattle::inits, 1);
  EXPECT_EQ(StubBattle::seen.FighterA(), &g_Roster[3]);
  EXPECT_EQ(StubBattle::seen.FighterB(), &g_Roster[5]);
  EXPECT_EQ(StubBattle::seen.m_nSeries, 2);
  EXPECT_EQ(g_Cursor.Count(), 1);
  // Clears the battle's own music request, so only the preparation's request is counted
  // afterwards.
  g_requests.music.clear();
  Frame();  // the battle hands back
  Frame();
  EXPECT_EQ(g_SceneManager.m_nCurrent, SCENE_READY);
  EXPECT_EQ(g_SceneManager.m_pReadyScene, scene);
  EXPECT_EQ(g_SceneManager.m_pBattleScene, nullptr);
  EXPECT_EQ(g_requests.music, std::vector<int>{SCENE_READY});
  // The two cursor levels the stub battle emptied are back, with the main-menu row 9 restored.
  ASSERT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_Cursor.GetMemory(1)->nCellY, 9);
  // Bounded wait for the return step to finish; it ends in the training menu without asking for
  // music again.
  for (int i = 0; i < 200 && scene->m_nStep == kFromBattle; ++i) Frame();
  EXPECT_EQ(scene->m_nStep, kMenu);
  EXPECT_EQ(scene->m_nPhase, READY_TRAINING);
  EXPECT_EQ(g_requests.music, std::vector<int>{SCENE_READY});
}

TEST_F(ReadyTrainingTest, StartIsRefusedWithoutATrainingTerrain) {
  // With no land marked for training, only the random choice is left, and Start is refused.
  for (cLand& land : g_LandTable) land.m_bTraining = 0;
  UseSlots({3, 5});
  SetEntries(3, 0, 5, 0);
  cReadyScene* scene = OpenTraining();
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>{3});
  EXPECT_EQ(scene->m_nStep, kMenu);
  EXPECT_EQ(g_BattleRequest.m_bTraining, 0);
  // The next scene keeps the default from SceneWorld's fresh manager, so no battle is requested.
  EXPECT_EQ(g_SceneManager.m_nNext, SCENE_TITLE);
}

TEST_F(ReadyTrainingTest, StartWithAnEmptyOrTheSameEntryIsRefused) {
  UseSlots({3});
  // An empty side 2 makes Start play sound 3 and stay in the menu.
  SetEntries(3, 0, 7, 0);  // slot 7 is free
  cReadyScene* scene = OpenTraining();
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>{3});
  EXPECT_EQ(scene->m_nStep, kMenu);

  // The only opponent on both sides: the message, then back to the menu.
  scene->m_nStep = kStart;
  // Slime is the only opponent, so both sides stay on it, and Start shows the same-fighter
  // message.
  SetEntries(0, 1, 0, 1);
  Frame();
  g_requests = WindowRequests{};
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>{3});
  EXPECT_EQ(scene->m_nStep, kMessage);
  EXPECT_EQ(scene->m_strMessage, "同キャラ対戦はできません！");
  // The message pushes a third cursor level; deciding closes it with sound 1.
  EXPECT_EQ(g_Cursor.Count(), 3);
  Decide();
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{3, 1}));
  EXPECT_EQ(scene->m_nStep, kMenu);
  EXPECT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_BattleRequest.m_bTraining, 0);
}

TEST_F(ReadyTrainingTest, NumbersWrapAndCancelPutsTheOldValueBack) {
  UseSlots({3, 5});
  g_Party.m_Training.m_nWins = 9;
  cReadyScene* scene = OpenTraining();
  const cTraining& t = g_Party.m_Training;
  // The wins count wraps inside 0 to 9: up from 9 gives 0, and down from 0 gives 9.
  Choose(kRowWins);
  ASSERT_EQ(scene->m_nStep, kNumber);
  EXPECT_EQ(g_Cursor.Count(), 3);
  Key(kDirUp);
  EXPECT_EQ(t.m_nWins, 0);
  Decide();
  EXPECT_EQ(t.m_nWins, 0);
  EXPECT_EQ(scene->m_nStep, kMenu);
  EXPECT_EQ(g_Cursor.Top().nCellY, kRowWins);
  Decide();
  Key(kDirDown);
  EXPECT_EQ(t.m_nWins, 9);
  Key(kDirDown);
  EXPECT_EQ(t.m_nWins, 8);
  // Cancel restores the value the field had when it was entered (0), not the 9 it had at the
  // start.
  Cancel();
  EXPECT_EQ(t.m_nWins, 0);
  Key(kDirUp);  // to the terrain row
  Decide();
  Key(kDirDown);
  // With three terrain choices, down from 0 wraps to 2.
  EXPECT_EQ(t.m_nTerrain, 2);  // three choices
  Key(kDirUp);
  EXPECT_EQ(t.m_nTerrain, 0);
  Key(kDirDown);
  Decide();
  EXPECT_EQ(t.m_nTerrain, 2);
  // Moving the cursor and changing a number request no sound; only decides (1) and the one cancel
  // (2) appear.
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 1, 2, 1, 1}));
  EXPECT_EQ(g_Cursor.Count(), 2);
}

// Choosing an ally shows the roster grid on the plain common screen: the
// preparation's main menu is not drawn behind it.
TEST_F(ReadyTrainingTest, TheAllyChoiceShowsTheRosterWithoutTheMainMenu) {
  // A solid window picture, so the grid window's edge has a known colour.
  ddtest::WritePng("image/Window.png", 64, 64, [](int, int) { return 0x4060A0u; });
  const int pictures[] = {IMG_WINDOW, IMG_WINDOW_SOURCE};
  ASSERT_TRUE(DDLoadImage(g_Surfaces, pictures, 2));
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  // Font 2 is created without a border.
  records[2].nBorderWidth = 0;  // no frame left behind for the tests after this one
  g_Fonts[2].Create(records[2]);
  // The main-menu commands are set so that any drawing of the main menu would show up in the
  // pixels.
  g_System.m_vPrepCmd =
      Commands({"ステータス", "ストック", "ショップ", "リーダー", "スカウト", "復活", "放出", "セーブ",
                "移動", "トレーニング", "コンフィグ", "ヘルプ", "ゲーム終了"});
  UseSlots({3, 5});
  SetEntries(3, 0, 5, 0);
  cReadyScene* scene = OpenTraining();
  Choose(kRowEntry2);
  Decide();
  ASSERT_EQ(scene->m_nStep, kAlly);
  Frame();
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  auto at = [&](int x, int y) { return ddtest::PixelAt(screen, x, y) & 0xFFFFFF; };
  // Where the main menu box would be drawn, the back buffer keeps the plain screen colour
  // 0x505050.
  for (int d : {8, 40}) EXPECT_EQ(at(kReadyMenuX + d, kReadyMenuY + d), 0x505050u) << d;  // no menu box
  EXPECT_EQ(at(kReadyGridX - 1, kReadyGridY + 100), 0xFAFAFAu);                           // the roster window
  g_Fonts[2].Release();
}

TEST_F(ReadyTrainingTest, ANewEntryReturnsStraightToTheMenuAndIsKeptBetweenVisits) {
  UseSlots({3, 5, 10});
  g_Party.m_vDefeated[2] = 1;
  SetEntries(3, 0, 5, 0);
  cReadyScene* scene = OpenTraining();
  // Entry 2: an ally, first a free slot, then slot 10 (column 2, row 1).
  Choose(kRowEntry2);
  ASSERT_EQ(scene->m_nStep, kEntryMenu);
  Decide();
  ASSERT_EQ(scene->m_nStep, kAlly);
  // Slot 0 is free, so deciding on it is refused and the grid stays open.
  Decide();
  EXPECT_EQ(scene->m_nStep, kAlly);
  Key(kDirRight, 2);
  Key(kDirDown);
  EXPECT_EQ(Training().allyCandidate, &g_Roster[10]);
  Decide();
  ASSERT_EQ(scene->m_nStep, kConfirm);
  // Five cursor levels: main menu, training menu, entry menu, grid and confirmation.
  EXPECT_EQ(g_Cursor.Count(), 5);
  Decide();
  // Confirming goes straight back to the training menu with the cursor on the entry's row, not
  // back to the entry menu.
  EXPECT_EQ(scene->m_nStep, kMenu);
  EXPECT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, kRowEntry2);
  EXPECT_EQ(g_Party.m_Training.m_anEntry[1], 10);
  EXPECT_EQ(Training().fighter[1], &g_Roster[10]);
  // Entry 1: the second opponent.
  Key(kDirUp);
  Decide();
  Choose(1);
  ASSERT_EQ(scene->m_nStep, kEnemy);
  Key(kDirDown);
  Decide();
  Decide();
  EXPECT_EQ(scene->m_nStep, kMenu);
  EXPECT_EQ(g_Party.m_Training.m_abEnemy[0], 1);
  // An opponent entry stores its row in the listed opponents, 1 for Bat, with the enemy flag set.
  EXPECT_EQ(g_Party.m_Training.m_anEntry[0], 1);
  EXPECT_EQ(Training().fighter[0]->m_strName, "Bat");
  // The single 3 is the refused free slot; every other key here was accepted.
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 1, 3, 1, 1, 1, 1, 1, 1}));

  // Out to the main menu and back in: the same entries.
  Key(kDirDown, kRowEnd - kRowEntry1);
  Decide();
  EXPECT_EQ(scene->m_nPhase, READY_MENU);
  EXPECT_EQ(g_Cursor.Count(), 1);
  // Re-enters the training phase the same way OpenTraining does; the kStart frame rebuilds from
  // the record.
  g_Cursor.Push(0);
  scene->m_nPhase = READY_TRAINING;
  scene->m_nStep = kStart;
  Frame();
  EXPECT_EQ(Training().fighter[0]->m_strName, "Bat");
  EXPECT_EQ(Training().fighter[1], &g_Roster[10]);
}

TEST_F(ReadyTrainingTest, BackAndCancelLeaveEachLevelTheWayTheyCame) {
  UseSlots({3, 5});
  g_Party.m_vDefeated.assign(4, 0);
  // Slime is set to never and Bat is not defeated, so the opponent list is empty.
  g_EnemyTable[1].m_nTraining = 2;  // no opponent at all
  SetEntries(3, 0, 5, 0);
  cReadyScene* scene = OpenTraining();
  Choose(kRowEntry1);
  // With no opponents, choosing the enemy row is refused and the entry menu stays open.
  Choose(1);  // no opponents
  EXPECT_EQ(scene->m_nStep, kEntryMenu);
  Key(kDirUp);
  Decide();
  Decide();  // slot 0 is free
  // Three columns right from slot 0 is slot 3, which is filled.
  Key(kDirRight, 3);
  Decide();
  ASSERT_EQ(scene->m_nStep, kConfirm);
  Choose(2);  // back
  EXPECT_EQ(scene->m_nStep, kAlly);
  // Going back from the confirmation returns to the grid with its column kept.
  EXPECT_EQ(g_Cursor.Top().nCellX, 3);
  Cancel();
  EXPECT_EQ(scene->m_nStep, kEntryMenu);
  Cancel();
  EXPECT_EQ(scene->m_nStep, kMenu);
  Cancel();
  EXPECT_EQ(scene->m_nPhase, READY_MENU);
  EXPECT_EQ(g_Cursor.Count(), 1);
  EXPECT_EQ(g_Cursor.Top().nCellY, 9);
  // Two refusals (no opponents, free slot), four accepted keys and three cancels, one per level.
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 3, 1, 3, 1, 1, 2, 2, 2}));
  // The back and cancel keys stored nothing, so side 1 keeps its original entry.
  EXPECT_EQ(g_Party.m_Training.m_anEntry[0], 3);
}

// The skill view of an ally entry: decide chooses the battle skill only in
// the automatic battle mode.
TEST_F(ReadyTrainingTest, TheSkillViewChoosesTheBattleSkillOnlyInAutomaticBattles) {
  cSkillList list;
  // The list is flagged for use at USE_UNNAMED, and its skill 1 is a battle skill that slot 3
  // equips.
  list.m_vScene.assign(11, 0);
  list.m_vScene[USE_UNNAMED] = 1;
  list.m_vSkill.resize(2);
  list.m_vSkill[1].m_nIndex = 1;
  list.m_vSkill[1].m_nKind = 1;
  list.m_vSkill[1].m_bBattleSkill = 1;
  limits_.skillLists = {list};
  // Every opponent is set to never, so only allies are in play.
  for (cEnemy& e : g_EnemyTable) e.m_nTraining = 2;  // allies only
  UseSlots({3, 5});
  g_Roster[3].m_aEquipSkill.assign(1, VECTOR_CLASS<cAcqSkill>(1));
  g_Roster[3].m_aEquipSkill[0][0].m_nSkill = 1;
  g_Roster[3].m_aReserveSkill.assign(1, VECTOR_CLASS<cAcqSkill>());
  SetEntries(3, 0, 5, 0);
  for (int mode : {0, 1}) {
    limits_.outer.nBattleMode = mode;
    g_Roster[3].m_aEquipSkill[0][0].m_bBattleSkill = 0;
    cReadyScene* scene = OpenTraining();
    Choose(kRowEntry1);
    Choose(2);
    // Choosing the skill row of an ally entry opens the skill view as step 7, viewing slot 3.
    ASSERT_EQ(scene->m_nStep, 7) << "mode " << mode;
    EXPECT_EQ(Training().viewed, &g_Roster[3]);
    Decide();
    // In mode 1 decide marks the equipped skill as the battle skill with sound 7; in mode 0 it
    // changes nothing and makes no sound.
    EXPECT_EQ(g_Roster[3].m_aEquipSkill[0][0].m_bBattleSkill, mode);
    Cancel();
    EXPECT_EQ(scene->m_nStep, kEntryMenu);
    EXPECT_EQ(g_Cursor.Count(), 3);
    const std::vector<int> sounds = mode ? std::vector<int>{1, 1, 7, 2} : std::vector<int>{1, 1, 2};
    EXPECT_EQ(g_requests.sounds, sounds) << "mode " << mode;
    // Deletes the scenes and empties the cursor stack, so the next mode opens the preparation from
    // scratch.
    DeleteAllScenes();
    g_Cursor.Reset();
  }
  // An entry without any skill list to show is refused.
  limits_.skillLists.clear();
  cReadyScene* scene = OpenTraining();
  Choose(kRowEntry1);
  Choose(2);
  EXPECT_EQ(scene->m_nStep, kEntryMenu);
  EXPECT_EQ(g_requests.sounds, (std::vector<int>{1, 3}));
}

}  // namespace
