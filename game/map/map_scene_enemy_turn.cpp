// The enemies' turn: phase 29 hands each enemy that may act to phase 30,
// which shows its ranges, moves it, shows its target and acts, one step
// every 120 ms on the step timer.
#include "datamodel/system.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/image_table.h"
#include "game/map/map_scene.h"
#include "game/rules/chara_setup.h"

namespace {

constexpr DWORD kStepMs = 120;

VECTOR_CLASS<GridPoint> CellsOf(const MapGrid& g, const CellGrid& grid) {
  VECTOR_CLASS<GridPoint> cells;
  for (int y = 0; y < g.Height(); ++y) {
    for (int x = 0; x < g.Width(); ++x) {
      if (grid[g.GridIndex(x, y)]) cells.push_back(GridPoint{x, y});
    }
  }
  return cells;
}

// The map, the cells of an overlay grid (or none) and the cursor.
void DrawAIFrame(cMapScene& s, const CellGrid* overlay) {
  if (overlay) {
    const VECTOR_CLASS<GridPoint> cells = CellsOf(s.m_Grid, *overlay);
    s.DrawMapWithCells(1, &cells);
  } else {
    s.DrawMapDefault();
  }
  if (!lpDTCon) return;
  const CursorEntry& c = g_Cursor.Top();
  DDBlt(&lpDTCon->backBuffer, (c.nCellX - s.m_nViewX) * kMapCell, (c.nCellY - s.m_nViewY) * kMapCell,
        kMapCell, kMapCell, &g_Surfaces[IMG_ACCESSORY], 0, kMapCell, 1);
}

void NextStep(cMapScene& s) {
  s.StartStepTimer();
  ++s.m_nStep;
}

// Step 0: the acting unit's ranges from its cell.
void ShowRanges(cMapScene& s, MapUnit& u) {
  s.m_lpTarget = nullptr;
  s.CursorFromView(g_Cursor.Top());
  if (g_System.m_nBattleMode == 1 && u.m_lpChara) SelectBattleSkill(*u.m_lpChara);
  s.m_Grid.CalcRegion(u, u.m_nX, u.m_nY);
  s.m_Grid.CalcMoveRange(u, u.m_nX, u.m_nY);
  s.m_Grid.CalcAttackRange(u, u.m_nX, u.m_nY);
  s.m_Grid.FillRange(u, u.m_nX, u.m_nY, 1);
  s.StartStepTimer();
  s.m_nStep = 1;
}

// Step 1: the choice and the move.
void ChooseAndMove(cMapScene& s, MapUnit& u) {
  s.m_lpTarget = s.AIChooseAction(u);
  if (s.m_Grid.MoveUnit(u, u.m_nDestX, u.m_nDestY, &s.m_Grid.MoveGrid())) u.SyncHeldEvent();
  s.SetCursorAt(g_Cursor.Top(), u.m_nX, u.m_nY);
  NextStep(s);
}

// Step 2: the target's cell and the reach of the action around it.
void ShowTarget(cMapScene& s, MapUnit& u) {
  if (MapUnit* t = s.m_lpTarget) {
    s.SetCursorAt(g_Cursor.Top(), t->m_nX, t->m_nY);
    if (s.m_nAIAction == 1) s.m_Grid.FillRange(u, t->m_nX, t->m_nY, 1);
    if (s.m_nAIAction == 2) s.m_Grid.FillRange(u, t->m_nX, t->m_nY, 0);
  }
  NextStep(s);
}

// Step 4: the action, then the battle or the next enemy.
void Act(cMapScene& s, MapUnit& u) {
  if (s.StartAIAction(u, s.m_lpTarget)) {
    s.m_nPhase = MAP_BATTLE_START;
    s.m_nStep = 0;
    return;
  }
  if (s.EndAction(&u)) return;
  g_Cursor.ResetKeepTop();
  s.m_nPhase = MAP_ENEMY_TURN_NEXT;
  s.m_nStep = 0;
}

}  // namespace

void cMapScene::PhaseEnemyTurnNext(cScene* scene) {
  auto& s = *static_cast<cMapScene*>(scene);
  s.DrawMapDefault();
  for (MapUnit* u : s.m_vEnemy) {
    if (!s.CanAct(u)) continue;
    s.m_lpActor = u;
    s.SetCursorAt(g_Cursor.Top(), u->m_nX, u->m_nY);
    s.m_nPhase = MAP_ENEMY_AI;
    s.m_nStep = 0;
    return;
  }
  if (s.TurnEnd(1)) return;
  g_Cursor.ResetKeepTop();
  if (IsActiveUnit(s.m_lpLeader)) s.SetCursorAt(g_Cursor.Top(), s.m_lpLeader->m_nX, s.m_lpLeader->m_nY);
  if (s.TurnStart(0)) return;
  s.m_nPhase = MAP_PLAYER_TURN;
  s.m_nStep = 0;
}

void cMapScene::PhaseEnemyAI(cScene* scene) {
  auto& s = *static_cast<cMapScene*>(scene);
  MapUnit* u = s.m_lpActor;
  if (!u) {
    s.m_nPhase = MAP_ENEMY_TURN_NEXT;
    s.m_nStep = 0;
    return;
  }
  if (s.m_nStep == 0) ShowRanges(s, *u);
  const int showNear = s.m_nStep == 3 && s.m_lpTarget;
  DrawAIFrame(s, s.m_nStep == 1 ? &s.m_Grid.MoveGrid() : showNear ? &s.m_Grid.NearGrid() : nullptr);
  if (!s.StepTimerElapsed(kStepMs)) return;
  switch (s.m_nStep) {
    case 1:
      ChooseAndMove(s, *u);
      break;
    case 2:
      ShowTarget(s, *u);
      break;
    case 3:
      NextStep(s);
      break;
    default:
      Act(s, *u);
      break;
  }
}
