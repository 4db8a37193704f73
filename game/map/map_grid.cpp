/*
 * Keeps one int per stage cell in several grids, indexed as x + (y << row shift), and runs the
 * map's searches over them. Setup must size the grids before anything indexes them. The searches
 * share member state (budget, target, best value, candidate), so one must finish before the next
 * starts. Several also read grids that others leave: CalcAttackRange needs the movement grid,
 * ChooseDestination needs the movement and path grids, and Detour needs the budget PathSearch set.
 */
#include "game/map/map_grid.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

#include "datamodel/land.h"
#include "datamodel/stage.h"

namespace {

// Costs are read back from path values as this minus the value.
constexpr int kCostBase = 1000000;

}  // namespace

MapGrid::MapGrid(const cStage& stage, const VECTOR_CLASS<cLand>& lands) : m_Stage(stage), m_Lands(lands) {}

void MapGrid::Setup() {
  const size_t cells = m_Stage.m_vCells.size();
  // The cell vector must be larger than the largest index GridIndex gives, ((Height - 1) << shift)
  // + Width - 1.
  m_vUnit.assign(cells, nullptr);
  for (CellGrid* g :
       {&m_vMove, &m_vAttack, &m_vNear, &m_vRegion, &m_vPath, &m_vReverse, &m_vVisit, &m_vFree, &m_vDist}) {
    g->assign(cells, 0);
  }
  // Group areas start empty, and GroupArea returns that until BuildGroupArea fills one.
  m_vGroupArea.assign(kGroupAreaCount, CellGrid());
}

int MapGrid::Width() const { return m_Stage.m_nWidth; }
int MapGrid::Height() const { return m_Stage.m_nHeight; }

int MapGrid::IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

int MapGrid::GridIndex(int x, int y) const {
  // Clamping maps off-map points onto edge cells: (-1, 5) becomes (0, 5). Callers that must reject
  // such points test IsInside first.
  x = std::clamp(x, 0, std::max(Width() - 1, 0));
  y = std::clamp(y, 0, std::max(Height() - 1, 0));
  return x + (y << m_Stage.m_nRowShift);
}

// Low bits hold x and high bits hold y: with a row shift of 5, index 70 is (6, 2).
int MapGrid::X(int index) const { return index & ((1 << m_Stage.m_nRowShift) - 1); }
int MapGrid::Y(int index) const { return index >> m_Stage.m_nRowShift; }

int MapGrid::Cost(int index) const {
  const int chip = m_Stage.m_vCells[index];
  // Chips without a terrain entry cost 1, and costs below 1 are raised to 1, so every step lowers
  // the remaining budget.
  if (chip < 0 || chip >= static_cast<int>(m_Lands.size())) return 1;
  return std::max(m_Lands[chip].m_nMoveCost, 1);
}

int MapGrid::IsImpassable(int index) const {
  const int chip = m_Stage.m_vCells[index];
  // Unlike Cost, a chip without a terrain entry blocks entry.
  if (chip < 0 || chip >= static_cast<int>(m_Lands.size())) return 1;
  return m_Lands[chip].m_bNoEntry != 0;
}

// The depth-first searches depend on this order; changing it changes which cell they pick.
MapGrid::Neighbours MapGrid::FixedOrder(int index) const {
  const int x = X(index), y = Y(index);
  Neighbours n;
  if (y > 0) n.cell[n.count++] = GridIndex(x, y - 1);
  if (y + 1 < Height()) n.cell[n.count++] = GridIndex(x, y + 1);
  if (x > 0) n.cell[n.count++] = GridIndex(x - 1, y);
  if (x + 1 < Width()) n.cell[n.count++] = GridIndex(x + 1, y);
  return n;
}

