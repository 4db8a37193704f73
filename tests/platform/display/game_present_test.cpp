// Presentation into the game window: frames land in the client area
// (scaled with the aspect kept), the last frame keeps a checksum and a PNG,
// vertical sync paces presents, each present steps the input script, and
// display-mode changes answer success.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/core/clock.h"
#include "platform/d3d/d3d9.h"
#include "platform/d3d/headless_present_sink.h"
#include "platform/display/display.h"
#include "platform/display/game_input_script.h"
#include "platform/display/present_display_settings.h"
#include "platform/display/present_full_screen.h"
#include "platform/display/present_pacer.h"
#include "platform/display/present_window_sink.h"
#include "platform/display/snapshot.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/harness.h"
#include "tests/support/temp_folder.h"

namespace {

using display::PresentWindowSink;

// This is both the game's back buffer size and the size of the client area the window is built
// with.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

LRESULT CALLBACK GameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// SetUp clears the last-present sink and installs PresentWindowSink so presents draw into the
// window. AdjustWindowRect grows the outer size by the frame, so the client area is exactly 640 x
// 480; the windowed back buffer then takes that size. Pump handles the creation and show messages
// before the test runs.
class GamePresent : public ::testing::Test {
 protected:
  void SetUp() override {
    display::StartDisplay(display::BackendKind::kHeadless);
    harness::Reset();
    HeadlessPresentSink::Instance().Clear();
    PresentWindowSink::Install();
    WNDCLASSA wc{};
    wc.lpfnWndProc = GameProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "GamePresentMain";
    RegisterClassA(&wc);
    RECT r{0, 0, kWidth, kHeight};
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    AdjustWindowRect(&r, style, FALSE);
    window_ = CreateWindowExA(0, "GamePresentMain", "", style, 100, 100, r.right - r.left, r.bottom - r.top,
                              nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window_, SW_SHOWNORMAL);
    harness::Pump();
  }
  // The device is released before the Direct3D object that created it, and the present sink is
  // uninstalled before the harness is reset.
  void TearDown() override {
    if (device_) device_->Release();
    if (d3d_) d3d_->Release();
    PresentWindowSink::Uninstall();
    display::GameInputScript::Stop();
    harness::Reset();
  }

  // A windowed device as the game makes it: back buffer size 0 (the client
  // size), X8R8G8B8, lockable, the given interval.
  void CreateDevice(UINT interval) {
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d_, nullptr);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = window_;
    p.Windowed = TRUE;
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    // With IMMEDIATE a present never waits; with DEFAULT it waits for the next 60 Hz refresh, as
    // the vertical sync test shows.
    p.PresentationInterval = interval;
    ASSERT_EQ(
        d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device_),
        D3D_OK);
  }

  // A frame of four coloured quarters and a white bar: Clear of rectangles.
  void DrawComposedFrame() {
    struct Fill {
      D3DRECT r;
      D3DCOLOR c;
    };
    // Later clears paint over earlier ones. The white bar from (100, 200) to (540, 280) crosses
    // all four quarters, which is why ExpectedPixel tests the bar first.
    const Fill fills[] = {{{0, 0, 320, 240}, 0xFFFF0000},
                          {{320, 0, 640, 240}, 0xFF00FF00},
                          {{0, 240, 320, 480}, 0xFF0000FF},
                          {{320, 240, 640, 480}, 0xFF404040},
                          {{100, 200, 540, 280}, 0xFFFFFFFF}};
    for (const Fill& f : fills) ASSERT_EQ(device_->Clear(1, &f.r, D3DCLEAR_TARGET, f.c, 1.0f, 0), D3D_OK);
  }

  static uint32_t ExpectedPixel(int x, int y) {
    // Rectangles exclude their right and bottom edges, matching D3DRECT as cleared above.
    if (x >= 100 && x < 540 && y >= 200 && y < 280) return 0xFFFFFFFF;
    if (y < 240) return x < 320 ? 0xFFFF0000 : 0xFF00FF00;
    return x < 320 ? 0xFF0000FF : 0xFF404040;
  }

  static std::vector<uint32_t> ExpectedFrame() {
    std::vector<uint32_t> f(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) f[static_cast<size_t>(y) * kWidth + x] = ExpectedPixel(x, y);
    return f;
  }

  static COLORREF Ref(uint32_t argb) {
    // Drops the alpha byte and reorders the channels for comparison with ReadClientPixel; for
    // example, 0xFFFF0000 becomes RGB(255, 0, 0).
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
  }

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
};

