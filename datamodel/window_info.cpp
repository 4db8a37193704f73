/*
 * Reads or writes the window placement fields in a fixed order and pulls a stored position back
 * into range.
 */
#include "datamodel/window_info.h"

#include <algorithm>

int cWindowInfo::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cWindowInfo> w(this, mode, other, file, version);
  w.Int("m_nX", &cWindowInfo::m_nX);
  w.Int("m_nY", &cWindowInfo::m_nY);
  w.Int("m_nWidth", &cWindowInfo::m_nWidth);
  w.Int("m_nHeight", &cWindowInfo::m_nHeight);
  w.Int("m_bMaximized", &cWindowInfo::m_bMaximized);
  return w.Result();
}

void cWindowInfo::ClampPosition(int maxX, int maxY) {
  // The max with 0 keeps std::clamp's upper bound at or above 0; with maxX -50, x becomes 0.
  m_nX = std::clamp(m_nX, 0, std::max(0, maxX));
  m_nY = std::clamp(m_nY, 0, std::max(0, maxY));
}