MapGrid::Neighbours MapGrid::TowardTarget(int index, int tx, int ty, int upFirst) const {
  const int x = X(index), y = Y(index);
  const int vertical[2][2] = {{1, -1}, {-1, 1}};
  const int horizontal[2][2] = {{1, -1}, {-1, 1}};
  Neighbours n;
  // Index 1 of each table puts -1 first. The walk goes up first when upFirst is set or the target
  // is above, and left first when the target is to the left. At (5, 5) toward (3, 7), the order is
  // (5, 6), (5, 4), (4, 5), (6, 5).
  for (int dy : vertical[upFirst || ty < y]) {
    if (y + dy >= 0 && y + dy < Height()) n.cell[n.count++] = GridIndex(x, y + dy);
  }
  for (int dx : horizontal[tx < x]) {
    if (x + dx >= 0 && x + dx < Width()) n.cell[n.count++] = GridIndex(x + dx, y);
  }
  return n;
}

int MapGrid::IsHostileOn(int index, const MapUnit& mover) const {
  const MapUnit* u = m_vUnit[index];
  return u && u->IsActive() && u->IsEnemySide() != mover.IsEnemySide();
}

int MapGrid::IsFreeFor(int index, const MapUnit* mover) const {
  const MapUnit* u = m_vUnit[index];
  return !u || !u->IsActive() || u == mover;
}

// --- Units on the grid ---

MapUnit* MapGrid::UnitAt(int x, int y) const { return IsInside(x, y) ? m_vUnit[GridIndex(x, y)] : nullptr; }

void MapGrid::PlaceUnit(MapUnit& unit, int x, int y) {
  unit.m_nX = x;
  unit.m_nY = y;
  unit.SyncHeldEvent();
  m_vUnit[GridIndex(x, y)] = &unit;
}

int MapGrid::MoveUnit(MapUnit& unit, int x, int y, const CellGrid* grid) {
  if (!IsInside(x, y)) return 0;
  const int index = GridIndex(x, y);
  if (grid && (*grid)[index] < 1) return 0;
  if (!IsFreeFor(index, &unit)) return 0;
  const int old = GridIndex(unit.m_nX, unit.m_nY);
  // Cleared only while it still points at this unit, so a unit placed there since is not erased;
  // PlaceUnit itself never clears the old cell.
  if (m_vUnit[old] == &unit) m_vUnit[old] = nullptr;
  PlaceUnit(unit, x, y);
  return 1;
}

int MapGrid::RemoveUnitFromMap(MapUnit* unit) {
  if (!unit || unit->m_bForced) return 0;
  // The flags are cleared before the search, so a unit missing from the grid is still taken off
  // the map even though 0 is returned. Only the first cell holding it is cleared.
  unit->m_bOnMap = 0;
  unit->m_bForced = 0;
  auto it = std::find(m_vUnit.begin(), m_vUnit.end(), unit);
  if (it == m_vUnit.end()) return 0;
  *it = nullptr;
  return 1;
}

void MapGrid::ClearUnitCells(const MapUnit* unit) {
  for (MapUnit*& cell : m_vUnit) {
    if (cell == unit) cell = nullptr;
  }
}

int MapGrid::PlaceAllyOnStart(MapUnit* unit, GridPoint point, const VECTOR_CLASS<GridPoint>& startCells) {
  if (!IsPointInList(point, startCells) || !IsInside(point.x, point.y)) return 0;
  const int index = GridIndex(point.x, point.y);
  if (MapUnit* occupant = m_vUnit[index]) {
    if (occupant->IsEnemySide() || !RemoveUnitFromMap(occupant)) return 0;
  }
  if (!unit) return m_vUnit[index] == nullptr;
  // A unit already on the map leaves its old cell first. One standing on this very point was
  // removed above as the occupant and is put back.
  if (unit->m_bOnMap && !RemoveUnitFromMap(unit)) return 0;
  unit->m_bOnMap = 1;
  unit->m_nX = point.x;
  unit->m_nY = point.y;
  m_vUnit[index] = unit;
  return 1;
}

