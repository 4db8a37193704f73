/*
 * Checks that the process-wide reset empties the sound slot table and clears the DirectSound
 * pointer.
 */
#include <gtest/gtest.h>

#include "framework/music/sound_slots.h"
#include "platform/core/process_reset.h"

namespace {

TEST(SoundSlotsReset, ProcessResetEmptiesTheSlots) {
  g_SoundSlots.resize(3);
  ResetProcessState();
  EXPECT_TRUE(g_SoundSlots.empty());
  EXPECT_EQ(g_lpDirectSound, nullptr);
}

}  // namespace
