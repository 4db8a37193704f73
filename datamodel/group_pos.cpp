/*
 * Stores a position group's centre, name and cells, and keeps them inside the stage in force by
 * clamping after each load and before each save.
 */
#include "datamodel/group_pos.h"

#include "datamodel/clamp_stage.h"

int cGroupPos::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cGroupPos;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nCenterX", &S::m_nCenterX);
  w.Int("m_nCenterY", &S::m_nCenterY);
  w.Str("m_strName", &S::m_strName);
  w.Vec("m_vPos", &S::m_vPos);
  return w.Result();
}

int cGroupPos::Load(HANDLE file) {
  int result = cSerial::Load(file);
  ClampRefs();
  return result;
}

int cGroupPos::Save(HANDLE file) {
  ClampRefs();
  return cSerial::Save(file);
}

void cGroupPos::ClampRefs() {
  StageExtent e = CurrentStageExtent();
  std::erase_if(m_vPos, [&](const GridPoint& p) { return !InsideMap(p.x, p.y, e.nWidth, e.nHeight); });
  // Each coordinate is checked on its own: with a width of 10, a centre of (12, 3) becomes (0, 3).
  if (m_nCenterX < 0 || m_nCenterX >= e.nWidth) m_nCenterX = 0;
  if (m_nCenterY < 0 || m_nCenterY >= e.nHeight) m_nCenterY = 0;
}
