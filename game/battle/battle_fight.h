// The logic of one fight between fighter A (left) and fighter B (right):
// set-up from the battle request, execution of the chosen action, the
// automatic choice from battle-AI lists, and the results. The battle scene
// drives it phase by phase and draws it; the headless driver runs it whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/action_calc.h"
#include "game/rules/act_time_clock.h"
#include "game/rules/has_skill.h"

struct BattleRequest;

// Action types beyond those of a calculation: the turn passes unused.
constexpr int kActNone = 4;

// The action chosen for the acting fighter.
struct ChosenAction {
  int type = kActNone;
  int skillList = 0;
  int skill = 0;
  cAcqSkill* slot = nullptr;      // equipped skill used (skill and quick)
  const cHasSkill* stock = nullptr;  // party stock entry used (stock item)
  int quickMode = 0;              // set by the command menu
};

class cBattleFight {
 public:
  // Both fighters from the request's characters, their sides, action
  // values, the terrain's bonuses and the action-time order.
  void Init(BattleRequest& request);

  // --- Execution ---
  // Carries out m_Chosen for the acting side; 1 when it took effect.
  int ExecuteChosenAction();
  int ExecuteAttack(cBattleChara& actor, cBattleChara& target);
  int ExecuteSkill(cBattleChara& actor, const cSkill& skill, cBattleChara& other);

  // --- Automatic choice ---
  // Fills m_Chosen for a fighter the computer controls.
  void AutoChoose(cBattleChara& f, cBattleChara& opponent);
  // One pass over the battle-AI list (quick entries only, or the others);
  // 1 when an entry was chosen.
  int ChooseFromBattleAI(cBattleChara& f, cBattleChara& opponent, int quickPass);
  // 1 when every condition holds for f against opponent.
  int AIConditionsHold(const cBattleChara& f, const VECTOR_CLASS<cBattleAICond>& conds,
                       const cBattleChara& opponent) const;

  // --- Results ---
  // Recovery of the standing fighters, training wins, knock-out lines,
  // experience, money and level-ups, appended to lines.
  void ApplyResults(std::vector<std::string>& lines);
  // End-of-battle HP and SP from equipment and terrain.
  void EndOfBattleRecovery(cBattleChara& f);

  cBattleChara& Actor() { return m_nActing == FighterSide::kA ? m_A : m_B; }
  cBattleChara& Other() { return m_nActing == FighterSide::kA ? m_B : m_A; }
  ActTimeClock& Clock() { return *m_pClock; }

  cBattleChara m_A;
  cBattleChara m_B;
  ActionCalc m_Calc;
  ChosenAction m_Chosen;
  FighterSide m_nActing = FighterSide::kA;
  int m_nLand = 0;
  int m_bTraining = 0;
  int m_bStageCleared = 0;  // the map says this stage was cleared before
  int m_bTrainingEnded = 0;
  BattleRequest* m_pRequest = nullptr;  // its win counters change

 private:
  using Executor = int (cBattleFight::*)(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int ExecuteAttackSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int ExecuteSupportSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int ExecuteGuardSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int ExecuteTimeSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int ExecuteTerrainSkill(cBattleChara& actor, const cSkill& skill, cBattleChara* target);
  int RollHit(cBattleChara* target);
  // The action-time order rebuilt from the current tick with today's agility.
  void RebuildOrder(int dropCurrent);
  void ApplySignedAmount(cBattleChara& target, int amount);
  void ConsumeResource(cBattleChara& actor);
  void SetActingSides(cBattleChara& actor);
  int AIValue(const cBattleChara& subject, const cBattleAICond& cond) const;
  void TrainingResults(std::vector<std::string>& lines);
  void OrdinaryResults(std::vector<std::string>& lines);
  void GiveExperienceAndMoney(std::vector<std::string>& lines);

  std::unique_ptr<ActTimeClock> m_pClock;
};

// 1 when the equipped skill may be used now (skill command, or quick).
int CanUseSkill(const cBattleChara& f, const cAcqSkill& entry, int quick);
// 1 when the stock item may be used now by f.
int CanUseStockItem(const cBattleChara& f, const cHasSkill& entry);
// 1 when the action is a skill or quick action with a quick skill.
int IsQuickSkill(int actionType, int skillList, int skillIndex);
