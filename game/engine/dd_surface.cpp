/*
 * Creates, tracks and releases blank surfaces. Each descriptor's DTSurface block comes from
 * DDNewSurfaceBlock and is recorded in a process-wide set. That set lets DDReleaseSurface tell a
 * live block from one already freed, and lets DDFreeAllSurfaceBlocks release whatever remains.
 * DDCreateSurface sizes the texture to the device's demands, makes it as a render target or in
 * system memory, and takes its level 0. It then enters the block in the live list that
 * DDRestoreSurface walks after device loss; with restore set, it rebuilds an existing block in
 * place.
 */
#include "game/engine/dd_surface.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

#include "game/engine/dd_device.h"
#include "game/engine/dd_quad.h"
#include "platform/d3d/d3dx9.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

// Every block the engine has made and not freed: a descriptor released
// after DDRelease (or twice) finds its block gone and only forgets it.
// Never destroyed: descriptors held by statics are released by their
// destructors at the process's end.
std::set<DTSurface*>& Blocks() {
  static auto* blocks = new std::set<DTSurface*>;
  return *blocks;
}

void ReleaseInterfaces(DTSurface& dt) {
  if (dt.lpTexture) dt.lpTexture->Release();
  if (dt.lpVertexBuffer) dt.lpVertexBuffer->Release();
  if (dt.lpSystemSurface) dt.lpSystemSurface->Release();
  if (dt.lpSurface) dt.lpSurface->Release();
  dt.lpTexture = nullptr;
  dt.lpVertexBuffer = nullptr;
  dt.lpSystemSurface = nullptr;
  dt.lpSurface = nullptr;
}

void ShowTextureFailure() {
  if (!lpDTCon->strTextureFailure.empty()) ErrorBoxText(lpDTCon->strTextureFailure.c_str());
  PostMessageA(lpDTCon->hWnd, WM_CLOSE, 0, 0);
}

// Creates the texture of a blank surface; false on failure.
bool CreateBlankTexture(DTSurface& dt, int w, int h, int restore) {
  // A blank surface asked for in video memory is always made a render target.
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_NORT) dt.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
    dt.bRenderTarget = 1;
    HRESULT hr = D3DXCreateTexture(lpDevice, w, h, 1, D3DUSAGE_RENDERTARGET, lpDTCon->textureFormat,
                                   D3DPOOL_DEFAULT, &dt.lpTexture);
    // Running out of video memory falls back to a dynamic system-memory texture below; any other
    // failure gives up.
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      LogPrintf("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
      dt.nMemoryType = DTMEMORYTYPE_SYSTEM;
    } else if (FAILED(hr)) {
      return false;
    }
  }
  // On restore nothing is made in system memory, so falling back to it returns false through the
  // null check.
  if (dt.nMemoryType == DTMEMORYTYPE_SYSTEM && !restore) {
    dt.bRenderTarget = 0;
    HRESULT hr = D3DXCreateTexture(lpDevice, w, h, 1, D3DUSAGE_DYNAMIC, lpDTCon->textureFormat, D3DPOOL_SYSTEMMEM,
                                   &dt.lpTexture);
    if (FAILED(hr)) {
      LogPrintf("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
      // Shows the stored failure text, if there is any, and asks the window to close.
      ShowTextureFailure();
      return false;
    }
  }
  return dt.lpTexture != nullptr;
}

// Level 0, its description and, for render targets, the read-back copy.
bool TakeLevel(DTSurface& dt, int restore) {
  HRESULT hr = dt.lpTexture->GetSurfaceLevel(0, &dt.lpSurface);
  if (FAILED(hr)) {
    LogPrintf("GetSurfaceLevel Err hr = %x", static_cast<unsigned>(hr));
    return false;
  }
  dt.lpTexture->GetLevelDesc(0, &dt.levelDesc);
  // The system-memory copy is made once and survives device resets, so a restore keeps the copy
  // already made.
  if (dt.bRenderTarget && !restore && !dt.lpSystemSurface) {
    hr = lpDevice->CreateOffscreenPlainSurface(dt.levelDesc.Width, dt.levelDesc.Height, dt.levelDesc.Format,
                                               D3DPOOL_SYSTEMMEM, &dt.lpSystemSurface, nullptr);
    if (FAILED(hr)) {
      LogPrintf("CreateOffscreenPlainSurface Err hr = %x", static_cast<unsigned>(hr));
      ShowTextureFailure();
      return false;
    }
  }
  return true;
}

}  // namespace

