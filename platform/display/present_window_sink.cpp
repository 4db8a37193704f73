/*
 * Implements the renderer's presentation sink by drawing each frame into its window's client area,
 * centred with its aspect kept. PresentFrame feeds the headless sink unless the SDL back end runs,
 * draws the client, stores the frame for PresentFullScreen and announces it. It then paces on
 * PresentPacer unless the interval is immediate, and finally steps a running GameInputScript.
 * DeviceWindowMode marks windows full screen, and a display reset restarts the pacing grid.
 */
#include "platform/display/present_window_sink.h"

#include "platform/core/process_reset.h"
#include "platform/d3d/headless_present_sink.h"
#include "platform/display/display.h"
#include "platform/display/frame_announce.h"
#include "platform/display/game_input_script.h"
#include "platform/display/present_full_screen.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/winuser.h"

namespace display {

namespace {

// Fills the parts of the client area outside the frame with black.
void FillBars(HDC dc, const RECT& frame, int clientWidth, int clientHeight) {
  // Top and bottom bars span the full width, side bars only the frame's height, so no area is
  // painted twice.
  if (frame.top > 0) PatBlt(dc, 0, 0, clientWidth, frame.top, BLACKNESS);
  if (frame.bottom < clientHeight)
    PatBlt(dc, 0, frame.bottom, clientWidth, clientHeight - frame.bottom, BLACKNESS);
  if (frame.left > 0) PatBlt(dc, 0, frame.top, frame.left, frame.bottom - frame.top, BLACKNESS);
  if (frame.right < clientWidth)
    PatBlt(dc, frame.right, frame.top, clientWidth - frame.right, frame.bottom - frame.top, BLACKNESS);
}

}  // namespace

PresentWindowSink& PresentWindowSink::Instance() {
  static PresentWindowSink* sink = new PresentWindowSink();
  return *sink;
}

namespace {
// A test's presents must not be paced on the grid another test started.
const ProcessResetPart kResetPacing(RESET_DISPLAY, [] { PresentWindowSink::Instance().RestartPacing(); });
}  // namespace

void PresentWindowSink::Install() { PresentationSink::Install(&Instance()); }

void PresentWindowSink::Uninstall() {
  // Uninstalls only while this sink is still the current one, leaving any other installed sink
  // alone.
  if (&PresentationSink::Current() == &Instance()) PresentationSink::Install(nullptr);
}

RECT PresentWindowSink::FitRect(int width, int height, int clientWidth, int clientHeight) {
  // A nonpositive size on either side gives an empty rectangle, and nothing is drawn.
  if (width <= 0 || height <= 0 || clientWidth <= 0 || clientHeight <= 0) return RECT{0, 0, 0, 0};
  int64_t w = clientWidth, h = clientHeight;
  // Compared as products so that no rounding picks the wrong side.
  if (static_cast<int64_t>(clientWidth) * height <= static_cast<int64_t>(clientHeight) * width) {
    // The frame is relatively wider or equal, so it takes the full width: 640x480 in 800x800 gives
    // 800*480 <= 800*640, h = 600 and top = 100, so the rectangle is 0,100,800,700.
    h = static_cast<int64_t>(clientWidth) * height / width;
  } else {
    // The frame is relatively taller, so it takes the full height and its width is scaled,
    // truncated by integer division.
    w = static_cast<int64_t>(clientHeight) * width / height;
  }
  LONG left = static_cast<LONG>((clientWidth - w) / 2);
  LONG top = static_cast<LONG>((clientHeight - h) / 2);
  return RECT{left, top, left + static_cast<LONG>(w), top + static_cast<LONG>(h)};
}

SIZE PresentWindowSink::ClientSize(HWND window) {
  RECT r;
  // A dead window or an empty client area answers 640 x 480.
  if (!IsWindow(window) || !GetClientRect(window, &r) || r.right <= 0 || r.bottom <= 0) return SIZE{640, 480};
  return SIZE{r.right, r.bottom};
}

D3DDISPLAYMODE PresentWindowSink::DisplayMode() {
  // 60 Hz matches the default rate of the pacer_ member.
  return D3DDISPLAYMODE{static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN)),
                        static_cast<UINT>(GetSystemMetrics(SM_CYSCREEN)), 60, D3DFMT_X8R8G8B8};
}

void PresentWindowSink::DeviceWindowMode(HWND window, BOOL windowed) {
  PresentFullScreen::Set(window, !windowed);
}

void PresentWindowSink::PresentFrame(HWND window, const uint32_t* pixels, int width, int height, int pitch,
                                     UINT interval) {
  // The copy that tests read is kept only where nothing shows the frames.
  const DisplayBackend* running = CurrentDisplay();
  if (!running || running->Name() != "sdl")
    HeadlessPresentSink::Instance().PresentFrame(window, pixels, width, height, pitch, interval);
  // The client area is drawn only for a live window, while the full-screen store below handles any
  // handle.
  if (IsWindow(window)) DrawIntoClient(window, pixels, width, height, pitch);
  PresentFullScreen::StoreFrame(window, pixels, width, height, pitch);
  NoteFramePresented();
  AnnounceFrameShown("headless");
  // The wait comes after the frame is drawn, stored and announced, so it is shown before the
  // caller sleeps.
  if (interval != static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE)) pacer_.WaitForRefresh();
  if (GameInputScript::Running()) GameInputScript::Step();
}

void PresentWindowSink::DrawIntoClient(HWND window, const uint32_t* pixels, int width, int height,
                                       int pitch) {
  RECT client;
  // An empty client area draws nothing.
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return;
  RECT fit = FitRect(width, height, client.right, client.bottom);
  HDC dc = GetDC(window);
  if (!dc) return;
  // The frame is only read: the surface DC is a source here.
  HDC source = CreateSurfaceDC(const_cast<uint32_t*>(pixels), width, height, pitch * 4, 32);
  if (source) {
    FillBars(dc, fit, client.right, client.bottom);
    int fw = fit.right - fit.left, fh = fit.bottom - fit.top;
    // At the same size the frame is copied unscaled; otherwise COLORONCOLOR stretching drops or
    // repeats pixels without blending.
    if (fw == width && fh == height) {
      BitBlt(dc, fit.left, fit.top, width, height, source, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchBlt(dc, fit.left, fit.top, fw, fh, source, 0, 0, width, height, SRCCOPY);
    }
    DeleteDC(source);
  }
  ReleaseDC(window, dc);
}

}  // namespace display
