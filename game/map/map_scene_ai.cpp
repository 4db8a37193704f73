// The enemy AI: the choice of a movement-AI entry, its conditions, and the
// searches for a target of the player's side, of the unit's own side or a
// destination point, each ending in where the unit heads; then the action.
#include <cstdint>

#include "datamodel/group_pos.h"
#include "datamodel/stage.h"
#include "datamodel/system.h"
#include "game/engine/battle_request.h"
#include "game/map/enemy_ai_battle.h"
#include "game/map/map_scene.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/value_helpers.h"
#include "platform/core/crt.h"

namespace {

// Starting best score for targets on the player's side; a candidate counts only if its score is
// strictly above this.
constexpr int kWorstTarget = -100000;
// Starting best score for the own side and for places; the same strict comparison applies.
constexpr int kWorstFellow = -10000;
// Values of m_nAction and m_nAIAction: wait only moves the unit, fight asks for a battle, heal
// uses a skill on a fellow.
enum { kActWait = 0, kActFight = 1, kActHeal = 2 };
// Values of m_nRange: the whole map (only the region test applies), the attack grid, or the near
// grid.
enum { kRangeMap = 0, kRangeAction = 1, kRangeNear = 2 };

// A non-zero cell marks (x, y) as inside that grid.
int CellOf(const MapGrid& g, const CellGrid& grid, int x, int y) { return grid[g.GridIndex(x, y)]; }

// Within the entry's range and in the region the unit could enter.
int InRange(const MapGrid& g, const cMoveAI& e, int x, int y) {
  // With kRangeMap neither filter runs, so only the region grid decides.
  if (e.m_nRange == kRangeAction && !CellOf(g, g.AttackGrid(), x, y)) return 0;
  if (e.m_nRange == kRangeNear && !CellOf(g, g.NearGrid(), x, y)) return 0;
  return CellOf(g, g.RegionGrid(), x, y) != 0;
}

// The chosen unit is where the action can reach it from the unit's cell.
int WithinActionReach(const MapGrid& g, const cMoveAI& e, const MapUnit& chosen) {
  // Range 0 and range 1 both test the attack grid here; only the near range uses the near grid.
  const CellGrid& grid = e.m_nRange == kRangeNear ? g.NearGrid() : g.AttackGrid();
  return CellOf(g, grid, chosen.m_nX, chosen.m_nY) != 0;
}

// 1 when the unit is grouped and some cell of its group's area holds an active side-0 unit; the
// whole map is scanned, and an ungrouped unit or an empty area gives 0.
int GroupHasAlly(const MapGrid& g, const MapUnit& unit) {
  if (!unit.m_bGroup) return 0;
  const CellGrid& area = g.GroupArea(unit.m_nGroup);
  if (area.empty()) return 0;
  for (int y = 0; y < g.Height(); ++y) {
    for (int x = 0; x < g.Width(); ++x) {
      const MapUnit* u = area[g.GridIndex(x, y)] ? g.UnitAt(x, y) : nullptr;
      if (u && u->IsActive() && u->m_nSide == 0) return 1;
    }
  }
  return 0;
}

// Condition stat 1 reads SP and any other value reads HP, either as the current value or as a
// percent of m_nValue, truncated: current 30 of 120 gives 3000 / 120 = 25.
int StatusValue(const cChara& c, const cMoveAI& e) {
  const cParam& p = c.m_aParam[e.m_nCondStat == 1 ? STAT_SP : STAT_HP];
  if (!e.m_bCondStatPercent) return p.m_nCurrent;
  // A maximum of 0 reads as 0 %.
  return p.m_nValue != 0 ? static_cast<int>(static_cast<int64_t>(p.m_nCurrent) * 100 / p.m_nValue) : 0;
}

// An index outside the common variables reads as 0.
int CommonVar(int n) {
  const auto& vars = g_Party.m_vCommon;
  return n >= 0 && n < static_cast<int>(vars.size()) ? vars[static_cast<size_t>(n)] : 0;
}

// The enabled conditions in order, judged all-true (0) or any-true (1).
int ConditionsHold(const MapGrid& g, const MapUnit& unit, const cMoveAI& e) {
  // One slot per condition kind, so n never exceeds 4.
  int results[4];
  int n = 0;
  if (e.m_bCondNearGroup) results[n++] = GroupHasAlly(g, unit);
  if (e.m_bCondActed) results[n++] = unit.m_bMovedOrActed != 0;
  if (e.m_bCondStatus)
    results[n++] =
        unit.m_lpChara && CompareValues(StatusValue(*unit.m_lpChara, e), e.m_nCondStatValue, e.m_nCondStatOp);
  if (e.m_bCondVar) results[n++] = CompareValues(CommonVar(e.m_nCondVar), e.m_nCondVarValue, e.m_nCondVarOp);
  // All-true: the first false result returns 0, and if none is false the result is !0 = 1.
  // Any-true: the first true result returns 1, else 0. With no enabled condition, all-true holds
  // and any-true fails.
  const int anyTrue = e.m_nJudge == 1;
  for (int i = 0; i < n; ++i) {
    if (results[i] == anyTrue) return anyTrue;
  }
  return !anyTrue;
}

// The character's equipped slot for the skill, or null when FindSkillSlot is negative or the list
// or slot lies outside the table.
cAcqSkill* LearnedCopy(cChara& c, int list, int skill) {
  const int slot = FindSkillSlot(c, list, skill);
  if (slot < 0 || list < 0 || list >= static_cast<int>(c.m_aEquipSkill.size())) return nullptr;
  auto& slots = c.m_aEquipSkill[static_cast<size_t>(list)];
  return slot < static_cast<int>(slots.size()) ? &slots[static_cast<size_t>(slot)] : nullptr;
}

// Where the unit heads for a chosen cell (its detour cell, unless the
// system makes units go straight); 0 when the goal cannot be reached.
int HeadFor(MapGrid& g, MapUnit& unit, int x, int y, int detourX, int detourY) {
  int gx = x, gy = y;
  // A detour counts as given when either coordinate differs from -1.
  if (!g_System.m_bAIMoveSwitch && (detourX != -1 || detourY != -1)) {
    gx = detourX;
    gy = detourY;
  }
  // Reachability is tested first, so an unreachable goal returns 0 before ChooseDestination runs.
  if (!g.CanReach(unit, unit.m_nX, unit.m_nY, gx, gy)) return 0;
  g.ChooseDestination(unit, unit.m_nX, unit.m_nY, gx, gy);
  return 1;
}

}  // namespace

