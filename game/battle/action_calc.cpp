/*
 * Computes one action's hit rate, critical rate, effect amount, compatibility type and element
 * into the context's public fields. Setup stores the fighters and the action, then Calc either
 * runs Attack or looks up the skill and runs Skill. Skill picks the target from the skill's use
 * mode and dispatches on the skill kind through m_aCalc. The Apply and ChangeParam routines are
 * the only ones that change a fighter, and ChangeParam also adds a text through FormatGainText
 * when m_pGainTexts is set.
 */
#include "game/battle/action_calc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/clamp_limits.h"
#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "game/engine/scene_manager.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/value_helpers.h"

namespace {

// Indices into a fighter's parameters and into a skill's m_aSubA; ApplySubEffectA walks every
// index from kSp up to kStatCount, including the unnamed ones.
enum { kHp = 0, kSp = 1, kAttack = 2, kDefence = 3, kMagic = 4, kResist = 5, kReaction = 7 };

// A function-local static lets lookups return a reference that outlives the call when no skill is
// found.
const cSkill& BlankSkill() {
  static const cSkill blank;
  return blank;
}

// The class's attack skill (a blank skill when the class names none).
const cSkill& ClassAttackSkill(int cls) {
  auto& classes = Limits().Classes();
  // A negative class or one past the table gives the blank skill instead of indexing outside it.
  if (cls < 0 || cls >= static_cast<int>(classes.size())) return BlankSkill();
  const cSkill* s = FindSkill(classes[cls].m_nAttackList, classes[cls].m_nAttackSkill);
  return s ? *s : BlankSkill();
}

// A negative configured maximum becomes 0, so the clamps in ApplyDamage and ApplyRecovery always
// get a lower bound that is not above the upper one.
int DamageLimit() { return std::max(g_System.m_nMaxDamage, 0); }

}  // namespace

ActionCalc::ActionCalc() { InitKindTable(); }

void ActionCalc::InitKindTable() {
  m_aCalc[0] = &ActionCalc::CalcPhysicalSkill;
  m_aCalc[1] = &ActionCalc::CalcMagicSkill;
  m_aCalc[2] = &ActionCalc::CalcRecoverySkill;
  m_aCalc[3] = m_aCalc[5] = &ActionCalc::CalcGuardSkill;
  // Kinds 3 and 5 share the guard calculation and kinds 4 and 6 share the field one; Skill indexes
  // up to 6, so all seven entries are filled here before any Setup.
  m_aCalc[4] = m_aCalc[6] = &ActionCalc::CalcFieldSkill;
}

int ActionCalc::Setup(cBattleChara* a, cBattleChara* b, cBattleChara* actor, cBattleChara* other, int land,
                      int actionType, int skillList, int skillIndex) {
  m_pA = a;
  m_pB = b;
  m_pActor = actor;
  m_pOther = other;
  m_nLand = land;
  m_nActionType = actionType;
  m_nSkillList = skillList;
  m_nSkill = skillIndex;
  return Calc();
}

int ActionCalc::Calc() {
  // With either fighter missing, nothing is computed and the fields keep the results of the last
  // call.
  if (!m_pActor || !m_pOther) return 0;
  if (m_nActionType == kActAttack) {
    Attack(*m_pActor, *m_pOther);
    return 1;
  }
  // Only types from kActSkill to kActStock are skills; any other type gives 0.
  if (m_nActionType < kActSkill || m_nActionType > kActStock) return 0;
  Skill(*m_pActor, UsedSkill(), *m_pOther);
  return 1;
}

const cSkill& ActionCalc::UsedSkill() const {
  if (m_nActionType == kActAttack) return m_pActor ? ClassAttackSkill(m_pActor->m_nClass) : BlankSkill();
  const cSkill* s = FindSkill(m_nSkillList, m_nSkill);
  return s ? *s : BlankSkill();
}

