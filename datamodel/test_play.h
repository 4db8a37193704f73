// Test-play settings ("e_data\Testplay.dat").
#pragma once

#include <string>

#include "datamodel/serial.h"

// Choices of the random-skill setting.
enum TestSkillLearn { TEST_LEARN_AS_IS = 0, TEST_LEARN_ALL = 1, TEST_LEARN_NONE = 2 };
// Choices of the learning-level setting.
enum TestSkillLevel { TEST_LEVEL_AS_IS = 0, TEST_LEVEL_MIDDLE = 1, TEST_LEVEL_MIN = 2, TEST_LEVEL_MAX = 3 };

class cTestPlay : public cSerial {
 public:
  cTestPlay();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // The record a failed load leaves: Reset plus the constructor's defaults.
  void SetDefault();

  int m_bAutoFind = 0;  // the editor looks for the game program itself
  std::string m_strGamePath;
  int m_bNoRandomGrowth = 0;
  int m_bNoRandomSense = 0;
  int m_nSkillLearn = 0;  // TestSkillLearn
  int m_nSkillLevel = 0;  // TestSkillLevel
  int m_nTraining = 0;
};
