/*
 * Exercises the MCI command layer by opening "waveaudio" and "sequencer" devices on generated
 * files, playing them through mciSendCommandA and rendering the shared audio output to check
 * levels, and by reading error texts from mciGetErrorStringA. Notifications are captured by
 * installing PostNote as the window-message poster, which appends each message and its wParam to
 * g_notes. The first test clears g_notes before use and removes the poster afterwards, so later
 * tests post messages the normal way. Open hands back the device ID even when the open fails, so a
 * test can check that a failed open leaves it zero.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/mmsystem.h"
#include "platform/core/cp932.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

// Shared by every test that installs PostNote; each such test must clear it first, because it is
// never emptied automatically.
std::vector<std::pair<UINT, WPARAM>> g_notes;
BOOL PostNote(HWND, UINT message, WPARAM wParam, LPARAM) {
  g_notes.emplace_back(message, wParam);
  return TRUE;
}

// Only the type and element name are set. The ID is read from the value-initialised parms, so an
// open that does not fill it in yields 0.
MCIDEVICEID Open(const char* type, const std::string& file, MCIERROR* error = nullptr) {
  MCI_OPEN_PARMSA parms{};
  parms.lpstrDeviceType = type;
  parms.lpstrElementName = file.c_str();
  const MCIERROR e =
      mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&parms));
  if (error) *error = e;
  return parms.wDeviceID;
}

TEST(MciTest, WaveDevicePlaysWithNotifyAndFailedOpenLeavesIdZero) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.wav"), WavBytes(22050, 16, 1, Square16(2205, 1, 0.5))));
  g_notes.clear();
  SetAudioMessagePosters(nullptr, &PostNote);
  const MCIDEVICEID id = Open("waveaudio", dir.File("a.wav"));
  ASSERT_NE(id, 0u);
  MCI_PLAY_PARMS play{};
  // Any nonzero value will do here, because PostNote ignores the window argument.
  play.dwCallback = 1;
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  // 2400 frames at 48 kHz is 50 ms, well inside the 0.1 s square wave (2205 samples at 22050 Hz).
  // Its peak is therefore the 0.5 amplitude it was built with.
  EXPECT_NEAR(Peak(Render(2400)), 0.5, 0.01);
  // 4800 more frames bring the total to 150 ms, past the sound's end, so the success notification
  // must have been posted by now.
  Render(4800);
  ASSERT_EQ(g_notes.size(), 1u);
  EXPECT_EQ(g_notes[0],
            std::make_pair(static_cast<UINT>(MM_MCINOTIFY), static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL)));
  // A finished device still accepts a seek. Only the close that follows invalidates the ID, which
  // is why the next play is refused.
  EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_START, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  // Removes the recording poster so later tests do not write into g_notes.
  SetAudioMessagePosters(nullptr, nullptr);

  MCIERROR error = 0;
  EXPECT_EQ(Open("waveaudio", dir.File("none.wav"), &error), 0u);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_FILE_NOT_FOUND));
  // The initial "" makes the check below show that the call wrote a nonempty text.
  char text[128] = "";
  EXPECT_TRUE(mciGetErrorStringA(error, text, sizeof text));
  EXPECT_STRNE(text, "");
  // ID 0 names no device, so commands other than open are refused.
  EXPECT_EQ(mciSendCommandA(0, MCI_STOP, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
}

TEST(MciTest, SequencerPlaysAMidiFileAndStops) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.mid"), NoteSmf(96, 384)));
  const MCIDEVICEID id = Open("sequencer", dir.File("a.mid"));
  ASSERT_NE(id, 0u);
  MCI_PLAY_PARMS play{};
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  EXPECT_GT(Rms(Render(12000)), 0.005);
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, 0, 0), 0u);
  Render(48000);  // release tails fade
  EXPECT_LT(Peak(Render(4800)), 0.001);
  EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
}

// Every prefix a short buffer receives is whole characters of the full text.
TEST(MciTest, ErrorTextsCutToShortBuffersNeverSplitACharacter) {
  const MCIERROR codes[] = {MMSYSERR_ERROR, MCIERR_INVALID_DEVICE_ID, MCIERR_FILE_NOT_FOUND,
                            MIDIERR_STILLPLAYING};
  for (MCIERROR code : codes) {
    char full[512];
    ASSERT_TRUE(mciGetErrorStringA(code, full, sizeof full));
    const size_t length = std::strlen(full);
    // Sizes run from 1 up to the full length plus its terminator. The largest size must therefore
    // return the whole text.
    for (UINT size = 1; size <= length + 1; ++size) {
      // One extra byte, prefilled with 'x', sits just past the size given to the call, so any
      // write beyond the stated buffer is caught.
      std::vector<char> text(size + 1, 'x');
      ASSERT_TRUE(mciGetErrorStringA(code, text.data(), size));
      const std::string got(text.data());
      EXPECT_EQ(text[size], 'x') << code << " " << size;  // nothing past the buffer
      ASSERT_LE(got.size(), size - 1);
      EXPECT_EQ(std::string(full, got.size()), got) << code << " " << size;
      // One byte may go unused: it covers the case where a two-byte character does not fit in the
      // space left before the terminator.
      EXPECT_GE(got.size() + 1, size - 1) << code << " " << size;  // at most one byte left unused
      std::string utf8;
      EXPECT_TRUE(cp932::ToUtf8(got, utf8)) << code << " " << size;
    }
  }
  // Starting from "abc" shows that the call overwrote the buffer rather than leaving the old text
  // in place.
  char text[4] = "abc";
  ASSERT_TRUE(mciGetErrorStringA(MMSYSERR_ERROR, text, sizeof text));
  EXPECT_STREQ(text, "不");  // three bytes of room hold one character and a half
  std::string utf8;
  // Only the first byte of the literal is passed, so ToUtf8 must reject it as an incomplete
  // character.
  EXPECT_FALSE(cp932::ToUtf8(std::string("不", 1), utf8));  // a cut character is caught
  // An unknown code yields FALSE.
  EXPECT_FALSE(mciGetErrorStringA(0x7FFF, text, sizeof text));
}

}  // namespace
