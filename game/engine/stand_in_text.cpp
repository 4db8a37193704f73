/*
 * Draws text with one D3DX font that is made lazily on the engine's current device. Face remembers
 * which device it made the font on and remakes the font when lpDevice has changed, so a
 * replacement device gets its own font. ReleaseStandInText drops the font and the remembered
 * device and is also used by Face before remaking.
 */
#include "game/engine/stand_in_text.h"

#include <cstring>

#include "game/engine/dd_device.h"
#include "platform/d3d/d3dx9.h"

namespace {

ID3DXFont* g_font = nullptr;
IDirect3DDevice9* g_fontDevice = nullptr;

ID3DXFont* Face() {
  // Comparing against the remembered device makes a font made on an earlier device be released and
  // made again.
  if (g_font && g_fontDevice == lpDevice) return g_font;
  ReleaseStandInText();
  if (!lpDevice) return nullptr;
  D3DXFONT_DESCA desc{};
  // Following the LOGFONT convention, a negative height asks for a character height of 16 pixels
  // rather than a cell height.
  desc.Height = -16;
  desc.Weight = 400;
  desc.MipLevels = 1;
  desc.CharSet = 128;  // SHIFTJIS_CHARSET
  std::strcpy(desc.FaceName, "ＭＳ ゴシック");
  if (FAILED(D3DXCreateFontIndirectA(lpDevice, &desc, &g_font))) return nullptr;
  g_fontDevice = lpDevice;
  return g_font;
}

}  // namespace

void StandInText(int x, int y, const char* text, DWORD argb) {
  ID3DXFont* font = Face();
  // Nothing is drawn unless a scene can begin and the back buffer becomes the render target.
  if (!font || !DDBeginScene() || !DDSetRenderTarget(&lpDTCon->backBuffer)) return;
  RECT rect{x, y, lpDTCon->nWidth, lpDTCon->nHeight};
  // A count of -1 draws up to the terminating null. The rectangle reaches the screen's far corner,
  // and DT_NOCLIP skips clipping to it.
  font->DrawTextA(nullptr, text, -1, &rect, DT_LEFT | DT_TOP | DT_NOCLIP, argb);
}

void ReleaseStandInText() {
  if (g_font) g_font->Release();
  g_font = nullptr;
  g_fontDevice = nullptr;
}
