/*
 * DDDrawTexture is the path every textured draw takes. It flips mirror cells and resolves aliases.
 * It sends copies into non-render-target surfaces, or from system-memory sources, to DDPixelCopy.
 * Everything else is clipped and then either queued while the sorted batch is open or drawn at
 * once. An immediate draw writes one quad into the source's own vertex buffer. Fills go through a
 * key clear, the fill batch, a textured quad or a CPU fill. The draw colour and stage table in
 * lpDTCon are shared state. Effect draws set them and then reset them to defaults. Frames,
 * windows, numbers and mirrors are built on these calls.
 */
#include "game/engine/dd_blit.h"

#include <cstdlib>

#include "game/engine/dd_batch.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_pixel_copy.h"
#include "game/engine/dd_quad.h"

namespace {

bool IsSystemTexture(SurfaceDesc* lpSD) { return lpSD->lpDT && lpSD->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM; }

// Mode 0 with a colour-keyed source: the rectangle starts as the
// destination's transparent value.
void ClearForCopy(SurfaceDesc* dest, SurfaceDesc* src, int mode, int dx, int dy, int dw, int dh) {
  if (mode != 0 || !src->lpDT->bColorKey) return;
  D3DRECT r{dx, dy, dx + dw, dy + dh};
  lpDevice->Clear(1, &r, D3DCLEAR_TARGET, DDKeyValueOf(dest), 1.0f, 0);
}

int DrawNow(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw, int sh,
            int mode) {
  DDVertex quad[4];
  // The quad carries the current draw colour as its vertex colour.
  DDMakeQuad(quad, dx, dy, dw, dh, src, sx, sy, sw, sh, lpDTCon->dwDrawColor);
  // Each source has one vertex buffer, which this draw overwrites.
  if (!DDWriteQuad(src->lpDT->lpVertexBuffer, quad)) return 0;
  if (!DDBeginScene() || !DDSetRenderTarget(dest)) return 0;
  ClearForCopy(dest, src, mode, dx, dy, dw, dh);
  DDApplyStageStates(lpDTCon->stageStates, lpDTCon->dwTextureFactor, src);
  lpDevice->SetStreamSource(0, src->lpDT->lpVertexBuffer, 0, sizeof(DDVertex));
  lpDevice->SetFVF(kDDVertexFvf);
  lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  DDRestoreRenderTarget();
  return 1;
}

// The same argument feeds colour and alpha, so a fill also writes the alpha of its colour.
void SetFillStage(DWORD colorArg) {
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, colorArg);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, colorArg);
}

void FillNow(SurfaceDesc* lpSD, int x, int y, int w, int h, DWORD color) {
  DDVertex quad[4];
  DDMakeQuad(quad, x, y, w, h, nullptr, 0, 0, 0, 0, color);
  if (!DDWriteQuad(lpSD->lpDT->lpVertexBuffer, quad)) return;
  if (!DDBeginScene() || !DDSetRenderTarget(lpSD)) return;
  // The fill colour travels as the texture factor, and SELECTARG2 picks it.
  lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, color);
  SetFillStage(D3DTA_TFACTOR);
  lpDevice->SetStreamSource(0, lpSD->lpDT->lpVertexBuffer, 0, sizeof(DDVertex));
  lpDevice->SetFVF(kDDVertexFvf);
  lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  DDRestoreRenderTarget();
}

}  // namespace

