// Small picture services on the surface table: the tinted window picture,
// the half-brightness map character sheet and 16 x 16 icons.
#pragma once

#include "game/engine/surface_desc.h"
#include "platform/core/win32.h"

// The player's window settings (held by the party).
struct WindowTint {
  WORD wColor = 0;    // hue shift
  WORD wBright = 0;   // value shift
  BYTE cAlpha = 255;  // opacity, 255 = opaque
};

// Recolours rows 0..rows-1 of the window picture in use from its source.
void TintWindowPicture(const WindowTint& tint, int rows);
// TintWindowPicture over the source's full height.
void TintWindowPictureAll(const WindowTint& tint);
// Tints again when device recovery left the window picture untinted. True
// when it did.
bool RestoreWindowTint(const WindowTint& tint);
// Fills target with the map character sheet at half brightness.
void MakeGreyMapChara(SurfaceDesc* target);
// Icon n of the symbol sheet (32 per row) at (x, y), transparency on.
void DrawIcon16(SurfaceDesc* target, int x, int y, int n);
