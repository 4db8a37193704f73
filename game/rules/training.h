// The settings of the next training battle, kept in the party.
#pragma once

#include "datamodel/serial.h"

class cTraining : public cSerial {
 public:
  cTraining() = default;
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_anEntry[2] = {};  // per side: roster index, or training-enemy row
  int m_abEnemy[2] = {};  // per side: 1 when the side is a database enemy
  int m_nTerrain = 0;     // 0: a random terrain
  int m_nWins = 0;        // required wins; 0: no training battle
};