int DDDrawTexture(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw,
                  int sh, int mode) {
  if (!lpDevice || !dest || !src) return 0;
  // The mirror is adjusted before aliases are resolved, because the mirror widths sit on the
  // aliasing twin.
  if (src->lpAlias && (src->nMirrorWidth || src->nMirrorHeight)) DDAdjustMirrorRect(src, &sx, &sy, &sw, &sh);
  DDResolveAlias(&dest);
  DDResolveAlias(&src);
  if (!dest->lpDT || !src->lpDT) return 0;
  // Copies into a surface that is not a render target, or from a system-memory source, go to
  // DDPixelCopy before any clipping here.
  if (!dest->lpDT->bRenderTarget || IsSystemTexture(src))
    return DDPixelCopy(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, mode);
  if (!DDClipBlt(dest, &dx, &dy, &dw, &dh, src, &sx, &sy, &sw, &sh)) return 0;
  // The queued command snapshots the colour, factor and stage 0 now, so later state changes do not
  // affect it.
  if (DDSortedBatchOpen()) {
    DrawCmd cmd;
    cmd.lpDest = dest;
    cmd.lpSrc = src;
    cmd.dx = dx, cmd.dy = dy, cmd.dw = dw, cmd.dh = dh;
    cmd.sx = sx, cmd.sy = sy, cmd.sw = sw, cmd.sh = sh;
    cmd.nMode = mode;
    cmd.dwDrawColor = lpDTCon->dwDrawColor;
    cmd.dwTextureFactor = lpDTCon->dwTextureFactor;
    cmd.stage = lpDTCon->stageStates.front();
    DDQueueDraw(cmd);
    return 1;
  }
  return DrawNow(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, mode);
}

int DDBlt(SurfaceDesc* dest, int dx, int dy, int w, int h, SurfaceDesc* src, int sx, int sy, int mode) {
  return DDDrawTexture(dest, dx, dy, w, h, src, sx, sy, w, h, mode);
}

int DDStretchBltEffect(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw,
                       int sh, int mode, const DrawEffect& effect) {
  // Afterwards colour and stage go back to the defaults (white, default stage), not to what was
  // set before.
  DDSetDrawColor(effect.dwColor);
  DDSetStageStates(effect.stage);
  int result = DDDrawTexture(dest, dx, dy, dw, dh, src, sx, sy, sw, sh, mode);
  DDResetDrawColor();
  DDResetStageStates();
  return result;
}

int DDBltEffect(SurfaceDesc* dest, int dx, int dy, int w, int h, SurfaceDesc* src, int sx, int sy, int mode,
                const DrawEffect& effect) {
  return DDStretchBltEffect(dest, dx, dy, w, h, src, sx, sy, w, h, mode, effect);
}

void DDSetDrawColor(DWORD color) {
  if (lpDTCon) lpDTCon->dwDrawColor = color;
}

void DDResetDrawColor() { DDSetDrawColor(0xFFFFFFFF); }

void DDSetStageStates(const TexStageState& state) {
  // The table is replaced by a single stage.
  if (lpDTCon) lpDTCon->stageStates.assign(1, state);
}

void DDResetStageStates() { DDSetStageStates(TexStageState{}); }

void DDApplyStageStates(const std::vector<TexStageState>& table, DWORD textureFactor, SurfaceDesc* src) {
  if (!lpDevice) return;
  for (size_t i = 0; i < table.size(); ++i) {
    const TexStageState& st = table[i];
    auto stage = static_cast<DWORD>(i);
    // The texture factor is set only when a stage reads it.
    if (st.nColorArg1 == D3DTA_TFACTOR || st.nColorArg2 == D3DTA_TFACTOR)
      lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, textureFactor);
    lpDevice->SetTextureStageState(stage, D3DTSS_COLOROP, st.nColorOp);
    lpDevice->SetTextureStageState(stage, D3DTSS_COLORARG1, st.nColorArg1);
    lpDevice->SetTextureStageState(stage, D3DTSS_COLORARG2, st.nColorArg2);
    lpDevice->SetTextureStageState(stage, D3DTSS_ALPHAOP, st.nAlphaOp);
    lpDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG1, st.nAlphaArg1);
    lpDevice->SetTextureStageState(stage, D3DTSS_ALPHAARG2, st.nAlphaArg2);
    // Every stage binds the same source texture.
    lpDevice->SetTexture(stage, src && src->lpDT ? src->lpDT->lpTexture : nullptr);
  }
}

