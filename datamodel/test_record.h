// A small record of every field kind, registered with datdump as
// "TestRecord" (and "TestTable") so the tools and tests of the data layer
// work without the game's records.
#pragma once

#include <string>

#include "datamodel/containers.h"

// A nested record.
class cTestInner : public cSerial {
 public:
  cTestInner() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nValue;
  std::string m_strNote;
  VECTOR_CLASS<int> m_vNum;
};

class cTestRecord : public cSerial {
 public:
  cTestRecord();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nId;
  short m_sSmall;
  BYTE m_cFlag;
  double m_dRate;
  int m_aStat[3];
  std::string m_strName;
  cTestInner m_Inner;
  VECTOR_CLASS<cTestInner> m_vInner;
  VECTOR_CLASS<int> m_vNum;
  VECTOR_CLASS<std::string> m_vText;
  VECTOR_CLASS<VECTOR_CLASS<int>> m_vGrid;
  VECTOR_CLASS<GridPoint> m_vPoint;
  // Added at data version 109 (older files leave it as it is).
  int m_nLate;
};