int MapGrid::FindLeaderCell() const {
  for (size_t i = 0; i < m_vUnit.size(); ++i) {
    const MapUnit* u = m_vUnit[i];
    if (u && !u->IsEnemySide() && u->m_bLeader) return static_cast<int>(i);
  }
  return -1;
}

int MapGrid::IsUnitOnGrid(const MapUnit& unit, const CellGrid& grid) const {
  return grid[GridIndex(unit.m_nX, unit.m_nY)] != 0;
}

int MapGrid::FindFreeCellNear(MapUnit& unit, int x, int y, int refuseOccupied) {
  if (!IsInside(x, y)) return 0;
  const int index = GridIndex(x, y);
  const MapUnit* occupant = m_vUnit[index];
  // An inactive occupant counts as occupied here. FreeCellRec then takes that cell at once,
  // because it enters with the full budget and prunes every other cell.
  if (occupant == &unit) return 1;
  if (!occupant) {
    PlaceUnit(unit, x, y);
    return 1;
  }
  if (refuseOccupied) return 0;
  std::fill(m_vFree.begin(), m_vFree.end(), 0);
  m_nBest = -1;
  m_nCandidate = -1;
  // The walk counts steps only; terrain is not read.
  FreeCellRec(index, kPathBudget);
  if (m_nCandidate < 0) return 0;
  PlaceUnit(unit, X(m_nCandidate), Y(m_nCandidate));
  return 1;
}

// Depth first, up, down, left, right; a cell is entered again only with more
// remaining steps, and nothing is entered that cannot beat the answer found.
void MapGrid::FreeCellRec(int index, int r) {
  if (m_vFree[index] > r || m_nBest >= r + 1) return;
  m_vFree[index] = r + 1;
  const MapUnit* u = m_vUnit[index];
  if (!u || !u->IsActive()) {
    // A cell exactly as near as the candidate is pruned on entry, so among equally near free cells
    // the first reached wins. With free cells both above and below an occupied start, the one
    // above is chosen.
    m_nBest = r + 1;
    m_nCandidate = index;
  }
  const Neighbours n = FixedOrder(index);
  for (int i = 0; i < n.count; ++i) FreeCellRec(n.cell[i], r - 1);
}

// --- Ranges ---

void MapGrid::CalcMoveRange(const MapUnit& unit, int x, int y) {
  // Outside the map this returns before the clear, leaving the previous grid as it was.
  if (!IsInside(x, y)) return;
  std::fill(m_vMove.begin(), m_vMove.end(), 0);
  FillMoveRange(unit, GridIndex(x, y), unit.m_bFly);
}

// Every cell ends with 1 + the largest remaining movement of any path to it,
// whatever the order of the walk; cells are taken by growing cost from a
// ring of buckets, so each is expanded once.
void MapGrid::FillMoveRange(const MapUnit& unit, int start, int fly) {
  const int budget = std::min(unit.m_nMove, kPathBudget);
  // Negative movement, an impassable start or a hostile unit on the start leaves the whole grid at
  // 0.
  if (budget < 0 || IsImpassable(start) || IsHostileOn(start, unit)) return;
  int maxStep = 1;
  if (!fly) {
    for (const cLand& land : m_Lands) maxStep = std::max(maxStep, land.m_nMoveCost);
  }
  // The ring has one bucket more than the largest single step, so a cell pushed at dist + step
  // never lands in the bucket being drained. A step larger than the budget is always rejected,
  // hence the min. Costs up to 3 with movement 6 give 4 buckets.
  const size_t ringSize = static_cast<size_t>(std::min(maxStep, std::max(budget, 1))) + 1;
  if (m_vRing.size() < ringSize) m_vRing.resize(ringSize);
  // Budget 4 stores 5 here; a neighbour costing 2 then stores 3 and waits in bucket 2.
  m_vMove[start] = budget + 1;
  m_vRing[0].push_back(start);
  // Counts queued entries, stale ones included, so the loop stops once every entry has been
  // drained.
  size_t pending = 1;
  for (int dist = 0; pending > 0; ++dist) {
    std::vector<int>& bucket = m_vRing[dist % ringSize];
    const int r = budget - dist;
    for (size_t i = 0; i < bucket.size(); ++i) {
      const int cell = bucket[i];
      --pending;
      // A cell improved after it was queued leaves a stale entry; skipping it keeps each cell
      // expanded once.
      if (m_vMove[cell] != r + 1) continue;
      const Neighbours n = FixedOrder(cell);
      for (int k = 0; k < n.count; ++k) {
        const int next = n.cell[k];
        const int step = fly ? 1 : Cost(next);
        const int nr = r - step;
        // Hostile units block the walk, while allies are passed through.
        if (nr < 0 || m_vMove[next] > nr || IsImpassable(next) || IsHostileOn(next, unit)) continue;
        m_vMove[next] = nr + 1;
        m_vRing[(dist + step) % ringSize].push_back(next);
        ++pending;
      }
    }
    bucket.clear();
  }
}

