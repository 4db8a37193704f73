// Notifications reach real thread queues and windows through the window
// system without anyone installing posters.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio/mmsystem.h"
#include "platform/ui/winuser.h"
#include "tests/platform/audio/audio_fixtures.h"

using namespace audio_test;

namespace {

// Removes and returns every waiting message for the given window within the range [first, last]. A
// null window with the range 0..0 drains the whole thread queue.
std::vector<MSG> TakeMessages(HWND window, UINT first, UINT last) {
  std::vector<MSG> out;
  MSG msg;
  while (PeekMessageA(&msg, window, first, last, PM_REMOVE)) out.push_back(msg);
  return out;
}

TEST(MessagePostingTest, StreamNotificationsReachTheCallbackThreadsQueue) {
  MSG msg;
  // The Win32 API creates a thread's queue on its first PeekMessage. Doing this first means thread
  // posts sent before any other message call are not lost.
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread's queue
  // Drops leftovers from earlier tests, so the count below sees only this stream's messages.
  TakeMessages(nullptr, 0, 0);
  HMIDISTRM stream = nullptr;
  UINT device = MIDI_MAPPER;
  // With CALLBACK_THREAD, the callback argument is this thread's ID, so the stream's messages are
  // posted to the queue drained below.
  ASSERT_EQ(midiStreamOpen(&stream, &device, 1, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
  std::vector<uint8_t> bytes(64);
  MIDIHDR header{};
  header.lpData = reinterpret_cast<LPSTR>(bytes.data());
  header.dwBufferLength = bytes.size();
  // One event record: a delta of 0, stream ID 0, then a NOP carrying the callback flag. Playing it
  // posts MM_MOM_POSITIONCB.
  const DWORD event[3] = {0, 0, MEVT_F_CALLBACK | (MEVT_NOP << 24)};
  std::memcpy(bytes.data(), event, sizeof event);
  header.dwBytesRecorded = sizeof event;
  // The stream handle is also passed as the output handle for prepare and unprepare, as these
  // calls require.
  auto out = reinterpret_cast<HMIDIOUT>(stream);
  ASSERT_EQ(midiOutPrepareHeader(out, &header, sizeof header), MMSYSERR_NOERROR);
  ASSERT_EQ(midiStreamOut(stream, &header, sizeof header), MMSYSERR_NOERROR);
  midiStreamRestart(stream);
  // 480 frames (10 ms at 48 kHz) are enough to play a zero-delta event and return the buffer.
  Render(480);
  midiOutUnprepareHeader(out, &header, sizeof header);
  ASSERT_EQ(midiStreamClose(stream), MMSYSERR_NOERROR);

  // This range spans all four expected messages. The loop below also checks that they arrive in
  // this order.
  const std::vector<MSG> got = TakeMessages(nullptr, MM_MOM_OPEN, MM_MOM_POSITIONCB);
  const std::vector<UINT> want = {MM_MOM_OPEN, MM_MOM_POSITIONCB, MM_MOM_DONE, MM_MOM_CLOSE};
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].message, want[i]) << i;
    EXPECT_EQ(got[i].hwnd, nullptr);
    EXPECT_EQ(got[i].wParam, reinterpret_cast<WPARAM>(stream));
  }
  // Only the DONE message carries the header address; the others are checked only for the stream
  // handle in wParam.
  EXPECT_EQ(got[2].lParam, reinterpret_cast<LPARAM>(&header));
}

TEST(MessagePostingTest, MciNotifyReachesTheWindow) {
  WNDCLASSA wc{};
  // The messages are only peeked, never dispatched, so the default procedure is all the class
  // needs.
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MciNotifyTarget";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND window = CreateWindowExA(0, "MciNotifyTarget", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir.File("a.wav"), WavBytes(22050, 16, 1, Square16(2205, 1, 0.5))));
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "waveaudio";
  const std::string file = dir.File("a.wav");
  open.lpstrElementName = file.c_str();
  ASSERT_EQ(
      mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)), 0u);
  MCI_PLAY_PARMS play{};
  // No poster is installed, so the notification must go through the window system to this window's
  // own queue.
  play.dwCallback = reinterpret_cast<DWORD_PTR>(window);
  ASSERT_EQ(
      mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)),
      0u);
  // 9600 frames at 48 kHz is 0.2 s.
  Render(9600);  // past the end of the 0.1 s sound

  const std::vector<MSG> got = TakeMessages(window, MM_MCINOTIFY, MM_MCINOTIFY);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, window);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  // Following MCI convention, the notification's lParam carries the device ID.
  EXPECT_EQ(got[0].lParam, static_cast<LPARAM>(open.wDeviceID));
  mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0);
  DestroyWindow(window);
  UnregisterClassA("MciNotifyTarget", nullptr);
}

}  // namespace
