/*
 * Test-play settings: the constructor gives Reset's values plus two set ones, and Serialize walks
 * the fields in a fixed order through FieldWalk.
 */
#include "datamodel/test_play.h"

cTestPlay::cTestPlay() { SetDefault(); }

void cTestPlay::SetDefault() {
  Reset();
  m_bAutoFind = 1;
  m_nTraining = 2;
}

int cTestPlay::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cTestPlay> w(this, mode, other, file, version);
  // Files before version 221 hold neither of these two fields, so neither is read or written for
  // them.
  if (version >= 221) {
    w.Int("m_bAutoFind", &cTestPlay::m_bAutoFind);
    w.Str("m_strGamePath", &cTestPlay::m_strGamePath);
  }
  w.Int("m_bNoRandomGrowth", &cTestPlay::m_bNoRandomGrowth);
  w.Int("m_bNoRandomSense", &cTestPlay::m_bNoRandomSense);
  w.Int("m_nSkillLearn", &cTestPlay::m_nSkillLearn);
  w.Int("m_nSkillLevel", &cTestPlay::m_nSkillLevel);
  w.Int("m_nTraining", &cTestPlay::m_nTraining);
  return w.Result();
}
