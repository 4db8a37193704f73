/*
 * Builds a fighter as a copy of a map character or enemy, moves terrain bonuses on and off it,
 * finds its equipped skill slots and answers the calculation's queries. Those queries fall back on
 * the skill's own values when the fighter has no character. SetupFromChara or SetupFromEnemy run
 * after ResetForBattle. The fight then changes the copy's parameters and slot uses, and
 * RenewMapChara carries them back to the character afterwards. A process-wide fallen filter,
 * cleared by a program reset, can stop a fallen ally from being recorded.
 */
#include "game/battle/battle_chara.h"

#include "datamodel/clamp_limits.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/party.h"
#include "game/rules/value_helpers.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kFirstBonusStat = 2;  // attack; HP and SP take no terrain bonus

FallenFilter g_pFallenFilter = nullptr;
// Clears the installed filter whenever the RESET_PROGRAMS reset runs.
const ProcessResetPart kResetFallenFilter(RESET_PROGRAMS, [] { g_pFallenFilter = nullptr; });

}  // namespace

void cBattleChara::ResetForBattle() {
  *this = cBattleChara{};
}

void cBattleChara::CopyChara(cChara& chara) {
  // Equipment bonuses are recomputed first so the copied current values include them.
  chara.RecalcEquipBonus();
  m_pChara = &chara;
  m_strName = chara.m_strName;
  m_bComputer = chara.m_bEnemy;
  m_bLeader = chara.m_bLeader;
  m_nClass = chara.m_nClass;
  m_nCompatiType = chara.m_nCompatiType;
  for (int i = 0; i < kStatCount; ++i) {
    const cParam& p = chara.m_aParam[i];
    // From attack on, the value with its bonuses is this fight's maximum.
    m_aParam[i].m_nValue = i < kFirstBonusStat ? p.m_nValue : p.m_nCurrent;
    m_aParam[i].m_nCurrent = p.m_nCurrent;
  }
  // The fight spends uses on this copy, and RenewMapChara writes them back.
  m_aEquipSkill = chara.m_aEquipSkill;
}

void cBattleChara::SetupFromChara(cChara& chara) {
  CopyChara(chara);
  // Outside automatic battle the list stays as ResetForBattle left it, empty.
  if (g_System.m_nBattleMode != 1) return;
  m_aBattleAI.clear();
  int list = -1, slot = -1;
  GetBattleSkillPos(chara, &list, &slot);
  const cAcqSkill* entry = SlotEntry(list, slot);
  // With no selected skill, or an empty slot, the fighter gets no battle-AI entry.
  if (!entry || entry->m_nSkill == 0) return;
  cBattleAI ai;
  ai.m_nAction = kActSkill;
  ai.m_nSkillList = list;
  ai.m_nSpare = slot;
  ai.m_nSkill = entry->m_nSkill;
  m_aBattleAI.push_back(ai);
}

void cBattleChara::SetupFromEnemy(cEnemy& enemy) {
  CopyChara(enemy);
  m_aBattleAI = enemy.m_aBattleAI;
  // Each skill entry is tied to the slot that holds its skill (-1: none).
  for (cBattleAI& ai : m_aBattleAI) {
    // FindSkillSlot's -1 makes SlotEntry return null, so such an entry counts 0 uses when it is
    // judged.
    if (ai.m_nAction != kActAttack) ai.m_nSpare = FindSkillSlot(enemy, ai.m_nSkillList, ai.m_nSkill);
  }
}

void cBattleChara::StartAction() {
  // Lets AutoChoose's quick pass run again in this action.
  m_bQuickUsed = 0;
  m_Guard = GuardState{};
  ++m_nActCount;
}

void cBattleChara::MoveTerrainBonus(const cLand& land, int sign) {
  for (int i = kFirstBonusStat; i < kStatCount; ++i) {
    int d = land.m_anCorrect[i];
    if (d == 0) continue;
    // Percent bonuses are taken of the fight's maximum, so removing the same land takes off the
    // same amount: 20 percent of maximum 50 is 10 either way. The result is held within
    // 0..StatLimit(i).
    if (land.m_bCorrectPercent) d = MulPercentRound(Max(i), d);
    AddClamp(&m_aParam[i].m_nCurrent, sign * d, 0, Limits().StatLimit(i));
  }
}

void cBattleChara::ApplyTerrain(const cLand* land, const cLand* old) {
  // The old terrain comes off before the new one goes on.
  if (old) MoveTerrainBonus(*old, -1);
  if (land) MoveTerrainBonus(*land, 1);
}

void cBattleChara::RestoreHpSp() {
  for (int i : {0, 1}) m_aParam[i].m_nCurrent = m_aParam[i].m_nValue;
}

