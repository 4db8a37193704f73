// The calculation context of one action: a plain attack or a skill of the
// acting fighter turned into hit rate, critical rate, effect amount,
// compatibility type and element. The calculation changes no fighter; the
// application routines at the end do, and only the battle calls them.
#pragma once

#include <string>
#include <vector>

#include "game/battle/battle_chara.h"

// How long a fighter flashes after taking damage, in frames at 60 per second.
constexpr int kHitFlashFrames = 30;

// Appends "<parameter name> + d" or "<parameter name> - d" for a change of
// parameter i (nothing for 0).
void FormatGainText(std::vector<std::string>& list, int i, int delta);

class ActionCalc {
 public:
  ActionCalc();
  // Stores the fighters, terrain and action, then Calc.
  int Setup(cBattleChara* a, cBattleChara* b, cBattleChara* actor, cBattleChara* other, int land,
            int actionType, int skillList, int skillIndex);
  // Computes the results of the stored action; 0 for an unknown type.
  int Calc();
  // The class attack skill of the actor against the other fighter.
  void Attack(cBattleChara& actor, cBattleChara& target);
  // A skill; the calculation target follows from the skill's target.
  void Skill(cBattleChara& actor, const cSkill& skill, cBattleChara& other);
  // The skill the stored action uses (a blank skill when there is none).
  const cSkill& UsedSkill() const;

  // Damage after the target's guard, its element resistance and the limit.
  int FinalDamage(const cBattleChara& target, int amount, int element) const;
  // Recovery (<= 0) after resistance and the battle's recovery rate.
  int FinalRecovery(const cBattleChara& target, int amount, int element) const;

  // Takes amount (randomly scaled) from the fighter's HP; the amount taken.
  int ApplyDamage(cBattleChara& f, int amount) const;
  // Gives -amount HP; the amount (<= 0).
  int ApplyRecovery(cBattleChara& f, int amount) const;
  // The skill's sub-effect A on SP to agility of the target.
  void ApplySubEffectA(cBattleChara& actor, const cSkill& skill, cBattleChara& target) const;
  // Adds delta to parameter i within [0, max]; the change made, also
  // queued as a gain or loss text when the context has a text list.
  int ChangeParam(cBattleChara& f, int i, int delta, int max) const;

  cBattleChara* m_pA = nullptr;
  cBattleChara* m_pB = nullptr;
  cBattleChara* m_pActor = nullptr;
  cBattleChara* m_pOther = nullptr;
  int m_nLand = 0;
  int m_nActionType = kActAttack;
  int m_nSkillList = 0;
  int m_nSkill = 0;
  cBattleChara* m_pTarget = nullptr;  // who receives the effect, or none
  int m_nHit = 0;
  int m_nCrit = 0;
  int m_nAmount = 0;
  int m_nCompatiType = 0;
  int m_nElement = 0;
  // The battle scene's gain and loss texts; none outside the scene.
  std::vector<std::string>* m_pGainTexts = nullptr;

 private:
  using Calculator = void (ActionCalc::*)(cBattleChara& actor, const cSkill& skill);
  void InitKindTable();
  void CalcPhysicalSkill(cBattleChara& actor, const cSkill& skill);
  void CalcMagicSkill(cBattleChara& actor, const cSkill& skill);
  void CalcRecoverySkill(cBattleChara& actor, const cSkill& skill);
  void CalcGuardSkill(cBattleChara& actor, const cSkill& skill);
  void CalcFieldSkill(cBattleChara& actor, const cSkill& skill);
  void CalcDamageSkill(cBattleChara& actor, const cSkill& skill, int hitBase, int attack, int defence);
  void SignedAmount(int amount);
  void TypeAndElement(const cBattleChara& actor, const cSkill& skill);

  Calculator m_aCalc[7] = {};
};
