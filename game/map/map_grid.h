// The grids of the stage map and the searches over them: which unit stands
// where, movement and attack ranges (walking and flying), the near range,
// the region a unit could enter, path costs and detours, the AI's choice of
// destination, the nearest free cell and the enemy groups' action areas.
// The map scene owns one and sizes it when a stage starts; one search runs
// at a time, on the thread that runs the map scene.
//
// Cell values count remaining budget: a grid holds remaining + 1, so 0 is
// "never reached", and a cell is entered again only with a larger
// remaining value than the one it holds.
#pragma once

#include <vector>

#include "datamodel/containers.h"
#include "datamodel/value_functions.h"
#include "game/map/map_unit.h"

class cLand;
class cStage;

// Budget of the path searches; costs are read back as 1000000 - value.
constexpr int kPathBudget = 999999;
// Added to the cost of a path that goes round to the nearest reachable cell.
constexpr int kDetourCost = 100000;
// Number of enemy group areas (group 0 is never filled).
constexpr int kGroupAreaCount = 101;

using CellGrid = std::vector<int>;

class MapGrid {
 public:
  // Reads the chips of stage and the terrain of lands; both must outlive
  // the grid.
  MapGrid(const cStage& stage, const VECTOR_CLASS<cLand>& lands);

  // Sizes every grid to the stage's cell vector and clears them.
  void Setup();

  int Width() const;
  int Height() const;
  int IsInside(int x, int y) const;
  // Index of (x, y) with x and y clamped into the map.
  int GridIndex(int x, int y) const;
  // Move cost of the cell's terrain (at least 1).
  int Cost(int index) const;
  // 1 when the cell's terrain cannot be entered (also for a chip without a
  // terrain entry).
  int IsImpassable(int index) const;

  // --- Units on the grid ---
  MapUnit* UnitAt(int x, int y) const;
  // Sets the unit's cell and the unit grid there; the old cell is kept.
  void PlaceUnit(MapUnit& unit, int x, int y);
  // Moves the unit when (x, y) holds no other active unit and, with a grid,
  // the grid is at least 1 there. 0 leaves the unit where it was.
  int MoveUnit(MapUnit& unit, int x, int y, const CellGrid* grid);
  // Takes a unit off the map (not a force-placed one); 1 when its cell in
  // the unit grid was found.
  int RemoveUnitFromMap(MapUnit* unit);
  // Clears every unit-grid cell that holds the unit.
  void ClearUnitCells(const MapUnit* unit);
  // Puts an ally on one of the start cells, taking off an ally standing
  // there; with no unit, 1 when the start cell is (now) free.
  int PlaceAllyOnStart(MapUnit* unit, GridPoint point, const VECTOR_CLASS<GridPoint>& startCells);
  // Index of the first cell holding an ally leader, else -1.
  int FindLeaderCell() const;
  // 1 when the grid is nonzero at the unit's cell.
  int IsUnitOnGrid(const MapUnit& unit, const CellGrid& grid) const;
  // Places the unit on (x, y) or on the nearest cell without an active
  // unit; 0 outside the map, when refused (occupied and refuse set) or
  // when no cell is free.
  int FindFreeCellNear(MapUnit& unit, int x, int y, int refuseOccupied);

  // --- Ranges ---
  // Movement grid: best remaining movement + 1 from (x, y).
  void CalcMoveRange(const MapUnit& unit, int x, int y);
  // Attack grid: (x, y) and the neighbours of every cell where the unit can
  // stop; needs the movement grid of the same unit and cell.
  void CalcAttackRange(const MapUnit& unit, int x, int y);
  // Near grid: (x, y) (2, or 0 without keepCentre) and its neighbours (1).
  void FillRange(const MapUnit& unit, int x, int y, int keepCentre);
  // Region grid: the cells connected to (x, y) through passable cells of
  // cost <= movement, and the cells bordering them.
  void CalcRegion(const MapUnit& unit, int x, int y);
  // Rebuilds the action area of group g from its active enemies (this
  // overwrites the movement and attack grids); 0 for group 0.
  int BuildGroupArea(int group, const std::vector<MapUnit*>& enemies);

  // --- Paths ---
  // 1 + least cost from (c, d) to (a, b); a detour above kDetourCost (out
  // cell = where it goes round), -1 unreachable, 0 outside the map.
  int PathCost(const MapUnit& unit, int a, int b, int c, int d, int* outX, int* outY);
  // Fills the path grid with the cost from (c, d) of each explored cell
  // (1000000 unreached); 1 when (a, b) was reached.
  int CanReach(const MapUnit& unit, int a, int b, int c, int d);
  // Sets the unit's AI destination toward (tx, ty) from the movement grid
  // of (x, y) and the path grid of CanReach(unit, x, y, tx, ty).
  void ChooseDestination(MapUnit& unit, int x, int y, int tx, int ty);

  const CellGrid& MoveGrid() const { return m_vMove; }
  const CellGrid& AttackGrid() const { return m_vAttack; }
  const CellGrid& NearGrid() const { return m_vNear; }
  const CellGrid& RegionGrid() const { return m_vRegion; }
  const CellGrid& PathGrid() const { return m_vPath; }
  // Group g's action area (empty before its first build).
  const CellGrid& GroupArea(int group) const;

 private:
  struct Neighbours {
    int count = 0;
    int cell[4];
  };
  // Neighbours inside the map: up, down, left, right.
  Neighbours FixedOrder(int index) const;
  // Neighbours inside the map, vertical then horizontal, each toward (tx, ty).
  Neighbours TowardTarget(int index, int tx, int ty, int upFirst) const;
  int X(int index) const;
  int Y(int index) const;
  int IsHostileOn(int index, const MapUnit& mover) const;
  int IsFreeFor(int index, const MapUnit* mover) const;
  void FillMoveRange(const MapUnit& unit, int start, int fly);
  void MarkNeighbours(int index);
  void PathSearchRec(int index, int r);
  int PathSearch(const MapUnit& unit, int a, int b, int c, int d, int fly);
  int Detour(const MapUnit& unit, int a, int b, int c, int d, int* outX, int* outY);
  void ReverseFill(int start);
  void FrontierSearchRec(int index, int a, int b);
  void ChooseDestRec(int index, int r);
  void FreeCellRec(int index, int r);

  const cStage& m_Stage;
  const VECTOR_CLASS<cLand>& m_Lands;
  std::vector<MapUnit*> m_vUnit;
  CellGrid m_vMove;
  CellGrid m_vAttack;
  CellGrid m_vNear;
  CellGrid m_vRegion;
  CellGrid m_vPath;
  CellGrid m_vReverse;
  CellGrid m_vVisit;
  CellGrid m_vFree;
  CellGrid m_vDist;  // least costs of the path cost
  std::vector<CellGrid> m_vGroupArea;
  std::vector<std::vector<int>> m_vRing;  // bucket ring of the movement fill

  // Search state of the running search.
  const MapUnit* m_lpMover = nullptr;
  int m_nMoveBudget = 0;
  int m_nFly = 0;
  int m_nTargetX = 0;
  int m_nTargetY = 0;
  int m_nBest = 0;
  int m_nReachMode = 0;  // CanReach's rules in place of PathCost's
  int m_nCandidate = -1;
  int m_nCandDist = 0;
  int m_nCandCost = 0;
  MapUnit* m_lpDestUnit = nullptr;
};

// 1 when (x, y) is one of the points.
int IsCellInList(int x, int y, const VECTOR_CLASS<GridPoint>& points);
int IsPointInList(GridPoint p, const VECTOR_CLASS<GridPoint>& points);
