// The main of every test program: GoogleTest with the process reset around
// each test, and each test's time counted (tests/support/test_time.h).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "tests/support/child_processes.h"
#include "tests/support/process_reset_listener.h"
#include "tests/support/test_time.h"

namespace {

class TestTimeListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& info) override {
    testsupport::TestStarts((std::string(info.test_suite_name()) + "." + info.name()).c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The test runner's time limit, as the environment would name it.
  const std::string limit = "--cv-test-timeout=";
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind(limit, 0) == 0) setenv("CV_TEST_TIMEOUT", argv[i] + limit.size(), 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessResetListener);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestTimeListener);
  const int failed = RUN_ALL_TESTS();
  testsupport::EndEveryChild();  // with what they started, which outlives them otherwise
  return failed;
}
