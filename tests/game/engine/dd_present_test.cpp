/*
 * Checks the frame limiter (DDWaitFrame), DDFlip's pacing and frame time, and how surfaces come
 * back after a lost device, both directly and through the game's main window. All timing runs on a
 * virtual clock that starts at 1000 ms and moves only when a test advances it or the engine waits.
 * Readings are taken as timeGetTime() - 1000, so the first frame is at 0.
 */
#include "game/engine/dd_present.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "dd_test_support.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/game_loop.h"
#include "game/engine/system_ini.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/d3d/device_test_switches.h"
#include "platform/ui/winuser.h"
#include "tests/support/temp_folder.h"

// The game's window procedure (game/engine/view_main.h).
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

using ddtest::Paint;
using ddtest::PixelAt;

class DDPresentTest : public ddtest::EngineFixture {
 protected:
  // The virtual clock starts at 1000; DueTimes and the flip test subtract that to get times from
  // the start.
  ScopedVirtualClock clock_{1000};
};

// The clock readings at which DDWaitFrame lets frames through, called once
// per millisecond.
std::vector<DWORD> DueTimes(int fps, int frames) {
  // The clock is polled at every virtual millisecond, so each recorded time is the first
  // millisecond at which a frame passed.
  std::vector<DWORD> times;
  while (static_cast<int>(times.size()) < frames) {
    if (DDWaitFrame(fps)) times.push_back(timeGetTime() - 1000);
    AdvanceVirtualClock(1);
  }
  return times;
}

// Frame n passes at n * 1000 / fps rounded up. At 60 fps, 16.67 becomes 17, 33.33 becomes 34, 50
// stays 50 and frame 59 (983.33) becomes 984. Frame 60 lands exactly on 1000, so no drift builds
// up.
TEST_F(DDPresentTest, LimiterLetsFrameNThroughAtItsShareOfTheSecond) {
  std::vector<DWORD> t = DueTimes(60, 62);
  EXPECT_EQ((std::vector<DWORD>{t[0], t[1], t[2], t[3]}), (std::vector<DWORD>{0, 17, 34, 50}));
  EXPECT_EQ(t[59], 984u);
  EXPECT_EQ(t[60], 1000u) << "the next second begins where the last one ends";
  EXPECT_EQ(t[61], 1017u);
}

// Over whole seconds of the clock the limiter lets through the configured
// number of frames, within one.
class DDPresentRateTest : public DDPresentTest, public ::testing::WithParamInterface<int> {};

// Taking 5 * fps + 1 frames covers whole seconds 1 to 4, and ms / 1000 puts each frame in its
// second. Each second must hold fps frames, give or take one.
TEST_P(DDPresentRateTest, LimiterHoldsTheRateOverASecond) {
  const int fps = GetParam();
  std::vector<DWORD> t = DueTimes(fps, 5 * fps + 1);
  for (DWORD second = 1; second <= 4; ++second) {
    const auto in = std::count_if(t.begin(), t.end(), [&](DWORD ms) { return ms / 1000 == second; });
    EXPECT_NEAR(static_cast<double>(in), fps, 1.0) << fps << " fps, second " << second;
  }
}

// 30 and 45 do not divide 1000, so their due times need rounding.
INSTANTIATE_TEST_SUITE_P(Rates, DDPresentRateTest, ::testing::Values(20, 30, 45, 60));

// A loop that stalled for more than a second does not rush a second's worth
// of frames afterwards.
TEST_F(DDPresentTest, LimiterStartsAfreshAfterALongStall) {
  // The first frame passes at once; then the clock jumps 3000 ms.
  ASSERT_TRUE(DDWaitFrame(30));
  AdvanceVirtualClock(3000);
  // The clock stands still here, so only frames already due can pass. The cap of 100 ends the loop
  // if the limiter never refuses. At 30 fps a 3-second backlog would be 90 frames; at most 31
  // pass.
  int burst = 0;
  while (DDWaitFrame(30) && burst < 100) ++burst;
  EXPECT_LE(burst, 31);
}

