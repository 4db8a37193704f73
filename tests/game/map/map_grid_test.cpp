/*
 * Tests MapGrid on small maps built by GridWorld from text drawings: each case builds a fresh
 * world, adds a mover, runs one grid calculation and compares the resulting CellGrid, drawn back
 * as text, with an expected drawing. Movement and attack ranges, near range and region, path cost
 * and reachability, destination choice, free-cell search, group areas, moves and start-cell
 * placement are each covered by tables of cases. Attack range is also checked against a recursive
 * reference walk on random maps. No state is shared between tests; every case makes its own
 * GridWorld.
 */
#include "game/map/map_grid.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/game/map/grid_world.h"

namespace {

// One range case: terrain and optional unit drawings, the mover's kind for AddUnit, its cell,
// movement and flying flag, and the grid drawn by GridWorld::Draw, where '.' is 0 and a digit is
// the cell's value.
struct RangeCase {
  const char* name;
  Drawing terrain;
  Drawing units;
  char moverKind;
  int x, y, move, fly;
  Drawing expected;
};

// Each reached cell holds the best movement left on arrival plus one. In the costs case the mover
// at (1,1) has 3: its own cell shows 4, the cost-2 cell at (0,1) leaves 1 and shows 2, and the
// cost-3 cell at (2,1) leaves 0 and shows 1.
TEST(MapGridTest, MovementRangeHoldsBestRemainingPlusOne) {
  const Drawing open5 = {".....", ".....", ".....", ".....", "....."};
  const Drawing costs = {".3...", "253#.", "....."};
  const Drawing line = {"......", "......", "......"};
  const Drawing sides = {"...e..", "..AE..", "......"};
  const RangeCase cases[] = {
      {"open ground", open5, {}, 'A', 2, 2, 2, 0, {"..1..", ".121.", "12321", ".121.", "..1.."}},
      {"costs; the start cell's own cost is not paid",
       costs,
       {},
       'A',
       1,
       1,
       3,
       0,
       {"11...", "241..", "2321."}},
      {"flying: every step costs 1, walls still stop",
       costs,
       {},
       'A',
       1,
       1,
       3,
       1,
       {"2321.", "343..", "2321."}},
      {"an ally passes allies, stops at active enemies",
       line,
       sides,
       'A',
       1,
       1,
       4,
       0,
       {"34321.", "454...", "34321."}},
      {"an enemy passes enemies, stops at active allies",
       line,
       sides,
       'E',
       1,
       1,
       4,
       0,
       {"34321.", "45.1..", "34321."}},
      {"movement 0 keeps the own cell",
       open5,
       {},
       'A',
       0,
       0,
       0,
       0,
       {"1....", ".....", ".....", ".....", "....."}},
      {"nothing from an impassable cell", {"#.."}, {}, 'A', 0, 0, 2, 0, {"..."}},
  };
  // The mover is added after the drawing's units, so it is the last unit placed and never shares a
  // cell with a drawn one in these cases.
  for (const RangeCase& c : cases) {
    GridWorld w(c.terrain, c.units);
    MapUnit& mover = w.AddUnit(c.moverKind, c.x, c.y, c.move);
    mover.m_bFly = c.fly;
    w.grid_.CalcMoveRange(mover, c.x, c.y);
    EXPECT_EQ(w.Draw(w.grid_.MoveGrid()), c.expected) << c.name;
  }
}

// Only cells where the mover may stop lend their neighbours. In the first case the mover at (1,1)
// may pass the ally at (2,1) but not stop there, and the enemy at (3,1) blocks entry, so (3,1) is
// marked by no stoppable cell and stays out of reach.
TEST(MapGridTest, AttackRangeIsOwnCellAndNeighboursOfStoppableCells) {
  const RangeCase cases[] = {
      {"an ally in the way keeps the enemy behind it out of reach",
       {"......", "......", "......"},
       {"......", "..AE..", "......"},
       'A',
       1,
       1,
       2,
       0,
       {"1111..", "111...", "1111.."}},
      {"movement 0: own cell and neighbours",
       {"...", "...", "..."},
       {},
       'A',
       1,
       1,
       0,
       0,
       {".1.", "111", ".1."}},
      {"a defeated unit's cell counts as free", {"....."}, {"..a.."}, 'A', 0, 0, 2, 0, {"1111."}},
      {"impassable start: own cell only", {"#.."}, {}, 'A', 0, 0, 2, 0, {"1.."}},
  };
  for (const RangeCase& c : cases) {
    GridWorld w(c.terrain, c.units);
    MapUnit& mover = w.AddUnit(c.moverKind, c.x, c.y, c.move);
    // The movement range is computed first because the attack range is built from it, as the
    // reference walk below reads MoveGrid.
    w.grid_.CalcMoveRange(mover, c.x, c.y);
    w.grid_.CalcAttackRange(mover, c.x, c.y);
    EXPECT_EQ(w.Draw(w.grid_.AttackGrid()), c.expected) << c.name;
  }
}

// The attack walk as written out: no marks, every path of up to move steps
// through the movement range.
void UnmarkedAttackWalk(const GridWorld& w, const MapUnit& mover, int x, int y, int r, CellGrid& out) {
  // Reference walk: it ends on a negative step budget, off the map or on a cell with no movement
  // value. Otherwise it marks the four neighbours when the cell holds no other active unit, then
  // recurses one step shorter each way. It visits up to 4^r paths, which is why the random maps
  // are small and movement stays below 7.
  const MapGrid& g = w.grid_;
  if (r < 0 || !g.IsInside(x, y) || g.MoveGrid()[g.GridIndex(x, y)] <= 0) return;
  const MapUnit* u = g.UnitAt(x, y);
  // A cell counts as stoppable when it is empty, holds a unit that is not active, or holds the
  // mover itself.
  if (!u || !u->IsActive() || u == &mover) {
    const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& s : d) {
      if (g.IsInside(x + s[0], y + s[1])) out[g.GridIndex(x + s[0], y + s[1])] = 1;
    }
  }
  UnmarkedAttackWalk(w, mover, x, y - 1, r - 1, out);
  UnmarkedAttackWalk(w, mover, x, y + 1, r - 1, out);
  UnmarkedAttackWalk(w, mover, x - 1, y, r - 1, out);
  UnmarkedAttackWalk(w, mover, x + 1, y, r - 1, out);
}

