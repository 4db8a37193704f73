/*
 * Tests for the DirectSound layer. Each fixture test opens a device at priority level and builds
 * static secondary buffers from generated PCM with Make. It then plays them, renders spans from
 * the null sink and compares peak levels with the gains that volume and pan should give. TearDown
 * releases the device and expects no live buffers, so every test must Release each buffer it
 * makes, duplicates included. A separate test switches the device off and then on again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/audio/direct_sound_device.h"
#include "platform/audio/dsound.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

class DirectSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds_, nullptr), DS_OK);
    ASSERT_EQ(ds_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    // Drains the events logged so far, so the later event check sees only this test's plays.
    TakeAudioEvents();
  }
  void TearDown() override {
    ds_->Release();
    EXPECT_EQ(LiveDirectSoundBuffers(), 0);
  }

  // A secondary buffer holding the given 16-bit samples.
  LPDIRECTSOUNDBUFFER Make(int rate, int channels, const std::vector<uint8_t>& samples, int bits = 16) {
    WAVEFORMATEX wf{};
    wf.wFormatTag = WAVE_FORMAT_PCM;
    wf.nChannels = channels;
    wf.nSamplesPerSec = rate;
    wf.wBitsPerSample = bits;
    wf.nBlockAlign = channels * bits / 8;
    wf.nAvgBytesPerSec = rate * wf.nBlockAlign;
    DSBUFFERDESC desc{};
    desc.dwSize = 36;
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = samples.size();
    desc.lpwfxFormat = &wf;
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(ds_->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    void* p1;
    DWORD n1;
    // With DSBLOCK_ENTIREBUFFER the offset and size are ignored and the whole buffer comes back as
    // one part, so the second pointer can be null.
    EXPECT_EQ(buffer->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(n1, samples.size());
    std::memcpy(p1, samples.data(), n1);
    buffer->Unlock(p1, n1, nullptr, 0);
    return buffer;
  }

  LPDIRECTSOUND ds_ = nullptr;
};

TEST_F(DirectSoundTest, VolumeInHundredthsOfDecibelSetsTheRenderedLevel) {
  struct Case {
    LONG volume;
    double gain;
  } cases[] = {{0, 1.0}, {-600, 0.501}, {-2000, 0.1}, {-10000, 0.0}};
  LPDIRECTSOUNDBUFFER buffer = Make(48000, 2, Square16(48000, 2, 0.5));
  for (const Case& c : cases) {
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    // Starts at 1, an out-of-range volume, so matching c.volume shows GetVolume wrote it.
    LONG got = 1;
    buffer->GetVolume(&got);
    EXPECT_EQ(got, c.volume);
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);
    EXPECT_NEAR(Peak(Render(4800)), 0.5 * c.gain, 0.002) << c.volume;
    buffer->Stop();
  }
  // Valid volumes run from -10000 to 0; one step past either end is rejected.
  EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
  buffer->Release();
}

TEST_F(DirectSoundTest, DuplicatesShareSamplesAndPlayIndependently) {
  LPDIRECTSOUNDBUFFER original = Make(22050, 1, Square16(22050, 1, 0.25));
  // Set before duplicating, so the copy must inherit -6 dB.
  original->SetVolume(-600);
  LPDIRECTSOUNDBUFFER copy = nullptr;
  ASSERT_EQ(ds_->DuplicateSoundBuffer(original, &copy), DS_OK);
  LONG volume = 0;
  copy->GetVolume(&volume);
  EXPECT_EQ(volume, -600);
  copy->SetVolume(0);
  copy->Play(0, 0, 0);
  EXPECT_NEAR(Peak(Render(2400)), 0.25, 0.01);  // the original's samples at the copy's volume
  DWORD status = 0;
  original->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  copy->GetStatus(&status);
  EXPECT_EQ(status, static_cast<DWORD>(DSBSTATUS_PLAYING));
  original->Play(0, 0, 0);
  // The original still plays at -600, so the expected peak is 0.25 plus 0.25 × 0.501.
  EXPECT_NEAR(Peak(Render(2400)), 0.25 + 0.25 * 0.501, 0.01);  // both sound together
  // A duplicate counts as its own live buffer.
  EXPECT_EQ(LiveDirectSoundBuffers(), 2);
  original->Release();
  EXPECT_NEAR(Peak(Render(2400)), 0.25, 0.01);
  copy->Release();
  EXPECT_EQ(Peak(Render(480)), 0.0);
}

// Peaks of the left and right channels of a rendered span.
std::pair<double, double> ChannelPeaks(const std::vector<float>& s) {
  double left = 0, right = 0;
  // Samples are interleaved left then right; i + 1 < size skips a trailing odd sample.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    left = std::max(left, std::fabs(static_cast<double>(s[i])));
    right = std::max(right, std::fabs(static_cast<double>(s[i + 1])));
  }
  return {left, right};
}

TEST_F(DirectSoundTest, PanAttenuatesTheOppositeChannelAndCopiesKeepIt) {
  struct Case {
    LONG pan;
    double left, right;
  } cases[] = {{0, 0.5, 0.5}, {2000, 0.05, 0.5}, {-600, 0.5, 0.2505}, {DSBPAN_RIGHT, 0.0, 0.5}};
  LPDIRECTSOUNDBUFFER buffer = Make(48000, 1, Square16(4800, 1, 0.5));
  for (const Case& c : cases) {
    ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, 0);
    const auto [left, right] = ChannelPeaks(Render(2400));
    EXPECT_NEAR(left, c.left, 0.002) << c.pan;
    EXPECT_NEAR(right, c.right, 0.002) << c.pan;
    buffer->Stop();
  }
  EXPECT_EQ(buffer->SetPan(DSBPAN_RIGHT + 1), DSERR_INVALIDPARAM);
  // Pan -2000 cuts the right channel by 20 dB to 0.05, and the copy must keep it.
  buffer->SetPan(-2000);
  LPDIRECTSOUNDBUFFER copy = nullptr;
  ASSERT_EQ(ds_->DuplicateSoundBuffer(buffer, &copy), DS_OK);
  copy->Play(0, 0, 0);
  const auto [left, right] = ChannelPeaks(Render(2400));
  EXPECT_NEAR(left, 0.5, 0.002);
  EXPECT_NEAR(right, 0.05, 0.002);
  copy->Release();
  buffer->Release();
}

TEST_F(DirectSoundTest, ABufferStopsAtItsEndUnlessLoopingAndRestartsFromZero) {
  // 0.1 s at 8 bits, 11025 Hz, mono: a different rate and width resampled.
  std::vector<uint8_t> samples(1103, 0x80 + 64);
  LPDIRECTSOUNDBUFFER buffer = Make(11025, 1, samples, 8);
  buffer->Play(0, 0, 0);
  EXPECT_NEAR(Peak(Render(2400)), 0.5, 0.01);
  // Renders the non-looping buffer past its end, so it stops and its status clears.
  Render(4800);
  // Starts nonzero so that reading 0 shows GetStatus wrote it.
  DWORD status = 1;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(Peak(Render(480)), 0.0);
  buffer->SetCurrentPosition(0);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  Render(48000);
  buffer->GetStatus(&status);
  EXPECT_EQ(status, static_cast<DWORD>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));
  EXPECT_NEAR(Peak(Render(480)), 0.5, 0.01);
  auto events = TakeAudioEvents();
  ASSERT_FALSE(events.empty());
  // rfind at position 0 checks that the last event begins with "dsound play".
  EXPECT_EQ(events.back().rfind("dsound play", 0), 0u);
  buffer->Release();
}

TEST_F(DirectSoundTest, PrimaryBufferKeepsItsFormatAndCannotBeDuplicated) {
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  LPDIRECTSOUNDBUFFER primary = nullptr;
  ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
  // Fields in order: PCM, mono, 22050 Hz, 22050 bytes/s, block align 1, 8 bits.
  WAVEFORMATEX wf{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 8, 0};
  EXPECT_EQ(primary->SetFormat(&wf), DS_OK);
  WAVEFORMATEX got{};
  primary->GetFormat(&got, sizeof got, nullptr);
  EXPECT_EQ(got.nSamplesPerSec, 22050u);
  LPDIRECTSOUNDBUFFER copy = nullptr;
  EXPECT_EQ(ds_->DuplicateSoundBuffer(primary, &copy), DSERR_INVALIDCALL);
  EXPECT_EQ(copy, nullptr);
  primary->Release();
}

TEST(DirectSoundSwitchTest, CreateFailsWhenSwitchedOff) {
  SetDirectSoundAvailable(false);
  // A non-null starting value, so the check below shows a failed create clears the output.
  LPDIRECTSOUND ds = reinterpret_cast<LPDIRECTSOUND>(1);
  EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(ds, nullptr);
  // Switches the device back on so later tests can create it.
  SetDirectSoundAvailable(true);
}

}  // namespace