void ActionCalc::Attack(cBattleChara& actor, cBattleChara& target) {
  const cSkill& skill = ClassAttackSkill(actor.m_nClass);
  m_pTarget = &target;
  // The target's reaction is read once and feeds both the hit and the critical rate.
  int reaction = target.Cur(kReaction);
  m_nHit = actor.HitRate(actor.HitBase(skill), reaction, skill, target);
  m_nCrit = actor.CritRate(actor.CritBase(skill), reaction, skill);
  m_nAmount = CalcDamage(actor.Cur(kAttack), target.Cur(kDefence), skill);
  m_nCompatiType = actor.AttackCompatiType(skill);
  // Compatibility scales hit, critical rate and amount together, so it runs after the raw damage
  // and before FinalDamage applies guard, resistance and terrain.
  CompatibilityAdjust(&m_nHit, &m_nCrit, &m_nAmount, m_nCompatiType, target.m_nCompatiType);
  m_nElement = actor.SkillElement(skill);
  m_nAmount = FinalDamage(target, m_nAmount, m_nElement);
}

void ActionCalc::Skill(cBattleChara& actor, const cSkill& skill, cBattleChara& other) {
  (void)other;
  EffectTarget mode = GetSkillUseMode(actor.Side(), m_nActionType, &skill);
  // Only the two fighter modes give a target; with any other mode m_pTarget is null and the damage
  // and signed-amount paths zero their results.
  m_pTarget = mode == EffectTarget::kFighterA ? m_pA : mode == EffectTarget::kFighterB ? m_pB : nullptr;
  // A kind outside 0 to 6 leaves hit, critical rate and amount as they were.
  if (skill.m_nKind < 0 || skill.m_nKind >= 7) return;
  (this->*m_aCalc[skill.m_nKind])(actor, skill);
}

void ActionCalc::TypeAndElement(const cBattleChara& actor, const cSkill& skill) {
  m_nCompatiType = actor.AttackCompatiType(skill);
  m_nElement = actor.SkillElement(skill);
}

void ActionCalc::CalcDamageSkill(cBattleChara& actor, const cSkill& skill, int hitBase, int attack,
                                 int defence) {
  // Type and element are set even without a target, so SetActingSides can still copy the
  // compatibility type.
  TypeAndElement(actor, skill);
  // A damage skill aimed at no fighter computes nothing; it will miss.
  if (!m_pTarget) {
    m_nHit = m_nCrit = m_nAmount = 0;
    return;
  }
  cBattleChara& target = *m_pTarget;
  int reaction = target.Cur(kReaction);
  m_nHit = actor.HitRate(hitBase, reaction, skill, target);
  m_nCrit = actor.CritRate(actor.CritBase(skill), reaction, skill);
  m_nAmount = CalcDamage(actor.Cur(attack), target.Cur(defence), skill);
  CompatibilityAdjust(&m_nHit, &m_nCrit, &m_nAmount, m_nCompatiType, target.m_nCompatiType);
  m_nAmount = FinalDamage(target, m_nAmount, m_nElement);
}

void ActionCalc::CalcPhysicalSkill(cBattleChara& actor, const cSkill& skill) {
  CalcDamageSkill(actor, skill, actor.HitBase(skill), kAttack, kDefence);
}

void ActionCalc::CalcMagicSkill(cBattleChara& actor, const cSkill& skill) {
  // Magic uses the skill's own hit rate in place of the actor's HitBase, and magic against
  // resistance in place of attack against defence.
  CalcDamageSkill(actor, skill, skill.m_nHitRate, kMagic, kResist);
}

// Negative means recovery and positive means damage; e.g. a guard skill with m_aSubA[kHp] = 50
// passes -50 and goes through FinalRecovery. Without a target, hit and amount are zeroed but the
// critical rate stays.
void ActionCalc::SignedAmount(int amount) {
  if (!m_pTarget) {
    m_nHit = 0;
    m_nAmount = 0;
    return;
  }
  m_nAmount = amount < 0 ? FinalRecovery(*m_pTarget, amount, m_nElement)
                         : FinalDamage(*m_pTarget, amount, m_nElement);
}

void ActionCalc::CalcRecoverySkill(cBattleChara& actor, const cSkill& skill) {
  TypeAndElement(actor, skill);
  m_nHit = skill.m_nHitRate;
  m_nCrit = actor.CritBase(skill);
  int r = RecoveryFormula(actor.Cur(kMagic), skill.m_nEffectValue, skill.m_nDamageRate, skill.m_aSubA[kHp]);
  // The formula's result is negated so that recovery takes the negative branch.
  SignedAmount(-r);
}

