// The roster phases of the preparation scene: leader, scouting, revival and
// release, driven frame by frame with scripted input.
#include <memory>
#include <string>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "game/engine/cursor_class.h"
#include "game/engine/font_record.h"
#include "game/engine/game_fonts.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/skill_list_use.h"
#include "game/scenes/ready_scene.h"
#include "tests/game/scenes/scene_world.h"

namespace {

// Button bits beside decide (1) and cancel (2): in the skill view kKeyC switches between skill
// lists and kKeyV switches to the reserve entries.
constexpr uint16_t kKeyC = 0x04, kKeyV = 0x08;

// Party variables: 1 hire (common 3), 2 revival (common 4), 3 release
// (common 5), each 0..100000.
enum { kHireVar = 1, kReviveVar = 2, kReleaseVar = 3 };

// Builds a party variable backed by the given common variable, bounded 0..100000, with its unit
// text.
cPtVal Currency(int common, const char* unit) {
  cPtVal v;
  v.m_nGVal = common;
  v.m_nMin = 0;
  v.m_nMax = 100000;
  v.m_strUnit = unit;
  return v;
}

cSkill Skill(int id) {
  cSkill s;
  s.m_nIndex = id;
  s.m_nStockMax = 99;
  return s;
}

// A skill list of the preparation menus (use flag 0).
cSkillList PrepList(int reserve, int forgetOnRelease) {
  // Only USE_PREP_ALL is set among the 11 use flags, so clearing it on every list makes the skill
  // view refuse (see the last skill-view test). List 0 gets reserve and forget-on-release set,
  // list 1 neither.
  cSkillList l;
  l.m_vSkill = {Skill(0), Skill(1), Skill(2), Skill(3)};
  l.m_vScene.assign(11, 0);
  l.m_vScene[USE_PREP_ALL] = 1;
  l.m_bReserve = reserve;
  l.m_bForgetOnRelease = forgetOnRelease;
  return l;
}

// One acquired-skill entry per value, in the given order; an empty initializer gives an empty
// list.
VECTOR_CLASS<cAcqSkill> Slots(std::initializer_list<int> skills) {
  VECTOR_CLASS<cAcqSkill> v;
  for (int s : skills) {
    v.emplace_back();
    v.back().m_nSkill = s;
  }
  return v;
}

// A character of class 1 at level, hired once; list 0 holds 12 slots (skill 1 in the
// first) and 3 reserve entries, list 1 two slots.
cFriend Chara(int id, int level) {
  // The name "C" plus the id is what the leader test finds in STRVAR_LEADER. Hire-again 0 makes a
  // hired candidate leave its list, as the hire cases show.
  cFriend c;
  c.m_nId = id;
  c.m_nClass = 1;
  c.m_nLevel = level;
  c.m_bHireAgain = 0;
  c.m_strName = "C" + std::to_string(id);
  c.m_aEquipSkill = {Slots({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Slots({2, 0})};
  c.m_aReserveSkill = {Slots({3, 0, 0}), Slots({})};
  return c;
}

class ReadyRosterTest : public SceneWorld {
 protected:
  // Party variable 0 is a default entry so that kHireVar..kReleaseVar index the three currencies.
  // Each price is base plus per-level times the character's level. The command texts fix the rows:
  // scouting and revival put "戻る" on row 2, release on row 1.
  void SetUp() override {
    SceneWorld::SetUp();
    limits_.skillLists = {PrepList(1, 1), PrepList(0, 0)};
    g_Database.m_vPtVal = {cPtVal(), Currency(3, "G"), Currency(4, "P"), Currency(5, "R")};
    g_System.m_nHireCostVal = kHireVar;
    g_System.m_nHireCostBase = 100;
    g_System.m_nHireCostPerLv = 10;
    g_System.m_nReviveCostVal = kReviveVar;
    g_System.m_nReviveCostBase = 50;
    g_System.m_nReviveCostPerLv = 5;
    g_System.m_nReleasePriceVal = kReleaseVar;
    g_System.m_nReleasePriceBase = 20;
    g_System.m_nReleasePricePerLv = 2;
    g_System.m_vScoutCmd = Commands({"スキル", "雇う", "戻る"});
    g_System.m_vReviveCmd = Commands({"スキル", "復活させる", "戻る"});
    g_System.m_vReleaseCmd = Commands({"放出する", "戻る"});
    g_Party.Reset();
    g_Party.ShapeStock();
    scene_ = std::make_unique<cReadyScene>();
    scene_->Init();
  }
  // The scene is destroyed before the world it reads from is torn down.
  void TearDown() override {
    scene_.reset();
    SceneWorld::TearDown();
  }

  // Enters a phase as the main menu does: one level pushed, sub-step 0.
  void Enter(int phase) {
    // The cursor stack is rebuilt to one level, as the main menu leaves it, and one Step lets the
    // phase run its first frame. Sounds from that entry are cleared so each test sees only its own
    // requests.
    g_Cursor.Reset();
    g_Cursor.Push(1);
    scene_->m_nPhase = phase;
    scene_->m_nStep = 0;
    Step();
    g_requests.sounds.clear();
  }
  // One frame of the scene with these keys, then one with none.
  void Step(uint16_t dir = 0, uint16_t buttons = 0) {
    // The second, key-less frame releases the keys before the next call.
    g_Input[0].m_wDir = dir;
    g_Input[0].m_wButton = buttons;
    scene_->Update();
    g_Input[0].m_wDir = 0;
    g_Input[0].m_wButton = 0;
    scene_->Update();
  }
  void Decide() { Step(0, 1); }
  void Cancel() { Step(0, 2); }
  // Roster slot column + 8 row from cell (0, 0).
  void GoToCell(int column, int row) {
    // Moves right `column` times, then down `row` times, so the cell reached is slot column + 8 *
    // row; for example (1, 1) is slot 9.
    for (int i = 0; i < column; ++i) Step(kDirRight);
    for (int i = 0; i < row; ++i) Step(kDirDown);
  }
  void ExpectBackAtMenu() {
    // The scene is back at the main menu: phase READY_MENU, sub-step 0 and a single cursor level.
    EXPECT_EQ(scene_->m_nPhase, READY_MENU);
    EXPECT_EQ(scene_->m_nStep, 0);
    EXPECT_EQ(g_Cursor.Count(), 1);
  }

  FixtureLimits limits_;
  std::unique_ptr<cReadyScene> scene_;
};

// --- Leader ---

TEST_F(ReadyRosterTest, LeaderIsTheCharacterUnderTheGridCursor) {
  // Slot 10 holds the current leader. Choosing slot 3, at cell (3, 0), must move the flag there
  // and set STRVAR_LEADER to the new leader's name.
  g_Roster[3] = Chara(1, 1);
  g_Roster[10] = Chara(2, 1);
  g_Roster[10].m_bLeader = 1;
  Enter(READY_LEADER);
  GoToCell(3, 0);
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>({1}));
  EXPECT_EQ(g_Roster[3].m_bLeader, 1);
  EXPECT_EQ(g_Roster[10].m_bLeader, 0);
  EXPECT_EQ(g_Party.m_vStrVar[STRVAR_LEADER], "C1");
  ExpectBackAtMenu();
}

TEST_F(ReadyRosterTest, LeaderOnAFreeSlotIsRefusedAndCancelLeaves) {
  // Cell (1, 1) is slot 9, which is free, so the decide is refused with sound 3 and the phase
  // stays.
  g_Roster[3] = Chara(1, 1);
  Enter(READY_LEADER);
  GoToCell(1, 1);
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>({1, 3}));
  EXPECT_EQ(scene_->m_nPhase, READY_LEADER);
  EXPECT_EQ(g_Roster[3].m_bLeader, 0);
  Cancel();
  EXPECT_EQ(g_requests.sounds.back(), 2);
  ExpectBackAtMenu();
}

// --- Scouting and revival ---

struct HireCase {
  const char* name;
  int phase;
  int level;
  int currency;   // before
  int usedSlots;  // roster slots in use before
  int hireAgain;
  int hired;  // expected
  int currencyAfter;
  size_t listAfter;
  int sound;
};

TEST_F(ReadyRosterTest, HiringAndRevivingPayTheShownPrice) {
  // Prices traced: scouting at level 5 is 100 + 10 * 5 = 150, so 150 leaves 0 and 149 is refused.
  // Level 7 costs 170. Revival at level 4 is 50 + 5 * 4 = 70, so 100 leaves 30 and 69 is refused.
  // 64 used slots refuse the hire, while 63 still leave room.
  const HireCase cases[] = {
      {"exact price leaves 0", READY_SCOUT, 5, 150, 0, 0, 1, 0, 1, 9},
      {"too little", READY_SCOUT, 5, 149, 0, 0, 0, 149, 2, 3},
      {"full roster", READY_SCOUT, 1, 1000, 64, 0, 0, 1000, 2, 3},
      {"repeatable keeps the list", READY_SCOUT, 7, 1000, 3, 1, 1, 1000 - 170, 2, 9},
      {"revival", READY_REVIVE, 4, 100, 63, 0, 1, 30, 1, 10},
      {"revival too little", READY_REVIVE, 4, 69, 0, 0, 0, 69, 2, 3},
  };
  // The database ally behind the repeatable candidate is level 1, so a
  // fresh copy would cost less than the price shown.
  g_FriendTable = {cFriend(), Chara(1, 1)};
  for (const HireCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRoster();
    // The first usedSlots slots are filled, so a successful hire lands in slot usedSlots, which
    // the check at the end reads.
    for (int i = 0; i < c.usedSlots; ++i) g_Roster[static_cast<size_t>(i)] = Chara(50 + i, 1);
    g_Party.Reset();
    VECTOR_CLASS<cFriend>& list = c.phase == READY_SCOUT ? g_Party.m_vScout : g_Party.m_vFallen;
    // The candidate under test is row 1, reached by the single down step after entering.
    list = {Chara(9, 1), Chara(1, c.level)};
    list[1].m_bHireAgain = c.hireAgain;
    // Revival candidates carry the dead flag; the check at the end expects the joined copy to have
    // it cleared.
    if (c.phase == READY_REVIVE) list[1].m_aPlay[kPlayDead] = 1;
    const int var = c.phase == READY_SCOUT ? kHireVar : kReviveVar;
    g_Party.SetPartyVar(var, c.currency);

    Enter(c.phase);
    Step(kDirDown);
    Decide();
    // Deciding on the candidate opens its commands at step 2, with the cursor on "戻る" (row 2). One
    // step up reaches the hire or revive row.
    ASSERT_EQ(scene_->m_nStep, 2);
    EXPECT_EQ(scene_->m_pChara, &list[1]);
    EXPECT_EQ(g_Cursor.Top().nCellY, 2);  // on "戻る"
    Step(kDirUp);
    g_requests.sounds.clear();
    Decide();

    EXPECT_EQ(g_requests.sounds, std::vector<int>({c.sound}));
    EXPECT_EQ(g_Party.GetPartyVar(var), c.currencyAfter);
    EXPECT_EQ(list.size(), c.listAfter);
    EXPECT_EQ(CountUsedRosterSlots(g_Roster), c.usedSlots + c.hired);
    // A success returns to the candidate list, step 1 with two cursor levels. A refusal stays in
    // the commands, step 2 with three levels.
    EXPECT_EQ(scene_->m_nStep, c.hired ? 1 : 2);
    EXPECT_EQ(g_Cursor.Count(), c.hired ? 2 : 3);
    if (c.hired) {
      const cFriend& joined = g_Roster[static_cast<size_t>(c.usedSlots)];
      EXPECT_EQ(joined.m_nLevel, c.level);
      EXPECT_EQ(joined.m_aPlay[kPlayDead], 0);
    }
  }
  // The table was filled for this test only.
  g_FriendTable.clear();
}

TEST_F(ReadyRosterTest, HiringTheLastCandidateLeavesAnEmptyListThatRefusesDecide) {
  // 500 covers the price of 100 + 10 * 1 = 110. The first decide opens the commands on "戻る", and
  // up moves to "雇う".
  g_Party.m_vScout = {Chara(1, 1)};
  g_Party.SetPartyVar(kHireVar, 500);
  Enter(READY_SCOUT);
  Decide();
  Step(kDirUp);
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>({1, 9}));
  ASSERT_TRUE(g_Party.m_vScout.empty());
  EXPECT_EQ(scene_->m_nStep, 1);
  g_requests.sounds.clear();
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>({3}));
  EXPECT_EQ(scene_->m_nStep, 1);
  Cancel();
  ExpectBackAtMenu();
}

