// A whole enemies' turn on the largest map (64 x 64, terrain costs 1 to 3
// with a few walls): 60 enemies of movement 6 each head for the nearest of
// 12 allies, step by step through the map scene's phases on the virtual
// clock. Timed against the turn's own movement-range searches (one per
// enemy from its starting cell), in one process, round after round.
//
//   enemy_turn_bench [--rounds N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_timer.h"
#include "datamodel/chara_class.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "game/map/map_scene.h"
#include "platform/core/clock.h"

namespace {

constexpr int kSide = 64;
constexpr int kEnemies = 60;
constexpr int kAllies = 12;
constexpr int kMove = 6;

void MakeWorld() {
  g_LandTable.assign(5, cLand());
  for (int i = 0; i < 4; ++i) g_LandTable[i].m_nMoveCost = i == 0 ? 1 : i;
  g_LandTable[4].m_bNoEntry = 1;
  g_ClassTable.assign(2, cClass());
  g_ClassTable[1].m_nMove = kMove;
  g_Stage.Resize(kSide, kSide);
  std::mt19937 rng(7);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) g_Stage.Cell(x, y) = rng() % 20 == 0 ? 4 : static_cast<int>(rng() % 4);
  }
}

// A free, passable cell drawn at random.
GridPoint FreeCell(cMapScene& s, std::mt19937& rng) {
  for (;;) {
    const int x = static_cast<int>(rng() % kSide), y = static_cast<int>(rng() % kSide);
    if (g_Stage.Cell(x, y) != 4 && !s.m_Grid.UnitAt(x, y)) return GridPoint{x, y};
  }
}

void Populate(cMapScene& s) {
  std::mt19937 rng(11);
  cMoveAI nearest;
  nearest.m_nTarget = 0;
  for (int i = 0; i < kEnemies + kAllies; ++i) {
    const int enemy = i < kEnemies;
    cChara* c = enemy ? static_cast<cChara*>(&s.m_lEnemyRecord.emplace_back())
                      : static_cast<cChara*>(&s.m_lGuest.emplace_back());
    c->m_nClass = 1;
    if (enemy) s.m_lEnemyRecord.back().m_aMoveAI = {nearest};
    MapUnit& u = s.m_lUnitStore.emplace_back();
    u.m_lpChara = c;
    u.m_nSide = enemy;
    u.m_bOnMap = 1;
    u.m_nMove = kMove;
    const GridPoint p = FreeCell(s, rng);
    s.m_Grid.PlaceUnit(u, p.x, p.y);
    (enemy ? s.m_vEnemy : s.m_vAlly).push_back(&u);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
  }
  MakeWorld();
  UseVirtualClock(0);
  Samples turn, ranges;
  int moved = 0;
  for (int r = 0; r < rounds; ++r) {
    cMapScene scene;
    scene.m_Grid.Setup();
    Populate(scene);
    std::vector<GridPoint> start;
    for (MapUnit* u : scene.m_vEnemy) start.push_back(GridPoint{u->m_nX, u->m_nY});
    ranges.Time([&] {
      for (MapUnit* u : scene.m_vEnemy) scene.m_Grid.CalcMoveRange(*u, u->m_nX, u->m_nY);
    });
    scene.m_nSide = 0;
    scene.m_nPhase = MAP_ENEMY_TURN_NEXT;
    turn.Time([&] {
      while (scene.m_nPhase != MAP_PLAYER_TURN) {
        AdvanceVirtualClock(120);
        scene.Update();
      }
    });
    moved = 0;
    for (size_t i = 0; i < start.size(); ++i) {
      const MapUnit* u = scene.m_vEnemy[i];
      moved += u->m_nX != start[i].x || u->m_nY != start[i].y;
    }
  }
  UseRealClock();
  turn.Print("enemy turn (60 units)");
  ranges.Print("their movement ranges");
  std::printf("ratio (median) %.2f  (%d of %d enemies moved)\n", turn.Median() / ranges.Median(), moved,
              kEnemies);
  return 0;
}
