// A movement range on the largest map (64 x 64, movement 99, terrain costs
// 1 to 3 with a few walls) against a plain Dijkstra over the same costs, in
// one process, round after round. Prints min / median of each side and the
// ratio of the medians.
//
//   map_grid_bench [--rounds N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "bench/bench_timer.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "game/map/map_grid.h"

namespace {

constexpr int kSide = 64;
constexpr int kMove = 99;

// The peer: best remaining + 1 per cell by a binary-heap Dijkstra.
std::vector<int> PlainDijkstra(const std::vector<int>& cost, const std::vector<char>& wall, int start) {
  std::vector<int> best(cost.size(), 0);
  using Entry = std::pair<int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  best[start] = kMove + 1;
  open.push({0, start});
  while (!open.empty()) {
    auto [dist, cell] = open.top();
    open.pop();
    if (best[cell] != kMove - dist + 1) continue;
    const int x = cell % kSide, y = cell / kSide;
    const int next[4] = {y > 0 ? cell - kSide : -1, y + 1 < kSide ? cell + kSide : -1, x > 0 ? cell - 1 : -1,
                         x + 1 < kSide ? cell + 1 : -1};
    for (int n : next) {
      if (n < 0 || wall[n]) continue;
      const int d = dist + cost[n];
      if (d > kMove || best[n] >= kMove - d + 1) continue;
      best[n] = kMove - d + 1;
      open.push({d, n});
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 200;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
  }
  VECTOR_CLASS<cLand> lands(5);
  for (int i = 0; i < 4; ++i) lands[i].m_nMoveCost = i == 0 ? 1 : i;
  lands[4].m_bNoEntry = 1;
  cStage stage;
  stage.Resize(kSide, kSide);
  std::mt19937 rng(1);
  std::vector<int> cost(kSide * kSide);
  std::vector<char> wall(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int chip = rng() % 20 == 0 ? 4 : static_cast<int>(rng() % 4);
      stage.Cell(x, y) = chip;
      cost[y * kSide + x] = chip == 4 ? 1 : std::max(lands[chip].m_nMoveCost, 1);
      wall[y * kSide + x] = chip == 4;
    }
  }
  stage.Cell(32, 32) = 0;
  wall[32 * kSide + 32] = 0;
  MapGrid grid(stage, lands);
  grid.Setup();
  MapUnit unit;
  unit.m_nMove = kMove;

  Samples ours, peer;
  std::vector<int> reference;
  for (int r = 0; r < rounds; ++r) {
    ours.Time([&] { grid.CalcMoveRange(unit, 32, 32); });
    peer.Time([&] { reference = PlainDijkstra(cost, wall, 32 * kSide + 32); });
  }
  // Both sides must agree, or the timing means nothing.
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (grid.MoveGrid()[grid.GridIndex(x, y)] != reference[y * kSide + x]) {
        std::printf("mismatch at (%d, %d)\n", x, y);
        return 1;
      }
    }
  }
  ours.Print("movement range");
  peer.Print("plain Dijkstra");
  std::printf("ratio (median) %.2f  goal <= 2\n", ours.Median() / peer.Median());

  // For scale: the path searches, corner to corner and to a walled-in cell
  // (a detour), with movement 2.
  for (int x = 60; x <= 62; ++x) {
    for (int y = 60; y <= 62; ++y) stage.Cell(x, y) = (x == 61 && y == 61) ? 0 : 4;
  }
  unit.m_nMove = 2;
  Samples open, detour;
  int ox = 0, oy = 0, a = 0, b = 0;
  for (int r = 0; r < rounds / 10 + 1; ++r) {
    open.Time([&] { a = grid.PathCost(unit, 0, 0, 63, 0, &ox, &oy); });
    detour.Time([&] { b = grid.PathCost(unit, 61, 61, 0, 0, &ox, &oy); });
  }
  open.Print("path cost");
  detour.Print("path cost, detour");
  std::printf("costs %d %d\n", a, b);
  return 0;
}
