// The menu cursor: grid moves with wrapping, paged lists at their edges,
// the marker entry, and the entries counted from the top.
#include "game/engine/cursor_class.h"

#include <gtest/gtest.h>

#include "game/engine/input.h"

namespace {

// Wraps a direction bit set in an Input, the only field the cursor moves read here.
Input Dir(uint16_t dir) {
  Input input;
  input.m_wDir = dir;
  return input;
}

TEST(CursorClassTest, GridMovesWrapAtTheEdges) {
  const struct {
    int x, y;
    uint16_t dir;
    int columns, rows;
    int wantX, wantY;
  } cases[] = {
      {0, 0, kDirLeft, 3, 2, 2, 0},              // 3 x 2, left from column 0
      {2, 1, kDirRight | kDirDown, 3, 2, 0, 0},  // both wrap
      {1, 0, kDirLeft | kDirRight, 3, 2, 0, 0},  // left wins
      {0, 0, kDirUp, 1, 4, 0, 3},
      {1, 1, 0, 3, 2, 1, 1},
  };
  for (const auto& c : cases) {
    CURSOR_CLASS cursor;
    cursor.Top().nCellX = c.x;
    cursor.Top().nCellY = c.y;
    // The arguments are the grid origin (100, 50), a 20 × 16 cell and the column and row counts. A
    // move past an edge wraps to the other side.
    cursor.Move(Dir(c.dir), 100, 50, 20, 16, c.columns, c.rows);
    EXPECT_EQ(cursor.Top().nCellX, c.wantX) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(cursor.Top().nCellY, c.wantY) << c.x << "," << c.y << " dir " << c.dir;
    // The pixel position follows the cell: for example, cell (2, 0) gives x 100 + 40 = 140 and y
    // 50.
    EXPECT_EQ(cursor.Top().nPixelX, 100 + 20 * c.wantX);
    EXPECT_EQ(cursor.Top().nPixelY, 50 + 16 * c.wantY);
  }
  CURSOR_CLASS cursor;
  cursor.Top().nCellX = 5;
  // A negative column count makes Move change nothing, even with a direction held.
  cursor.Move(Dir(kDirLeft), 0, 0, 1, 1, -1, 2);  // no grid: nothing
  EXPECT_EQ(cursor.Top().nCellX, 5);
}

// Twenty entries, eight visible at a time. first is the top visible entry. A page turn moves
// position and first by 7 (2 → 9, first 0 → 7), and it stops at the ends: first 12 is the last
// page, because 20 - 8 = 12.
TEST(CursorClassTest, PagedListOfTwentyWithEightVisible) {
  const struct {
    const char* name;
    int pos, first;
    uint16_t dir;
    int pageKeys;
    int wantPos, wantFirst;
  } cases[] = {
      {"down on the last visible line scrolls", 7, 0, kDirDown, 0, 8, 1},
      {"down inside the page", 3, 0, kDirDown, 0, 4, 0},
      {"up on the first visible line scrolls", 5, 5, kDirUp, 0, 4, 4},
      {"up at the very top stays", 0, 0, kDirUp, 0, 0, 0},
      {"down at the very end stays", 19, 12, kDirDown, 0, 19, 12},
      {"page right on the last page goes to the end", 13, 12, kDirRight, 1, 19, 12},
      {"page right turns a page", 2, 0, kDirRight, 1, 9, 7},
      {"page left on the first page goes to the top", 5, 0, kDirLeft, 1, 0, 0},
      {"page left turns back", 10, 9, kDirLeft, 1, 3, 2},
      {"right without page keys does nothing", 2, 0, kDirRight, 0, 2, 0},
  };
  for (const auto& c : cases) {
    CURSOR_CLASS cursor;
    cursor.Top().nCellY = c.pos;
    int first = c.first;
    cursor.MovePaged(Dir(c.dir), 1, &first, 40, 16, 300, 8, 20, c.pageKeys, nullptr);
    EXPECT_EQ(cursor.Top().nCellY, c.wantPos) << c.name;
    EXPECT_EQ(first, c.wantFirst) << c.name;
    // The cursor's pixel row is its line within the visible page. For example, position 8 with
    // first 1 gives 40 + 16 × 1 = 56, while x stays at 300.
    EXPECT_EQ(cursor.Top().nPixelY, 40 + 16 * (c.wantPos - c.wantFirst)) << c.name;
    EXPECT_EQ(cursor.Top().nPixelX, 300) << c.name;
  }
}

TEST(CursorClassTest, MarkerFollowsTheListOrLeavesTheScreen) {
  CURSOR_CLASS cursor;
  CursorEntry marker;
  marker.nCellX = 3;
  int first = 0;
  // In this call the entries run along x. Marker cell 3 lands at 10 + 32 × 3 = 106, and its y is
  // the fixed 200.
  cursor.MovePaged(Dir(0), 0, &first, 10, 32, 200, 4, 10, 0, &marker);
  EXPECT_EQ(marker.nPixelX, 10 + 32 * 3);
  EXPECT_EQ(marker.nPixelY, 200);
  first = 4;
  cursor.Top().nCellX = 4;
  // With first at 4 and four entries visible, cell 3 is before the page, so the marker is moved
  // off screen to -9999.
  cursor.MovePaged(Dir(0), 0, &first, 10, 32, 200, 4, 10, 0, &marker);
  EXPECT_EQ(marker.nPixelX, -9999);
}

TEST(CursorClassTest, EntriesFromTheTopAndResetKeepingTheTop) {
  CURSOR_CLASS cursor;
  cursor.Top().nCellX = 1;
  // Pushes a new top entry with cell (2, 3). GetMemory counts from the top, so 0 is the new entry,
  // 1 the one below, and 2 is past the stack.
  cursor.PushAt(2, 3);
  cursor.Top().nPixelX = 77;
  ASSERT_NE(cursor.GetMemory(1), nullptr);
  EXPECT_EQ(cursor.GetMemory(1)->nCellX, 1);
  EXPECT_EQ(cursor.GetMemory(0)->nCellY, 3);
  EXPECT_EQ(cursor.GetMemory(2), nullptr);
  // ResetKeepTop drops every entry below the top but keeps the top entry whole, including the
  // pixel position set on it.
  cursor.ResetKeepTop();
  EXPECT_EQ(cursor.Count(), 1);
  EXPECT_EQ(cursor.Below(), nullptr);
  EXPECT_EQ(cursor.Top().nCellX, 2);
  EXPECT_EQ(cursor.Top().nPixelX, 77);
}

}  // namespace
