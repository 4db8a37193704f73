// The map's event interpreter: page and character conditions, passes,
// triggers, results and the event thread with its requests.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/engine/battle_request.h"
#include "game/engine/scene_manager.h"
#include "game/engine/worker_threads.h"
#include "game/map/map_scene.h"
#include "game/rules/value_helpers.h"
#include "tests/game/engine/music_on_window.h"
#include "tests/game/map/event_world.h"

namespace {

using namespace eventworld;

class EventInterpreterTest : public EventWorld {};

// The turns from 1 to 10 on which the page's conditions hold.
std::vector<int> TurnsHolding(cMapScene* scene, const cEvent& event, const cEventPage& page) {
  std::vector<int> turns;
  for (int t = 1; t <= 10; ++t) {
    scene->m_nTurn = t;
    if (scene->CheckPageCondition(event, page)) turns.push_back(t);
  }
  return turns;
}

TEST_F(EventInterpreterTest, TurnConditionsHoldOnTheirTurns) {
  const struct {
    const char* what;
    int a, x, y, b, from, to;
    std::vector<int> turns;
  } cases[] = {
      {"turn 3 only", 1, 3, 0, 0, 0, 0, {3}},
      {"from turn 3 on", 1, 3, 1, 0, 0, 0, {3, 4, 5, 6, 7, 8, 9, 10}},
      {"every 4 turns from 1", 1, 1, 4, 0, 0, 0, {1, 5, 9}},
      {"a remainder that never comes", 1, 5, 3, 0, 0, 0, {}},
      {"turns 2 to 4", 0, 0, 0, 1, 2, 4, {2, 3, 4}},
      {"both: from 3 on and 2 to 4", 1, 3, 1, 1, 2, 4, {3, 4}},
  };
  cEvent event;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cEventPage page = Page(0);
    page.m_bTurnA = c.a;
    page.m_nTurnA = c.x;
    page.m_nTurnAStep = c.y;
    page.m_bTurnB = c.b;
    page.m_nTurnBFrom = c.from;
    page.m_nTurnBTo = c.to;
    EXPECT_EQ(TurnsHolding(scene_, event, page), c.turns);
  }
}

