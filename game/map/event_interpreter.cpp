// The map's event interpreter: which pages run for a trigger, their page
// and character conditions, and the special command a page offers.
#include <string>
#include <vector>

#include "datamodel/stage.h"
#include "game/engine/battle_request.h"
#include "game/map/map_scene.h"
#include "game/rules/party.h"
#include "game/rules/value_helpers.h"

namespace {

// Filters of a character test: the ally id, the enemy group and id.
constexpr int kFilterAlly = 1;
// The ally bit tests page.m_nFriend against an ally's chara id, and the enemy bit tests the page's
// enemy group and enemy chara id. kFilterAll applies all three tests, and each test is skipped
// when the page's value for it is 0.
constexpr int kFilterEnemy = 2;
constexpr int kFilterAll = kFilterAlly | kFilterEnemy;

// Where a character condition looks (page.m_nCharaWhere): 0 turns the condition off, 1 is the
// whole map, 2 is the event's own cell, and 3 is one group-position list of the stage.
enum { kAreaNone = 0, kAreaMap = 1, kAreaEventCell = 2, kAreaGroup = 3 };
// Whom it looks at (page.m_nCharaWho): every ally and enemy unit without filters, the allies, the
// enemies, the acting unit, the leader, or the unit holding the event.
enum { kWhoAny = 0, kWhoAlly = 1, kWhoEnemy = 2, kWhoActor = 3, kWhoLeader = 4, kWhoHolder = 5 };

bool IsHolderTrigger(int trigger) { return trigger == TRIG_HOLDER_ACTED || trigger == TRIG_HOLDER_SPECIAL; }
// Every trigger value from TRIG_HOLDER_BATTLE_START to TRIG_HOLDER_BATTLE_LOST counts, both ends
// included.
bool IsFighterTrigger(int trigger) { return trigger >= TRIG_HOLDER_BATTLE_START && trigger <= TRIG_HOLDER_BATTLE_LOST; }

MapUnit* HolderOf(const cEvent& event) { return static_cast<MapUnit*>(event.m_lpHolder); }

// Returns 1 when the unit passes every filter the bits ask for. Example: with m_nFriend 3, an
// ally-side unit (side 0) whose chara has id 3 passes, while an enemy unit fails.
int PassesFilters(const MapUnit& unit, const cEventPage& page, int filters) {
  if ((filters & kFilterAlly) && page.m_nFriend != 0) {
    if (unit.m_nSide != 0 || !unit.m_lpChara || unit.m_lpChara->m_nId != page.m_nFriend) return 0;
  }
  // Without the enemy bit the group and chara id tests are skipped, so the kWhoAlly and kWhoLeader
  // tests never look at them.
  if (!(filters & kFilterEnemy)) return 1;
  if (page.m_bEnemyGroup && page.m_nEnemyGroup != 0) {
    if (!unit.IsEnemySide() || !unit.m_bGroup || unit.m_nGroup != page.m_nEnemyGroup) return 0;
  }
  if (page.m_bEnemyCharaId && page.m_nEnemyCharaId != 0) {
    if (!unit.IsEnemySide() || !unit.m_bCharaId || unit.m_nCharaId != page.m_nEnemyCharaId) return 0;
  }
  return 1;
}

}  // namespace

