/*
 * Reads and writes the movement-AI and battle-AI entries and their templates through FieldWalk,
 * which visits each field by name in file order and touches a field only when the file version
 * carries it. Move-AI loads renumber targets from older files, and both loads and saves pull
 * target, skill-list, skill and goal references back inside the current table limits. Battle AI
 * fits its skill reference only when asked through ClampRefs.
 */
#include "datamodel/ai.h"

#include <cstdint>

#include "datamodel/clamp_limits.h"

namespace {

constexpr int kMoveAITargets = 11;  // nearest ally .. nearest destination

// The unsigned cast catches negatives as well: -1 becomes 4294967295, which is never below a
// count, and a count of 0 leaves every index outside.
bool Outside(int index, int count) { return static_cast<uint32_t>(index) >= static_cast<uint32_t>(count); }

// Skill list and skill of an AI entry fitted to the skill-list table.
void ClampSkillRef(int& list, int& skill) {
  ClampLimits& limits = Limits();
  // The list is fitted first, so SkillCount is always asked about a list that exists.
  if (Outside(list, limits.SkillListCount())) list = 0;
  if (Outside(skill, limits.SkillCount(list))) skill = 0;
}

}  // namespace

cMoveAI::cMoveAI() { Reset(); }

int cMoveAI::Reset() {
  int result = cSerial::Reset();
  m_nWork = 0;
  m_nCondVar = 1;
  return result;
}

int cMoveAI::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cMoveAI;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nRange", &S::m_nRange);
  w.Int("m_nTarget", &S::m_nTarget);
  w.Int("m_nAction", &S::m_nAction);
  w.Int("m_nSkillList", &S::m_nSkillList);
  w.Int("m_nSkill", &S::m_nSkill);
  w.Int("m_nGoal", &S::m_nGoal);
  // Calls must stay in file order; gating by version lets older files skip fields they never had.
  if (version >= 113) w.Int("m_bHasCond", &S::m_bHasCond);
  if (version >= 44) {
    w.Int("m_bCondNearGroup", &S::m_bCondNearGroup);
    w.Int("m_bLatch", &S::m_bLatch);
    w.Int("m_bCondStatus", &S::m_bCondStatus);
    w.Int("m_nCondStat", &S::m_nCondStat);
    w.Int("m_nCondStatValue", &S::m_nCondStatValue);
    w.Int("m_bCondStatPercent", &S::m_bCondStatPercent);
    w.Int("m_nCondStatOp", &S::m_nCondStatOp);
    w.Int("m_bCondVar", &S::m_bCondVar);
    w.Int("m_nCondVar", &S::m_nCondVar);
    w.Int("m_nCondVarValue", &S::m_nCondVarValue);
    w.Int("m_nCondVarOp", &S::m_nCondVarOp);
  }
  if (version >= 51) w.Int("m_bCondActed", &S::m_bCondActed);
  if (version >= 112) w.Int("m_nJudge", &S::m_nJudge);
  if (version >= 45) w.Int("m_bHeld", &S::m_bHeld);
  return w.Result();
}

int cMoveAI::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // A target outside the list would overflow the renumbering below.
  if (Outside(m_nTarget, kMoveAITargets)) m_nTarget = 0;
  if (g_ReadVersion < 230) {
    // Targets were inserted at 5 (version 48) and at 3 (version 50).
    if (g_ReadVersion < 48 && m_nTarget >= 5) m_nTarget += 1;
    if (g_ReadVersion < 50 && m_nTarget >= 3) m_nTarget += 1;
    // Files before version 113 stored no m_bHasCond, so it is derived from the condition flags.
    if (g_ReadVersion < 113 && HasCondition()) m_bHasCond = 1;
  }
  ClampRefs();
  return result;
}

int cMoveAI::Save(HANDLE file) {
  // Fitting before writing means a saved file holds only in-range references, even after the
  // tables shrank.
  ClampRefs();
  return cSerial::Save(file);
}

int cMoveAI::HasCondition() const {
  return m_bCondNearGroup || m_bCondStatus || m_bCondVar || m_bCondActed ? 1 : 0;
}

void cMoveAI::ClampRefs() {
  if (Outside(m_nTarget, kMoveAITargets)) m_nTarget = 0;
  ClampSkillRef(m_nSkillList, m_nSkill);
  if (Outside(m_nGoal, Limits().Outer().nStageGroups)) m_nGoal = 0;
}

cMoveAITemplate::cMoveAITemplate() { Reset(); }

int cMoveAITemplate::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cMoveAITemplate> w(this, mode, other, file, version);
  if (version >= 49) w.Str("m_strName", &cMoveAITemplate::m_strName);
  if (version >= 58) w.Str("m_strComment", &cMoveAITemplate::m_strComment);
  w.Vec("m_aMoveAI", &cMoveAITemplate::m_aMoveAI);
  return w.Result();
}

cBattleAICond::cBattleAICond() { Reset(); }

int cBattleAICond::Reset() { return cSerial::Reset(); }

int cBattleAICond::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cBattleAICond;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nWho", &S::m_nWho);
  w.Int("m_nStat", &S::m_nStat);
  w.Int("m_nValue", &S::m_nValue);
  w.Int("m_nOp", &S::m_nOp);
  w.Int("m_bPercent", &S::m_bPercent);
  return w.Result();
}

cBattleAI::cBattleAI() { Reset(); }

int cBattleAI::Reset() {
  int result = cSerial::Reset();
  m_nSkill = 1;
  m_nPriority = 1;
  m_nWeight = 10;
  return result;
}

int cBattleAI::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cBattleAI;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nAction", &S::m_nAction);
  w.Int("m_nSkillList", &S::m_nSkillList);
  w.Int("m_nSpare", &S::m_nSpare);
  w.Int("m_nSkill", &S::m_nSkill);
  w.Int("m_nPriority", &S::m_nPriority);
  w.Int("m_nWeight", &S::m_nWeight);
  w.Vec("m_aCond", &S::m_aCond);
  return w.Result();
}

void cBattleAI::ClampRefs() {
  // Only actions 1 and 2 have their skill list and skill fitted; other actions keep whatever
  // values are stored.
  if (m_nAction == 1 || m_nAction == 2) ClampSkillRef(m_nSkillList, m_nSkill);
}
