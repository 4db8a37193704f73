#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

double PeakOf(const std::vector<float>& samples) {
  double peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(static_cast<double>(s)));
  return peak;
}

// A synth nothing is played on never reads its soundfont: it is made at
// once, and rendering (silence), a reset and notes-off do not wait for it.
TEST(SynthTest, IsMadeAndRendersWithoutWaitingForItsSoundfont) {
  TempFolder dir;
  UnreadableSoundfont font(dir.File("font.sf2"));
  ASSERT_TRUE(font.made());

  std::atomic<bool> created{false}, rendered{false}, go{false}, destroyed{false};
  bool made = false;
  std::vector<float> out(2 * 256, 0.0f);
  std::thread user([&] {
    std::unique_ptr<Synth> synth = Synth::Create();
    made = synth != nullptr;
    created = true;
    if (synth) {
      synth->Render(out.data(), 256, 1.0f);
      synth->Reset();
      synth->AllNotesOff();
    }
    rendered = true;
    while (!go.load()) usleep(1000);
    synth.reset();
    destroyed = true;
  });
  const bool createdInTime = UnreadableSoundfont::WaitFor(created);
  const bool renderedInTime = createdInTime && UnreadableSoundfont::WaitFor(rendered);
  go = true;
  const int readers = font.Release(destroyed);
  ASSERT_GE(readers, 0) << "the soundfont's reader never ended";
  user.join();
  EXPECT_EQ(readers, 0) << "the soundfont was read";
  EXPECT_TRUE(createdInTime) << "Create waited for the soundfont";
  EXPECT_TRUE(renderedInTime) << "Render, Reset or AllNotesOff waited for the soundfont";
  EXPECT_TRUE(made);
  EXPECT_EQ(PeakOf(out), 0.0);
}

// A note sent at once after Create sounds: it waits for the soundfont.
TEST(SynthTest, ANoteSentAtOnceSounds) {
  std::unique_ptr<Synth> synth = Synth::Create();
  ASSERT_NE(synth, nullptr);
  synth->ShortMessage(0x90 | 60 << 8 | 100 << 16);
  std::vector<float> out(2 * 4800, 0.0f);
  synth->Render(out.data(), 4800, 1.0f);
  EXPECT_GT(PeakOf(out), 0.01);
}

}  // namespace