// After frame 0, the clock moves to 60. Frames 1 (17), 2 (34) and 3 (50) are overdue and pass
// without waiting. Frame 4 (67) needs 7 more ms.
TEST_F(DDPresentTest, LateFramesPassAtOnceUntilTheyCatchUp) {
  ASSERT_TRUE(DDWaitFrame(60));
  AdvanceVirtualClock(60);
  EXPECT_TRUE(DDWaitFrame(60));
  EXPECT_TRUE(DDWaitFrame(60));
  EXPECT_TRUE(DDWaitFrame(60)) << "frame 3 was due at 50";
  EXPECT_FALSE(DDWaitFrame(60)) << "frame 4 is due at 67";
  AdvanceVirtualClock(7);
  EXPECT_TRUE(DDWaitFrame(60));
}

// Without vsync, DDFlip(30) advances the clock to each frame's due time: 0, 34, 67, 100 (multiples
// of 33.33 rounded up). DDGetFrameTime(1) measures 7 ms since the reset. DDGetFrameTime(0) still
// gives 7, not 12. With bVSync set, the flip does not wait on the clock.
TEST_F(DDPresentTest, FlipSleepsUntilDueWithoutVsyncAndMeasuresTheFrame) {
  std::vector<DWORD> presented;
  for (int i = 0; i < 4; ++i) {
    DDResetFrameTime();
    ASSERT_EQ(DDFlip(30), 1);
    presented.push_back(timeGetTime() - 1000);
  }
  EXPECT_EQ(presented, (std::vector<DWORD>{0, 34, 67, 100}));
  DDResetFrameTime();
  AdvanceVirtualClock(7);
  EXPECT_EQ(DDGetFrameTime(1), 7u);
  AdvanceVirtualClock(5);
  EXPECT_EQ(DDGetFrameTime(0), 7u);
  lpDTCon->bVSync = 1;
  DWORD before = timeGetTime();
  ASSERT_EQ(DDFlip(30), 1);
  EXPECT_EQ(timeGetTime(), before) << "vsync paces the frames";
}

// Appends a word per callback, so the test can check their order.
class Listener : public DDDeviceListener {
 public:
  void OnLostDevice() override { events += "lost "; }
  void OnResetDevice() override { events += "reset "; }
  std::string events;
};

