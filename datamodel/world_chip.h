// One entry of the world map's chip table.
#pragma once

#include <string>

#include "datamodel/containers.h"

class cWorldChip : public cSerial {
 public:
  cWorldChip() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nId;
  int m_bNoEntry;
  int m_nGraphic;
  std::string m_strName;
  std::string m_strNote;  // kept, not edited
};
