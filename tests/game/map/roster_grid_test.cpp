/*
 * Tests the roster lookups over g_Roster: the leader, the roster slot named by a grid cell, and
 * the search by id. Put marks a slot in use by giving it class 1 and an id; slots left alone count
 * as free. SetUp and TearDown reset the roster so no test sees another's slots.
 */
#include "game/map/roster_grid.h"

#include <gtest/gtest.h>

#include "game/rules/chara_play_rules.h"
#include "game/rules/roster.h"

namespace {

class RosterGridTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRoster(); }
  void TearDown() override { ResetRoster(); }
  static cFriend& Put(int slot, int id) {
    cFriend& c = g_Roster[static_cast<size_t>(slot)];
    c.m_nClass = 1;
    c.m_nId = id;
    return c;
  }
  static CursorEntry Cell(int x, int y) {
    CursorEntry e;
    e.nCellX = x;
    e.nCellY = y;
    return e;
  }
};

// A free slot keeps no leader, whatever its flag says.
TEST_F(RosterGridTest, TheLeaderIsTheFirstCharacterInUseWithTheFlag) {
  // Slot 2 has the flag but no class, so it is free and gives no leader; slots 5 and 9 both carry
  // the flag, and the lower one wins.
  EXPECT_EQ(FindLeaderIndex(), -1);
  g_Roster[2].m_bLeader = 1;
  EXPECT_EQ(FindLeaderIndex(), -1);
  Put(5, 1).m_bLeader = 1;
  Put(9, 2).m_bLeader = 1;
  EXPECT_EQ(FindLeaderIndex(), 5);
}

TEST_F(RosterGridTest, GridCellsNameRosterSlots) {
  Put(8 * 3 + 5, 7);
  // A cell names slot 8 * y + x, so (5, 3) is 29, the slot Put filled; (4, 3) is the free slot 28
  // and gives null.
  EXPECT_EQ(GridIndex8(Cell(5, 3)), 29);
  EXPECT_EQ(GetRosterCharaAt(Cell(5, 3)), &g_Roster[29]);
  EXPECT_EQ(GetRosterCharaAt(Cell(4, 3)), nullptr);
  EXPECT_EQ(GetRosterCharaAt(Cell(0, 8)), nullptr);
  EXPECT_EQ(PointEqual(Cell(5, 3), Cell(5, 3)), 1);
  EXPECT_EQ(PointEqual(Cell(5, 3), Cell(3, 5)), 0);
}

// The search skips free slots and characters already placed in this stage.
TEST_F(RosterGridTest, TheSearchByIdSkipsPlacedCharacters) {
  // Slot 1 has the id but no class, so it is free. Slot 3 is already placed this stage, so slot 6
  // is found before slot 7.
  g_Roster[1].m_nId = 4;
  Put(3, 4).m_aPlay[kPlayPlaced] = 1;
  Put(6, 4);
  Put(7, 4);
  EXPECT_EQ(FindRosterCharaById(4), &g_Roster[6]);
  EXPECT_EQ(FindRosterCharaById(5), nullptr);
}

}  // namespace
