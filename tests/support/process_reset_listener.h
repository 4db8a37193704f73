// Puts the process back in its starting state before the first test and
// after every test, so no test sees another's leftovers.
#pragma once

#include <gtest/gtest.h>

class ProcessResetListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest& unit) override;
  void OnTestEnd(const ::testing::TestInfo& info) override;
};
