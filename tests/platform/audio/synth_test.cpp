#include "platform/audio/synth.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Sets CV_SOUNDFONT for one test.
class SoundfontVariable {
 public:
  explicit SoundfontVariable(const std::string& path) {
    const char* old = std::getenv("CV_SOUNDFONT");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("CV_SOUNDFONT", path.c_str(), 1);
  }
  ~SoundfontVariable() {
    if (had_) {
      setenv("CV_SOUNDFONT", old_.c_str(), 1);
    } else {
      unsetenv("CV_SOUNDFONT");
    }
  }

 private:
  bool had_ = false;
  std::string old_;
};

double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Waits for a flag; the limit only bounds a hang.
bool WaitFor(const std::atomic<bool>& flag) {
  const double limit = Seconds() + 20;
  while (!flag.load()) {
    if (Seconds() > limit) return false;
    usleep(1000);
  }
  return true;
}

double Peak(const std::vector<float>& samples) {
  double peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(static_cast<double>(s)));
  return peak;
}

// A soundfont that cannot be read yet (a pipe no one writes to): the synth
// is made at once, and rendering before the font is read adds silence
// without waiting for it.
TEST(SynthTest, IsMadeAndRendersWithoutWaitingForItsSoundfont) {
  TempFolder dir;
  const std::string fifo = dir.File("font.sf2");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SoundfontVariable font(fifo);

  std::atomic<bool> created{false}, rendered{false}, go{false}, destroyed{false};
  bool made = false;
  std::vector<float> out(2 * 256, 0.0f);
  std::thread user([&] {
    std::unique_ptr<Synth> synth = Synth::Create();
    made = synth != nullptr;
    created = true;
    if (synth) synth->Render(out.data(), 256, 1.0f);
    rendered = true;
    while (!go.load()) usleep(1000);
    synth.reset();
    destroyed = true;
  });
  const bool createdInTime = WaitFor(created);
  const bool renderedInTime = createdInTime && WaitFor(rendered);
  go = true;
  // Whoever opens the pipe to read is let go with an empty file.
  const double limit = Seconds() + 20;
  while (!destroyed.load() && Seconds() < limit) {
    int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    usleep(1000);
  }
  ASSERT_TRUE(destroyed.load()) << "the soundfont's reader never ended";
  user.join();
  EXPECT_TRUE(createdInTime) << "Create waited for the soundfont";
  EXPECT_TRUE(renderedInTime) << "Render waited for the soundfont";
  EXPECT_TRUE(made);
  EXPECT_EQ(Peak(out), 0.0);
}

// A note sent at once after Create sounds: it waits for the soundfont.
TEST(SynthTest, ANoteSentAtOnceSounds) {
  std::unique_ptr<Synth> synth = Synth::Create();
  ASSERT_NE(synth, nullptr);
  synth->ShortMessage(0x90 | 60 << 8 | 100 << 16);
  std::vector<float> out(2 * 4800, 0.0f);
  synth->Render(out.data(), 4800, 1.0f);
  EXPECT_GT(Peak(out), 0.01);
}

}  // namespace