TEST_F(ReadyRosterTest, TheCandidateListScrollsByWholeCandidates) {
  g_Party.m_vScout = {Chara(1, 1), Chara(2, 1), Chara(3, 1)};
  Enter(READY_SCOUT);
  // Two candidate windows are shown, 200 pixels apart (cursor y 128 and 328). The first down only
  // moves the cursor. The second scrolls the top to 1. The third, at the last candidate, changes
  // nothing.
  const int tops[] = {0, 1, 1};
  const int cursorY[] = {328, 328, 328};
  for (int i = 0; i < 3; ++i) {
    Step(kDirDown);
    EXPECT_EQ(scene_->m_nListTop, tops[i]) << i;
    EXPECT_EQ(g_Cursor.Top().nPixelY, cursorY[i]) << i;
  }
  Step(kDirUp);
  Step(kDirUp);
  EXPECT_EQ(scene_->m_nListTop, 0);
  EXPECT_EQ(g_Cursor.Top().nPixelY, 128);
}

// With one candidate only the first window is drawn: the second one's place
// shows the common screen.
TEST_F(ReadyRosterTest, OneCandidateLeavesTheSecondWindowEmpty) {
  FontRecord records[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", records);
  records[2].nBorderWidth = 0;  // no frame left behind for the tests after this one
  g_Fonts[2].Create(records[2]);
  g_Party.m_vScout = {Chara(1, 1)};
  Enter(READY_SCOUT);
  Step(kDirDown);
  EXPECT_EQ(scene_->m_nListTop, 0);
  EXPECT_EQ(g_Cursor.Top().nPixelY, 128);
  SurfaceDesc* screen = &lpDTCon->backBuffer;
  // Each candidate's status window: 608 x 160 at (24, 64) and (24, 264).
  auto area = [screen](int y) {
    uint64_t sum = 0;
    for (int j = y; j < y + 160; ++j)
      for (int i = 24; i < 632; i += 2) sum = sum * 31 + ddtest::PixelAt(screen, i, j);
    return sum;
  };
  const uint64_t first = area(64);
  const uint64_t second = area(264);
  // After the redraw the first window's area must differ, while the second area must still match
  // its earlier hash.
  scene_->Redraw(0, 1);
  EXPECT_NE(area(64), first);
  EXPECT_EQ(area(264), second);
  g_Fonts[2].Release();
}

TEST_F(ReadyRosterTest, BackFromTheCommandsKeepsTheCandidateCursor) {
  g_Party.m_vFallen = {Chara(1, 1), Chara(2, 1)};
  // With "スキル" disabled only two command rows are shown. The decide on "戻る" must return to step 1
  // with the cursor still on candidate row 1.
  g_System.m_vReviveCmd[0].m_bEnabled = 0;
  Enter(READY_REVIVE);
  Step(kDirDown);
  Decide();
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);  // "戻る" is the second row shown
  Decide();
  EXPECT_EQ(scene_->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Decide();
  Cancel();
  EXPECT_EQ(scene_->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Count(), 2);
  EXPECT_EQ(g_requests.sounds, std::vector<int>({1, 1, 1, 2}));
  EXPECT_EQ(g_Party.m_vFallen.size(), 2u);
}

// --- The read-only skill view ---

TEST_F(ReadyRosterTest, SkillViewStepsListsAndSwitchesToTheReserve) {
  g_Party.m_vScout = {Chara(1, 1)};
  Enter(READY_SCOUT);
  Decide();
  // Cursor moves wrap here: from "戻る" on row 2, down lands on row 0.
  Step(kDirDown);  // wraps to "スキル"
  Decide();
  ASSERT_EQ(scene_->m_nStep, 3);
  EXPECT_EQ(g_Cursor.Count(), 4);
  EXPECT_EQ(scene_->m_nSkillList, 0);
  Step();
  EXPECT_EQ(scene_->m_nListRows2, 10);  // 12 slots, 10 shown
  // Ten downs from row 0 reach row 10, one past the ten shown rows, so the top scrolls to 1.
  for (int i = 0; i < 10; ++i) Step(kDirDown);
  EXPECT_EQ(scene_->m_nListTop2, 1);

  g_requests.sounds.clear();
  Step(0, kKeyC);  // to list 1: two slots, from the top
  EXPECT_EQ(scene_->m_nSkillList, 1);
  EXPECT_EQ(scene_->m_nListTop2, 0);
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  EXPECT_EQ(scene_->m_nListRows2, 2);
  Step(0, kKeyV);  // list 1 has no reserve
  EXPECT_EQ(scene_->m_nListRows2, 2);
  Step(0, kKeyC);
  Step(kDirDown);
  Step(0, kKeyV);  // list 0's reserve: three entries, cursor cleared
  EXPECT_EQ(scene_->m_nListRows2, 3);
  EXPECT_EQ(g_Cursor.Top().nCellY, 0);
  Step(0, kKeyC);  // no list switch in the reserve
  EXPECT_EQ(scene_->m_nSkillList, 0);
  Decide();
  // The expected sounds are one 5 for each kKeyC press and for the kKeyV press into the reserve,
  // then 1 for the decide. The kKeyV press on list 1 and the kKeyC press in the reserve add none.
  EXPECT_EQ(g_requests.sounds, std::vector<int>({5, 5, 5, 1}));

  Cancel();
  EXPECT_EQ(scene_->m_nStep, 2);
  EXPECT_EQ(g_Cursor.Count(), 3);
  Cancel();
  Cancel();
  ExpectBackAtMenu();
}

TEST_F(ReadyRosterTest, SkillViewIsRefusedWithoutAListOfThePreparationMenus) {
  for (cSkillList& l : limits_.skillLists) l.m_vScene[USE_PREP_ALL] = 0;
  g_Party.m_vScout = {Chara(1, 1)};
  Enter(READY_SCOUT);
  Decide();
  Step(kDirDown);
  g_requests.sounds.clear();
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>({3}));
  EXPECT_EQ(scene_->m_nStep, 2);
  EXPECT_EQ(g_Cursor.Count(), 3);
}