TEST_F(GamePresent, ComposedFrameReachesTheClientAreaWithItsChecksumAndPng) {
  TempFolder folder;
  ScopedVirtualClock clock(1000);
  CreateDevice(D3DPRESENT_INTERVAL_IMMEDIATE);
  DrawComposedFrame();
  // Two presents of the same frame: frameCount counts both, and the sink keeps the last one.
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(timeGetTime(), 1000u);  // no vertical sync: no wait

  HeadlessPresentSink& last = HeadlessPresentSink::Instance();
  EXPECT_EQ(last.frameCount(), 2);
  ASSERT_EQ(last.width(), kWidth);
  ASSERT_EQ(last.height(), kHeight);
  EXPECT_EQ(last.Checksum(), HeadlessPresentSink::ChecksumOf(ExpectedFrame()));
  // Every pixel of the client area is the frame's, 1:1.
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7)
      ASSERT_EQ(display::ReadClientPixel(window_, x, y), Ref(ExpectedPixel(x, y))) << x << "," << y;
  // The stride of 7 stops at x 637 and y 476, so the far corner is checked on its own.
  EXPECT_EQ(display::ReadClientPixel(window_, 639, 479), Ref(ExpectedPixel(639, 479)));
  EXPECT_TRUE(last.WritePng("game_present_frame.png"));
  EXPECT_TRUE(display::SnapshotWindow(window_, "game_present_window.png"));
  std::FILE* f = std::fopen("game_present_frame.png", "rb");
  ASSERT_NE(f, nullptr);
  // Byte 1 of the PNG signature is 'P', which is enough to show a PNG was written.
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
}

TEST_F(GamePresent, ResizedClientShowsTheFrameScaledWithBlackBars) {
  ScopedVirtualClock clock(1000);
  CreateDevice(D3DPRESENT_INTERVAL_IMMEDIATE);
  // Client 1280 x 720: the frame becomes 960 x 720 at x 160.
  RECT r{0, 0, 1280, 720};
  AdjustWindowRect(&r, GetWindowLongA(window_, GWL_STYLE), FALSE);
  SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
  harness::Pump();
  DrawComposedFrame();
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  struct Probe {
    int x, y;
    uint32_t argb;
  };
  // The probe at (310, 300) maps back to source pixel (100, 200), the bar's first pixel. The probe
  // one pixel up and to the left maps just outside the bar, into the red quarter.
  const Probe probes[] = {
      {0, 0, 0xFF000000},           {159, 719, 0xFF000000},  {1120, 0, 0xFF000000},
      {1279, 719, 0xFF000000},      {160, 0, 0xFFFF0000},    {1119, 0, 0xFF00FF00},
      {160, 719, 0xFF0000FF},       {1119, 719, 0xFF404040}, {160 + 150, 300, 0xFFFFFFFF},
      {160 + 149, 299, 0xFFFF0000},  // (149.25, 299.25)/1.5 is in the bar
  };
  for (const Probe& p : probes)
    EXPECT_EQ(display::ReadClientPixel(window_, p.x, p.y), Ref(p.argb)) << p.x << "," << p.y;
}

TEST_F(GamePresent, FitRectKeepsTheAspectAndCentres) {
  struct Case {
    int cw, ch;
    RECT fit;
  };
  // Results are truncated. An 800 x 800 client scales by 1.25 to a height of 600, centred at top
  // 100. A width of 641 keeps scale 1 with left (641 - 640) / 2 = 0. A 1 x 1 client gives a height
  // of 0.75, cut to 0. A zero width gives an empty rectangle.
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},   {1280, 960, {0, 0, 1280, 960}}, {1280, 720, {160, 0, 1120, 720}},
      {800, 800, {0, 100, 800, 700}}, {641, 480, {0, 0, 640, 480}},   {1, 1, {0, 0, 1, 0}},
      {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    RECT r = PresentWindowSink::FitRect(640, 480, c.cw, c.ch);
    EXPECT_EQ(r.left, c.fit.left) << c.cw << "x" << c.ch;
    EXPECT_EQ(r.top, c.fit.top) << c.cw << "x" << c.ch;
    EXPECT_EQ(r.right, c.fit.right) << c.cw << "x" << c.ch;
    EXPECT_EQ(r.bottom, c.fit.bottom) << c.cw << "x" << c.ch;
  }
}

TEST_F(GamePresent, WindowedBackBufferTakesTheClientSizeAndTheDesktopIs60Hz) {
  CreateDevice(D3DPRESENT_INTERVAL_IMMEDIATE);
  IDirect3DSurface9* back = nullptr;
  // A back buffer size of 0 in CreateDevice resolves to the 640 x 480 client size.
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  D3DSURFACE_DESC desc{};
  back->GetDesc(&desc);
  back->Release();
  EXPECT_EQ(desc.Width, static_cast<UINT>(kWidth));
  EXPECT_EQ(desc.Height, static_cast<UINT>(kHeight));
  D3DDISPLAYMODE mode{};
  ASSERT_EQ(d3d_->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_EQ(mode.RefreshRate, 60u);
  EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(mode.Width, static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN)));
}

TEST_F(GamePresent, VerticalSyncPacesPresentsTo60Hz) {
  ScopedVirtualClock clock(5000);
  CreateDevice(D3DPRESENT_INTERVAL_DEFAULT);
  std::vector<DWORD> times;
  // The first present goes out at once. Each later one waits for the next refresh tick at n * 1000
  // / 60 ms, rounded up: 16.67 becomes 17 and 33.33 becomes 34.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    times.push_back(timeGetTime());
  }
  // Presents as fast as possible: one per refresh.
  EXPECT_EQ(times, (std::vector<DWORD>{5000, 5017, 5034, 5050}));
}