TEST_F(EventInterpreterTest, VariableAndFirstAttemptConditions) {
  const struct {
    const char* what;
    int eventVar, common, value, operand, op, firstTry, clearedBefore, holds;
  } cases[] = {
      {"event variable equal", 4, 0, 0, 4, kCmpEqual, 0, 0, 1},
      {"event variable not above", 4, 0, 0, 4, kCmpAbove, 0, 0, 0},
      {"common variable 0 ignores its operand", 0, 0, 0, 99, kCmpEqual, 0, 0, 1},
      {"common variable at least", 0, 7, 12, 10, kCmpAtLeast, 0, 0, 1},
      {"common variable below", 0, 7, 12, 10, kCmpBelow, 0, 0, 0},
      {"multiple of 0 is true", 0, 7, 12, 0, kCmpMultiple, 0, 0, 1},
      {"not a multiple of 0 is false", 0, 7, 12, 0, kCmpNotMultiple, 0, 0, 0},
      {"first attempt, never cleared", 0, 0, 0, 0, 0, 1, 0, 1},
      {"first attempt, cleared before", 0, 0, 0, 0, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cEvent event;
    event.m_nReserved = c.eventVar;
    cEventPage page = Page(0);
    page.m_bEventVal = c.eventVar != 0;
    page.m_nEventVal = c.operand;
    page.m_nEventValCmp = c.op;
    page.m_nGVal = c.common;
    page.m_nGValValue = c.operand;
    page.m_nGValCmp = c.op;
    page.m_bFirstTry = c.firstTry;
    g_Party.m_vCommon[7] = c.value;
    scene_->m_bClearedBefore = c.clearedBefore;
    EXPECT_EQ(scene_->CheckPageCondition(event, page), c.holds);
  }
}

// Event 0 waits for common variable 1, which event 1 sets: the second
// pass runs it. Event 2 has two pages of the trigger; its second runs only
// with the continue flag. Nothing runs twice in one call.
TEST_F(EventInterpreterTest, PassesRunEachEventOnceAndChainedPagesAfterTheFirst) {
  for (int chain : {0, 1}) {
    SCOPED_TRACE(chain);
    g_Party.m_vCommon.assign(kCommonVarCount, 0);
    cEventPage waits = Page(TRIG_TURN_START, {Count(10)});
    waits.m_nGVal = 1;
    waits.m_nGValValue = 1;
    waits.m_nGValCmp = kCmpAtLeast;
    cEventPage second = Page(TRIG_TURN_START, {Count(13)});
    second.m_bChain = chain;
    SetEvents({Event(0, 0, {waits}), Event(1, 0, {Page(TRIG_TURN_START, {Count(1), Count(11)})}),
               Event(2, 0, {Page(TRIG_TURN_START, {Count(12)}), second, Page(TRIG_TURN_END, {Count(14)})})});
    EXPECT_EQ(scene_->RunEvents(nullptr, TRIG_TURN_START), EVRES_NONE);
    EXPECT_EQ(Common(10), 1);
    EXPECT_EQ(Common(11), 1);
    EXPECT_EQ(Common(12), 1);
    EXPECT_EQ(Common(13), chain);
    EXPECT_EQ(Common(14), 0);
    EXPECT_EQ(scene_->m_nPhase, MAP_FADEIN);
  }
}

TEST_F(EventInterpreterTest, ResultsTakeEffectWhenThePassHasEnded) {
  const struct {
    const char* what;
    int trigger;
    std::vector<cEventAct> acts;
    int result, phase, next, wentBack;
  } cases[] = {
      {"stage clear", TRIG_TURN_END, {Act(24), Count(20)}, EVRES_CLEAR, MAP_STAGE_CLEAR, -1, 0},
      {"game over", TRIG_TURN_END, {Act(25)}, EVRES_GAME_OVER, MAP_GAME_OVER, -1, 0},
      {"go back at the stage start",
       TRIG_STAGE_START,
       {Act(26)},
       EVRES_GO_BACK,
       MAP_FADEOUT,
       SCENE_WORLDMAP,
       1},
      {"nothing stops the clear check", TRIG_STAGE_CLEAR, {Count(21)}, EVRES_CLEAR, MAP_FADEIN, -1, 0},
      {"the clear check ends in game over",
       TRIG_STAGE_CLEAR,
       {Act(25)},
       EVRES_GAME_OVER,
       MAP_GAME_OVER,
       -1,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_Party.m_vCommon.assign(kCommonVarCount, 0);
    g_Party.m_bWentBack = 0;
    g_SceneManager.m_nNext = -1;
    scene_->m_nPhase = MAP_FADEIN;
    scene_->m_nEventResult = EVRES_NONE;
    // The second event still runs in the pass that set the result.
    SetEvents({Event(0, 0, {Page(c.trigger, c.acts)}), Event(1, 0, {Page(c.trigger, {Count(22)})})});
    EXPECT_EQ(scene_->RunEvents(nullptr, c.trigger), c.result);
    EXPECT_EQ(scene_->m_nPhase, c.phase);
    EXPECT_EQ(g_SceneManager.m_nNext, c.next);
    EXPECT_EQ(g_Party.m_bWentBack, c.wentBack);
    EXPECT_EQ(Common(20), 0);  // the page ends with its result
    EXPECT_EQ(Common(22), 1);
  }
}

TEST_F(EventInterpreterTest, AChainOfEventsStopsAtThePassBound) {
  // Each event waits for the count the event after it leaves, so every
  // pass runs one event, from the last to the first.
  std::vector<cEvent> events;
  for (int i = 0; i < 5; ++i) {
    cEventPage page = Page(TRIG_TURN_START, {Count(1)});
    page.m_nGVal = 1;
    page.m_nGValValue = 4 - i;
    events.push_back(Event(i, 0, {page}));
  }
  SetEvents(events);
  scene_->m_nEventPassLimit = 3;
  EXPECT_EQ(scene_->RunEvents(nullptr, TRIG_TURN_START), EVRES_NONE);
  EXPECT_EQ(Common(1), 3);
  EXPECT_EQ(scene_->m_nPhase, MAP_FADEIN);
}

TEST_F(EventInterpreterTest, HolderTriggersRunOnlyTheCarriedEvents) {
  MapUnit& ally = PutAlly(1, 3, 3);
  cEvent held = Event(3, 3, {Page(TRIG_HOLDER_ACTED, {Count(1)})});
  held.m_bHeld = 1;
  SetEvents({Event(0, 0, {Page(TRIG_HOLDER_ACTED, {Count(2)})}), held});
  // An actor without an event: nothing runs and no done flag is touched.
  g_Stage.m_vEvent[0].m_bDone = 1;
  EXPECT_EQ(scene_->RunEvents(&scene_->m_aRosterUnit[0], TRIG_HOLDER_ACTED), 0);
  EXPECT_EQ(g_Stage.m_vEvent[0].m_bDone, 1);
  EXPECT_EQ(Common(1) + Common(2), 0);
  ASSERT_EQ(ally.m_lpHeldEvent, &g_Stage.m_vEvent[1]);
  scene_->RunEvents(&ally, TRIG_HOLDER_ACTED);
  EXPECT_EQ(Common(1), 1);
  EXPECT_EQ(Common(2), 0);
}

TEST_F(EventInterpreterTest, FighterTriggersNeedBothFightersAndAHeldEvent) {
  MapUnit& ally = PutAlly(1, 3, 3);
  MapUnit* enemy = scene_->m_vEnemy[0];
  cEvent held = Event(enemy->m_nX, enemy->m_nY, {Page(TRIG_HOLDER_BATTLE_WON, {Count(1)})});
  held.m_bHeld = 1;
  SetEvents({held, Event(0, 0, {Page(TRIG_HOLDER_BATTLE_WON, {Count(2)})})});
  g_BattleRequest = BattleRequest{};
  g_BattleRequest.m_pAllyA = ally.m_lpChara;
  EXPECT_EQ(scene_->RunEvents(nullptr, TRIG_HOLDER_BATTLE_WON), 0);
  EXPECT_EQ(Common(1), 0);
  g_BattleRequest.m_pEnemyB = enemy->m_lpChara;
  scene_->RunEvents(nullptr, TRIG_HOLDER_BATTLE_WON);
  EXPECT_EQ(Common(1), 1);
  EXPECT_EQ(Common(2), 0);
  g_BattleRequest = BattleRequest{};
}

// A page on trigger 0 with the character condition (area, who, negation).
cEventPage CharaPage(int area, int who, int negate = 0) {
  cEventPage page = Page(TRIG_ALLY_TURN_START);
  page.m_nCharaWhere = area;
  page.m_nCharaWho = who;
  page.m_nCharaIs = negate;
  page.m_nGroupPos = 1;
  return page;
}

TEST_F(EventInterpreterTest, CharacterConditionsFindTheirCharacters) {
  g_Roster[2].m_nClass = 1;
  g_Roster[2].m_strName = "シーフ";
  MapUnit& hero = PutAlly(0, 2, 7);
  MapUnit& mage = PutAlly(1, 3, 7);
  MapUnit& thief = PutAlly(2, 4, 4);
  MapUnit* goblin = scene_->m_vEnemy[0];
  goblin->m_bGroup = 1;
  goblin->m_nGroup = 5;
  cEvent event = Event(4, 4, {});
  auto run = [&](const cEventPage& page, MapUnit* actor) {
    std::vector<MapUnit*> list;
    const int holds = scene_->CheckPageCharaCondition(actor, event, page, &list);
    return std::make_pair(holds, list);
  };
  using Result = std::pair<int, std::vector<MapUnit*>>;
  EXPECT_EQ(run(CharaPage(0, 0), nullptr), Result(1, {}));
  EXPECT_EQ(run(CharaPage(1, 1), nullptr), Result(1, {&hero, &mage, &thief}));
  EXPECT_EQ(run(CharaPage(3, 0), nullptr), Result(1, {&hero, &mage}));  // the start group (2, 7), (3, 7)
  EXPECT_EQ(run(CharaPage(2, 1, 1), nullptr), Result(0, {}));           // someone is there: negated
  cEventPage byGroup = CharaPage(1, 2);
  byGroup.m_bEnemyGroup = 1;
  byGroup.m_nEnemyGroup = 5;
  EXPECT_EQ(run(byGroup, nullptr), Result(1, {goblin}));
  // The leader is tested with the ally id only.
  cEventPage leader = CharaPage(1, 4);
  leader.m_bEnemyGroup = 1;
  leader.m_nEnemyGroup = 5;
  EXPECT_EQ(run(leader, nullptr), Result(1, {&hero}));
  EXPECT_EQ(run(CharaPage(2, 3), &mage), Result(0, {}));
  // A defeated character on the event's cell does not count.
  thief.m_bDefeated = 1;
  EXPECT_EQ(run(CharaPage(2, 1), nullptr), Result(0, {}));
  EXPECT_EQ(run(CharaPage(2, 1, 1), nullptr), Result(1, {}));
}

TEST_F(EventInterpreterTest, TheTargetIsTheLastCharacterTheConditionFound) {
  g_Roster[2].m_nClass = 1;
  g_Roster[2].m_strName = "シーフ";
  PutAlly(1, 1, 1);
  PutAlly(0, 2, 1);
  PutAlly(2, 3, 1);
  SetEvents({Event(0, 0, {CharaPage(1, 1)})});
  g_Stage.m_vEvent[0].m_vPage[0].m_vAct = {Count(1)};
  scene_->RunEvents(nullptr, TRIG_ALLY_TURN_START);
  EXPECT_EQ(Common(1), 1);
  EXPECT_EQ(StrVar(STRVAR_TARGET), "シーフ");
}

TEST_F(EventInterpreterTest, TheSpecialCommandComesFromTheFirstFittingPage) {
  MapUnit& mage = PutAlly(1, 3, 3);
  cEventPage elsewhere = CharaPage(2, 3);
  elsewhere.m_nTrigger = TRIG_ALLY_SPECIAL;
  elsewhere.m_strCommand = "調べる";
  cEventPage here = elsewhere;
  here.m_strCommand = "話す";
  SetEvents({Event(0, 0, {elsewhere}), Event(3, 3, {Page(TRIG_ALLY_SPECIAL), here})});
  g_Stage.m_vEvent[1].m_vPage[0].m_nTurnAStep = 0;
  g_Stage.m_vEvent[1].m_vPage[0].m_bTurnA = 1;
  g_Stage.m_vEvent[1].m_vPage[0].m_nTurnA = 9;  // not this turn
  std::string name;
  EXPECT_EQ(scene_->FindSpecialCommand(&mage, &name), 1);
  EXPECT_EQ(name, "話す");
  EXPECT_EQ(scene_->FindSpecialCommand(&scene_->m_aRosterUnit[0], &name), 0);
}

TEST_F(EventInterpreterTest, TheEventThreadPostsMusicAndSendsSounds) {
  g_Party.m_vBgm.assign(kBgmTableSize, 0);
  mapworld::g_requests = mapworld::Requests{};
  SetEvents({Event(0, 0, {Page(TRIG_TURN_START, {Act(15, {2, 9}), Act(14, {3}), Act(14, {0})})})});
  scene_->RunEvents(nullptr, TRIG_TURN_START);
  EXPECT_EQ(g_Party.m_vBgm[2], 9);
  EXPECT_EQ(mapworld::g_requests.music, std::vector<int>{2});
  EXPECT_EQ(mapworld::g_requests.sounds, std::vector<int>{20});
  EXPECT_FALSE(g_EventThread.HasThread());
}

// With music on: an event's music change plays the new entry, and the same
// change again lets it go on, though the stage music is set not to loop.
TEST_F(EventInterpreterTest, AnEventsMusicChangeIsHeardAndNotRestarted) {
  g_Party.m_vBgm.assign(kBgmTableSize, 0);
  g_System.m_vSceneBgmLoop.assign(kSceneMusicCount, 0);
  MusicOnWindow music;
  SetEvents({Event(0, 0, {Page(TRIG_TURN_START, {Act(15, {2, 3})})})});
  scene_->RunEvents(nullptr, TRIG_TURN_START);
  EXPECT_EQ(GameMusic().CurrentEntry(), BGM_MAP);
  EXPECT_TRUE(MusicOnWindow::Started("three.ogg"));
  scene_->RunEvents(nullptr, TRIG_TURN_START);
  for (const std::string& e : TakeAudioEvents()) EXPECT_NE(e.rfind("vox play", 0), 0u) << e;
}

// The event thread passes its pause gate every frame, and a quit message
// ends it at once; the waiting thread then goes on without the rest of the
// page.
TEST_F(EventInterpreterTest, TheEventThreadPausesAtItsGateAndEndsOnQuit) {
  SetEvents({Event(0, 0, {Page(TRIG_TURN_START, {Act(3, {100000}), Count(1)})})});
  int result = -1;
  std::thread loop([&] { result = scene_->RunEvents(nullptr, TRIG_TURN_START); });
  while (!g_EventThread.IsRunning()) std::this_thread::yield();
  ASSERT_TRUE(g_EventThread.Suspend());
  EXPECT_TRUE(g_EventThread.IsPaused());
  g_EventThread.Resume();
  PostThreadMessageA(g_EventThread.ThreadId(), WM_QUIT, 0, 0);
  loop.join();
  EXPECT_EQ(result, EVRES_NONE);
  EXPECT_EQ(Common(1), 0);
  EXPECT_FALSE(g_EventThread.HasThread());
}

// A stage start that draws random values on two pages with a wait between
// them: the same clock and input give the same outcome; another start time
// gives other draws.
TEST_F(EventInterpreterTest, TwoRunsWithTheSameClockEndAlike) {
  auto randomInto = [](int var) {
    return Act(16, {1, 0, var, 0, 0, kOpSet, 1, 0, 1, 30000, 0, 0, 0, 0, 0, 0});
  };
  std::vector<std::vector<int>> outcomes;
  for (DWORD start : {5000u, 5000u, 9000u}) {
    g_Party.m_vCommon.assign(kCommonVarCount, 0);
    SetVirtualClock(start);
    SetEvents({Event(0, 0, {Page(TRIG_STAGE_START, {randomInto(1), Act(3, {1}), randomInto(2)})}),
               Event(1, 0, {Page(TRIG_STAGE_START, {Act(3, {2}), randomInto(3)})})});
    scene_->RunEvents(nullptr, TRIG_STAGE_START);
    outcomes.push_back({Common(1), Common(2), Common(3)});
  }
  EXPECT_EQ(outcomes[0], outcomes[1]);
  EXPECT_NE(outcomes[0], outcomes[2]);
  for (int v : outcomes[0]) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 30000);
  }
}

