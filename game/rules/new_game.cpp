/*
 * Starts a new game by clearing every roster slot, resetting the global party, applying the
 * system's starting values, and then running the initial event's first page through the caller's
 * executor table. Reset must come before the party-variable writes, because it sizes the common
 * variables those writes go through.
 */
#include "game/rules/new_game.h"

#include "datamodel/event.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "game/rules/party.h"
#include "game/rules/roster.h"

namespace {

void FreeRoster() {
  // Resize first so the roster always has kRosterSize slots, then clear every one of them.
  g_Roster.resize(kRosterSize);
  for (cFriend& c : g_Roster) {
    c.SetDefault();
    c.m_nClass = 0;
  }
}

int RunInitialEvent(const WorldActionExecutor* executors, int executorCount) {
  if (g_StartEvent.m_vPage.empty()) return 0;
  int done = 0;
  for (cEventAct& action : g_StartEvent.m_vPage[0].m_vAct) {
    int kind = action.m_nKind;
    // A null table, an out-of-range kind or an empty entry skips the action without counting it.
    if (!executors || kind < 0 || kind >= executorCount || !executors[kind]) continue;
    if (executors[kind](action)) ++done;
  }
  return done;
}

}  // namespace

int StartNewGame(const WorldActionExecutor* executors, int executorCount) {
  FreeRoster();
  cParty& p = g_Party;
  // Reset sizes m_vCommon, and ClampPartyVars, SetMoney and the other variable setters below write
  // into it through CommonVarOf, which finds nothing in an unsized vector.
  p.Reset();
  p.ClampPartyVars();
  p.SetMoney(0);
  p.SetLinkedVar(0);
  p.m_vStock.clear();
  p.ShapeStock();
  p.MoveToWorldStart();
  p.m_nCycle = 0;
  p.InitScoutCandidates();
  p.InitBgmTable(g_System.m_vSceneBgm);
  p.SetDifficulty(g_System.m_nDifficultyInit);
  // One defeat counter for each enemy record, all at 0.
  p.m_vDefeated.assign(g_EnemyTable.size(), 0);
  p.m_nWindowHue = g_System.m_sInitWindowColor;
  p.m_nWindowBright = g_System.m_sInitWindowBright;
  p.m_nWindowAlpha = g_System.m_sInitWindowAlpha;
  // The initial event runs last, so its actions see the fully set-up party.
  return RunInitialEvent(executors, executorCount);
}