TEST(MapGridTest, AttackRangeEqualsTheUnmarkedWalkOnRandomMaps) {
  // A fixed seed, so the same 40 maps come back on every run.
  std::mt19937 rng(7);
  // Each map character is drawn from these nine, so repeated entries weight the mix: four plain
  // cells in nine, and six empty unit cells in nine.
  const char terrain[] = "....2339#";
  const char units[] = "......AEe";
  for (int round = 0; round < 40; ++round) {
    Drawing t(6, std::string(7, '.')), u(6, std::string(7, '.'));
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 7; ++x) {
        t[y][x] = terrain[rng() % 9];
        u[y][x] = units[rng() % 9];
      }
    }
    // The mover's cell is cleared in the unit drawing so AddUnit at (3,3) does not land on a drawn
    // unit.
    u[3][3] = '.';
    GridWorld w(t, u);
    // The mover alternates sides by round, flies every third round and gets movement 0 to 6.
    MapUnit& mover = w.AddUnit(round % 2 ? 'E' : 'A', 3, 3, static_cast<int>(rng() % 7));
    mover.m_bFly = round % 3 == 0;
    w.grid_.CalcMoveRange(mover, 3, 3);
    w.grid_.CalcAttackRange(mover, 3, 3);
    CellGrid expected(w.stage_.m_vCells.size(), 0);
    // The walk marks only neighbours, so the own cell is set by hand; the attack range keeps it
    // even from an impassable start.
    expected[w.grid_.GridIndex(3, 3)] = 1;
    UnmarkedAttackWalk(w, mover, 3, 3, mover.m_nMove, expected);
    EXPECT_EQ(w.Draw(w.grid_.AttackGrid()), w.Draw(expected)) << "round " << round;
  }
}

TEST(MapGridTest, NearRangeAndRegion) {
  GridWorld w({".3..", "#3..", "2.#."});
  MapUnit& u = w.AddUnit('A', 0, 0, 2);
  // Near range counts steps and ignores terrain: the wall at (0,1) and the cost-3 cell at (1,0)
  // both get 1, like plain ground.
  w.grid_.FillRange(u, 0, 0, 1);
  EXPECT_EQ(w.Draw(w.grid_.NearGrid()), (Drawing{"21..", "1...", "...."}));
  w.grid_.FillRange(u, 2, 1, 0);
  EXPECT_EQ(w.Draw(w.grid_.NearGrid()), (Drawing{"..1.", ".1.1", "..1."}));
  // Cells of cost above the movement and walls are marked, not crossed.
  w.grid_.CalcRegion(u, 0, 0);
  EXPECT_EQ(w.Draw(w.grid_.RegionGrid()), (Drawing{"11..", "1...", "...."}));
  // From (3,0) the region spreads over the plain cells; the cost-3 cells at (1,0) and (1,1) and
  // the wall at (2,2) mark its border, and (1,2) stays out because it can only be reached through
  // them.
  w.grid_.CalcRegion(u, 3, 0);
  EXPECT_EQ(w.Draw(w.grid_.RegionGrid()), (Drawing{".111", ".111", "..11"}));
  // Outside the map nothing is cleared.
  w.grid_.CalcRegion(u, 4, 0);
  EXPECT_EQ(w.Draw(w.grid_.RegionGrid()), (Drawing{".111", ".111", "..11"}));
}

