#include "platform/core/process_reset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/program.h"

namespace {

std::string& Ran() {
  static std::string* ran = new std::string();
  return *ran;
}

// Parts stay registered for the rest of the program, so they are added once.
void AddProbeParts() {
  static bool added = false;
  if (added) return;
  added = true;
  AddProcessResetPart(RESET_CORE + 1, [] { Ran() += "late "; });
  AddProcessResetPart(RESET_SERVICES - 1, [] { Ran() += "first "; });
  AddProcessResetPart(RESET_CORE + 1, [] { Ran() += "later "; });
}

TEST(ProcessReset, RunsPartsByOrderThenAsAdded) {
  AddProbeParts();
  Ran().clear();
  ResetProcessState();
  EXPECT_EQ(Ran(), "first late later ");
}

TEST(ProcessReset, CorePartsPutClockRandomAndProgramBack) {
  UseVirtualClock(5000);
  crt_srand(99);
  SetProgramKind(PROGRAM_GAME);
  ResetProcessState();
  EXPECT_FALSE(IsVirtualClock());
  EXPECT_EQ(crt_rand(), 41);  // a fresh thread's first draw (seed 1)
  EXPECT_EQ(GetProgramKind(), PROGRAM_EDITOR);
}

}  // namespace