// The walk keeps the best remaining step budget per cell (in the visit
// grid), so each cell is expanded once; the cells it reaches, and so the
// grid, are those of an unmarked walk.
void MapGrid::CalcAttackRange(const MapUnit& unit, int x, int y) {
  if (!IsInside(x, y)) return;
  std::fill(m_vAttack.begin(), m_vAttack.end(), 0);
  std::fill(m_vVisit.begin(), m_vVisit.end(), 0);
  const int start = GridIndex(x, y);
  m_vAttack[start] = 1;
  if (m_vMove[start] <= 0 || unit.m_nMove < 0) return;
  std::queue<int> open;
  m_vVisit[start] = std::min(unit.m_nMove, kPathBudget) + 1;
  open.push(start);
  while (!open.empty()) {
    const int cell = open.front();
    open.pop();
    // Occupied cells are walked through but mark nothing, since the unit cannot stop there.
    if (IsFreeFor(cell, &unit)) MarkNeighbours(cell);
    // Each step costs 1 here rather than the terrain cost, and only cells of the movement grid are
    // entered. Breadth first, a cell's first arrival already carries its largest remaining count.
    const int r = m_vVisit[cell] - 1;
    if (r == 0) continue;
    const Neighbours n = FixedOrder(cell);
    for (int k = 0; k < n.count; ++k) {
      const int next = n.cell[k];
      if (m_vMove[next] <= 0 || m_vVisit[next] >= r) continue;
      m_vVisit[next] = r;
      open.push(next);
    }
  }
}

void MapGrid::MarkNeighbours(int index) {
  const Neighbours n = FixedOrder(index);
  for (int k = 0; k < n.count; ++k) m_vAttack[n.cell[k]] = 1;
}

// The unit is not read, and outside the map the previous grid stays.
void MapGrid::FillRange(const MapUnit&, int x, int y, int keepCentre) {
  if (!IsInside(x, y)) return;
  std::fill(m_vNear.begin(), m_vNear.end(), 0);
  const int centre = GridIndex(x, y);
  m_vNear[centre] = 2;
  const Neighbours n = FixedOrder(centre);
  for (int k = 0; k < n.count; ++k) m_vNear[n.cell[k]] = 1;
  if (!keepCentre) m_vNear[centre] = 0;
}

void MapGrid::CalcRegion(const MapUnit& unit, int x, int y) {
  if (!IsInside(x, y)) return;
  std::fill(m_vRegion.begin(), m_vRegion.end(), 0);
  std::vector<int> open{GridIndex(x, y)};
  // Cells are marked when pushed, before their own terrain is tested, so impassable or too costly
  // cells next to the region are marked but not expanded.
  m_vRegion[open.back()] = 1;
  while (!open.empty()) {
    const int cell = open.back();
    open.pop_back();
    if (Cost(cell) > unit.m_nMove || IsImpassable(cell)) continue;
    const Neighbours n = FixedOrder(cell);
    for (int k = 0; k < n.count; ++k) {
      if (m_vRegion[n.cell[k]]) continue;
      m_vRegion[n.cell[k]] = 1;
      open.push_back(n.cell[k]);
    }
  }
}

