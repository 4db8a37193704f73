/*
 * Opens a surface's pixels for reading and writing and keeps the flags used after device recovery.
 * ReadBack resolves aliases, locks either the surface itself or, for a render target other than
 * the back buffer, its system-memory copy after pulling the pixels into it, and fills a
 * PixelAccess. WriteBack unlocks and, when the copy was locked, uploads it back to the render
 * target. The content-lost flag lives in DTSurface and is mirrored into the descriptor by
 * DDIsContentLost.
 */
#include "game/engine/surface_desc.h"

#include <algorithm>

#include "game/engine/dd_state.h"
#include "reportlog/report_log.h"

namespace {

// The back buffer is recognised by sharing the engine's back-buffer block.
bool IsBackBuffer(SurfaceDesc* lpSD) { return lpDTCon && lpSD->lpDT == lpDTCon->backBuffer.lpDT; }

// The surface whose pixels the access locks.
IDirect3DSurface9* LockTarget(SurfaceDesc* lpSD) {
  DTSurface* dt = lpSD->lpDT;
  // Render-target surfaces other than the back buffer are not locked directly; their pixels are
  // copied into lpSystemSurface and that copy is locked instead.
  if (dt->bRenderTarget && !IsBackBuffer(lpSD)) {
    if (!dt->lpSystemSurface || FAILED(lpDevice->GetRenderTargetData(dt->lpSurface, dt->lpSystemSurface))) {
      ECSP("ReadBack GetRenderTargetData Err (%s)", lpSD->szFileName);
      return nullptr;
    }
    return dt->lpSystemSurface;
  }
  return dt->lpSurface;
}

}  // namespace

int SurfaceDesc::ReadBack(SurfaceDesc* lpSD, int depth, PixelAccess* access) {
  if (!lpDevice || !lpSD || !access) return 0;
  // From here lpSD is the alias target, so the access record and WriteBack refer to the target.
  DDResolveAlias(&lpSD);
  if (!lpSD->lpDT || !lpSD->lpDT->lpSurface) return 0;
  IDirect3DSurface9* surface = LockTarget(lpSD);
  if (!surface) return 0;
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  D3DLOCKED_RECT locked{};
  if (FAILED(surface->LockRect(&locked, nullptr, 0))) {
    ECSP("ReadBack LockRect Err (%s)", lpSD->szFileName);
    return 0;
  }
  // R5G6B5 and A1R5G5B5 count as 2 bytes per pixel and every other format as 4. The usable size is
  // the smaller of the asked size and the surface's, so asking for 300 on a 512-wide surface gives
  // 300.
  int bytes = (desc.Format == D3DFMT_R5G6B5 || desc.Format == D3DFMT_A1R5G5B5) ? 2 : 4;
  (void)depth;
  *access = PixelAccess{lpSD,
                        locked.pBits,
                        locked.Pitch / bytes,
                        bytes * 8,
                        bytes,
                        surface,
                        std::min(lpSD->nWidth, static_cast<int>(desc.Width)),
                        std::min(lpSD->nHeight, static_cast<int>(desc.Height)),
                        desc.Format};
  return 1;
}

void SurfaceDesc::WriteBack(PixelAccess* access) {
  if (!access || !access->lpLocked) return;
  access->lpLocked->UnlockRect();
  DTSurface* dt = access->lpSD->lpDT;
  // Only an access that locked the system copy uploads it back to the render-target surface.
  if (access->lpLocked == dt->lpSystemSurface &&
      FAILED(lpDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface, nullptr)))
    ECSP("WriteBack UpdateSurface Err (%s)", access->lpSD->szFileName);
  // Clearing lpLocked makes a second WriteBack on the same record do nothing.
  access->lpLocked = nullptr;
}

// The loop follows the alias chain until it reaches a descriptor with no alias, or one that
// aliases itself.
void DDResolveAlias(SurfaceDesc** lpSD) {
  while (*lpSD && (*lpSD)->lpAlias && (*lpSD)->lpAlias != *lpSD) *lpSD = (*lpSD)->lpAlias;
}

bool DDIsContentLost(SurfaceDesc* lpSD) {
  if (!lpSD || !lpSD->lpDT) return false;
  // The block's flag is copied into the descriptor before it is returned.
  lpSD->bContentLost = lpSD->lpDT->bContentLost;
  return lpSD->bContentLost != 0;
}

void DDClearContentLost(SurfaceDesc* lpSD) {
  if (!lpSD) return;
  lpSD->bContentLost = 0;
  // The flag is cleared in both the descriptor and its block, so the next DDIsContentLost does not
  // copy it back.
  if (lpSD->lpDT) lpSD->lpDT->bContentLost = 0;
}

void DDMarkOwnerDrawn(SurfaceDesc* lpSD) {
  if (lpSD && lpSD->lpDT) lpSD->lpDT->bOwnerDrawn = 1;
}
