/*
 * Paces and presents frames, and rebuilds device resources after the device is lost. DDFlip holds
 * each frame until DDWaitFrame says it is due, closes the open scene and presents; it returns 0
 * when the device is lost. DDRestoreSurface returns 0 while the device cannot yet be reset.
 * Otherwise it releases video-memory surfaces, resets the device, re-creates each surface from its
 * file or blank, and tells listeners on both sides. FrameState holds the limiter window and the
 * frame clock, and the hook at the end clears it on process reset.
 */
#include "game/engine/dd_present.h"

#include <cstring>

#include "game/engine/dd_device.h"
#include "game/engine/dd_image_file.h"
#include "game/engine/dd_state.h"
#include "game/engine/dd_surface.h"
#include "platform/core/clock.h"
#include "platform/core/process_reset.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

// The limiter's one-second window and the frame clock; used by the
// presenting thread only.
struct FrameState {
  bool started = false;
  DWORD windowStart = 0;
  int frames = 0;
  DWORD frameStamp = 0;
  DWORD frameTime = 0;
};

FrameState& Frames() {
  static FrameState state;
  return state;
}

void ResetFrames() { Frames() = FrameState{}; }

// "E" is the name DDCreateSurface gives blank surfaces, so that name and an empty one both mean
// there is no file to reload.
bool HasFile(const DTSurface& dt) { return dt.szFileName[0] && std::strcmp(dt.szFileName, "E") != 0; }

void LoseSurfaces() {
  for (DTSurface* dt : lpDTCon->liveSurfaces) {
    // System-memory textures survive a reset and are skipped. Only the texture and its level are
    // released; the managed vertex buffer and the system-memory read-back surface are kept.
    if (dt->nMemoryType == DTMEMORYTYPE_SYSTEM) continue;
    if (dt->lpTexture) dt->lpTexture->Release();
    if (dt->lpSurface) dt->lpSurface->Release();
    dt->lpTexture = nullptr;
    dt->lpSurface = nullptr;
  }
  for (DDDeviceListener* listener : lpDTCon->deviceListeners) listener->OnLostDevice();
  DTSurface* bb = lpDTCon->backBuffer.lpDT;
  if (bb->lpSurface) bb->lpSurface->Release();
  bb->lpSurface = nullptr;
}

// Makes one live surface again, from its file or blank, in its own block.
void RecreateSurface(DTSurface* dt) {
  SurfaceDesc sd;
  sd.lpDT = dt;
  std::strcpy(sd.szFileName, dt->szFileName);
  bool ok;
  if (HasFile(*dt)) {
    ok = DDSurfaceErrorMessage(
        DDCreateSurfaceFromFile(&sd, dt->szFileName, dt->bColorKey, lpDTCon->nColorDepth, dt->nMemoryClass,
                                dt->nMemoryType, 0, 0, dt->nMirrorWidth, dt->nMirrorHeight, 1));
    // Owner-drawn content is not in the file, so those surfaces are flagged to be redrawn; blank
    // surfaces always are.
    if (dt->bOwnerDrawn) dt->bContentLost = 1;
  } else {
    ok =
        DDCreateSurface(&sd, dt->nWidth, dt->nHeight, dt->bColorKey, dt->nMemoryClass, dt->nMemoryType, 0, 1);
    dt->bContentLost = 1;
  }
  if (!ok) ECSP("DDRestoreSurface Err (%s)", dt->szFileName);
}

}  // namespace

bool DDWaitFrame(int fps) {
  if (!lpDevice || fps == 0) return true;
  FrameState& f = Frames();
  DWORD now = timeGetTime();
  if (!f.started) {
    f.started = true;
    f.windowStart = now;
    f.frames = 0;
  }
  if (!TimeReached(now, f.windowStart)) return false;  // the next second has not begun
  // Frame n of the window is due n x 1000 / fps ms after the window starts; at 60 fps, frame 3 is
  // due at 50 ms.
  double due = f.frames * (1000.0 / fps);
  const DWORD elapsed = TimeElapsed(f.windowStart, now);
  if (static_cast<double>(elapsed) < due) return false;
  if (++f.frames >= fps) {
    // The next second begins where this one ends, so the rate holds on
    // average; a loop a whole second behind starts afresh instead of
    // rushing to catch up.
    f.frames = 0;
    f.windowStart = elapsed >= 2000 ? now : f.windowStart + 1000;
  }
  return true;
}

int DDFlip(int fps) {
  if (!lpDevice) return 1;
  if (!lpDTCon->bVSync)
    while (!DDWaitFrame(fps)) Sleep(1);
  if (lpDTCon->bSceneOpen) {
    lpDevice->EndScene();
    lpDTCon->bSceneOpen = 0;
  }
  // Only device loss counts as failure. A lost fullscreen window is minimised without taking
  // focus.
  if (lpDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) {
    if (!lpDTCon->bWindowed) ShowWindow(lpDTCon->hWnd, SW_SHOWMINNOACTIVE);
    return 0;
  }
  return 1;
}

void DDResetFrameTime() { Frames().frameStamp = timeGetTime(); }

DWORD DDGetFrameTime(int measure) {
  FrameState& f = Frames();
  if (measure) f.frameTime = TimeElapsed(f.frameStamp, timeGetTime());
  return f.frameTime;
}

int DDRestoreSurface() {
  if (!lpDevice) return 0;
  if (lpDevice->TestCooperativeLevel() == D3D_OK) return 1;  // nothing was lost
  // Default-pool resources have to be released before Reset can succeed. While the device stays
  // lost, repeated calls release nothing more because the pointers are already null, but listeners
  // are told again each time.
  LoseSurfaces();
  if (lpDevice->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) return 0;
  lpDTCon->bSceneOpen = 0;
  if (FAILED(lpDevice->Reset(&lpDTCon->d3dpp))) return 0;
  DDSetDefaultRenderStates();
  DTSurface* bb = lpDTCon->backBuffer.lpDT;
  lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb->lpSurface);
  DDSetVirtualBackBuffer(0);
  for (DTSurface* dt : lpDTCon->liveSurfaces)
    if (dt->nMemoryType != DTMEMORYTYPE_SYSTEM) RecreateSurface(dt);
  for (DDDeviceListener* listener : lpDTCon->deviceListeners) listener->OnResetDevice();
  if (!lpDTCon->bWindowed) ShowWindow(lpDTCon->hWnd, SW_SHOWNORMAL);
  return 1;
}

namespace {
const ProcessResetPart kResetFrames(RESET_DRAWING, &ResetFrames);
}  // namespace
