// An enemy of a stage's enemy list.
#pragma once

#include "datamodel/ai.h"
#include "datamodel/containers.h"

// Which enemy stands where (or is not on the map), its group, character
// number and movement AI.
class cPutEnemy : public cSerial {
 public:
  cPutEnemy() { ResetUnplaced(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, derives the group flag of older files, clamps.
  int Load(HANDLE file) override;
  // Clamps, then writes.
  int Save(HANDLE file) override;
  // Defaults, not on the map (-1, -1).
  void ResetUnplaced();
  // Enemy index in range of the enemy table, movement AI in range of the
  // database and of the stage in force (CurrentStageExtent).
  void ClampRefs();
  // 1 when the enemy stands on the map (not at the (-1, -1) marker).
  int IsPlaced() const { return m_nX != -1 || m_nY != -1; }

  int m_nEnemy;  // index into g_EnemyTable
  int m_nX;      // -1 with m_nY -1: not on the map
  int m_nY;
  int m_bGroup;  // the enemy belongs to group m_nGroup
  int m_nGroup;
  int m_bCharaId;  // the enemy carries character number m_nCharaId
  int m_nCharaId;
  VECTOR_CLASS<cMoveAI> m_vMoveAI;
};
