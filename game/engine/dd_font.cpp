/*
 * DDFont draws CP932 text in fixed-size cells through a D3DX font and sprite, and draws picture
 * cells from an icon sheet. Create copies a FontRecord, takes the window picture and icon sheet
 * from the engine's surface table, and makes the D3DX objects and a screen-sized work surface. It
 * registers as a device listener so that a reset rebuilds the font and sprite. DrawText draws
 * straight onto render targets; other surfaces get the text drawn on the work surface and then
 * blended across. The glyph and icon passes both lay out cells with LayOutTextCells, so they agree
 * on positions, and the window helpers measure the text to size and centre a box before drawing
 * it.
 */
#include "game/engine/dd_font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/engine/dd_batch.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_device.h"
#include "game/engine/dd_surface.h"
#include "game/engine/text_cells.h"
#include "platform/core/cp932.h"

namespace {

// An x or y equal to this makes CentreX or CentreY centre the box on the window picture.
constexpr int kCentre = 10000;
constexpr size_t kFormatBytes = 1024;

// Formats into text; a cut that splits a double-byte character drops its
// lead byte.
void FormatText(char (&text)[kFormatBytes], const char* format, va_list args) {
  // vsnprintf returns the length the text would have had, so any value below 1024 means nothing
  // was cut.
  if (std::vsnprintf(text, sizeof text, format, args) < static_cast<int>(sizeof text)) return;
  size_t last = 0;
  // Steps two bytes over a lead byte that has a second byte, so last ends at the start of the
  // final character; a cut lead byte is followed by 0, so it is found and cleared.
  for (size_t i = 0; text[i] != 0; i += (_ismbblead(static_cast<unsigned char>(text[i])) && text[i + 1]) ? 2 : 1)
    last = i;
  if (_ismbblead(static_cast<unsigned char>(text[last])) && text[last + 1] == 0) text[last] = 0;
}

}  // namespace

DDFont::~DDFont() { Release(); }