// Entries are tried in list order. The first entry whose conditions pass, whose heal skill (if
// any) is usable, and whose search succeeds decides the action. It returns the target for
// StartAIAction, which is null when the unit only moves.
MapUnit* cMapScene::AIChooseAction(MapUnit& unit) {
  auto* enemy = dynamic_cast<cEnemy*>(unit.m_lpChara);
  if (enemy) {
    for (cMoveAI& e : enemy->m_aMoveAI) {
      // m_bHeld is set as soon as the conditions pass, before the heal test and the search. A
      // latched entry then skips its conditions on every later call, even when this call's search
      // fails.
      if (e.m_bHasCond && !(e.m_bLatch && e.m_bHeld) && !ConditionsHold(m_Grid, unit, e)) continue;
      e.m_bHeld = 1;
      if (e.m_nAction == kActHeal) {
        const cAcqSkill* heal = LearnedCopy(*enemy, e.m_nSkillList, e.m_nSkill);
        if (!heal || !CanHealWithSkill(*enemy, *heal)) continue;
      }
      MapUnit* target = nullptr;
      int found = 0;
      // Codes 0–6 search the player's side. Codes up to 9 search the own side, negatives included,
      // and 10 searches a place. Codes above 10 find nothing, and the entry is skipped.
      if (e.m_nTarget >= 0 && e.m_nTarget <= 6) {
        found = AIEvaluateTargets(unit, e, &target);
      } else if (e.m_nTarget <= 9) {
        found = AIFindFellow(unit, e, &target);
      } else if (e.m_nTarget == 10) {
        found = AIFindPlace(unit, e, &target);
      }
      if (!found) continue;
      m_nAIAction = e.m_nAction;
      // This sets the flag that m_bCondActed tests on later calls.
      unit.m_bMovedOrActed = 1;
      return target;
    }
  }
  // When no entry succeeds, the unit waits on its own cell.
  m_nAIAction = kActWait;
  unit.m_nDestX = unit.m_nX;
  unit.m_nDestY = unit.m_nY;
  return nullptr;
}

