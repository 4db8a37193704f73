#include "game/rules/training.h"

// Reads or writes the training settings through a field walker, one named field at a time in a
// fixed order.
int cTraining::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cTraining> w(this, mode, other, file, version);
  w.IntArray("m_anEntry", &cTraining::m_anEntry);
  w.IntArray("m_abEnemy", &cTraining::m_abEnemy);
  w.Int("m_nTerrain", &cTraining::m_nTerrain);
  w.Int("m_nWins", &cTraining::m_nWins);
  return w.Result();
}