void DDAddLiveSurface(DTSurface* dt) {
  auto& live = lpDTCon->liveSurfaces;
  if (std::find(live.begin(), live.end(), dt) == live.end()) live.push_back(dt);
}

DTSurface* DDNewSurfaceBlock() {
  auto* dt = new DTSurface;
  Blocks().insert(dt);
  return dt;
}

void DDFreeAllSurfaceBlocks() {
  for (DTSurface* dt : Blocks()) {
    ReleaseInterfaces(*dt);
    delete dt;
  }
  Blocks().clear();
}

bool DDGiveVertexBuffer(DTSurface& dt) {
  // The number advances even when the buffer cannot be made. The managed pool keeps the buffer
  // across device resets.
  dt.nNumber = lpDTCon->nNextSurfaceNumber++;
  return SUCCEEDED(lpDevice->CreateVertexBuffer(kDDQuadBytes, D3DUSAGE_WRITEONLY, kDDVertexFvf, D3DPOOL_MANAGED,
                                                &dt.lpVertexBuffer, nullptr));
}

bool DDCreateSurface(SurfaceDesc* lpSD, int width, int height, int keyFlag, int memoryClass, int memoryType,
                     int isAlias, int restore) {
  if (!lpDevice || !lpSD) return false;
  // A descriptor without a block gets a new one. On first creation, a reused block has its old
  // interfaces released, so reusing a descriptor frees its previous texture.
  if (!lpSD->lpDT) lpSD->lpDT = DDNewSurfaceBlock();
  DTSurface& dt = *lpSD->lpDT;
  if (!restore) {
    std::strcpy(lpSD->szSurfaceType, "OffScreen");
    std::strcpy(lpSD->szFileName, "E");
    ReleaseInterfaces(dt);
    dt.nMemoryType = memoryType;
    dt.nBitDepth = 32;
    // Only keyFlag 1 turns the colour key on.
    dt.bColorKey = keyFlag == 1 ? 1 : 0;
    dt.szFileName[0] = 'E';
    dt.szFileName[1] = 0;
    if (!isAlias && !DDGiveVertexBuffer(dt)) {
      LogPrintf("CreateVertexBuffer Err");
      return false;
    }
  }
  dt.nWidth = width;
  dt.nHeight = height;
  dt.nMemoryClass = memoryClass;
  lpSD->nMemoryClass = memoryClass;
  // An alias gets no texture and no vertex buffer; its texture size equals its size.
  if (isAlias) {
    lpSD->nWidth = lpSD->nTexWidth = width;
    lpSD->nHeight = lpSD->nTexHeight = height;
    return true;
  }
  int tw = width, th = height;
  // For example, 300x200 becomes 512x256 when powers of two are demanded, and 512x512 when squares
  // are demanded as well.
  DDFitTextureSize(&tw, &th);
  // An oversize texture is only logged; creation is still tried.
  if (!DDCheckTextureSize(tw, th)) LogPrintf("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
  if (!CreateBlankTexture(dt, tw, th, restore) || !TakeLevel(dt, restore)) return false;
  lpSD->nWidth = width;
  lpSD->nHeight = height;
  lpSD->nTexWidth = static_cast<int>(dt.levelDesc.Width);
  lpSD->nTexHeight = static_cast<int>(dt.levelDesc.Height);
  // A new render target is cleared to the back-buffer key colour.
  if (dt.bRenderTarget && DDSetRenderTarget(lpSD)) {
    lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpDTCon->dwBackBufferKey, 1.0f, 0);
    DDRestoreRenderTarget();
  }
  // Re-created blocks are already in the live list.
  if (!restore) DDAddLiveSurface(&dt);
  return true;
}

template <class Surfaces, class Entries>
static bool AppendBlank(Surfaces& surfaces, Entries& entries, int width, int height, int keyFlag, int memoryClass,
                        int memoryType, int isAlias) {
  // Both containers grow even when creation fails, so surface i always pairs with entry i.
  // Appending to the vector may move earlier descriptors.
  surfaces.emplace_back();
  ImageFileEntry entry;
  entry.nColorKey = keyFlag;
  entry.nMemoryClass = memoryClass;
  entry.nMemoryType = memoryType;
  entry.bAlias = isAlias;
  entry.nWidth = width;
  entry.nHeight = height;
  entries.push_back(entry);
  return DDCreateSurface(&surfaces.back(), width, height, keyFlag, memoryClass, memoryType, isAlias, 0);
}