void ActionCalc::CalcGuardSkill(cBattleChara& actor, const cSkill& skill) {
  TypeAndElement(actor, skill);
  m_nHit = skill.m_nHitRate;
  m_nCrit = actor.CritBase(skill);
  SignedAmount(-skill.m_aSubA[kHp]);
}

// Sets only hit, critical rate, type and element; m_nAmount is not written here.
void ActionCalc::CalcFieldSkill(cBattleChara& actor, const cSkill& skill) {
  TypeAndElement(actor, skill);
  m_nHit = skill.m_nHitRate;
  m_nCrit = actor.CritBase(skill);
}

int ActionCalc::FinalDamage(const cBattleChara& target, int amount, int element) const {
  return ::FinalDamage(amount, element, target.ElementResist(element), m_nLand, target.m_Guard);
}

int ActionCalc::FinalRecovery(const cBattleChara& target, int amount, int element) const {
  return ::FinalRecovery(amount, element, target.ElementResist(element), m_nLand);
}

int ActionCalc::ApplyDamage(cBattleChara& f, int amount) const {
  // The random scaling comes first, then the clamp to [0, limit]; e.g. limit 9999 and a scaled
  // 12000 take 9999, and a negative result takes 0.
  amount = std::clamp(RandomDamageRate(amount), 0, DamageLimit());
  AddClamp(&f.m_aParam[kHp].m_nCurrent, -amount, 0, f.Max(kHp));
  // Only raises the down state to kJustDown; a higher state is kept.
  if (f.Cur(kHp) == 0) f.m_nDown = std::max(f.m_nDown, static_cast<int>(kJustDown));
  f.m_Pop.armed = 1;
  f.m_Pop.value = amount;
  // The flash length scales with the scene speed, e.g. 30 frames at speed 2.0 gives 60.
  if (amount > 0) f.m_nHitFlash = static_cast<int>(kHitFlashFrames * g_SceneManager.m_dSpeed);
  return amount;
}

int ActionCalc::ApplyRecovery(cBattleChara& f, int amount) const {
  // Recovery amounts are at most 0; a positive input becomes 0. Subtracting a negative amount
  // raises HP, capped at Max(kHp).
  amount = std::clamp(amount, -DamageLimit(), 0);
  AddClamp(&f.m_aParam[kHp].m_nCurrent, -amount, 0, f.Max(kHp));
  if (f.Cur(kHp) == 0) f.m_nDown = std::max(f.m_nDown, static_cast<int>(kJustDown));
  // A zero recovery shows no pop; a nonzero one shows as a positive number.
  if (amount != 0) {
    f.m_Pop.armed = 1;
    f.m_Pop.value = -amount;
  }
  return amount;
}

void ActionCalc::ApplySubEffectA(cBattleChara& actor, const cSkill& skill, cBattleChara& target) const {
  (void)actor;
  // Starts at kSp, so HP is never changed here; the HP part of sub-effect A goes through the
  // recovery and guard calculations instead.
  for (int i = kSp; i < kStatCount; ++i) {
    int limit = Limits().StatLimit(i);
    int v = ApplyElementRate(skill.m_aSubA[i], m_nElement, target.ElementResist(m_nElement), m_nLand);
    v = std::clamp(v, -limit, limit);
    // SP is capped at the target's maximum SP; every other parameter is capped at its stat limit.
    ChangeParam(target, i, v, i == kSp ? target.Max(kSp) : limit);
  }
}

int ActionCalc::ChangeParam(cBattleChara& f, int i, int delta, int max) const {
  // A zero change does nothing and adds no text.
  if (delta == 0) return 0;
  int applied = 0;
  // applied is the change actually made after clamping, e.g. current 90, max 100 and delta 30 give
  // 10 and the text "+ 10".
  AddClampReport(&f.m_aParam[i].m_nCurrent, delta, 0, max, &applied);
  if (m_pGainTexts) FormatGainText(*m_pGainTexts, i, applied);
  return applied;
}

void FormatGainText(std::vector<std::string>& list, int i, int delta) {
  if (delta == 0) return;
  std::string text;
  const std::string& name = g_System.m_vParamInfo.At(i).m_strName;
  if (delta > 0) {
    StrFormat(text, "%s + %d", name.c_str(), delta);
  } else {
    StrFormat(text, "%s - %d", name.c_str(), -delta);
  }
  list.push_back(text);
}
