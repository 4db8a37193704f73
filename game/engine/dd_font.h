// One of the game's five text renderers: CP932 text drawn character by
// character into fixed cells through a D3DX font and sprite, with picture
// tags from the icon sheet and window boxes sized to the text. (Named
// DDFont: the renderer's own ID3DXFont class is Font.)
#pragma once

#include <string>

#include "game/engine/dd_state.h"
#include "game/engine/font_record.h"
#include "platform/d3d/d3dx9.h"

class DDFont : public DDDeviceListener {
 public:
  DDFont() = default;
  ~DDFont() override;
  DDFont(const DDFont&) = delete;
  DDFont& operator=(const DDFont&) = delete;

  // Creates the text font, sprite and work surface from the record; the
  // window picture and icon sheet are slots of the engine's surface table.
  void Create(const FontRecord& record);
  // Releases every Direct3D object the font holds and its work surface.
  void Release();

  // Draws text with its top-left cell at (x, y).
  void DrawText(SurfaceDesc* lpSD, int x, int y, const char* text);
  // Formats (at most 1023 bytes) and draws.
  void Printf(SurfaceDesc* lpSD, int x, int y, const char* format, ...);
  // Width (longest line's cells) and height (lines) in pixels.
  void Measure(const char* text, int* width, int* height) const;
  // A window box with the font's picture and border; 10000 centres on the
  // window picture's size.
  void DrawWindow(SurfaceDesc* lpSD, int x, int y, int w, int h);
  // A box (w or h 0: inset + measured width, measured height) and the text
  // at (x + inset, y).
  void DrawWindowText(SurfaceDesc* lpSD, int x, int y, int w, int h, const char* text, int inset);
  // A box fitted to the text.
  void DrawFittedWindowText(SurfaceDesc* lpSD, int x, int y, const char* text);
  // A box with room of half a cell around the text, its top-left at (x, y)
  // (10000 centres), so no line touches the border.
  void DrawPaddedWindowText(SurfaceDesc* lpSD, int x, int y, const char* text);
  // Formats, then a box (0 sizes measured) with the text at (x, y).
  void PrintfWindow(SurfaceDesc* lpSD, int x, int y, int w, int h, const char* format, ...);

  // Centres each character in its cell.
  void SetCentring(int on) { m_bCentring = on; }
  int Centring() const { return m_bCentring; }
  // The colour characters are drawn with.
  void SetDrawColor(DWORD color) { m_dwDrawColor = color; }
  int CellWidth() const { return m_nCellWidth; }
  int CellHeight() const { return m_nCellHeight; }

  void OnLostDevice() override;
  // Makes the text font and sprite anew, so text works after a reset.
  void OnResetDevice() override;

  int m_nNumber = 0;

 private:
  void CreateD3DXObjects();
  void ReleaseD3DXObjects();
  void DrawOnTarget(SurfaceDesc* target, int x, int y, const char* text);
  void DrawCells(int x, int y, const char* text);
  void DrawGlyph(const std::string& glyph, int px, int py);
  void DrawIcons(SurfaceDesc* lpSD, int x, int y, const char* text);
  int CentreX(int x, int w) const;
  int CentreY(int y, int h) const;

  ID3DXFont* m_lpFont = nullptr;
  ID3DXSprite* m_lpSprite = nullptr;
  std::string m_strFace;
  int m_nCharWidth = 0, m_nCharHeight = 0;
  int m_nCellWidth = 0, m_nCellHeight = 0;
  DWORD m_dwColor = 0;
  DWORD m_dwDrawColor = 0;
  int m_bCentring = 0;
  SurfaceDesc m_sdWork;
  SurfaceDesc* m_lpWindow = nullptr;
  int m_nBorderWidth = 0;
  DWORD m_dwBorderColor = 0;
  SurfaceDesc* m_lpIcons = nullptr;
  int m_bIcons = 0;
  bool m_bListening = false;
};

// Creates fonts[i] from records[i] for i below count. 1.
int InitFonts(DDFont* fonts, const FontRecord* records, int count);