void DDFont::Create(const FontRecord& record) {
  // strnlen bounds the copy, so a face name without a terminator stops at the array's size.
  m_strFace.assign(record.szFaceName, strnlen(record.szFaceName, sizeof record.szFaceName));
  m_nCharWidth = record.nCharWidth;
  m_nCharHeight = record.nCharHeight;
  m_nCellWidth = record.nCellWidth;
  m_nCellHeight = record.nCellHeight;
  // The record's colour also becomes the draw colour; SetDrawColor changes only the draw colour
  // afterwards.
  m_dwColor = m_dwDrawColor = record.dwColor;
  m_nBorderWidth = record.nBorderWidth;
  m_dwBorderColor = record.dwBorderColor;
  // Without an engine state only the record fields are set, no D3DX objects exist, and DrawText
  // returns at once.
  if (!lpDTCon) return;
  SurfaceDesc* table = lpDTCon->lpSurfaceTable;
  // The slots index the engine's surface table; with no table both pointers stay null and icons
  // are off.
  m_lpWindow = table ? &table[record.nWindowSlot] : nullptr;
  m_lpIcons = table ? &table[record.nIconSlot] : nullptr;
  m_bIcons = m_lpIcons != nullptr;
  CreateD3DXObjects();
  // The work surface is made only once, so a second Create keeps the existing one.
  if (!m_sdWork.lpDT)
    DDCreateSurface(&m_sdWork, lpDTCon->nWidth, lpDTCon->nHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  // Fonts are numbered in creation order from a counter that MakeBackBuffer resets to 0.
  m_nNumber = lpDTCon->nNextFontNumber++;
  DDAddDeviceListener(this);
  m_bListening = true;
}

void DDFont::CreateD3DXObjects() {
  if (!lpDevice) return;
  D3DXFONT_DESCA desc{};
  desc.Height = m_nCharHeight;
  desc.Weight = 400;
  desc.CharSet = 128;  // SHIFTJIS_CHARSET
  std::snprintf(desc.FaceName, sizeof desc.FaceName, "%s", m_strFace.c_str());
  D3DXCreateFontIndirectA(lpDevice, &desc, &m_lpFont);
  D3DXCreateSprite(lpDevice, &m_lpSprite);
}

void DDFont::ReleaseD3DXObjects() {
  if (m_lpFont) m_lpFont->Release();
  if (m_lpSprite) m_lpSprite->Release();
  m_lpFont = nullptr;
  m_lpSprite = nullptr;
}

void DDFont::Release() {
  if (m_bListening) DDRemoveDeviceListener(this);
  m_bListening = false;
  ReleaseD3DXObjects();
  DDReleaseSurface(&m_sdWork);
}

void DDFont::OnLostDevice() {
  // Only the loss is passed to the D3DX objects; OnResetDevice rebuilds them instead of resetting
  // them.
  if (m_lpFont) m_lpFont->OnLostDevice();
  if (m_lpSprite) m_lpSprite->OnLostDevice();
}

void DDFont::OnResetDevice() {
  ReleaseD3DXObjects();
  CreateD3DXObjects();
}

void DDFont::DrawText(SurfaceDesc* lpSD, int x, int y, const char* text) {
  if (!lpSD || !lpDevice || !m_lpFont || !m_lpSprite) return;
  // An alias is resolved to its real surface before the render-target check.
  DDResolveAlias(&lpSD);
  if (!lpSD->lpDT) return;
  if (lpSD->lpDT->bRenderTarget) {
    DrawOnTarget(lpSD, x, y, text);
    return;
  }
  // A surface that cannot be a render target gets the text through the
  // work surface, cleared to transparent first (the back-buffer key value
  // clears a keyed target to 0).
  int w = 0, h = 0;
  // The cleared area and the blended copy both use exactly the measured size, so the copy takes
  // only the text, blended by alpha with mode 1.
  Measure(text, &w, &h);
  DDFillRect(&m_sdWork, 0, 0, w, h, lpDTCon->dwBackBufferKey);
  DrawOnTarget(&m_sdWork, 0, 0, text);
  DDBlt(lpSD, x, y, w, h, &m_sdWork, 0, 0, 1);
}

void DDFont::DrawOnTarget(SurfaceDesc* target, int x, int y, const char* text) {
  // Draws nothing unless a scene can be opened and the target set.
  if (!DDBeginScene() || !DDSetRenderTarget(target)) return;
  m_lpSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
  DrawCells(x, y, text);
  m_lpSprite->End();
  // The default target is restored before the icons, which go through DDBlt rather than the
  // sprite.
  DDRestoreRenderTarget();
  DrawIcons(target, x, y, text);
}

void DDFont::DrawCells(int x, int y, const char* text) {
  for (const TextCell& cell : LayOutTextCells(text, m_nCellWidth, m_nCellHeight)) {
    // Picture cells are left to DrawIcons.
    if (cell.picture >= 0) continue;
    const int shift = BracketShift(cell.glyph, m_strFace.c_str(), m_bCentring, m_nCellWidth);
    DrawGlyph(cell.glyph, x + cell.x + shift, y + cell.y);
  }
}

void DDFont::DrawGlyph(const std::string& glyph, int px, int py) {
  if (m_bCentring) {
    // DT_CALCRECT measures the glyph without drawing; for a 16-pixel cell and a 10-pixel glyph, px
    // grows by 8 − 5 = 3.
    RECT size{0, 0, 0, 0};
    m_lpFont->DrawTextA(nullptr, glyph.c_str(), -1, &size, DT_CALCRECT, m_dwDrawColor);
    px += (m_nCellWidth >> 1) - ((size.right - size.left) >> 1);
    py += (m_nCellHeight >> 1) - ((size.bottom - size.top) >> 1);
  } else if (glyph.size() == 1) {
    px += m_nCellWidth >> 3;
    py += (m_nCellHeight >> 4) - 1;
  }
  // A zero-size rectangle with DT_NOCLIP places the text's top-left at (px, py) without clipping.
  RECT at{px, py, px, py};
  m_lpFont->DrawTextA(m_lpSprite, glyph.c_str(), static_cast<INT>(glyph.size()), &at, DT_NOCLIP, m_dwDrawColor);
}

void DDFont::DrawIcons(SurfaceDesc* lpSD, int x, int y, const char* text) {
  if (!m_bIcons || !m_lpIcons || !m_lpIcons->lpDT || m_nCellWidth == 0) return;
  // Icons are numbered row by row; for a 256-wide sheet and 16 × 16 cells, perRow is 16 and
  // picture 35 is read from (48, 32).
  const int perRow = m_lpIcons->nWidth / m_nCellWidth;
  if (perRow <= 0) return;
  // The icon draws are collected in one sorted batch and sent together after the loop.
  DDBeginSortedBatch(0);
  for (const TextCell& cell : LayOutTextCells(text, m_nCellWidth, m_nCellHeight)) {
    if (cell.picture < 0) continue;
    DDBlt(lpSD, x + cell.x, y + cell.y, m_nCellWidth, m_nCellHeight, m_lpIcons,
          (cell.picture % perRow) * m_nCellWidth, (cell.picture / perRow) * m_nCellHeight, 1);
  }
  DDFlushSortedBatch();
}

void DDFont::Printf(SurfaceDesc* lpSD, int x, int y, const char* format, ...) {
  char text[kFormatBytes];
  va_list args;
  va_start(args, format);
  FormatText(text, format, args);
  va_end(args);
  DrawText(lpSD, x, y, text);
}

void DDFont::Measure(const char* text, int* width, int* height) const {
  MeasureTextCells(text, m_nCellWidth, m_nCellHeight, width, height);
}

int DDFont::CentreX(int x, int w) const {
  if (x != kCentre) return x;
  const int picture = m_lpWindow ? m_lpWindow->nWidth : 0;
  // For a 640-wide picture and a 200-wide box this gives 320 − 100 = 220; with no window picture,
  // the result is −100.
  return (picture >> 1) - (w >> 1);
}

int DDFont::CentreY(int y, int h) const {
  if (y != kCentre) return y;
  const int picture = m_lpWindow ? m_lpWindow->nHeight : 0;
  return (picture >> 1) - (h >> 1);
}

void DDFont::DrawWindow(SurfaceDesc* lpSD, int x, int y, int w, int h) {
  DDDrawWindow(lpSD, CentreX(x, w), CentreY(y, h), w, h, m_lpWindow, m_nBorderWidth, m_dwBorderColor);
}

void DDFont::DrawWindowText(SurfaceDesc* lpSD, int x, int y, int w, int h, const char* text, int inset) {
  int mw = 0, mh = 0;
  Measure(text, &mw, &mh);
  // A zero size is replaced by the measured one, with the inset added to the width.
  if (w == 0) w = inset + mw;
  if (h == 0) h = mh;
  x = CentreX(x, w);
  y = CentreY(y, h);
  DDDrawWindow(lpSD, x, y, w, h, m_lpWindow, m_nBorderWidth, m_dwBorderColor);
  DrawText(lpSD, x + inset, y, text);
}

void DDFont::DrawFittedWindowText(SurfaceDesc* lpSD, int x, int y, const char* text) {
  DrawWindowText(lpSD, x, y, 0, 0, text, 0);
}

void DDFont::DrawPaddedWindowText(SurfaceDesc* lpSD, int x, int y, const char* text) {
  // Half a cell on each side: 16 × 16 cells and 64 × 16 text give an 80 × 32 box with the text at
  // (x + 8, y + 8).
  const int mx = m_nCellWidth >> 1, my = m_nCellHeight >> 1;
  int w = 0, h = 0;
  Measure(text, &w, &h);
  w += 2 * mx;
  h += 2 * my;
  x = CentreX(x, w);
  y = CentreY(y, h);
  DDDrawWindow(lpSD, x, y, w, h, m_lpWindow, m_nBorderWidth, m_dwBorderColor);
  DrawText(lpSD, x + mx, y + my, text);
}

void DDFont::PrintfWindow(SurfaceDesc* lpSD, int x, int y, int w, int h, const char* format, ...) {
  char text[kFormatBytes];
  va_list args;
  va_start(args, format);
  FormatText(text, format, args);
  va_end(args);
  DrawWindowText(lpSD, x, y, w, h, text, 0);
}

int InitFonts(DDFont* fonts, const FontRecord* records, int count) {
  // Returns 1 in every case, since Create reports no failure.
  for (int i = 0; i < count; ++i) fonts[i].Create(records[i]);
  return 1;
}
