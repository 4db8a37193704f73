// One line of the texts that explain a stage's victory, defeat or other
// conditions.
#pragma once

#include <string>

#include "datamodel/containers.h"

// The line, what the cursor goes to when it is selected and which position
// group is shown with it.
class cEndCond : public cSerial {
 public:
  cEndCond() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Group indexes and the cell back in range of the stage in force
  // (CurrentStageExtent); run by cStage::Normalise.
  void ClampRefs();

  int m_nTarget;    // cursor target: none, leader, enemy by id, group, cell
  int m_nCharaId;   // enemy of target 2
  int m_nGroupPos;  // group of target 3
  int m_nX;         // cell of target 4
  int m_nY;
  int m_nShowGroupPosNum;  // group shown with the line
  std::string m_strText;
};
