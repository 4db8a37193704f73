/*
 * cTestInner sits inside cTestRecord both as one object and as vector elements. Each Serialize
 * walks its fields in a fixed order through FieldWalk, so changing that order changes the file
 * layout.
 */
#include "datamodel/test_record.h"

int cTestInner::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cTestInner> w(this, mode, other, file, version);
  w.Int("m_nValue", &cTestInner::m_nValue);
  w.Str("m_strNote", &cTestInner::m_strNote);
  w.Vec("m_vNum", &cTestInner::m_vNum);
  return w.Result();
}

cTestRecord::cTestRecord() {
  Reset();
  m_nLate = 7;
}

int cTestRecord::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cTestRecord> w(this, mode, other, file, version);
  w.Int("m_nId", &cTestRecord::m_nId);
  w.Short("m_sSmall", &cTestRecord::m_sSmall);
  w.Char("m_cFlag", &cTestRecord::m_cFlag);
  w.Double("m_dRate", &cTestRecord::m_dRate);
  w.IntArray("m_aStat", &cTestRecord::m_aStat);
  // Files before version 44 hold an extra field here; it is skipped and not kept.
  if (version < 44) w.Dropped("m_nOldRate");
  w.Str("m_strName", &cTestRecord::m_strName);
  w.Object("m_Inner", &cTestRecord::m_Inner);
  w.Vec("m_vInner", &cTestRecord::m_vInner);
  w.Vec("m_vNum", &cTestRecord::m_vNum);
  w.Vec("m_vText", &cTestRecord::m_vText);
  w.Vec("m_vGrid", &cTestRecord::m_vGrid);
  w.Vec("m_vPoint", &cTestRecord::m_vPoint);
  // A file before version 109 leaves the constructor's value 7.
  if (version >= 109) w.Int("m_nLate", &cTestRecord::m_nLate);
  return w.Result();
}
