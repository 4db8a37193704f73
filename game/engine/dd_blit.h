// Textured draws: clipping, scaling, mirroring, the two modes, effects,
// fills and the small composites built on them. Mode 1 blends by alpha,
// mode 0 copies (a colour-keyed source first clears its rectangle to the
// destination's key value).
#pragma once

#include "game/engine/dd_state.h"

// Draws source (sx, sy, sw, sh) into (dx, dy, dw, dh); a negative source
// width or height mirrors. Nonzero after drawing or queuing.
int DDDrawTexture(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw,
                  int sh, int mode);
// DDDrawTexture with the source size equal to the destination size.
int DDBlt(SurfaceDesc* dest, int dx, int dy, int w, int h, SurfaceDesc* src, int sx, int sy, int mode);
// Draws with the effect's colour and stage states, then resets both.
int DDStretchBltEffect(SurfaceDesc* dest, int dx, int dy, int dw, int dh, SurfaceDesc* src, int sx, int sy, int sw,
                       int sh, int mode, const DrawEffect& effect);
int DDBltEffect(SurfaceDesc* dest, int dx, int dy, int w, int h, SurfaceDesc* src, int sx, int sy, int mode,
                const DrawEffect& effect);
// The vertex colour of textured draws (0xFFFFFFFF by default).
void DDSetDrawColor(DWORD color);
void DDResetDrawColor();
// The stage table becomes the one record, or the default record.
void DDSetStageStates(const TexStageState& state);
void DDResetStageStates();
// Sends the table's states and binds the source's texture.
void DDApplyStageStates(const std::vector<TexStageState>& table, DWORD textureFactor, SurfaceDesc* src);
// Clips both rectangles; 1 when something is left to draw.
int DDClipBlt(SurfaceDesc* dest, int* dx, int* dy, int* dw, int* dh, SurfaceDesc* src, int* sx, int* sy, int* sw,
              int* sh);
// The mirror-cell adjustment of an alias source.
void DDAdjustMirrorRect(SurfaceDesc* src, int* sx, int* sy, int* sw, int* sh);

// Fills; render targets blend by the colour's alpha, other surfaces take
// the value as it is.
void DDFillRect(SurfaceDesc* lpSD, int x, int y, int w, int h, DWORD color);
void DDFillSurface(SurfaceDesc* lpSD, DWORD color);
void DDFillRectRgb(SurfaceDesc* lpSD, int x, int y, int w, int h, BYTE red, BYTE green, BYTE blue);

// Four bars of thickness t inside the rectangle.
void DDDrawFrame(SurfaceDesc* lpSD, int x, int y, int w, int h, int t, DWORD color);
// The picture's top-left w x h part, unscaled, and a frame around it.
void DDDrawWindow(SurfaceDesc* lpSD, int x, int y, int w, int h, SurfaceDesc* picture, int border, DWORD color);
// A number from digit cells 0..9 laid out in a row of the sheet; fewer
// digits than minDigits move right (by half with centre).
void DDDrawNumber(SurfaceDesc* lpSD, int x, int y, int cellW, int cellH, SurfaceDesc* digits, int sheetX, int sheetY,
                  int mode, int value, int minDigits, int centre);
// Draws each whole cell of source flipped left to right into dest.
bool DDCreateMirror(SurfaceDesc* dest, SurfaceDesc* src, int cellW, int cellH);