// A cell costing exactly the movement is crossed; one costing more is only
// marked.
TEST(MapGridTest, RegionCrossesACellCostingExactlyTheMovement) {
  GridWorld w({"..2..", "#####", "..3.."});
  MapUnit& u = w.AddUnit('A', 0, 0, 2);
  w.grid_.CalcRegion(u, 0, 0);
  // With movement 2 the '2' at (2,0) is crossed, so the whole top row is reached and every wall
  // below it is marked as border.
  EXPECT_EQ(w.Draw(w.grid_.RegionGrid()), (Drawing{"11111", "11111", "....."}));
  w.grid_.CalcRegion(u, 0, 2);
  // The '3' at (2,2) is marked but not crossed, so (3,2) and (4,2) stay out; the walls above (0,2)
  // and (1,2) are marked.
  EXPECT_EQ(w.Draw(w.grid_.RegionGrid()), (Drawing{".....", "11...", "111.."}));
}

// (a, b) is the target and (c, d) the mover's cell; cost, outX and outY are the expected result
// and detour cell.
struct PathCase {
  const char* name;
  Drawing terrain;
  int fly, a, b, c, d;
  int cost, outX, outY;
};

TEST(MapGridTest, PathCostWalkingFlyingAndDetours) {
  const Drawing wall = {"......", "####..", "......"};
  const Drawing costly = {"......", "##9#..", "......"};
  const Drawing enclosed = {"......", "##9#..", ".#...."};
  const Drawing river = {".....", "99999", "....."};
  // A direct cost is the steps paid plus one: 10 steps round the wall give 11. A detour result is
  // 100000 plus the cost from the detour cell to the target; in the river case (0,2) lies 2 steps
  // from (2,2), giving 100003.
  const PathCase cases[] = {
      {"round the wall", wall, 0, 0, 2, 0, 0, 11, -1, -1},
      {"flying round the wall too", wall, 1, 0, 2, 0, 0, 11, -1, -1},
      {"walking avoids cells costing above the movement", costly, 0, 0, 2, 0, 0, 11, -1, -1},
      {"flying crosses them at 1", costly, 1, 0, 2, 0, 0, 7, -1, -1},
      {"the target itself may cost more", costly, 0, 2, 1, 0, 0, 12, -1, -1},
      {"start equals target", wall, 0, 3, 0, 3, 0, 1, -1, -1},
      {"target outside the map", wall, 0, 6, 0, 0, 0, 0, -1, -1},
      {"enclosed target: detour from the target itself", enclosed, 0, 0, 2, 0, 0, 100001, 0, 2},
      {"enclosed target, flying: unreachable", enclosed, 1, 0, 2, 0, 0, -1, -1, -1},
      {"detour to the nearest cell that reaches the target", river, 0, 2, 2, 0, 0, 100003, 0, 2},
      {"a detour tie goes to the cell found first",
       {".....", "99999", "..9..", "....."},
       0,
       0,
       3,
       2,
       0,
       100003,
       2,
       3},
  };
  for (const PathCase& c : cases) {
    GridWorld w(c.terrain);
    MapUnit& u = w.AddUnit('E', c.c, c.d, 2);
    u.m_bFly = c.fly;
    // Both outputs start at 7 so the test sees that a direct path writes -1 into them rather than
    // leaving them alone.
    int ox = 7, oy = 7;
    EXPECT_EQ(w.grid_.PathCost(u, c.a, c.b, c.c, c.d, &ox, &oy), c.cost) << c.name;
    EXPECT_EQ(ox, c.outX) << c.name;
    EXPECT_EQ(oy, c.outY) << c.name;
  }
}