int DDClipBlt(SurfaceDesc* dest, int* dx, int* dy, int* dw, int* dh, SurfaceDesc* src, int* sx, int* sy, int* sw,
              int* sh) {
  // The destination size must be positive. The source size may be negative, which means a mirrored
  // read on the scaled path.
  if (*dw <= 0 || *dh <= 0 || *sw == 0 || *sh == 0) return 0;
  // On the unscaled path the source is clamped to its bounds, and the destination is clipped on
  // all sides. Example: sx 0, sw 100, dx -30 gives left 30, dx 0 and a width of 70.
  if (*sw == *dw && *sh == *dh) {
    int left = std::max(*sx, 0), top = std::max(*sy, 0);
    int right = std::min(*sx + *sw, src->nWidth), bottom = std::min(*sy + *sh, src->nHeight);
    if (*dx < 0) {
      left -= *dx;
      *dx = 0;
    } else if (right + *dx - left > dest->nWidth) {
      // With dx 600, a width of 100 and a destination 640 wide, right becomes 40, so 40 pixels are
      // kept.
      right = left + dest->nWidth - *dx;
    }
    if (*dy < 0) {
      top -= *dy;
      *dy = 0;
    } else if (bottom + *dy - top > dest->nHeight) {
      bottom = top + dest->nHeight - *dy;
    }
    *sx = left;
    *sy = top;
    *sw = *dw = right - left;
    *sh = *dh = bottom - top;
    return *sw > 0 && *sh > 0 ? 1 : 0;
  }
  // On the scaled path only the source is clamped, and dw and dh shrink by the fraction kept. With
  // sw 100, dw 200 and a source 50 wide, fx is 0.5, so dw is 100 and sw is 50.
  int left = *sx, right = *sx + *sw, top = *sy, bottom = *sy + *sh;
  if (*sw < 0) std::swap(left, right);
  if (*sh < 0) std::swap(top, bottom);
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, src->nWidth);
  bottom = std::min(bottom, src->nHeight);
  double fx = static_cast<double>(right - left) / std::abs(*sw);
  double fy = static_cast<double>(bottom - top) / std::abs(*sh);
  *dw = static_cast<int>(fx * *dw);
  *dh = static_cast<int>(fy * *dh);
  // A negative width keeps its sign: the copy starts at the right edge and reads leftward.
  if (*sw > 0) {
    *sx = left;
    *sw = right - left;
  } else {
    *sx = right;
    *sw = left - right;
  }
  if (*sh > 0) {
    *sy = top;
    *sh = bottom - top;
  } else {
    *sy = bottom;
    *sh = top - bottom;
  }
  return *sw != 0 && *sh != 0 && *dw > 0 && *dh > 0 ? 1 : 0;
}

// A width of exactly one cell becomes a negative width starting one cell right. A partial width is
// reflected within its cell: cell 48, x 10, w 20 gives x 38, w -20.
void DDAdjustMirrorRect(SurfaceDesc* src, int* sx, int* sy, int* sw, int* sh) {
  auto adjust = [](int cell, int* x, int* w) {
    if (cell <= 0) return;
    if (*w == cell) {
      *w = -cell;
      *x += cell;
    } else if (*w > 0 && *w < cell) {
      *x = *x + cell - 2 * (*x % cell);
      *w = -*w;
    }
  };
  adjust(src->nMirrorWidth, sx, sw);
  adjust(src->nMirrorHeight, sy, sh);
}

void DDFillRect(SurfaceDesc* lpSD, int x, int y, int w, int h, DWORD color) {
  if (!lpDevice || !lpSD) return;
  DDResolveAlias(&lpSD);
  if (!lpSD->lpDT) return;
  DTSurface& dt = *lpSD->lpDT;
  // Filling a colour-keyed render target with the back-buffer key becomes a clear to the texture
  // key.
  if (dt.bRenderTarget && dt.bColorKey && color == lpDTCon->dwBackBufferKey) {
    if (!DDBeginScene() || !DDSetRenderTarget(lpSD)) return;
    D3DRECT r{x, y, x + w, y + h};
    lpDevice->Clear(1, &r, D3DCLEAR_TARGET, lpDTCon->dwTextureKey, 1.0f, 0);
    DDRestoreRenderTarget();
    return;
  }
  if (DDFillBatchOpen()) {
    DDQueueFill(FillCmd{lpSD, x, y, w, h, color});
    return;
  }
  if (dt.bRenderTarget) {
    FillNow(lpSD, x, y, w, h, color);
    return;
  }
  // Surfaces that are not render targets are filled on the CPU.
  DDPixelFill(lpSD, x, y, w, h, color);
}

