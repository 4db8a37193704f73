// The player's options ("user_data\Option.dat"): the music switch and the
// sound-effect volume step.
#pragma once

#include "datamodel/serial.h"

class cOption : public cSerial {
 public:
  cOption() { SetDefault(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Music on, volume 7.
  void SetDefault();
  // The volume step as a table index: values outside 0..10 become 7.
  int VolumeStep() const;

  int m_bMusic = 1;
  int m_nSoundVolume = 7;  // 0..10
};

// Path of the options file.
constexpr const char* kOptionPath = "user_data\\Option.dat";

// The game's options.
extern cOption g_Option;