bool DDCreateVectorSurface(std::vector<SurfaceDesc>& surfaces, std::vector<ImageFileEntry>& entries, int width,
                           int height, int keyFlag, int memoryClass, int memoryType, int isAlias) {
  return AppendBlank(surfaces, entries, width, height, keyFlag, memoryClass, memoryType, isAlias);
}

bool DDCreateListedSurface(std::list<SurfaceDesc>& surfaces, std::list<ImageFileEntry>& entries, int width,
                           int height, int keyFlag, int memoryClass, int memoryType, int isAlias) {
  return AppendBlank(surfaces, entries, width, height, keyFlag, memoryClass, memoryType, isAlias);
}

void DDReleaseSurface(SurfaceDesc* lpSD) {
  if (!lpSD || !lpSD->lpDT) return;
  DTSurface* dt = lpSD->lpDT;
  lpSD->lpDT = nullptr;
  // A block not in the set was already freed, by an earlier release or by DDFreeAllSurfaceBlocks,
  // so only the descriptor's pointer is cleared.
  if (!Blocks().erase(dt)) return;
  ReleaseInterfaces(*dt);
  if (lpDTCon) lpDTCon->liveSurfaces.remove(dt);
  delete dt;
}

void DDReleaseSurfaceList(std::vector<SurfaceDesc>& surfaces) {
  for (SurfaceDesc& sd : surfaces) DDReleaseSurface(&sd);
}

void DDReleaseListedSurfaces(std::list<SurfaceDesc>& surfaces) {
  for (SurfaceDesc& sd : surfaces) DDReleaseSurface(&sd);
}

int DDReleaseSurfaceInList(std::list<SurfaceDesc>& surfaces, std::list<ImageFileEntry>& entries, SurfaceDesc* lpSD) {
  auto it = std::find_if(surfaces.begin(), surfaces.end(), [lpSD](const SurfaceDesc& sd) { return &sd == lpSD; });
  if (it == surfaces.end()) return 0;
  auto at = std::distance(surfaces.begin(), it);
  DDReleaseSurface(lpSD);
  surfaces.erase(it);
  // Erases the entry at the same position as the surface, keeping the pairing that AppendBlank
  // made.
  if (at < static_cast<long>(entries.size())) entries.erase(std::next(entries.begin(), at));
  return 1;
}

bool DDCheckTextureSize(int width, int height) {
  if (!lpDTCon) return false;
  bool ok = true;
  if (width > static_cast<int>(lpDTCon->caps.MaxTextureWidth)) {
    LogPrintf("このビデオカードでは横幅%dを超える画像はサポートされていません！",
              static_cast<int>(lpDTCon->caps.MaxTextureWidth));
    ok = false;
  }
  if (height > static_cast<int>(lpDTCon->caps.MaxTextureHeight)) {
    LogPrintf("このビデオカードでは縦幅%dを超える画像はサポートされていません！",
              static_cast<int>(lpDTCon->caps.MaxTextureHeight));
    ok = false;
  }
  return ok;
}

void DDFitTextureSize(int* width, int* height) {
  if (!lpDTCon) return;
  if (lpDTCon->bPow2) {
    *width = NextPowerOfTwo(*width);
    *height = NextPowerOfTwo(*height);
  }
  if (lpDTCon->bSquare) *width = *height = std::max(*width, *height);
}

int NextPowerOfTwo(int n) {
  auto u = static_cast<uint32_t>(n);
  // Zero and powers of two come back unchanged, and this early return keeps 0 away from
  // __builtin_clz, which is undefined for 0. For 300 the high bit is 256, giving 512.
  if ((u & (u - 1)) == 0) return n;
  uint32_t high = 1u << (31 - __builtin_clz(u));
  return static_cast<int>(high << 1);
}

void DDSetAlias(SurfaceDesc* lpSD, SurfaceDesc* target) {
  // A surface cannot alias itself; a null target clears the alias.
  if (lpSD && lpSD != target) lpSD->lpAlias = target;
}