// Each active player-side unit in range is scored by the entry's code, and the highest is kept.
// The unit is sent toward it. Wait returns 1 with no target, a fight in reach returns 1 with the
// target, and anything else returns 0 with the destination already chosen.
int cMapScene::AIEvaluateTargets(MapUnit& unit, const cMoveAI& e, MapUnit** target) {
  *target = nullptr;
  int best = kWorstTarget;
  MapUnit* chosen = nullptr;
  int ox = -1, oy = -1;
  for (MapUnit* c : m_vAlly) {
    if (!IsActiveUnit(c) || !InRange(m_Grid, e, c->m_nX, c->m_nY)) continue;
    // In battle mode 1, fight entries pass over units that can use neither a physical nor a
    // magical attack.
    if (e.m_nAction == kActFight && g_System.m_nBattleMode == 1 && c->m_lpChara &&
        !CanUsePhysicalAttack(*c->m_lpChara) && !CanUseMagicalAttack(*c->m_lpChara))
      continue;
    int score = kWorstTarget;
    switch (e.m_nTarget) {
      case 0: {
        // A cost of -1 means no path. A lower cost gives a higher score, so the nearest unit by
        // path wins.
        const int cost = m_Grid.PathCost(unit, unit.m_nX, unit.m_nY, c->m_nX, c->m_nY, &ox, &oy);
        if (cost == -1) continue;
        score = kPathBudget - cost;
        break;
      }
      case 1:
      case 2:
      case 3: {
        if (!unit.m_lpChara || !c->m_lpChara) continue;
        int skip = 0;
        // The target code 1–3 selects what SimulatedBattleValue measures; a set skip flag drops
        // the candidate.
        score = SimulatedBattleValue(*unit.m_lpChara, *c->m_lpChara, g_Stage.Cell(c->m_nX, c->m_nY),
                                     e.m_nTarget, &skip);
        if (skip) continue;
        break;
      }
      case 4:
        // The lowest current HP scores highest: HP 12 gives -12, which beats -40 for HP 40.
        score = c->m_lpChara ? -c->m_lpChara->m_aParam[STAT_HP].m_nCurrent : kWorstTarget;
        break;
      case 5:
        // Leaders take no score; continue bypasses the comparison, so the last active leader in
        // m_vAlly order is chosen.
        if (c->m_bLeader) chosen = c;
        continue;
      default:
        // Only code 6 reaches here: a random score from 0 to 10000.
        score = crt_rand() % 10001;
        break;
    }
    // The strict comparison keeps the first of equal scores.
    if (score > best) {
      best = score;
      chosen = c;
    }
  }
  if (!chosen || !m_Grid.CanReach(unit, unit.m_nX, unit.m_nY, chosen->m_nX, chosen->m_nY)) return 0;
  m_Grid.ChooseDestination(unit, unit.m_nX, unit.m_nY, chosen->m_nX, chosen->m_nY);
  if (e.m_nAction == kActWait) return 1;
  // Heal entries never return a target from the player's side.
  if (e.m_nAction != kActFight || !WithinActionReach(m_Grid, e, *chosen)) return 0;
  *target = chosen;
  return 1;
}

// Code 9 takes the unit itself, code 7 the nearest other fellow by path, and the remaining codes
// the fellow missing the most HP. The unit heads for that fellow, and only heal returns a target.
int cMapScene::AIFindFellow(MapUnit& unit, const cMoveAI& e, MapUnit** target) {
  *target = nullptr;
  int best = kWorstFellow;
  MapUnit* chosen = nullptr;
  int dx = -1, dy = -1;
  for (MapUnit* c : m_vEnemy) {
    if (!IsActiveUnit(c) || !InRange(m_Grid, e, c->m_nX, c->m_nY)) continue;
    if (e.m_nTarget == 9) {
      if (c == &unit) chosen = c;
      continue;
    }
    int score = kWorstFellow;
    int ox = -1, oy = -1;
    // The detour cell from PathCost is kept with the best candidate, in dx and dy.
    if (e.m_nTarget == 7) {
      if (c == &unit) continue;
      const int cost = m_Grid.PathCost(unit, unit.m_nX, unit.m_nY, c->m_nX, c->m_nY, &ox, &oy);
      if (cost == -1) continue;
      score = kPathBudget - cost;
    } else {
      if (!c->m_lpChara) continue;
      const cParam& hp = c->m_lpChara->m_aParam[STAT_HP];
      // Missing HP: a value of 100 with 64 current gives 36. Fellows at full HP score 0 or less
      // and are skipped.
      score = hp.m_nValue - hp.m_nCurrent;
      if (score <= 0) continue;
    }
    if (score > best) {
      best = score;
      chosen = c;
      dx = ox;
      dy = oy;
    }
  }
  if (!chosen) return 0;
  // Codes other than 7 computed no path while scoring, so the chosen fellow's detour cell is
  // filled here.
  if (e.m_nTarget != 7) m_Grid.PathCost(unit, unit.m_nX, unit.m_nY, chosen->m_nX, chosen->m_nY, &dx, &dy);
  if (!HeadFor(m_Grid, unit, chosen->m_nX, chosen->m_nY, dx, dy)) return 0;
  if (e.m_nAction == kActWait) return 1;
  // Fight entries return 0 here after moving.
  if (e.m_nAction != kActHeal || !WithinActionReach(m_Grid, e, *chosen)) return 0;
  // The record carries only the list and skill that the targeting test needs.
  cAcqSkill record;
  record.m_nList = e.m_nSkillList;
  record.m_nSkill = e.m_nSkill;
  if (!unit.m_lpChara || !CanSkillTargetLearned(chosen, unit, record)) return 0;
  *target = chosen;
  // The list and slot are kept for StartAIAction to use.
  m_nAISkillList = e.m_nSkillList;
  m_nAISkillSlot = FindSkillSlot(*unit.m_lpChara, e.m_nSkillList, e.m_nSkill);
  return 1;
}