int MapGrid::BuildGroupArea(int group, const std::vector<MapUnit*>& enemies) {
  if (group <= 0 || group >= kGroupAreaCount) return 0;
  CellGrid& area = m_vGroupArea[group];
  // Rebuilt from zeros on each call. A group with no matching active enemies ends all 0 but still
  // returns 1.
  area.assign(m_vUnit.size(), 0);
  for (MapUnit* u : enemies) {
    if (!u || !u->m_bGroup || u->m_nGroup != group || !u->IsActive()) continue;
    CalcMoveRange(*u, u->m_nX, u->m_nY);
    CalcAttackRange(*u, u->m_nX, u->m_nY);
    for (size_t i = 0; i < area.size(); ++i) {
      if (m_vAttack[i]) area[i] = 1;
    }
  }
  return 1;
}

const CellGrid& MapGrid::GroupArea(int group) const {
  static const CellGrid kNone;
  if (group < 0 || group >= static_cast<int>(m_vGroupArea.size())) return kNone;
  return m_vGroupArea[group];
}

// --- Paths ---

// Depth first toward the target, pruned by the best remaining value found;
// the order decides which cells the path grid records, so it is kept.
void MapGrid::PathSearchRec(int index, int r) {
  // An arrival at the target raises m_nBest, so any later branch must keep more than that arrival
  // to go on.
  if (r <= m_nBest || r < 0 || m_vPath[index] > r || IsImpassable(index)) return;
  m_vPath[index] = r + 1;
  const int target = GridIndex(m_nTargetX, m_nTargetY);
  if (index == target) {
    m_nBest = r;
    return;
  }
  const Neighbours n = TowardTarget(index, m_nTargetX, m_nTargetY, m_nReachMode && m_nFly);
  for (int k = 0; k < n.count; ++k) {
    const int next = n.cell[k];
    if (m_nFly) {
      PathSearchRec(next, r - 1);
      continue;
    }
    const int cost = Cost(next);
    // Under CanReach's rules, a cell costing more than the movement is never entered; under the
    // other rules, only the target may be.
    if (cost > m_nMoveBudget && (m_nReachMode || next != target)) continue;
    PathSearchRec(next, r - cost);
  }
}

// The depth-first search's best remaining value at the target is its
// least cost whatever the order, so the path cost runs by growing cost;
// only CanReach needs the depth-first grid.
int MapGrid::PathSearch(const MapUnit& unit, int a, int b, int c, int d, int fly) {
  m_lpMover = &unit;
  m_nMoveBudget = unit.m_nMove;
  // (c, d) is the start and (a, b) the target.
  const int start = GridIndex(c, d), target = GridIndex(a, b);
  if (IsImpassable(start)) return -1;
  std::fill(m_vDist.begin(), m_vDist.end(), -1);
  using Entry = std::pair<int, int>;  // cost so far, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  m_vDist[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [dist, cell] = open.top();
    open.pop();
    // The first pop of the target carries its least cost, returned as the remaining budget. Costs
    // 2 then 3 give 999994, which PathCost reads as 6; a start equal to the target gives 999999,
    // read as 1.
    if (cell == target) return kPathBudget - dist;
    if (m_vDist[cell] != dist) continue;
    const Neighbours n = FixedOrder(cell);
    for (int k = 0; k < n.count; ++k) {
      const int next = n.cell[k];
      // Impassable cells, the target included, are never entered. A cell costing more than the
      // movement is entered only when it is the target.
      if (IsImpassable(next)) continue;
      const int cost = fly ? 1 : Cost(next);
      if (!fly && cost > m_nMoveBudget && next != target) continue;
      const int nd = dist + cost;
      if (nd > kPathBudget || (m_vDist[next] >= 0 && m_vDist[next] <= nd)) continue;
      m_vDist[next] = nd;
      open.push({nd, next});
    }
  }
  return -1;
}

