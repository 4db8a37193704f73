// The header of one save slot: whether its file was read, the time of the
// save and the common variables saved. Rebuilt by scanning the files.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "datamodel/serial.h"
#include "platform/core/win32.h"

class cParty;

// Number of save slots.
constexpr int kSaveSlotCount = 99;

class cSaveFileInfo : public cSerial {
 public:
  cSaveFileInfo() = default;
  // The exists flag and, from version 32 on, the common variables.
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // exists := 1; save time and common variables taken from the party.
  void SetFromParty(const cParty& party);
  // The slot line: date and time, then every party variable shown in the
  // save list, right-aligned to its upper bound's digits, with its unit.
  // Empty when the slot does not exist.
  std::string LineText() const;

  int m_bExists = 0;
  SYSTEMTIME m_Time{};
  VECTOR_CLASS<int> m_vCommon;
};

// The 99 slot headers.
extern VECTOR_CLASS<cSaveFileInfo> g_SaveFileInfo;

// 99 blank headers (start-up).
void InitSaveSlotHeaders();