// --- Release ---

TEST_F(ReadyRosterTest, ReleaseCreditsTheValueAndFreesTheSlot) {
  // The only leader, level 6, is released: 20 + 2 * 6 = 32 is added to 10, giving 42.
  g_Roster[2] = Chara(1, 6);
  g_Roster[2].m_bLeader = 1;
  g_Roster[5] = Chara(2, 1);
  g_Party.SetPartyVar(kReleaseVar, 10);
  Enter(READY_RELEASE);
  GoToCell(2, 0);
  Decide();
  ASSERT_EQ(scene_->m_nStep, 2);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);  // on "戻る"
  Step(kDirUp);
  Decide();
  EXPECT_EQ(g_requests.sounds, std::vector<int>({1, 11}));
  EXPECT_EQ(g_Party.GetPartyVar(kReleaseVar), 10 + 20 + 2 * 6);  // by the level before the reset
  EXPECT_EQ(g_Roster[2].m_nClass, 0);
  EXPECT_EQ(g_Roster[2].m_nLevel, cFriend().m_nLevel);
  EXPECT_EQ(g_Party.GetStockCount(0, 1), 1);  // list 0 returns its skills
  EXPECT_EQ(g_Party.GetStockCount(1, 2), 0);
  EXPECT_EQ(scene_->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Count(), 2);
  int leaders = 0;
  for (const cFriend& c : g_Roster) leaders += IsRosterSlotInUse(c) && c.m_bLeader;
  EXPECT_EQ(leaders, 0);
  Cancel();
  ExpectBackAtMenu();
}

