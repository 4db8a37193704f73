/*
 * Drives the preparation scene's status phase frame by frame inside a fixture world. The phase
 * covers a grid of roster slots, a character's skill slots and reserve, a per-slot command menu,
 * and its sub-steps for learning, restoring, selling and forgetting. SetUp builds one shown and
 * one hidden skill list, a currency in party variable 1 and two characters, then parks the scene
 * on the grid at step 1 with two cursor levels. Each test feeds keys through Key, which presses
 * for one frame and releases for the next. It then checks the step, the cursor stack depth, the
 * requested sounds, and the resulting roster, stock and money. Command is the shared route from
 * the grid to a slot command and assumes the grid cursor rests on roster slot 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/database.h"
#include "datamodel/system_defaults.h"
#include "datamodel/tables.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_surface.h"
#include "game/scenes/ready_scene.h"
#include "tests/game/scenes/scene_world.h"

namespace {

// Button bits for Key's buttons argument, beside 1 (decide) and 2 (cancel): kC switches the skill
// list, kV toggles the reserve, kA and kS step to the previous and next character, and kF marks a
// cell or slot for exchange and also confirms it.
constexpr int kC = 0x04, kV = 0x08, kA = 0x10, kS = 0x20, kF = 0x80;

// Skill ids of list 0.
enum { SLASH = 1, HEAL = 2, CHEAP = 3, CURSE = 4, FIRE = 5, GUARD = 6 };
// Slot commands.
enum { LEARN, RESERVE, EQUIP, RESTORE, SELL, FORGET, BACK };

// Every skill made here has a stock max of 9, learn class 0 and the battle-skill flag set; the
// "stock full" case adds 9 Slash to reach that max.
cSkill MakeSkill(int id, const char* name, int categ, int price) {
  cSkill s;
  s.m_nIndex = id;
  s.m_strName = name;
  s.m_nCateg = categ;
  s.m_nLearnClass = 0;
  s.m_nPrice = price;
  s.m_nStockMax = 9;
  s.m_bBattleSkill = 1;
  return s;
}

// Makes a skill use-limited: cost type 1 with a cap of limit uses, which restore and sell divide
// the price by (Heal: 50 / 5 = 10 a use).
cSkill Limited(cSkill s, int limit) {
  s.m_nCostType = 1;
  s.m_nUseLimit = limit;
  return s;
}

// An acquired-skill entry; skill 0 is an empty slot, and uses counts the charges left of a limited
// skill.
cAcqSkill Entry(int skill, int uses = 0, int anyCateg = 1) {
  cAcqSkill e;
  e.m_nSkill = skill;
  e.m_nUses = uses;
  e.m_Slot.m_bAllClassCateg = anyCateg;
  if (!anyCateg) e.m_Slot.m_vCateg.resize(1);  // category 0 only
  return e;
}

// A roster of two characters over two skill lists. List 0 is shown in
// formation, has a reserve and is paid in party variable 1 ("G"); list 1 is
// not shown. Roster slot 0: slots Slash, Heal (3 of 5 uses), an empty
// category-0 slot; reserve Fire, empty. Slot 63: three slots.
class ReadyStatusTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    cSkillList arts;
    arts.m_strName = "Arts";
    arts.m_vCateg.resize(2);
    // Index i holds skill id i, so the enum values index m_vSkill directly; entry 0 is a blank
    // placeholder. Fire alone is category 1, which the category-0 slot refuses.
    arts.m_vSkill = {MakeSkill(0, "", 0, 0),
                     MakeSkill(SLASH, "Slash", 0, 100),
                     Limited(MakeSkill(HEAL, "Heal", 0, 50), 5),
                     Limited(MakeSkill(CHEAP, "Cheap", 0, 3), 5),
                     MakeSkill(CURSE, "Curse", 0, 80),
                     MakeSkill(FIRE, "Fire", 1, 60),
                     MakeSkill(GUARD, "Guard", 0, 40)};
    // Curse cannot be forgotten, which blocks both selling and forgetting it.
    arts.m_vSkill[CURSE].m_bNoForget = 1;
    // Only scene 0 of the eleven is on; the hidden copy clears it, so list switching finds a
    // single list.
    arts.m_vScene.assign(11, 0);
    arts.m_vScene[0] = 1;
    arts.m_bReserve = 1;
    // The currency is party variable 1, matching the money record at index 1 below;
    // forget-to-stock sends forgotten skills to the party stock.
    arts.m_nTradeVar = 1;
    arts.m_bForgetToStock = 1;
    arts.m_bConfirmLearn = 0;
    arts.m_bConfirmForget = 0;
    arts.m_vMenuCmd = Commands({"覚える", "リザーブ", "装備", "復元", "売る", "忘れる", "戻る"});
    arts.m_vLearnConfirm = Commands({"覚える", "やめる"});
    arts.m_vSellConfirm = Commands({"売る", "やめる"});
    arts.m_vForgetConfirm = Commands({"忘れる", "やめる"});
    // hidden is copied after every field is set, so it differs from arts in the scene flag alone.
    cSkillList hidden = arts;
    hidden.m_vScene[0] = 0;
    limits_.skillLists = {arts, hidden};
    g_SkillListTable = limits_.skillLists;  // the party reads the currency there

    cPtVal money;
    money.m_nGVal = 3;
    money.m_nMax = 100000;
    money.m_strUnit = "G";
    // Index 0 is a default record so that money sits at index 1, the list's m_nTradeVar.
    g_Database.m_vPtVal = {cPtVal(), money};
    // A sell rate of 50 pays half the price: Slash at 100 sells for 50.
    g_System.m_nSkillSellRate = 50;
    g_System.m_vText.clear();
    // Rule-failure messages are later compared against kDefaultSystemTexts by index.
    for (const char* t : kDefaultSystemTexts) g_System.m_vText.push_back(t);
    // ShapeStock after Reset sizes the stock before the learn, sell and forget tests count in it.
    g_Party.Reset();
    g_Party.ShapeStock();
    g_Party.SetPartyVar(1, 1000);

    // Roster slots 0 ("A") and 63 ("B") are the only occupied ones, so character switching cycles
    // between them.
    Member(0, "A", {Entry(SLASH), Entry(HEAL, 3), Entry(0, 0, 0)}, {Entry(FIRE), Entry(0)});
    Member(63, "B", {Entry(GUARD), Entry(0), Entry(0)}, {Entry(0)});

    // Init leaves one cursor level. Its row and pixel are set to the main menu's row and copied
    // into menu_, so ExpectMainMenu can prove that leaving the phase restores them. Push adds the
    // grid level, and the single Tick runs step 0's set-up, after which the scene rests on the
    // grid at step 1.
    scene_.Init();
    g_Cursor.Top().nCellY = 4;  // the main menu's row
    g_Cursor.Top().nPixelY = kReadyMenuY + 64;
    menu_ = g_Cursor.Top();
    g_Cursor.Push(0);
    scene_.m_nPhase = READY_STATUS;
    scene_.m_nStep = 0;
    Tick();
    // Clearing here makes each test's expected sounds start at its own first key; in these lists 0
    // follows a cursor move, 1 a decide, 2 a cancel and 3 a refusal.
    g_requests.sounds.clear();
  }

  void TearDown() override {
    // SetUp copied the lists into this global table, so it is emptied before the next test builds
    // its own.
    g_SkillListTable.clear();
    SceneWorld::TearDown();
  }

  // Class 1 marks the slot occupied; the exchange test reads class 0 on the slot a character left.
  // The empty list-1 vectors give each character slots in list 0 only, unless a test fills list 1.
  static cFriend& Member(int slot, const char* name, VECTOR_CLASS<cAcqSkill> main,
                         VECTOR_CLASS<cAcqSkill> reserve) {
    cFriend& c = g_Roster[slot];
    c.m_strName = name;
    c.m_nClass = 1;
    c.m_aSense = {VECTOR_CLASS<int>{9, 9}, VECTOR_CLASS<int>{9, 9}};
    c.m_aEquipSkill = {main, VECTOR_CLASS<cAcqSkill>{}};
    c.m_aReserveSkill = {reserve, VECTOR_CLASS<cAcqSkill>{}};
    return c;
  }

  cSkillList& Arts() { return limits_.skillLists[0]; }
  cAcqSkill& Slot(int roster, int k) { return g_Roster[roster].m_aEquipSkill[0][k]; }
  cAcqSkill& Spare(int roster, int k) { return g_Roster[roster].m_aReserveSkill[0][k]; }
  static int Money() { return g_Party.GetPartyVar(1); }

  // One frame of the scene with these keys, then one without.
  void Key(uint16_t dir, uint16_t buttons) {
    // The release frame lets the next Key count as a fresh press.
    Tick(dir, buttons);
    Tick();
  }
  void Tick(uint16_t dir = 0, uint16_t buttons = 0) {
    g_Input[0].m_wDir = dir;
    g_Input[0].m_wButton = buttons;
    scene_.Update();
  }
  void Ok() { Key(0, 1); }
  void Back() { Key(0, 2); }
  void Down(int n = 1) {
    for (int i = 0; i < n; ++i) Key(kDirDown, 0);
  }
  void Up() { Key(kDirUp, 0); }
  // From wherever the phase is, back to the grid; then opens roster slot
  // 0's list, its slot row and the command.
  void Command(int row, int command) {
    // Backs out one level per frame, up to eight, until the grid (step 1) shows. Decide then opens
    // the list of the character under the grid cursor, the row is chosen, decide opens the command
    // menu (step 7), and the command is picked. Sounds are cleared just before the final decide,
    // so tests see only that command's sounds.
    for (int i = 0; i < 8 && scene_.m_nPhase == READY_STATUS && scene_.m_nStep != 1; ++i) Back();
    Ok();
    Down(row);
    Ok();
    Down(command);
    g_requests.sounds.clear();
    Ok();
  }
  void ExpectAt(int step, int depth) {
    // Depth is the cursor stack height: 2 on the grid, 3 in the slot list, 4 in the command menu.
    EXPECT_EQ(scene_.m_nPhase, READY_STATUS);
    EXPECT_EQ(scene_.m_nStep, step);
    EXPECT_EQ(g_Cursor.Count(), depth);
  }
  void ExpectMainMenu() {
    EXPECT_EQ(scene_.m_nPhase, READY_MENU);
    EXPECT_EQ(scene_.m_nStep, 0);
    ASSERT_EQ(g_Cursor.Count(), 1);
    EXPECT_EQ(g_Cursor.Top().nCellY, menu_.nCellY);
    EXPECT_EQ(g_Cursor.Top().nPixelY, menu_.nPixelY);
  }
  using Sounds = std::vector<int>;

  FixtureLimits limits_;
  cReadyScene scene_;
  CursorEntry menu_;
};

TEST_F(ReadyStatusTest, OnlyACharacterWithSlotsInAShownListOpens) {
  // Each case moves right from cell 0 and decides. Cell 0 opens A's slots (step 3) with sound 1.
  // Empty cell 1, and cell 5, whose character has slots only in the hidden list, are refused with
  // sound 3 and stay on the grid.
  const struct { int right, down, step, sound; } cases[] = {{0, 0, 3, 1}, {1, 0, 1, 3}, {5, 0, 1, 3}};
  cFriend& c = Member(5, "C", {}, {});  // slots only in the hidden list
  c.m_aEquipSkill[1] = {Entry(SLASH)};
  for (const auto& c : cases) {
    // Resets the grid cursor to cell 0 so each case counts its moves from there.
    g_Cursor.Top() = CursorEntry();
    for (int i = 0; i < c.right; ++i) Key(kDirRight, 0);
    g_requests.sounds.clear();
    Ok();
    EXPECT_EQ(scene_.m_nStep, c.step) << c.right;
    EXPECT_EQ(g_requests.sounds, Sounds{c.sound}) << c.right;
    // Only the opening case reaches the slot list, and cancelling from it returns to the grid.
    if (c.step == 3) {
      EXPECT_EQ(scene_.m_nCharaIndex, c.right);
      EXPECT_EQ(g_Cursor.Count(), 3);
      Back();
      ExpectAt(1, 2);
    }
  }
}

TEST_F(ReadyStatusTest, CancelOnTheGridGoesBackToTheMainMenuUnchanged) {
  // A cursor move (0) and a cancel (2); the main-menu cursor comes back as SetUp placed it.
  Key(kDirDown, 0);
  Back();
  EXPECT_EQ(g_requests.sounds, (Sounds{0, 2}));
  ExpectMainMenu();
}

TEST_F(ReadyStatusTest, ExchangingPlacesWithAFreeSlotMovesTheCharacter) {
  // F marks cell 0 and opens a selection level (step 2, depth 3); moving right and deciding swaps
  // A into free cell 1.
  Key(0, kF);
  ExpectAt(2, 3);
  Key(kDirRight, 0);
  Ok();
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 0, 1}));
  ExpectAt(1, 2);
  EXPECT_EQ(g_Roster[1].m_strName, "A");
  EXPECT_EQ(g_Roster[0].m_nClass, 0);
  EXPECT_EQ(g_Cursor.Top().nCellX, 1);  // the cursor stays where it was put

  Key(0, kF);  // F also confirms
  Key(kDirRight, 0);
  Key(0, kF);
  EXPECT_EQ(g_Roster[2].m_strName, "A");
  EXPECT_EQ(g_Roster[1].m_nClass, 0);
}

TEST_F(ReadyStatusTest, ExchangingPlacesOnTheFirstCellOrCancellingChangesNothing) {
  // Deciding on the marked cell itself is refused (3). Marking again and cancelling (2) returns to
  // the grid with both cells as they were.
  Key(0, kF);
  Ok();
  Key(0, kF);
  Key(kDirRight, 0);
  Back();
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 3, 1, 0, 2}));
  ExpectAt(1, 2);
  EXPECT_EQ(g_Roster[0].m_strName, "A");
  EXPECT_EQ(g_Cursor.Top().nCellX, 1);
}

TEST_F(ReadyStatusTest, SwitchingCharactersKeepsTheListAndThePosition) {
  // Opens A's list on row 2, so the test can check that the row survives switching.
  Ok();
  Down(2);
  g_requests.sounds.clear();
  // With only slots 0 and 63 occupied, S and A each wrap past the ends, and every switch plays
  // sound 5.
  Key(0, kS);
  EXPECT_EQ(scene_.m_nCharaIndex, 63);
  Key(0, kS);
  EXPECT_EQ(scene_.m_nCharaIndex, 0);  // after slot 63 comes slot 0
  Key(0, kA);
  EXPECT_EQ(scene_.m_nCharaIndex, 63);  // before slot 0 comes slot 63
  Key(0, kA);
  EXPECT_EQ(scene_.m_nCharaIndex, 0);
  EXPECT_EQ(g_requests.sounds, Sounds(4, 5));
  EXPECT_EQ(scene_.m_nSkillList, 0);
  EXPECT_EQ(g_Cursor.Top().nCellY, 2);
  ExpectAt(3, 3);
}

TEST_F(ReadyStatusTest, ListSwitchSkipsListsNotShownInFormation) {
  Ok();
  // List 1 is hidden, so C finds no other list but still plays sound 5.
  Key(0, kC);
  EXPECT_EQ(scene_.m_nSkillList, 0);
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 5}));
  ExpectAt(3, 3);
}

TEST_F(ReadyStatusTest, TwoMainSlotsExchangeWhenEachFitsTheOther) {
  Ok();
  // F marks slot 0 (step 4, depth 4).
  Key(0, kF);
  ExpectAt(4, 4);
  Down(2);
  Ok();  // Slash into the empty category-0 slot
  EXPECT_EQ(Slot(0, 0).m_nSkill, 0);
  EXPECT_EQ(Slot(0, 2).m_nSkill, SLASH);
  ExpectAt(3, 3);
  EXPECT_EQ(g_Cursor.Top().nCellY, 2);

  // Fire, category 1, is put straight into slot 0 so that its exchange with the category-0 slot
  // must be refused.
  Slot(0, 0).m_nSkill = FIRE;
  Up();
  Up();
  Key(0, kF);
  Down(2);
  g_requests.sounds.clear();
  Ok();  // Fire does not fit the category-0 slot
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  ExpectAt(4, 4);
  Up();
  Up();
  Ok();  // the first slot again
  // Deciding on the marked slot itself buzzes; cancelling from the marking step goes straight to
  // the grid, not to the slot list.
  Back();
  EXPECT_EQ(g_requests.sounds, (Sounds{3, 0, 0, 3, 2}));
  ExpectAt(1, 2);
}

TEST_F(ReadyStatusTest, TheReserveOpensWithVAndItsEntriesExchange) {
  Ok();
  // V opens the reserve (step 5, depth 4), and F marks an entry there (step 6, depth 5).
  Key(0, kV);
  ExpectAt(5, 4);
  Key(0, kF);
  ExpectAt(6, 5);
  Down();
  Ok();
  EXPECT_EQ(Spare(0, 0).m_nSkill, 0);
  EXPECT_EQ(Spare(0, 1).m_nSkill, FIRE);
  ExpectAt(5, 4);
  // V returns to the slots; a second V reopens the reserve before the cancel.
  Key(0, kV);
  ExpectAt(3, 3);
  Key(0, kV);
  Back();  // from the reserve straight to the grid
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 5, 1, 0, 1, 5, 5, 2}));
  ExpectAt(1, 2);
  Back();
  ExpectMainMenu();
}

TEST_F(ReadyStatusTest, WithoutAReserveVDoesNothing) {
  // With the reserve off, V plays nothing and RESERVE in the command menu is refused.
  Arts().m_bReserve = 0;
  Ok();
  Key(0, kV);
  EXPECT_EQ(g_requests.sounds, Sounds{1});
  ExpectAt(3, 3);
  Command(0, RESERVE);
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  ExpectAt(7, 4);
}

TEST_F(ReadyStatusTest, ASlotExchangesWithAReserveEntryThatFits) {
  // RESERVE on the category-0 slot opens a pick of reserve entries (step 10, depth 5).
  Command(2, RESERVE);  // the category-0 slot
  ExpectAt(10, 5);
  Ok();  // Fire does not fit it
  Down();
  Ok();  // the empty entry does
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 3, 0, 6}));
  ExpectAt(3, 3);
  EXPECT_EQ(Spare(0, 0).m_nSkill, FIRE);

  // Slot 0 accepts any category, so Slash there and Fire in reserve entry 0 swap.
  Command(0, RESERVE);
  Ok();
  EXPECT_EQ(Slot(0, 0).m_nSkill, FIRE);
  EXPECT_EQ(Spare(0, 0).m_nSkill, SLASH);
  // Cancelling the reserve pick returns to the command menu.
  Command(0, RESERVE);
  Back();
  ExpectAt(7, 4);
}

TEST_F(ReadyStatusTest, EquipSelectsTheBattleSkillAndBackLeavesTheMenu) {
  Command(0, EQUIP);
  EXPECT_EQ(g_requests.sounds, Sounds{7});
  EXPECT_EQ(Slot(0, 0).m_bBattleSkill, 1);
  ExpectAt(3, 3);
  // An empty slot cannot be equipped, and the command menu stays open.
  Command(2, EQUIP);  // an empty slot
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  ExpectAt(7, 4);
  // From EQUIP (2), four downs reach BACK (6), which returns to the slot list with a decide sound.
  Down(4);
  g_requests.sounds.clear();
  Ok();  // back
  EXPECT_EQ(g_requests.sounds, Sounds{1});
  ExpectAt(3, 3);
  // Reopening the command menu and cancelling also lands on the slot list.
  Ok();
  Back();
  ExpectAt(3, 3);
}

// The quantity starts at the missing uses and the currency may cut it; a
// unit price of 0 restores for free.
TEST_F(ReadyStatusTest, RestoringChargesTheUnitPricePerUse) {
  const struct {
    int skill, uses, money, quantity, usesAfter, moneyAfter;
  } cases[] = {
      {HEAL, 3, 1000, 2, 5, 980},  // 50 / 5 = 10 a use
      {HEAL, 1, 25, 2, 3, 5},      // 25 pays for two of the four
      {CHEAP, 0, 0, 5, 5, 0},      // 3 / 5 = 0: free
  };
  // Slot 1 and the money are reset per case; restore opens step 11 with the quantity preset, and
  // decide pays, playing sound 8.
  for (const auto& c : cases) {
    Slot(0, 1) = Entry(c.skill, c.uses);
    g_Party.SetPartyVar(1, c.money);
    Command(1, RESTORE);
    ExpectAt(11, 5);
    EXPECT_EQ(scene_.m_nRestoreCount, c.quantity) << c.skill << "/" << c.money;
    Ok();
    EXPECT_EQ(g_requests.sounds, (Sounds{1, 8}));
    ExpectAt(3, 3);
    EXPECT_EQ(Slot(0, 1).m_nUses, c.usesAfter);
    EXPECT_EQ(Money(), c.moneyAfter);
  }
}

TEST_F(ReadyStatusTest, RestoringWithoutMoneySetsTheQuantityToZero) {
  // With no money the quantity is 0 and Up cannot raise it. Deciding on 0 is refused, and
  // cancelling leaves the uses at 3.
  g_Party.SetPartyVar(1, 0);
  Command(1, RESTORE);
  EXPECT_EQ(scene_.m_nRestoreCount, 0);
  Key(kDirUp, 0);
  EXPECT_EQ(scene_.m_nRestoreCount, 0);
  g_requests.sounds.clear();
  Ok();
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  ExpectAt(11, 5);
  Back();
  ExpectAt(7, 4);
  EXPECT_EQ(Slot(0, 1).m_nUses, 3);
}

TEST_F(ReadyStatusTest, TheRestoreQuantityMovesByOneAndTenWithinItsMaximum) {
  Slot(0, 1) = Entry(HEAL, 1);  // four missing
  Command(1, RESTORE);
  // The quantity starts at its maximum of 4. Up and down step by one and left and right by ten,
  // clamped to 0..4: Up stays at 4, Left from 3 floors at 0, and Right from 1 caps at 4.
  const struct {
    uint16_t dir;
    int quantity;
  } keys[] = {{kDirUp, 4}, {kDirDown, 3}, {kDirLeft, 0}, {kDirUp, 1}, {kDirRight, 4}, {kDirDown, 3}};
  for (const auto& k : keys) {
    Key(k.dir, 0);
    EXPECT_EQ(scene_.m_nRestoreCount, k.quantity) << k.dir;
  }
}

TEST_F(ReadyStatusTest, RestoreIsRefusedForWhatNeedsNoRestoring) {
  // Refused in turn: Slash, which has no use limit; a full Heal; an unlimited Heal; a Heal priced
  // 0; and an empty slot. A price of 0 refuses, unlike Cheap's 3, whose unit price of 0 restores
  // for free.
  const struct {
    cAcqSkill slot;
    int unlimited, price;
  } cases[] = {{Entry(SLASH), 0, 100},
               {Entry(HEAL, 5), 0, 50},
               {Entry(HEAL, 2), 1, 50},
               {Entry(HEAL, 2), 0, 0},
               {Entry(0), 0, 0}};
  // Both HEAL fields are set in every case, so no case inherits the one before.
  for (const auto& c : cases) {
    Slot(0, 1) = c.slot;
    Arts().m_vSkill[HEAL].m_bUnlimited = c.unlimited;
    Arts().m_vSkill[HEAL].m_nPrice = c.price;
    Command(1, RESTORE);
    EXPECT_EQ(g_requests.sounds, Sounds{3}) << c.slot.m_nSkill << "/" << c.price;
    ExpectAt(7, 4);
  }
}

TEST_F(ReadyStatusTest, SellingPaysTheSaleValueIntoTheListsCurrency) {
  const struct {
    cAcqSkill slot;
    int unlimited, value;
  } cases[] = {
      {Entry(SLASH), 0, 50},    // half of 100
      {Entry(HEAL, 3), 0, 15},  // 25 / 5 x 3
      {Entry(HEAL, 3), 1, 25},  // unlimited: the whole sell price
      {Entry(HEAL, 0), 0, 0},
  };
  // The money is reset to 1000 per case; the question opens on "no", so Up picks "yes".
  for (const auto& c : cases) {
    Slot(0, 0) = c.slot;
    Arts().m_vSkill[HEAL].m_bUnlimited = c.unlimited;
    g_Party.SetPartyVar(1, 1000);
    Command(0, SELL);
    ExpectAt(15, 5);
    EXPECT_EQ(g_Cursor.Top().nCellY, 1);  // on the second choice
    Up();
    Ok();
    EXPECT_EQ(g_requests.sounds, (Sounds{1, 0, 8})) << c.value;
    ExpectAt(3, 3);
    EXPECT_EQ(Slot(0, 0).m_nSkill, 0);
    EXPECT_EQ(Money(), 1000 + c.value);
    EXPECT_EQ(g_Party.GetStockCount(0, c.slot.m_nSkill), 0);  // sold, not stocked
  }
}

TEST_F(ReadyStatusTest, SellingIsRefusedOrDeclinedWithoutChange) {
  // Each refusal buzzes at the command menu. Once the price is back, the cursor still stands on
  // SELL, so Ok opens the question on "no" and the next Ok declines it. The question is then
  // reopened and cancelled.
  Slot(0, 0) = Entry(CURSE);
  Command(0, SELL);  // cannot be forgotten
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  Arts().m_vSkill[SLASH].m_nPrice = 0;
  Slot(0, 0) = Entry(SLASH);
  Command(0, SELL);  // no price
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  Arts().m_vSkill[SLASH].m_nPrice = 100;
  Ok();
  Ok();  // the second choice
  ExpectAt(7, 4);
  Ok();
  Back();  // cancel
  EXPECT_EQ(g_requests.sounds, (Sounds{3, 1, 1, 1, 2}));
  ExpectAt(7, 4);
  EXPECT_EQ(Slot(0, 0).m_nSkill, SLASH);
  EXPECT_EQ(Money(), 1000);
}

TEST_F(ReadyStatusTest, ForgettingReturnsTheSkillToTheStock) {
  // With confirmation on, forget opens a question (step 16) on its second row, and Up plus decide
  // accept it. Each pass adds one Slash to the stock, so the count reaches confirm + 1.
  for (int confirm : {0, 1}) {
    Slot(0, 0) = Entry(SLASH);
    Arts().m_bConfirmForget = confirm;
    Command(0, FORGET);
    if (confirm) {
      ExpectAt(16, 5);
      Up();
      Ok();
    }
    ExpectAt(3, 3);
    EXPECT_EQ(Slot(0, 0).m_nSkill, 0);
    EXPECT_EQ(g_Party.GetStockCount(0, SLASH), confirm + 1);
  }
  Command(0, FORGET);  // an empty slot
  EXPECT_EQ(g_requests.sounds, Sounds{3});
}

// Messages 14 to 16 wait for decide and return to the sub-step that showed
// them.
TEST_F(ReadyStatusTest, RuleFailuresShowTheirMessage) {
  // Each message enters step 17 and stores in m_nReturnStep where to go back. Missing uses and a
  // full stock are caught at the command menu (7), while a confirmed forget of Curse is caught
  // only after the question is answered (16).
  const struct {
    const char* name;
    int skill, uses, confirm, command, message, returnStep;
  } cases[] = {
      {"uses missing", HEAL, 3, 0, FORGET, 14, 7},
      {"uses missing, confirmed", HEAL, 3, 1, FORGET, 14, 7},
      {"uses missing, learning", HEAL, 3, 0, LEARN, 14, 7},
      {"cannot forget", CURSE, 0, 0, FORGET, 15, 7},
      {"cannot forget, confirmed", CURSE, 0, 1, FORGET, 15, 16},
      {"stock full", SLASH, 0, 0, FORGET, 16, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Slot(0, 0) = Entry(c.skill, c.uses);
    Arts().m_bConfirmForget = c.confirm;
    // Clearing and reshaping the stock drops counts left by earlier cases; the stock-full case
    // then adds 9, Slash's stock max.
    g_Party.m_vStock[0].clear();
    g_Party.ShapeStock();
    if (c.message == 16) g_Party.AddStockCount(0, SLASH, 9);
    Command(0, c.command);
    if (c.returnStep == 16) {
      Up();
      Ok();
    }
    EXPECT_EQ(scene_.m_nStep, 17);
    EXPECT_EQ(scene_.m_strMessage, kDefaultSystemTexts[c.message]);
    EXPECT_EQ(scene_.m_nReturnStep, c.returnStep);
    EXPECT_EQ(g_requests.sounds.back(), 3);
    // Closing the message pops exactly one cursor level.
    const int depth = g_Cursor.Count();
    Key(kDirDown, 0);
    Back();
    EXPECT_EQ(scene_.m_nStep, 17);  // only decide closes it
    Ok();
    EXPECT_EQ(scene_.m_nStep, c.returnStep);
    EXPECT_EQ(g_Cursor.Count(), depth - 1);
    EXPECT_EQ(Slot(0, 0).m_nSkill, c.skill);
  }
}

TEST_F(ReadyStatusTest, LearningNeedsTheReturnToStockOrAConfirmation) {
  // With forget-to-stock off and no confirmation, learning into the empty slot is refused, and the
  // stock list (step 8) stays open.
  g_Party.AddStockCount(0, GUARD, 2);
  Arts().m_bForgetToStock = 0;
  Command(2, LEARN);
  ExpectAt(8, 5);
  Ok();  // Guard, first stock entry
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 3}));
  ExpectAt(8, 5);
  Back();
  ExpectAt(7, 4);

  // With confirmation on, the question (step 9, depth 6) opens on "no". Up and decide learn Guard
  // and take one from the stock of 2.
  Arts().m_bConfirmLearn = 1;
  Command(2, LEARN);
  Ok();
  ExpectAt(9, 6);
  EXPECT_EQ(g_Cursor.Top().nCellY, 1);
  Up();
  Ok();
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 1, 0, 6}));
  ExpectAt(3, 3);
  EXPECT_EQ(Slot(0, 2).m_nSkill, GUARD);
  EXPECT_EQ(g_Party.GetStockCount(0, GUARD), 1);
}

TEST_F(ReadyStatusTest, LearningPutsTheOldSkillIntoTheReserve) {
  // Forget-to-stock is on and reserve entry 1 is empty, so learning over Slash moves Slash into
  // that entry.
  g_Party.AddStockCount(0, GUARD, 1);
  Spare(0, 1) = Entry(0);
  Command(0, LEARN);
  Ok();
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 6}));
  ExpectAt(3, 3);
  EXPECT_EQ(Slot(0, 0).m_nSkill, GUARD);
  EXPECT_EQ(Spare(0, 1).m_nSkill, SLASH);
  EXPECT_EQ(g_Party.GetStockCount(0, GUARD), 0);
}

TEST_F(ReadyStatusTest, LearningRefusalsLeaveTheSlotAlone) {
  // In the stock list, Fire comes first and Guard second.
  g_Party.AddStockCount(0, FIRE, 1);
  g_Party.AddStockCount(0, GUARD, 1);
  Command(2, LEARN);
  Ok();  // Fire does not fit the category-0 slot
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 3}));
  // Filling reserve entry 1 leaves no room for the displaced Slash, so learning Guard over it is
  // refused.
  Spare(0, 1) = Entry(CHEAP, 5);
  Command(0, LEARN);
  Down();
  Ok();  // Guard: the full reserve cannot take Slash
  EXPECT_EQ(g_requests.sounds, (Sounds{1, 0, 3}));
  ExpectAt(8, 5);
  Down(2);  // an empty stock entry
  g_requests.sounds.clear();
  Ok();
  EXPECT_EQ(g_requests.sounds, Sounds{3});
  EXPECT_EQ(Slot(0, 0).m_nSkill, SLASH);
  EXPECT_EQ(Slot(0, 2).m_nSkill, 0);
  EXPECT_EQ(g_Party.GetStockCount(0, FIRE), 1);
  EXPECT_EQ(g_Party.GetStockCount(0, GUARD), 1);
}

// The cursor picture: live grid cursor red, marked cell green, active menu
// cursor blue, remembered menu cursor yellow.
TEST_F(ReadyStatusTest, TheCursorsOfEachLevelAreDrawnWhereTheyStand) {
  // The accessory picture is painted in four colour regions, so each drawn cursor's colour shows
  // which kind it is.
  SurfaceDesc& picture = g_Surfaces[IMG_ACCESSORY];
  ASSERT_TRUE(DDCreateSurface(&picture, 128, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ddtest::Paint(&picture, 128, 64, [](int x, int y) -> uint32_t {
    if (y >= 32) return x < 32 ? 0xFFFF0000u : 0xFF00FF00u;
    return x < 80 ? 0xFF0000FFu : 0xFFFFFF00u;
  });
  auto at = [](int x, int y) { return ddtest::PixelAt(&lpDTCon->backBuffer, x, y); };
  const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, yellow = 0xFFFFFF00u;
  // Sets the remembered main-menu cursor's x so its yellow sprite lands at a known point.
  g_Cursor.GetMemory(1)->nPixelX = kReadyMenuX;

  // F marks cell 0 and Right moves the live cursor to cell 1, 32 pixels right of the marked cell.
  Key(0, kF);
  Key(kDirRight, 0);
  EXPECT_EQ(at(kReadyGridX + 48, kReadyGridY + 16), red);
  EXPECT_EQ(at(kReadyGridX + 16, kReadyGridY + 16), green);
  EXPECT_EQ(at(kReadyMenuX + 8, kReadyMenuY + 64 + 8), yellow);
  // Unmarks and returns to cell 0 before opening the list.
  Back();
  Key(kDirLeft, 0);

  Ok();
  Down(2);
  Ok();
  Down(3);                                      // the slot commands, on "restore"
  // Rows are 16 pixels apart from y 248: the slot list remembers row 2, the commands stand at x
  // 256 on row 3, and row 0 shows no remembered cursor.
  EXPECT_EQ(at(16 + 8, 248 + 32 + 8), yellow);  // the slot row
  EXPECT_EQ(at(256 + 8, 248 + 48 + 8), blue);   // the command row
  EXPECT_NE(at(16 + 8, 248 + 8), yellow);
  DDReleaseSurface(&picture);
}

}  // namespace
