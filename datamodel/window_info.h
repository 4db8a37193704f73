// The game window's placement ("user_data\Window.dat").
#pragma once

#include "datamodel/serial.h"

class cWindowInfo : public cSerial {
 public:
  cWindowInfo() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Keeps the left edge in [0, maxX] and the top edge in [0, maxY].
  void ClampPosition(int maxX, int maxY);

  int m_nX = 0;
  int m_nY = 0;
  int m_nWidth = 0;  // outer window size
  int m_nHeight = 0;
  int m_bMaximized = 0;
};

// Path of the placement file.
constexpr const char* kWindowInfoPath = "user_data\\Window.dat";
