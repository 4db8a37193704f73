// The time of a save as the save file stores it: eight 16-bit words.
#pragma once

#include "datamodel/serial.h"
#include "platform/core/win32.h"

class cSaveTime : public cSerial {
 public:
  cSaveTime() = default;
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  SYSTEMTIME ToSystemTime() const;
  void Set(const SYSTEMTIME& time);

  WORD m_wYear = 0;
  WORD m_wMonth = 0;
  WORD m_wDayOfWeek = 0;
  WORD m_wDay = 0;
  WORD m_wHour = 0;
  WORD m_wMinute = 0;
  WORD m_wSecond = 0;
  WORD m_wMilliseconds = 0;
};