// Runs the pages that answer a trigger and returns the event result. Passes repeat, up to
// m_nEventPassLimit, for as long as some page ran, so a page whose condition became true through
// another page's actions still runs in the same call.
int cMapScene::RunEvents(MapUnit* actor, int trigger) {
  m_nTrigger = trigger;
  // A holder trigger with no actor, or an actor holding no event, cannot match any page, so it
  // returns before any done flag is reset.
  if (IsHolderTrigger(trigger) && !(actor && actor->m_lpHeldEvent)) return 0;
  if (IsFighterTrigger(trigger)) {
    // Each side uses its first non-null fighter. The call ends unless both units are found and at
    // least one of them holds an event.
    MapUnit* ally = FindUnitOfChara(g_BattleRequest.m_pAllyA ? g_BattleRequest.m_pAllyA : g_BattleRequest.m_pAllyB);
    MapUnit* enemy =
        FindUnitOfChara(g_BattleRequest.m_pEnemyA ? g_BattleRequest.m_pEnemyA : g_BattleRequest.m_pEnemyB);
    if (!ally || !enemy || !(ally->m_lpHeldEvent || enemy->m_lpHeldEvent)) return 0;
  }
  if (trigger == TRIG_STAGE_CLEAR) m_nEventResult = EVRES_NONE;
  // The done flags are cleared only here, so each event runs pages in at most one pass of this
  // call.
  for (cEvent& e : g_Stage.m_vEvent) e.m_bDone = 0;
  for (int pass = 0; pass < m_nEventPassLimit; ++pass) {
    if (!RunEventPass(actor, trigger)) break;
    // An action that set a result (clear, game over, go back) stops the passes, and the result is
    // applied and returned.
    if (m_nEventResult != EVRES_NONE) {
      ApplyEventResult(m_nEventResult, trigger);
      return m_nEventResult;
    }
  }
  // A stage-clear check that nothing stopped lets the clear go ahead.
  if (trigger == TRIG_STAGE_CLEAR) m_nEventResult = EVRES_CLEAR;
  return m_nEventResult;
}

// One walk over the events not yet done, each event's pages in order. It returns 1 when any page
// ran, which lets RunEvents try another pass.
int cMapScene::RunEventPass(MapUnit* actor, int trigger) {
  m_nTrigger = trigger;
  m_lpPage = nullptr;
  int ran = 0;
  for (cEvent& event : g_Stage.m_vEvent) {
    if (event.m_bDone) continue;
    m_bPageRan = 0;
    for (cEventPage& page : event.m_vPage) {
      // m_lpPage is set before the checks because the event thread reads its actions from it when
      // RunCurrentPage starts.
      m_lpPage = &page;
      if (!CheckPageCondition(event, page) || page.m_nTrigger != trigger) continue;
      if (IsHolderTrigger(trigger) && (!actor || actor->m_lpHeldEvent != &event)) continue;
      if (IsFighterTrigger(trigger)) {
        // For the fighter triggers the event's holder must be one of the four characters of the
        // current battle request.
        const cChara* holder = HolderOf(event) ? HolderOf(event)->m_lpChara : nullptr;
        const BattleRequest& r = g_BattleRequest;
        if (!holder || (holder != r.m_pAllyA && holder != r.m_pAllyB && holder != r.m_pEnemyA &&
                        holder != r.m_pEnemyB))
          continue;
      }
      // After one page of an event has run, later pages of that event run only when they are
      // marked as chained.
      if (m_bPageRan && !page.m_bChain) continue;
      // m_vCondition receives the units that met the condition, and actions such as warp, status
      // and learn skill act on them.
      if (!CheckPageCharaCondition(actor, event, page, &m_vCondition)) continue;
      m_lpEvent = &event;
      RunCurrentPage();
      event.m_bDone = 1;
      m_bPageRan = 1;
      ran = 1;
      // Only this event's remaining pages are skipped; the pass goes on to the next event.
      if (m_nEventResult != EVRES_NONE) break;
    }
  }
  return ran;
}

// Turn A with step 0 needs that exact turn, and with step 1 that turn or a later one. Any other
// step y needs turn % y == x, so x 1 with y 3 matches turns 1, 4 and 7. Turn B is an inclusive
// range, and first-try pages fail once the stage was cleared before.
int cMapScene::CheckPageCondition(const cEvent& event, const cEventPage& page) {
  const int t = m_nTurn;
  if (page.m_bTurnA) {
    const int x = page.m_nTurnA, y = page.m_nTurnAStep;
    if (y == 0 && t != x) return 0;
    if (y == 1 && t < x) return 0;
    if (y != 0 && y != 1 && t % y != x) return 0;
  }
  if (page.m_bTurnB && (t < page.m_nTurnBFrom || t > page.m_nTurnBTo)) return 0;
  if (page.m_bEventVal && !CompareValues(event.m_nReserved, page.m_nEventVal, page.m_nEventValCmp)) return 0;
  if (page.m_nGVal != 0) {
    const auto& common = g_Party.m_vCommon;
    const int value =
        page.m_nGVal > 0 && page.m_nGVal < static_cast<int>(common.size()) ? common[static_cast<size_t>(page.m_nGVal)] : 0;
    if (!CompareValues(value, page.m_nGValValue, page.m_nGValCmp)) return 0;
  }
  if (page.m_bFirstTry && m_bClearedBefore) return 0;
  return 1;
}