// Four kinds of surface: a blank render target, a file-loaded one, a file-loaded one marked
// owner-drawn, and a system-memory one. The blank, tinted and system surfaces are painted
// 0xFF445566 first, so a restore that reloads or clears them is visible.
TEST_F(DDPresentTest, LostDeviceComesBackWithSurfacesRecreated) {
  TempFolder folder;
  std::filesystem::create_directory("image");
  ddtest::WriteBmp("image/p.bmp", 4, 4, [](int x, int) { return x == 0 ? 0xFF00FFu : 0x102030u; });
  SurfaceDesc blank, file, tinted, system;
  ASSERT_TRUE(DDCreateSurface(&blank, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ASSERT_EQ(DDCreateSurfaceFromFile(&file, "image\\p.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0),
            0);
  ASSERT_EQ(DDCreateSurfaceFromFile(&tinted, "image\\p.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0),
            0);
  ASSERT_TRUE(DDCreateSurface(&system, 4, 4, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  for (SurfaceDesc* sd : {&blank, &tinted, &system}) Paint(sd, 4, 4, [](int, int) { return 0xFF445566u; });
  DDMarkOwnerDrawn(&tinted);
  Listener listener;
  DDAddDeviceListener(&listener);

  // While the loss is held, flips and restores fail. Two "lost" notices arrive before the single
  // "reset".
  DeviceTestSwitches::HoldDeviceLost(true);
  EXPECT_EQ(DDFlip(0), 0);
  EXPECT_EQ(DDRestoreSurface(), 0) << "not ready while the loss is held";
  EXPECT_EQ(DDFlip(0), 0);
  DeviceTestSwitches::HoldDeviceLost(false);
  ASSERT_EQ(DDRestoreSurface(), 1);
  EXPECT_EQ(listener.events, "lost lost reset ");

  // Each kind comes back differently. The blank surface is cleared to the magenta key and flagged
  // as content lost. The file surface is reloaded with its key pixel at x = 0 zero again. The
  // owner-drawn surface is reloaded from its file (0xFF102030, not the paint) and flagged for its
  // owner. The system-memory surface keeps its paint.
  EXPECT_TRUE(DDIsContentLost(&blank));
  EXPECT_EQ(PixelAt(&blank, 1, 1), 0xFFFF00FFu) << "blank surfaces come back cleared";
  EXPECT_FALSE(DDIsContentLost(&file));
  EXPECT_EQ(PixelAt(&file, 1, 1), 0xFF102030u);
  EXPECT_EQ(PixelAt(&file, 0, 1), 0u) << "the key colour is applied again";
  EXPECT_TRUE(DDIsContentLost(&tinted)) << "its owner redraws the tint";
  EXPECT_EQ(PixelAt(&tinted, 1, 1), 0xFF102030u);
  EXPECT_FALSE(DDIsContentLost(&system));
  EXPECT_EQ(PixelAt(&system, 1, 1), 0xFF445566u) << "system-memory textures keep their content";
  DDClearContentLost(&blank);
  EXPECT_FALSE(DDIsContentLost(&blank));

  Paint(Screen(), 8, 8, [](int, int) { return 0xFF000000u; });
  DDBlt(Screen(), 0, 0, 4, 4, &file, 0, 0, 1);
  EXPECT_EQ(DDFlip(0), 1);
  EXPECT_EQ(PixelAt(Screen(), 2, 2), 0xFF102030u) << "drawing works after the reset";
  DDRemoveDeviceListener(&listener);
  for (SurfaceDesc* sd : {&blank, &file, &tinted, &system}) DDReleaseSurface(sd);
}

// The game's present asks its main window to bring a lost device back; the
// window's procedure does, once the device can be reset.
TEST_F(DDPresentTest, ALostDeviceComesBackThroughTheMainWindow) {
  // A real window with MainWndProc stands in for the game window, since PresentFrame restores the
  // device through it.
  WNDCLASSA wc{};
  wc.lpfnWndProc = MainWndProc;
  wc.lpszClassName = "DDPresentMain";
  RegisterClassA(&wc);
  g_hMainWnd =
      CreateWindowExA(0, "DDPresentMain", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  // FrameRate 0 is set so the two PresentFrame calls are not paced by the clock.
  g_IniSettings.FrameRate = 0;
  SurfaceDesc blank;
  ASSERT_TRUE(DDCreateSurface(&blank, 4, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DeviceTestSwitches::HoldDeviceLost(true);
  PresentFrame();
  EXPECT_FALSE(DDIsContentLost(&blank)) << "not reset while the loss is held";
  DeviceTestSwitches::HoldDeviceLost(false);
  // Only the present after the loss is released rebuilds the blank surface, which then reports its
  // content lost.
  PresentFrame();
  EXPECT_TRUE(DDIsContentLost(&blank)) << "made again by the restore";
  EXPECT_EQ(DDFlip(0), 1);
  DDReleaseSurface(&blank);
  HWND window = g_hMainWnd;
  // The procedure is swapped for DefWindowProcA before DestroyWindow, so the destroy messages do
  // not reach the game's procedure. g_IniSettings is reset to its defaults for the tests that
  // follow.
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
  DestroyWindow(window);
  g_hMainWnd = nullptr;
  UnregisterClassA("DDPresentMain", nullptr);
  g_IniSettings = IniSettings{};
}

// A restore on a working device still returns 1 but leaves the pixels and the content-lost flag as
// they were.
TEST_F(DDPresentTest, RestoreOnAWorkingDeviceChangesNothing) {
  SurfaceDesc blank;
  ASSERT_TRUE(DDCreateSurface(&blank, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  Paint(&blank, 4, 4, [](int, int) { return 0xFF010101u; });
  EXPECT_EQ(DDRestoreSurface(), 1);
  EXPECT_FALSE(DDIsContentLost(&blank));
  EXPECT_EQ(PixelAt(&blank, 0, 0), 0xFF010101u);
  DDReleaseSurface(&blank);
}

}  // namespace
