// Names of the common variables ("data\GValInfo.dat").
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "datamodel/serial.h"

// The name of one common variable.
class cGValInfo : public cSerial {
 public:
  cGValInfo();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
};

// Number of names the editor keeps.
constexpr int kGValInfoCount = 1000;

// Reads the table file into the table the way the running program does: the
// editor then pads or cuts the table to 1000 names whatever the read gave,
// the game keeps what the file holds. Gives the table loader's result.
int LoadGValInfoTable(VECTOR_CLASS<cGValInfo>& table, const char* path);
