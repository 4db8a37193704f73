/*
 * Walks an end-condition line's fields in file order and pulls its group and cell references back
 * inside the extent of the stage in force.
 */
#include "datamodel/end_cond.h"

#include <algorithm>

#include "datamodel/clamp_stage.h"

int cEndCond::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cEndCond;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nTarget", &S::m_nTarget);
  w.Int("m_nCharaId", &S::m_nCharaId);
  w.Int("m_nGroupPos", &S::m_nGroupPos);
  w.Int("m_nX", &S::m_nX);
  w.Int("m_nY", &S::m_nY);
  w.Int("m_nShowGroupPosNum", &S::m_nShowGroupPosNum);
  w.Str("m_strText", &S::m_strText);
  return w.Result();
}

void cEndCond::ClampRefs() {
  StageExtent e = CurrentStageExtent();
  FitIndex(&m_nGroupPos, e.nGroups, 1);
  // max with 0 keeps the range valid on a stage of zero width or height; for example, a width of 0
  // gives x 0.
  Clamp(&m_nX, 0, std::max(e.nWidth - 1, 0));
  Clamp(&m_nY, 0, std::max(e.nHeight - 1, 0));
  FitIndex(&m_nShowGroupPosNum, e.nGroups, 0);
}