cAcqSkill* cBattleChara::SlotEntry(int list, int slot) {
  // Negative or out-of-range positions, such as the -1 defaults, give null.
  if (list < 0 || slot < 0 || list >= static_cast<int>(m_aEquipSkill.size())) return nullptr;
  auto& slots = m_aEquipSkill[list];
  return slot < static_cast<int>(slots.size()) ? &slots[slot] : nullptr;
}

cAcqSkill* cBattleChara::BattleSkillEntry() {
  if (!m_pChara) return nullptr;
  int list = -1, slot = -1;
  GetBattleSkillPos(*m_pChara, &list, &slot);
  return SlotEntry(list, slot);
}

ActTimeFighter& cBattleChara::Time() {
  // Agility is read again on each call, so the clock sees parameter changes made during the fight.
  m_Time.agility = Cur(8);
  return m_Time;
}

// Without a map character, this and the following queries use the skill's own rates, types and
// element.
int cBattleChara::HitBase(const cSkill& skill) const {
  return m_pChara ? ::HitBase(*m_pChara, skill) : skill.m_nHitRate;
}

int cBattleChara::CritBase(const cSkill& skill) const {
  return m_pChara ? ::CritBase(*m_pChara, skill) : skill.m_nCritRate;
}

int cBattleChara::HitRate(int base, int targetReaction, const cSkill& skill, const cBattleChara& target) const {
  if (g_System.m_bGuardNoEvade && target.m_Guard.active) return 999;
  return HitFormula(base, Cur(6), targetReaction, skill);
}

int cBattleChara::CritRate(int base, int targetReaction, const cSkill& skill) const {
  return CritFormula(base, Cur(6), targetReaction, skill);
}

int cBattleChara::AttackCompatiType(const cSkill& skill) const {
  if (skill.m_bFollowWeaponCompati && m_pChara) return WeaponCompatiType(*m_pChara);
  return skill.m_nCompatiType;
}

int cBattleChara::SkillElement(const cSkill& skill) const {
  return m_pChara ? AttackElement(*m_pChara, skill) : skill.m_nElement;
}

int cBattleChara::ElementResist(int element) const {
  // No element, or no character to ask, means a resistance of 100.
  if (element == 0 || !m_pChara) return 100;
  return ::ElementResist(*m_pChara, element);
}

void ApplyTerrainToChara(cChara& chara, const cLand& land) {
  for (int i = kFirstBonusStat; i < kStatCount; ++i) {
    int d = land.m_anCorrect[i];
    if (d == 0) continue;
    int& cur = chara.m_aParam[i].m_nCurrent;
    // Unlike MoveTerrainBonus, the percent is of the current value: 10 percent of 30 adds 3.
    if (land.m_bCorrectPercent) d = MulPercentRound(cur, d);
    AddClamp(&cur, d, 0, Limits().StatLimit(i));
  }
}

void RenewMapChara(cBattleChara& f, int training) {
  // Training fights are never written back; the call only reports and returns.
  if (training) {
    ECSP("RenewMapChara()はトレーニングでは無効！");
    return;
  }
  cChara* c = f.m_pChara;
  if (!c) return;
  // Any knock-out state marks the character dead.
  c->m_aPlay[kPlayDead] = f.m_nDown != kStanding;
  c->m_aParam[0].m_nCurrent = f.Cur(0);
  c->m_aParam[1].m_nCurrent = f.Cur(1);
  for (size_t list = 0; list < f.m_aEquipSkill.size(); ++list) {
    for (size_t slot = 0; slot < f.m_aEquipSkill[list].size(); ++slot) {
      const cAcqSkill& used = f.m_aEquipSkill[list][slot];
      const cSkill* s = FindSkill(static_cast<int>(list), used.m_nSkill);
      // Only uses of skills with cost type 1 go back, and only into a character slot that still
      // holds the same skill.
      if (!s || s->m_nCostType != 1 || list >= c->m_aEquipSkill.size()) continue;
      auto& own = c->m_aEquipSkill[list];
      if (slot < own.size() && own[slot].m_nSkill == used.m_nSkill) own[slot].m_nUses = used.m_nUses;
    }
  }
  c->RecalcEquipBonus();
  auto* ally = dynamic_cast<cFriend*>(c);
  // Only a knocked-out ally that is a cFriend and not computer-controlled is recorded as fallen,
  // and never when the system revives after a clear.
  if (f.m_nDown == kStanding || f.m_bComputer || !ally || g_System.m_bReviveAfterClear) return;
  if (g_pFallenFilter && !g_pFallenFilter(*c)) return;
  // The party keeps a copy without the leader flag, and the character itself gets class 0.
  cFriend fallen = *ally;
  fallen.m_bLeader = 0;
  g_Party.AddFallen(fallen);
  c->m_nClass = 0;
}

void SetFallenFilter(FallenFilter filter) { g_pFallenFilter = filter; }
