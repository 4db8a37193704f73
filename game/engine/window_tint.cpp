/*
 * Recolours the window picture from its untouched source surface and marks it so that a device
 * loss is seen later. Also builds a half-brightness copy of the map-character sheet and draws 16 x
 * 16 symbol icons.
 */
#include "game/engine/window_tint.h"

#include "game/engine/dd_blit.h"
#include "game/engine/image_table.h"
#include "game/engine/screen_effects.h"

void TintWindowPicture(const WindowTint& tint, int rows) {
  SurfaceDesc* picture = &g_Surfaces[IMG_WINDOW];
  DDCopyShiftHsv(picture, 0, 0, picture->nWidth, rows, &g_Surfaces[IMG_WINDOW_SOURCE],
                 static_cast<short>(tint.wColor), 0, static_cast<short>(tint.wBright), tint.cAlpha);
  // Recovery reloads the file untinted and tells us so.
  DDMarkOwnerDrawn(picture);
}

void TintWindowPictureAll(const WindowTint& tint) { TintWindowPicture(tint, g_Surfaces[IMG_WINDOW_SOURCE].nHeight); }

bool RestoreWindowTint(const WindowTint& tint) {
  SurfaceDesc* picture = &g_Surfaces[IMG_WINDOW];
  // Nothing is redrawn unless the picture's content was lost.
  if (!DDIsContentLost(picture)) return false;
  TintWindowPictureAll(tint);
  DDClearContentLost(picture);
  return true;
}

void MakeGreyMapChara(SurfaceDesc* target) {
  DrawEffect half;
  // Modulating the texture by 0x80 grey halves each colour channel; alpha comes from the texture
  // alone.
  half.dwColor = 0xFF808080;
  half.stage.nColorArg1 = D3DTA_TEXTURE;
  half.stage.nColorArg2 = D3DTA_DIFFUSE;
  half.stage.nColorOp = D3DTOP_MODULATE;
  half.stage.nAlphaOp = D3DTOP_SELECTARG1;
  half.stage.nAlphaArg1 = D3DTA_TEXTURE;
  half.stage.nAlphaArg2 = D3DTA_DIFFUSE;
  SurfaceDesc* sheet = &g_Surfaces[IMG_MAPCHARA];
  DDBltEffect(target, 0, 0, sheet->nWidth, sheet->nHeight, sheet, 0, 0, 0, half);
}

void DrawIcon16(SurfaceDesc* target, int x, int y, int n) {
  // Column n % 32, row n / 32: n = 33 reads from (16, 16).
  DDBlt(target, x, y, 16, 16, &g_Surfaces[IMG_SYMBOL], (n % 32) * 16, (n / 32) * 16, 1);
}