// The points of the goal group are filtered by range and region, then the nearest by path is
// chosen. Only a wait entry succeeds, and there is never a target.
int cMapScene::AIFindPlace(MapUnit& unit, const cMoveAI& e, MapUnit** target) {
  *target = nullptr;
  const auto& groups = g_Stage.m_vGroupPos;
  if (e.m_nGoal < 0 || e.m_nGoal >= static_cast<int>(groups.size())) return 0;
  const auto& points = groups[static_cast<size_t>(e.m_nGoal)].m_vPos;
  int best = kWorstFellow;
  const GridPoint* chosen = nullptr;
  int dx = -1, dy = -1;
  for (const GridPoint& p : points) {
    // The action range here tests the move grid, not the attack grid that InRange uses.
    if (e.m_nRange == kRangeAction && !CellOf(m_Grid, m_Grid.MoveGrid(), p.x, p.y)) continue;
    if (e.m_nRange == kRangeNear && !CellOf(m_Grid, m_Grid.NearGrid(), p.x, p.y)) continue;
    if (!CellOf(m_Grid, m_Grid.RegionGrid(), p.x, p.y)) continue;
    int ox = -1, oy = -1;
    const int cost = m_Grid.PathCost(unit, unit.m_nX, unit.m_nY, p.x, p.y, &ox, &oy);
    if (cost == -1) continue;
    if (kPathBudget - cost > best) {
      best = kPathBudget - cost;
      chosen = &p;
      dx = ox;
      dy = oy;
    }
  }
  if (!chosen || !HeadFor(m_Grid, unit, chosen->x, chosen->y, dx, dy)) return 0;
  // For any action but wait this returns 0 even though HeadFor has already set the destination.
  return e.m_nAction == kActWait ? 1 : 0;
}

// Fight fills the global battle request, with the target as side A, the AI unit as B, and the
// target's cell as land, then returns 1. Heal uses the saved slot and plays sound 16 on success,
// but returns 0. Other cases return 0.
int cMapScene::StartAIAction(MapUnit& unit, MapUnit* target) {
  if (!target || !target->m_lpChara || !unit.m_lpChara) return 0;
  if (m_nAIAction == kActFight) {
    // The request is reset to defaults so that no field carries over from a previous battle.
    g_BattleRequest = BattleRequest{};
    g_BattleRequest.m_pAllyA = target->m_lpChara;
    g_BattleRequest.m_pEnemyB = unit.m_lpChara;
    g_BattleRequest.m_nLand = g_Stage.Cell(target->m_nX, target->m_nY);
    g_BattleRequest.m_bAttackA = m_nSide;
    return 1;
  }
  if (m_nAIAction == kActHeal) {
    cChara& c = *unit.m_lpChara;
    const int list = m_nAISkillList, slot = m_nAISkillSlot;
    // The saved slot comes from FindSkillSlot and may be negative, so both indices are tested.
    if (list < 0 || list >= static_cast<int>(c.m_aEquipSkill.size()) || slot < 0 ||
        slot >= static_cast<int>(c.m_aEquipSkill[static_cast<size_t>(list)].size()))
      return 0;
    if (UseLearnedSkillOnMap(target, unit,
                             c.m_aEquipSkill[static_cast<size_t>(list)][static_cast<size_t>(slot)]))
      PlayMapSound(16);
  }
  return 0;
}