int MapGrid::PathCost(const MapUnit& unit, int a, int b, int c, int d, int* outX, int* outY) {
  *outX = -1;
  *outY = -1;
  // Only the target is checked against the map; the start is clamped by GridIndex.
  if (!IsInside(a, b)) return 0;
  const int best = PathSearch(unit, a, b, c, d, unit.m_bFly);
  if (best != -1) return kCostBase - best;
  if (unit.m_bFly) return -1;
  return Detour(unit, a, b, c, d, outX, outY);
}

// Goes round to the reachable cell nearest to the start: the cells that can
// reach (a, b) are filled out of it, then a walk from (c, d) over the rest of
// the map stops at the first of them on each way.
int MapGrid::Detour(const MapUnit& unit, int a, int b, int c, int d, int* outX, int* outY) {
  // Relies on the m_nMoveBudget that PathSearch set for this unit just before.
  ReverseFill(GridIndex(a, b));
  std::fill(m_vVisit.begin(), m_vVisit.end(), 0);
  m_nCandidate = -1;
  m_nTargetX = c;  // the distance of a candidate is counted from the start
  m_nTargetY = d;
  FrontierSearchRec(GridIndex(c, d), a, b);
  if (m_nCandidate < 0) return -1;
  *outX = X(m_nCandidate);
  *outY = Y(m_nCandidate);
  const int best = PathSearch(unit, a, b, *outX, *outY, 0);
  // A leg of cost 4 from the chosen cell gives 100000 + 5 = 100005. The cost from the start to
  // that cell is not added.
  return best == -1 ? -1 : kDetourCost + (kCostBase - best);
}

// The walking fill out of the target without stops holds the largest
// remaining value per cell whatever the order, so it runs by growing cost.
void MapGrid::ReverseFill(int start) {
  std::fill(m_vReverse.begin(), m_vReverse.end(), 0);
  // The target holds kPathBudget + 1, and values drop by the cost of each cell entered moving away
  // from it. A cell two steps off through costs 1 and 2 holds 999997, which reads as a cost of 3.
  if (IsImpassable(start)) return;
  using Entry = std::pair<int, int>;  // cost so far, cell
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  m_vReverse[start] = kPathBudget + 1;
  open.push({0, start});
  while (!open.empty()) {
    const auto [dist, cell] = open.top();
    open.pop();
    const int r = kPathBudget - dist;
    if (m_vReverse[cell] != r + 1) continue;
    const Neighbours n = FixedOrder(cell);
    for (int k = 0; k < n.count; ++k) {
      const int next = n.cell[k];
      const int cost = Cost(next);
      const int nr = r - cost;
      if (cost > m_nMoveBudget || nr < 0 || m_vReverse[next] > nr || IsImpassable(next)) continue;
      m_vReverse[next] = nr + 1;
      open.push({dist + cost, next});
    }
  }
}

void MapGrid::FrontierSearchRec(int index, int a, int b) {
  // Each cell is visited once, impassable ones included; only the reverse grid decides where a
  // branch stops.
  if (m_vVisit[index]) return;
  m_vVisit[index] = 1;
  if (m_vReverse[index] > 0) {
    const int dist = std::abs(X(index) - m_nTargetX) + std::abs(Y(index) - m_nTargetY);
    const int cost = kCostBase - m_vReverse[index];
    // The nearest cell to the start by Manhattan distance wins, and ties go to the lower reverse
    // cost. The first candidate is always taken, so the two comparison fields need no reset.
    if (m_nCandidate < 0 || dist < m_nCandDist || (dist == m_nCandDist && cost < m_nCandCost)) {
      m_nCandidate = index;
      m_nCandDist = dist;
      m_nCandCost = cost;
    }
    return;
  }
  const Neighbours n = TowardTarget(index, a, b, 0);
  for (int k = 0; k < n.count; ++k) FrontierSearchRec(n.cell[k], a, b);
}