TEST(MapGridTest, PathCostIgnoresUnits) {
  GridWorld w({"......", "####..", "......"}, {"......", "....A.", "......"});
  MapUnit& u = w.AddUnit('E', 0, 0, 2);
  int ox, oy;
  // The ally stands in the wall's gap at (4,1); a path round it through (5,1) would cost 13, so 11
  // shows the path runs through the ally's cell.
  EXPECT_EQ(w.grid_.PathCost(u, 0, 2, 0, 0, &ox, &oy), 11);
}

TEST(MapGridTest, CanReachLeavesCostsFromTheStart) {
  GridWorld w({".......", ".......", "......."});
  MapUnit& u = w.AddUnit('E', 0, 1, 2);
  // PathGrid then holds each cell's step count to the target: 0 at (6,1), 6 at the start three
  // cells further than (3,1).
  ASSERT_EQ(w.grid_.CanReach(u, 0, 1, 6, 1), 1);
  const CellGrid& p = w.grid_.PathGrid();
  EXPECT_EQ(p[w.grid_.GridIndex(6, 1)], 0);
  EXPECT_EQ(p[w.grid_.GridIndex(0, 1)], 6);
  EXPECT_EQ(p[w.grid_.GridIndex(3, 1)], 3);
  EXPECT_EQ(p[w.grid_.GridIndex(1, 1)], 5);
  // The start (7,1) lies just outside the 7-wide map.
  EXPECT_EQ(w.grid_.CanReach(u, 7, 1, 6, 1), 0);
  // Walking enters no cell costing more than the movement, the target neither.
  GridWorld walled({"..9.."});
  MapUnit& v = walled.AddUnit('E', 0, 0, 2);
  EXPECT_EQ(walled.grid_.CanReach(v, 0, 0, 4, 0), 0);
  // Starting on the cost-9 cell fails as well, so the movement limit applies to the start cell
  // too.
  EXPECT_EQ(walled.grid_.CanReach(v, 2, 0, 4, 0), 0);
  v.m_bFly = 1;
  EXPECT_EQ(walled.grid_.CanReach(v, 0, 0, 4, 0), 1);
}

struct DestCase {
  const char* name;
  Drawing units;
  int x, y, move, tx, ty;
  int destX, destY;
};

TEST(MapGridTest, DestinationIsTheCheapestFreeCellTowardTheTarget) {
  const DestCase cases[] = {
      {"straight toward the target", {".......", ".......", "......."}, 0, 1, 2, 6, 1, 2, 1},
      {"a cell held by a friend is passed over", {".......", "..E....", "......."}, 0, 1, 2, 6, 1, 1, 1},
      {"next to the target the own cell comes first", {".......", "...A...", "......."}, 2, 1, 2, 3, 1, 2, 1},
  };
  for (const DestCase& c : cases) {
    GridWorld w({".......", ".......", "......."}, c.units);
    MapUnit& u = w.AddUnit('E', c.x, c.y, c.move);
    w.grid_.CalcMoveRange(u, c.x, c.y);
    ASSERT_EQ(w.grid_.CanReach(u, c.x, c.y, c.tx, c.ty), 1) << c.name;
    // The movement grid and the path grid are both filled, in this order, before a destination is
    // asked for.
    w.grid_.ChooseDestination(u, c.x, c.y, c.tx, c.ty);
    EXPECT_EQ(u.m_nDestX, c.destX) << c.name;
    EXPECT_EQ(u.m_nDestY, c.destY) << c.name;
  }
}

struct FreeCase {
  const char* name;
  Drawing terrain;
  Drawing units;
  int x, y, refuse;
  int result, placedX, placedY;
};