void DDFillSurface(SurfaceDesc* lpSD, DWORD color) {
  if (!lpSD) return;
  // The alias is resolved only to get the size, because DDFillRect resolves its own target.
  SurfaceDesc* target = lpSD;
  DDResolveAlias(&target);
  DDFillRect(lpSD, 0, 0, target->nWidth, target->nHeight, color);
}

void DDFillRectRgb(SurfaceDesc* lpSD, int x, int y, int w, int h, BYTE red, BYTE green, BYTE blue) {
  // Alpha is forced opaque: (255, 128, 0) gives 0xFFFF8000.
  DDFillRect(lpSD, x, y, w, h, 0xFF000000u | DWORD{red} << 16 | DWORD{green} << 8 | blue);
}

void DDDrawFrame(SurfaceDesc* lpSD, int x, int y, int w, int h, int t, DWORD color) {
  // All four edges go through one fill batch. The top and bottom run the full width, the sides the
  // full height.
  DDBeginBatch();
  DDFillRect(lpSD, x, y, w, t, color);
  DDFillRect(lpSD, x, y + h - t, w, t, color);
  DDFillRect(lpSD, x, y, t, h, color);
  DDFillRect(lpSD, x + w - t, y, t, h, color);
  DDFlushBatch();
}

void DDDrawWindow(SurfaceDesc* lpSD, int x, int y, int w, int h, SurfaceDesc* picture, int border, DWORD color) {
  // The picture is drawn from its origin at w × h, and the frame sits border pixels outside it.
  DDBlt(lpSD, x, y, w, h, picture, 0, 0, 1);
  DDDrawFrame(lpSD, x - border, y - border, w + 2 * border, h + 2 * border, border, color);
}

void DDDrawNumber(SurfaceDesc* lpSD, int x, int y, int cellW, int cellH, SurfaceDesc* digits, int sheetX, int sheetY,
                  int mode, int value, int minDigits, int centre) {
  int digit[10];
  int n = 0;
  // Digits come from the unsigned value, ten at most. A negative value prints its unsigned digits.
  auto v = static_cast<unsigned>(value);
  do {
    digit[n++] = static_cast<int>(v % 10);
    v /= 10;
  } while (v != 0 && n < 10);
  // Short numbers are padded: value 7 with minDigits 3 and cellW 8 moves 16 pixels right, or 8
  // when centred.
  if (n < minDigits) {
    int shift = (minDigits - n) * cellW;
    x += centre ? shift / 2 : shift;
  }
  for (int i = n - 1; i >= 0; --i) {
    DDBlt(lpSD, x, y, cellW, cellH, digits, sheetX + cellW * digit[i], sheetY, mode);
    x += cellW;
  }
}

bool DDCreateMirror(SurfaceDesc* dest, SurfaceDesc* src, int cellW, int cellH) {
  // Work is done only when cellW is nonzero and cellH is 0. Every path returns true.
  if (cellW == 0 || cellH != 0 || !dest || !src) return true;
  if (dest->lpDT && dest->lpDT->bRenderTarget && DDBeginScene() && DDSetRenderTarget(dest)) {
    // The whole destination starts as the texture key, so the gaps between cells stay transparent.
    lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpDTCon->dwTextureKey, 1.0f, 0);
    DDRestoreRenderTarget();
  }
  // Cell i reads leftward from x = (i + 1) × cellW, which mirrors it in place. With cellW 48, cell
  // 1 reads from 96 back to 48.
  for (int i = 0; i < src->nWidth / cellW; ++i)
    DDDrawTexture(dest, i * cellW, 0, cellW, src->nHeight, src, (i + 1) * cellW, 0, -cellW, src->nHeight, 0);
  return true;
}