int MapGrid::CanReach(const MapUnit& unit, int a, int b, int c, int d) {
  if (!IsInside(a, b)) return 0;
  std::fill(m_vPath.begin(), m_vPath.end(), 0);
  m_lpMover = &unit;
  m_nMoveBudget = unit.m_nMove;
  m_nFly = unit.m_bFly;
  m_nReachMode = 1;
  m_nTargetX = a;
  m_nTargetY = b;
  m_nBest = 0;
  PathSearchRec(GridIndex(c, d), kPathBudget);
  // Turns values into costs: an unreached 0 reads 1000000, and a cell stored as 999995 reads 5.
  for (int& v : m_vPath) v = kCostBase - v;
  return m_vPath[GridIndex(a, b)] < kPathBudget;
}

void MapGrid::ChooseDestination(MapUnit& unit, int x, int y, int tx, int ty) {
  m_lpDestUnit = &unit;
  m_nMoveBudget = unit.m_nMove;
  m_nFly = unit.m_bFly;
  m_nTargetX = tx;
  m_nTargetY = ty;
  // Both start at kPathBudget so the first free cell wins. When no cell is free, the unit's
  // destination stays unchanged.
  m_nCandDist = kPathBudget;
  m_nCandCost = kPathBudget;
  std::fill(m_vVisit.begin(), m_vVisit.end(), 0);
  ChooseDestRec(GridIndex(x, y), unit.m_nMove);
}

// Walks the cheapest moves only (a cell is entered with exactly its best
// remaining value), so a second visit of a cell finds nothing new and the
// visit marks leave the choice as an unmarked walk makes it.
void MapGrid::ChooseDestRec(int index, int r) {
  if (m_vMove[index] <= 0 || m_vMove[index] > r + 1 || m_vVisit[index]) return;
  m_vVisit[index] = 1;
  const int x = X(index), y = Y(index);
  const int target = GridIndex(m_nTargetX, m_nTargetY);
  const int occupied = !IsFreeFor(index, m_lpDestUnit);
  if (!occupied) {
    const int dx = std::abs(m_nTargetX - x), dy = std::abs(m_nTargetY - y);
    // d is 1 on or next to the target, and otherwise the path grid's cost between the target and
    // the cell. e prefers balanced offsets: at equal d, a cell (2, 2) off the target beats one (4,
    // 0) off.
    const int d = dx + dy <= 1 ? 1 : m_vPath[index];
    const int e = std::abs(dx - dy);
    if (d < m_nCandDist || (d == m_nCandDist && e < m_nCandCost)) {
      m_nCandDist = d;
      m_nCandCost = e;
      m_lpDestUnit->m_nDestX = x;
      m_lpDestUnit->m_nDestY = y;
    }
  }
  const Neighbours n = TowardTarget(index, m_nTargetX, m_nTargetY, 0);
  for (int k = 0; k < n.count; ++k) {
    const int next = n.cell[k];
    // From an occupied cell, the target itself is not entered.
    if (occupied && next == target) continue;
    if (m_nFly) {
      ChooseDestRec(next, r - 1);
    } else if (Cost(next) <= m_nMoveBudget) {
      ChooseDestRec(next, r - Cost(next));
    }
  }
}

int IsCellInList(int x, int y, const VECTOR_CLASS<GridPoint>& points) {
  return std::find(points.begin(), points.end(), GridPoint{x, y}) != points.end();
}

int IsPointInList(GridPoint p, const VECTOR_CLASS<GridPoint>& points) {
  return IsCellInList(p.x, p.y, points);
}