TEST(PresentPacer, LatePresentWaitsOnlyForTheNextRefresh) {
  ScopedVirtualClock clock(0);
  // Ticks fall at 0, 16.7, 33.3, 50 and 66.7 ms. WaitForRefresh returns the index of the tick it
  // waited for and moves the clock up to that tick. At 40 ms the next tick is 3, at 50 ms; after 5
  // more ms it is tick 4, at 67. Restart makes the current time tick 0, with no wait.
  display::PresentPacer pacer(60);
  EXPECT_EQ(pacer.WaitForRefresh(), 0);
  EXPECT_EQ(timeGetTime(), 0u);
  AdvanceVirtualClock(40);  // frame work took 40 ms: ticks 1 and 2 are missed
  EXPECT_EQ(pacer.WaitForRefresh(), 3);
  EXPECT_EQ(timeGetTime(), 50u);
  AdvanceVirtualClock(5);
  EXPECT_EQ(pacer.WaitForRefresh(), 4);
  EXPECT_EQ(timeGetTime(), 67u);
  pacer.Restart();
  EXPECT_EQ(pacer.WaitForRefresh(), 0);
  EXPECT_EQ(timeGetTime(), 67u);
}

TEST_F(GamePresent, EachPresentMovesTheInputScriptToItsNextFrame) {
  CreateDevice(D3DPRESENT_INTERVAL_IMMEDIATE);
  // Each Present steps the script as Step does. The second Present runs past the last frame, ends
  // the script and releases VK_DOWN.
  display::GameInputScript::Start({{{VK_UP}, {}}, {{VK_DOWN}, {}}});
  EXPECT_TRUE(GetAsyncKeyState(VK_UP) & 0x8000);
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_FALSE(GetAsyncKeyState(VK_UP) & 0x8000);
  EXPECT_TRUE(GetAsyncKeyState(VK_DOWN) & 0x8000);
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_FALSE(display::GameInputScript::Running());
  EXPECT_FALSE(GetAsyncKeyState(VK_DOWN) & 0x8000);
}

TEST_F(GamePresent, FullScreenDeviceHandsItsFramesToTheFullScreenShowUntilReleased) {
  d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = kWidth;
  p.BackBufferHeight = kHeight;
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.hDeviceWindow = window_;
  // Windowed FALSE with an explicit 640 x 480 back buffer puts the window into full-screen mode
  // for as long as the device lives.
  p.Windowed = FALSE;
  p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  ASSERT_EQ(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device_),
            D3D_OK);
  EXPECT_TRUE(display::PresentFullScreen::IsFullScreen(window_));
  DrawComposedFrame();
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  uint64_t version = 0;
  display::FullScreenFrame frame;
  // TakeFrame hands out a frame only when it is newer than the version passed in, and it updates
  // that version. A second call with no Present in between therefore returns false.
  ASSERT_TRUE(display::PresentFullScreen::TakeFrame(window_, &version, &frame));
  EXPECT_EQ(HeadlessPresentSink::ChecksumOf(frame.pixels), HeadlessPresentSink::ChecksumOf(ExpectedFrame()));
  EXPECT_FALSE(display::PresentFullScreen::TakeFrame(window_, &version, &frame));  // nothing newer
  EXPECT_EQ(display::ReadClientPixel(window_, 0, 0), Ref(ExpectedPixel(0, 0)));    // snapshots still work
  device_->Release();
  device_ = nullptr;
  EXPECT_FALSE(display::PresentFullScreen::IsFullScreen(window_));
}

TEST(ChangeDisplaySettings, AnswersSuccessForTheModesTheGameAsksFor) {
  DEVMODEA refresh{};
  refresh.dmSize = sizeof refresh;
  refresh.dmFields = DM_DISPLAYFREQUENCY;
  refresh.dmDisplayFrequency = 60;
  DEVMODEA depth24 = refresh;
  depth24.dmFields = DM_BITSPERPEL;
  depth24.dmBitsPerPel = 24;
  DEVMODEA depth16 = depth24;
  depth16.dmBitsPerPel = 16;
  struct Case {
    DEVMODEA* mode;
    DWORD flags;
    LONG result;
  };
  // Refresh-only modes at 60 Hz succeed in both test and full-screen calls, and so does a null
  // mode. 16 bits per pixel succeeds while 24 answers BADMODE, and the unknown flag 0x100 answers
  // BADFLAGS.
  const Case cases[] = {
      {&refresh, CDS_TEST, DISP_CHANGE_SUCCESSFUL}, {&refresh, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
      {nullptr, 0, DISP_CHANGE_SUCCESSFUL},         {&depth16, CDS_TEST, DISP_CHANGE_SUCCESSFUL},
      {&depth24, CDS_TEST, DISP_CHANGE_BADMODE},    {&refresh, 0x100, DISP_CHANGE_BADFLAGS},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeDisplaySettingsA(c.mode, c.flags), c.result) << c.flags;
}

}  // namespace