// From a taken cell the search prefers the smallest distance, then up among equals. With the ring
// round (1,0) taken, the only free cell is (2,2), three steps away.
TEST(MapGridTest, FreeCellIsTheNearestWithoutAnActiveUnit) {
  const Drawing open = {"...", "...", "..."};
  const FreeCase cases[] = {
      {"an empty cell is taken as it is", open, {"...", "...", "..."}, 1, 1, 1, 1, 1, 1},
      {"occupied and refused", open, {"...", ".E.", "..."}, 1, 1, 1, 0, 9, 9},
      {"up comes first", open, {"...", ".E.", "..."}, 1, 1, 0, 1, 1, 0},
      {"a nearer cell beats one found earlier", open, {".A.", ".E.", "..."}, 1, 1, 0, 1, 1, 2},
      {"terrain is ignored", {".#.", "...", "..."}, {"...", ".E.", "..."}, 1, 1, 0, 1, 1, 0},
      {"a defeated unit's cell is free", open, {"...", ".e.", "..."}, 1, 1, 0, 1, 1, 1},
      {"the farther corners", open, {"AAA", "AEA", "AA."}, 1, 0, 0, 1, 2, 2},
      {"no free cell", {"."}, {"E"}, 0, 0, 0, 0, 9, 9},
      {"outside the map", open, {"...", "...", "..."}, 3, 0, 0, 0, 9, 9},
  };
  for (const FreeCase& c : cases) {
    GridWorld w(c.terrain, c.units);
    MapUnit& u = w.units_.emplace_back();
    // A position of (9, 9) shows that a failed search leaves the unit where it was.
    u.m_nX = u.m_nY = 9;
    EXPECT_EQ(w.grid_.FindFreeCellNear(u, c.x, c.y, c.refuse), c.result) << c.name;
    EXPECT_EQ(u.m_nX, c.placedX) << c.name;
    EXPECT_EQ(u.m_nY, c.placedY) << c.name;
    if (c.result) {
      // On success the unit is also entered in the unit grid on its new cell.
      EXPECT_EQ(w.grid_.UnitAt(u.m_nX, u.m_nY), &u) << c.name;
    }
  }
}

TEST(MapGridTest, GroupAreaJoinsTheActiveMembersReach) {
  GridWorld w({".......", ".......", "......."});
  MapUnit& a = w.AddUnit('E', 0, 0);
  MapUnit& b = w.AddUnit('E', 6, 2);
  MapUnit& other = w.AddUnit('E', 3, 1);
  MapUnit& fallen = w.AddUnit('e', 6, 0);
  for (MapUnit* u : {&a, &b, &fallen}) {
    u->m_bGroup = 1;
    u->m_nGroup = 1;
  }
  other.m_bGroup = 1;
  other.m_nGroup = 2;
  const std::vector<MapUnit*> enemies = {&a, &b, &other, &fallen};
  // Group 0 has no members here, so nothing is built and 0 comes back.
  EXPECT_EQ(w.grid_.BuildGroupArea(0, enemies), 0);
  EXPECT_EQ(w.grid_.BuildGroupArea(1, enemies), 1);
  // Movement 0 gives each active member its own cell and neighbours; the defeated member at (6,0)
  // adds nothing, so (5,0) and (6,0) stay clear.
  EXPECT_EQ(w.Draw(w.grid_.GroupArea(1)), (Drawing{"11.....", "1.....1", ".....11"}));
  EXPECT_EQ(w.grid_.BuildGroupArea(2, enemies), 1);
  EXPECT_EQ(w.Draw(w.grid_.GroupArea(2)), (Drawing{"...1...", "..111..", "...1..."}));
}

TEST(MapGridTest, UnitsMoveAndLeaveTheGrid) {
  GridWorld w({"....", "...."});
  MapUnit& leader = w.AddUnit('A', 2, 1);
  MapUnit& enemy = w.AddUnit('E', 3, 0);
  // No unit carries the leader flag yet, so there is no leader cell.
  EXPECT_EQ(w.grid_.FindLeaderCell(), -1);
  leader.m_bLeader = 1;
  EXPECT_EQ(w.grid_.FindLeaderCell(), w.grid_.GridIndex(2, 1));

  CellGrid allowed(w.stage_.m_vCells.size(), 0);
  allowed[w.grid_.GridIndex(1, 1)] = 1;
  // (0,1) is outside the allowed list, so the move is refused.
  EXPECT_EQ(w.grid_.MoveUnit(leader, 0, 1, &allowed), 0);
  // No allowed list, but (3,0) holds an active enemy.
  EXPECT_EQ(w.grid_.MoveUnit(leader, 3, 0, nullptr), 0);
  EXPECT_EQ(w.grid_.MoveUnit(leader, 1, 1, &allowed), 1);
  EXPECT_EQ(w.grid_.UnitAt(2, 1), nullptr);
  EXPECT_EQ(w.grid_.UnitAt(1, 1), &leader);
  EXPECT_EQ(w.grid_.IsUnitOnGrid(leader, allowed), 1);

  enemy.m_bForced = 1;
  // A forced unit is refused and stays on its cell.
  EXPECT_EQ(w.grid_.RemoveUnitFromMap(&enemy), 0);
  EXPECT_EQ(w.grid_.UnitAt(3, 0), &enemy);
  EXPECT_EQ(w.grid_.RemoveUnitFromMap(&leader), 1);
  EXPECT_EQ(leader.m_bOnMap, 0);
  EXPECT_EQ(w.grid_.UnitAt(1, 1), nullptr);
  EXPECT_EQ(w.grid_.RemoveUnitFromMap(nullptr), 0);
}

