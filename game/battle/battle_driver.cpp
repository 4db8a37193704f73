/*
 * Runs one fight to its end without drawing. The clock names each next actor, and TakeTurn lets
 * the computer choose and carry out actions, recording one text line per action. The loop stops at
 * a knock-out or when the battle time is over. Results are then appended, and ordinary fighters
 * are written back to their characters.
 */
#include "game/battle/battle_driver.h"

#include "datamodel/value_functions.h"
#include "game/battle/battle_fight.h"
#include "game/engine/battle_request.h"
#include "platform/core/crt.h"

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  std::string text;
  StrFormat(text, format, args...);
  return text;
}

// "A attack hit 12 (B 38)": who acted, what, how it ended, and the
// target's HP after it.
std::string ActionLine(cBattleFight& fight, int done) {
  // These tables are indexed by the chosen type and the pop kind, so both must stay in range. A
  // line reads like "A skill 2:5 hit 12 (B 38)".
  static const char* const kTypes[] = {"attack", "skill", "quick", "stock", "none"};
  static const char* const kKinds[] = {"miss", "hit", "critical", "recovery"};
  cBattleChara& actor = fight.Actor();
  std::string line = Format("%c %s", actor.Side() == FighterSide::kA ? 'A' : 'B', kTypes[fight.m_Chosen.type]);
  if (fight.m_Chosen.type != kActAttack && fight.m_Chosen.type != kActNone) {
    line += Format(" %d:%d", fight.m_Chosen.skillList, fight.m_Chosen.skill);
  }
  cBattleChara* target = fight.m_Calc.m_pTarget;
  // Without an armed pop, the line names only the result of the execution.
  if (fight.m_Chosen.type == kActNone || !target || !target->m_Pop.armed) {
    line += done ? " done" : " nothing";
    return line;
  }
  line += Format(" %s %d (%c %d)", kKinds[target->m_Pop.kind], target->m_Pop.value,
                  target->Side() == FighterSide::kA ? 'A' : 'B', target->Cur(0));
  return line;
}

// One turn of the acting fighter; a quick action lets it choose again.
void TakeTurn(cBattleFight& fight, BattleOutcome& out) {
  cBattleChara& actor = fight.Actor();
  // StartAction runs once per turn, so the loop below allows at most one quick action.
  actor.StartAction();
  for (;;) {
    // Pops and target are cleared so ActionLine sees only this action's.
    fight.m_A.m_Pop = fight.m_B.m_Pop = DamagePop{};
    fight.m_Calc.m_pTarget = nullptr;
    fight.AutoChoose(actor, fight.Other());
    int done = fight.ExecuteChosenAction();
    out.actions.push_back(ActionLine(fight, done));
    // Both fighters' agility is refreshed after each action for the clock.
    fight.m_A.Time();
    fight.m_B.Time();
    bool down = fight.m_A.m_nDown != kStanding || fight.m_B.m_nDown != kStanding;
    if (down || fight.m_Chosen.type != kActQuick) return;
  }
}

}  // namespace

BattleOutcome RunHeadlessBattle(BattleRequest& request, unsigned seed, int stageCleared) {
  crt_srand(seed);
  BattleOutcome out;
  cBattleFight fight;
  fight.Init(request);
  fight.m_bStageCleared = stageCleared;
  for (;;) {
    int next = fight.Clock().ChooseNextActor();
    if (next == kBattleTimeOver) break;
    // kNobodyYet: the clock has moved on without an actor, so ask again.
    if (next == kNobodyYet) continue;
    fight.m_nActing = next == kFighterAActs ? FighterSide::kA : FighterSide::kB;
    TakeTurn(fight, out);
    if (fight.m_A.m_nDown != kStanding || fight.m_B.m_nDown != kStanding) break;
  }
  fight.ApplyResults(out.results);
  out.trainingEnded = fight.m_bTrainingEnded;
  // Training fights leave their characters untouched.
  if (!request.m_bTraining) {
    RenewMapChara(fight.m_A, 0);
    RenewMapChara(fight.m_B, 0);
  }
  return out;
}
