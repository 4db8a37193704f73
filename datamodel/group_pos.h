// A position group of a stage: a named set of cells with a centre.
#pragma once

#include <string>

#include "datamodel/containers.h"

// Cells used for start positions, events, enemy AI and end conditions.
class cGroupPos : public cSerial {
 public:
  cGroupPos() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, then clamps.
  int Load(HANDLE file) override;
  // Clamps, then writes.
  int Save(HANDLE file) override;
  // Drops cells outside the stage in force (CurrentStageExtent) and puts an
  // outside centre coordinate back to 0.
  void ClampRefs();

  int m_nCenterX;  // where the map cursor goes
  int m_nCenterY;
  std::string m_strName;
  VECTOR_CLASS<GridPoint> m_vPos;
};