// Only an active unit other than the mover holds a cell against a move: a
// fallen unit or one taken off the map may still be in the unit grid.
TEST(MapGridTest, MoveIsRefusedOnlyByAnotherActiveUnit) {
  const struct {
    const char* what;
    char kind;  // of the unit on (1, 0); '.': none
    bool offMap;
    int moved;
  } cases[] = {
      {"an empty cell", '.', false, 1},  {"an active enemy", 'E', false, 0},
      {"an active ally", 'A', false, 0}, {"a fallen enemy", 'e', false, 1},
      {"a fallen ally", 'a', false, 1},  {"an ally taken off the map", 'A', true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GridWorld w({"...."});
    MapUnit& mover = w.AddUnit('A', 0, 0);
    MapUnit* other = nullptr;
    if (c.kind != '.') {
      other = &w.AddUnit(c.kind, 1, 0);
      if (c.offMap) other->m_bOnMap = 0;
    }
    EXPECT_EQ(w.grid_.MoveUnit(mover, 1, 0, nullptr), c.moved);
    EXPECT_EQ(mover.m_nX, c.moved ? 1 : 0);
    EXPECT_EQ(w.grid_.UnitAt(1, 0), c.moved ? &mover : other);
    EXPECT_EQ(w.grid_.UnitAt(0, 0), c.moved ? nullptr : &mover);
  }
  GridWorld w({"...."});
  MapUnit& mover = w.AddUnit('A', 2, 0);
  // A move onto its own cell succeeds, since only another active unit holds a cell.
  EXPECT_EQ(w.grid_.MoveUnit(mover, 2, 0, nullptr), 1);  // its own cell
  EXPECT_EQ(w.grid_.UnitAt(2, 0), &mover);
}

TEST(MapGridTest, AlliesArePlacedOnStartCellsOnly) {
  GridWorld w({"....", "...."});
  const VECTOR_CLASS<GridPoint> starts = {{0, 0}, {1, 0}, {2, 0}};
  MapUnit& first = w.units_.emplace_back();
  MapUnit& second = w.units_.emplace_back();
  MapUnit& enemy = w.AddUnit('E', 2, 0);
  // (3,1) is not in the start list.
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(&first, {3, 1}, starts), 0);
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(&first, {0, 0}, starts), 1);
  EXPECT_EQ(first.m_bOnMap, 1);
  // Moving to another start cell takes the unit off its first one.
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(&first, {1, 0}, starts), 1);
  EXPECT_EQ(w.grid_.UnitAt(0, 0), nullptr);
  // An ally standing there is taken off; an enemy is not.
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(&second, {1, 0}, starts), 1);
  EXPECT_EQ(first.m_bOnMap, 0);
  EXPECT_EQ(w.grid_.UnitAt(1, 0), &second);
  // An enemy on a start cell blocks placement and is not taken off.
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(&first, {2, 0}, starts), 0);
  EXPECT_EQ(w.grid_.UnitAt(2, 0), &enemy);
  // Without a unit: whether the cell is free now.
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(nullptr, {1, 0}, starts), 1);
  EXPECT_EQ(second.m_bOnMap, 0);
  EXPECT_EQ(w.grid_.PlaceAllyOnStart(nullptr, {2, 0}, starts), 0);
}

TEST(MapGridTest, GridIndexClampsIntoTheMap) {
  GridWorld w({".....", ".....", "....."});
  EXPECT_EQ(w.grid_.GridIndex(-3, -1), 0);
  // Coordinates are clamped into the map before indexing, and rows here are 8 apart: (9,1) clamps
  // x to 4 and gives 4 + 8, while (2,7) clamps y to 2 and gives 2 + 16.
  EXPECT_EQ(w.grid_.GridIndex(9, 1), 4 + (1 << 3));
  EXPECT_EQ(w.grid_.GridIndex(2, 7), 2 + (2 << 3));
  EXPECT_EQ(IsCellInList(1, 2, {{0, 0}, {1, 2}}), 1);
  // The list holds (1,2), not (2,1), so the order of x and y matters in the match.
  EXPECT_EQ(IsPointInList({2, 1}, {{0, 0}, {1, 2}}), 0);
}

}  // namespace
