// The main of every test program: GoogleTest with the process reset around
// each test.
#include <gtest/gtest.h>

#include "tests/support/process_reset_listener.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessResetListener);
  return RUN_ALL_TESTS();
}