TEST_F(ReadyRosterTest, ReleaseRefusals) {
  // Slot 1 is free, so it is refused at step 1. Slot 0 opens its commands, but its release row is
  // refused because of the no-release flag, leaving step, class and currency unchanged.
  g_Roster[0] = Chara(1, 3);
  g_Roster[0].m_bNoRelease = 1;
  Enter(READY_RELEASE);
  Step(kDirRight);
  Decide();  // a free slot
  EXPECT_EQ(g_requests.sounds, std::vector<int>({3}));
  EXPECT_EQ(scene_->m_nStep, 1);
  Step(kDirLeft);
  Decide();
  Step(kDirUp);
  Decide();  // "放出不可能"
  EXPECT_EQ(g_requests.sounds, std::vector<int>({3, 1, 3}));
  EXPECT_EQ(scene_->m_nStep, 2);
  EXPECT_EQ(g_Roster[0].m_nClass, 1);
  EXPECT_EQ(g_Party.GetPartyVar(kReleaseVar), 0);
  Step(kDirDown);
  Decide();  // "戻る"
  EXPECT_EQ(scene_->m_nStep, 1);
  EXPECT_EQ(g_Cursor.Count(), 2);
  Decide();
  Cancel();
  EXPECT_EQ(scene_->m_nStep, 1);
  Cancel();
  ExpectBackAtMenu();
}

}  // namespace
