/*
 * Calls ResetProcessState at test program start and again after each test ends.
 */
#include "tests/support/process_reset_listener.h"

#include "platform/core/process_reset.h"

void ProcessResetListener::OnTestProgramStart(const ::testing::UnitTest&) { ResetProcessState(); }

void ProcessResetListener::OnTestEnd(const ::testing::TestInfo&) { ResetProcessState(); }
