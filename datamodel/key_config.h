// The key configuration of the game ("user_data\KeyConfig.dat"): a raw
// 108-byte block without a version header. The game only reads it.
#pragma once

#include <cstdint>
#include <string>

#include "datamodel/serial.h"

// Bindings: left, right, up, down, then buttons 1 to 8.
constexpr int kKeyBindCount = 12;
// Size of the stored block.
constexpr int kKeyConfigBytes = 108;
// Device number of the keyboard (0 to 7 are joysticks).
constexpr int kKeyDeviceKeyboard = 8;

// One binding: a device and a key code, axis code or button mask.
class cKeyBind : public cSerial {
 public:
  cKeyBind() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nDevice = 0;
  uint16_t m_wCode = 0;
  uint16_t m_wPad = 0;
};

class cKeyConfig : public cSerial {
 public:
  cKeyConfig() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  cKeyBind m_aBind[kKeyBindCount];
  int m_nBindCount = 0;
  int m_nJoyCount = 0;
  int m_bUseTable = 0;  // 0: the fixed layout
};

// Fills the block from stored bytes: a shorter block fills only the start,
// the rest stays zero; bytes past 108 are ignored.
void ReadKeyConfigBytes(const std::string& bytes, cKeyConfig* config);
