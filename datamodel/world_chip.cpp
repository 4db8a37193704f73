/*
 * Reads or writes one world chip's fields in a fixed order through FieldWalk.
 */
#include "datamodel/world_chip.h"

int cWorldChip::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cWorldChip;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nId", &S::m_nId);
  w.Int("m_bNoEntry", &S::m_bNoEntry);
  w.Int("m_nGraphic", &S::m_nGraphic);
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strNote", &S::m_strNote);
  return w.Result();
}