// One event per trigger kind, each counting into common variable
// 100 + kind; the kinds of a carried event are on the event the mage
// carries, and the mage fights the first enemy.
class EveryTriggerTest : public EventInterpreterTest {
 protected:
  void SetUp() override {
    EventInterpreterTest::SetUp();
    mage_ = &PutAlly(1, 3, 3);
    std::vector<cEvent> events;
    cEvent held = Event(3, 3, {});
    held.m_bHeld = 1;
    for (int kind = 0; kind <= TRIG_STAGE_CLEAR; ++kind) {
      cEventPage page = Page(kind, {Count(100 + kind)});
      if (kind >= TRIG_HOLDER_ACTED && kind <= TRIG_HOLDER_BATTLE_LOST) {
        held.m_vPage.push_back(page);
      } else {
        events.push_back(Event(kind % mapworld::kWidth, 9, {page}));
      }
    }
    events.push_back(held);
    SetEvents(events);
    g_BattleRequest = BattleRequest{};
    g_BattleRequest.m_pAllyA = mage_->m_lpChara;
    g_BattleRequest.m_pEnemyB = scene_->m_vEnemy[0]->m_lpChara;
  }
  void TearDown() override {
    g_BattleRequest = BattleRequest{};
    EventInterpreterTest::TearDown();
  }
  // The kinds whose events ran since the last call.
  std::vector<int> Ran() {
    std::vector<int> kinds;
    for (int kind = 0; kind <= TRIG_STAGE_CLEAR; ++kind) {
      if (Common(100 + kind)) kinds.push_back(kind);
    }
    g_Party.m_vCommon.assign(kCommonVarCount, 0);
    return kinds;
  }
  MapUnit* mage_ = nullptr;
};

TEST_F(EveryTriggerTest, EachTriggerRunsItsOwnEvents) {
  for (int kind = 0; kind <= TRIG_STAGE_CLEAR; ++kind) {
    SCOPED_TRACE(kind);
    scene_->RunEvents(mage_, kind);
    EXPECT_EQ(Ran(), std::vector<int>{kind});
  }
}

TEST_F(EveryTriggerTest, TheTurnCycleFiresItsTriggers) {
  scene_->TurnStart(0);
  EXPECT_EQ(Ran(), (std::vector<int>{TRIG_ALLY_TURN_START, TRIG_TURN_START}));
  scene_->TurnStart(1);
  EXPECT_EQ(Ran(), (std::vector<int>{TRIG_ENEMY_TURN_START, TRIG_TURN_START}));
  scene_->EndAction(mage_);
  EXPECT_EQ(Ran(), (std::vector<int>{TRIG_ALLY_ACTED, TRIG_ACTED, TRIG_HOLDER_ACTED}));
  scene_->TurnEnd(1);
  EXPECT_EQ(Ran(), (std::vector<int>{TRIG_ENEMY_TURN_END, TRIG_TURN_END}));
}

}  // namespace
