/*
 * Serialises a placed enemy and keeps its references in range: Load and Save both clamp under
 * StageGroupLimits, and older files get their group flag derived.
 */
#include "datamodel/put_enemy.h"

#include "datamodel/clamp_stage.h"
#include "datamodel/tables.h"

int cPutEnemy::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cPutEnemy;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nEnemy", &S::m_nEnemy);
  w.Int("m_nX", &S::m_nX);
  w.Int("m_nY", &S::m_nY);
  if (version >= 46) w.Int("m_bGroup", &S::m_bGroup);
  w.Int("m_nGroup", &S::m_nGroup);
  if (version >= 52) {
    w.Int("m_bCharaId", &S::m_bCharaId);
    w.Int("m_nCharaId", &S::m_nCharaId);
  }
  w.Vec("m_vMoveAI", &S::m_vMoveAI);
  return w.Result();
}

int cPutEnemy::Load(HANDLE file) {
  // The movement-AI entries clamp while they are read.
  StageGroupLimits limits;
  int result = cSerial::Load(file);
  // Before version 46 there was no flag, so a group of 3 gives 1 and a group of 0 gives 0.
  if (g_ReadVersion < 46) m_bGroup = m_nGroup != 0 ? 1 : 0;
  ClampRefs();
  return result;
}

int cPutEnemy::Save(HANDLE file) {
  StageGroupLimits limits;
  // Clamping before the write keeps out-of-range indexes out of the file.
  ClampRefs();
  return cSerial::Save(file);
}

void cPutEnemy::ResetUnplaced() {
  cSerial::Reset();
  m_nX = -1;
  m_nY = -1;
}

void cPutEnemy::ClampRefs() {
  StageGroupLimits limits;
  // FitIndex is bounded by the enemy table as it is currently loaded.
  FitIndex(&m_nEnemy, static_cast<int>(g_EnemyTable.size()), 0);
  for (cMoveAI& ai : m_vMoveAI) ai.ClampRefs();
}