// With no area the condition passes and the list is left as it is. Is-value 1 inverts the result:
// the condition passes only when no unit matched, and the list is then emptied.
int cMapScene::CheckPageCharaCondition(MapUnit* actor, const cEvent& event, const cEventPage& page,
                                       std::vector<MapUnit*>* list) {
  if (page.m_nCharaWhere == kAreaNone) return 1;
  int found = FindCharasForCondition(actor, event, page, list);
  if (page.m_nCharaIs == 1) {
    found = !found;
    if (list) list->clear();
  }
  return found;
}

int cMapScene::FindCharasForCondition(MapUnit* actor, const cEvent& event, const cEventPage& page,
                                      std::vector<MapUnit*>* list) {
  if (list) list->clear();
  switch (page.m_nCharaWho) {
    case kWhoAny: {
      // Both searches run even when allies were found, so a list gets every matching ally and
      // enemy. The filters are 0, so only activity and area are tested.
      const int allies = FindAlliesInArea(event, page, 0, list);
      const int enemies = FindEnemiesInArea(event, page, 0, list);
      return allies || enemies;
    }
    case kWhoAlly:
      return FindAlliesInArea(event, page, kFilterAlly, list);
    case kWhoEnemy:
      return FindEnemiesInArea(event, page, kFilterEnemy, list);
    case kWhoActor:
      return TestCharaForCondition(actor, event, page, kFilterAll, list);
    case kWhoLeader:
      // The leader is only tested against the ally id filter.
      return TestCharaForCondition(m_lpLeader, event, page, kFilterAlly, list);
    case kWhoHolder:
      return TestCharaForCondition(HolderOf(event), event, page, kFilterAll, list);
    default:
      return 0;
  }
}

// With a list, every match is collected; without one, the search stops at the first match.
int cMapScene::FindAlliesInArea(const cEvent& event, const cEventPage& page, int filters,
                                std::vector<MapUnit*>* list) {
  int found = 0;
  for (MapUnit* u : m_vAlly) {
    if (!TestCharaForCondition(u, event, page, filters, list)) continue;
    found = 1;
    if (!list) return 1;
  }
  return found;
}

int cMapScene::FindEnemiesInArea(const cEvent& event, const cEventPage& page, int filters,
                                 std::vector<MapUnit*>* list) {
  int found = 0;
  for (MapUnit* u : m_vEnemy) {
    if (!TestCharaForCondition(u, event, page, filters, list)) continue;
    found = 1;
    if (!list) return 1;
  }
  return found;
}

int cMapScene::TestCharaForCondition(MapUnit* unit, const cEvent& event, const cEventPage& page, int filters,
                                     std::vector<MapUnit*>* list) {
  if (!IsActiveUnit(unit) || !PassesFilters(*unit, page, filters)) return 0;
  switch (page.m_nCharaWhere) {
    case kAreaMap:
      break;
    case kAreaEventCell:
      if (!IsCharaAtEvent(*unit, event)) return 0;
      break;
    case kAreaGroup:
      if (!IsCharaInGroup(*unit, page.m_nGroupPos)) return 0;
      break;
    // Unknown area values fail. kAreaNone never reaches here, because CheckPageCharaCondition
    // returns before this call.
    default:
      return 0;
  }
  if (list) list->push_back(unit);
  return 1;
}

int cMapScene::IsCharaAtEvent(const MapUnit& unit, const cEvent& event) {
  return unit.m_nX == event.m_nX && unit.m_nY == event.m_nY;
}

// A group index outside the stage's group-position list fails.
int cMapScene::IsCharaInGroup(const MapUnit& unit, int group) {
  const auto& groups = g_Stage.m_vGroupPos;
  if (group < 0 || group >= static_cast<int>(groups.size())) return 0;
  return IsCellInList(unit.m_nX, unit.m_nY, groups[static_cast<size_t>(group)].m_vPos);
}
