// The editor's drawing surface: a DIB section in a memory DC, optionally
// with a second DIB of the same size as transparency mask, loaded from PNG
// or BMP files or made blank; and the graphic-cell functions drawn on it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/win32.h"
#include "platform/gdi/wingdi.h"

// One entry of the editor's image table: what to load and how.
struct ImageLoadRequest {
  char szFile[260];  // "E" makes a blank image; extension "*" tries png, then bmp
  int nBits;         // bits per pixel of the image to create
  int bMask;         // 1: create the mask DIB
  int nCellWidth;    // with nCellHeight: mirroring of cells; both 0: none
  int nCellHeight;
  int nBlankWidth;  // size of a blank ("E") image
  int nBlankHeight;
  int bOptional;  // 1: a missing "*" file is not an error
};

class DibImage {
 public:
  DibImage();
  ~DibImage();
  DibImage(const DibImage&) = delete;
  DibImage& operator=(const DibImage&) = delete;

  // Makes a white image (and a white mask when withMask); 0 when a DIB
  // cannot be made. 24 bits: top-down BGR; 32 bits: bottom-up BGRA;
  // 8 bits: top-down with the process palette.
  int Create(int width, int height, int bits, int withMask);
  // Releases the image and its mask (the font stays).
  void Release();
  // Draws straight onto a window's DC (a picture control's front image);
  // no pixels of its own. A null window leaves the image empty.
  void UseWindowDc(HWND window);
  // Loads an image table entry; 1 on success or a tolerated missing
  // optional file, 0 after a message.
  int LoadFile(const ImageLoadRequest& request);
  // LoadFile without blank size and not optional.
  int Load(const char* name, int bits, int withMask, int cellWidth, int cellHeight);

  // Copies from source; through the source's mask (SRCAND, then SRCPAINT)
  // when it has one and noMask is 0.
  void Blt(int x, int y, int width, int height, const DibImage& source, int sx, int sy, int noMask = 0);
  void StretchBlt(int x, int y, int width, int height, const DibImage& source, int sx, int sy, int sw, int sh,
                  int noMask = 0);

  // Paints every row with a 1-pixel pen of the colour (the pen stays).
  void Clear(COLORREF colour);
  // Clear with the colour given as bytes B, G, R.
  void ClearRgb(const BYTE* bgr);
  // Selects a new pen (PS_DOT also makes the background transparent);
  // 0 when it cannot be made.
  int SetPen(int style, int width, COLORREF colour);
  void ReleasePen();
  void Line(int x1, int y1, int x2, int y2);
  void DrawRect(int x, int y, int width, int height);
  // Grid lines in cells of the given size (drawn only with square cells).
  void DrawGrid(int x, int y, int width, int height, int cellHeight, int cellWidth, COLORREF colour);
  // Makes the image's font (SHIFTJIS_CHARSET).
  void CreateFont(const char* face, int width, int height);
  // Draws text lines split at "\n", each 20 pixels below the last.
  void TextOut(int x, int y, const char* text, COLORREF colour, int backgroundMode);
  // Formats into 1024 bytes and draws white on a transparent background.
  static void TextPrintf(DibImage& image, int x, int y, const char* format, ...)
      __attribute__((format(printf, 4, 5)));

  HDC Dc() const { return dc_; }
  HDC MaskDc() const { return maskDc_; }
  bool Exists() const { return dc_ != nullptr; }
  bool HasMask() const { return maskDc_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Bits() const { return bits_; }
  int HadAlpha() const { return alpha_; }
  // Bytes from one row to the next as stored (rows 4-byte aligned).
  int Stride() const { return bitmap_.bmWidthBytes; }
  // Pixel (x, y) of the image or the mask, top row 0 whatever the DIB's
  // row order; null outside the image.
  BYTE* PixelAt(int x, int y) const { return PixelIn(pixels_, x, y); }
  BYTE* MaskPixelAt(int x, int y) const { return PixelIn(maskBits_, x, y); }

 private:
  int CreateDib(HDC& dc, HBITMAP& dib, HGDIOBJ& old, BYTE*& bits, int width, int height, int bitCount);
  BYTE* PixelIn(BYTE* base, int x, int y) const;
  int ReadPng(const char* path, const ImageLoadRequest& request, int report);
  int ReadBmp(const char* path, const ImageLoadRequest& request, int report);
  void MirrorCells(int cellWidth, int cellHeight);
  void BuildMask(const char* name);
  void KeyToBlack(const char* name);

  HDC dc_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  BITMAP bitmap_{};
  BYTE* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int bits_ = 24;
  HFONT font_ = nullptr;
  int alpha_ = 0;
  HDC maskDc_ = nullptr;
  HBITMAP maskDib_ = nullptr;
  HGDIOBJ oldMaskBitmap_ = nullptr;
  BYTE* maskBits_ = nullptr;
  HPEN pen_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
  HWND dcWindow_ = nullptr;  // set while dc_ is that window's DC
};

// The key colour: bytes B, G, R of the low three bytes (0x00RRGGBB); pixels
// of this colour are the transparent pixels of the sheets.
void SetKeyColour(DWORD colour);
DWORD GetKeyColour();
// The 256-entry palette of 8-bit images (entry 0 black, 255 white).
RGBQUAD* ProcessPalette();

// The editor's image table (the editor's start-up loads it).
enum ImageTableIndex {
  IMG_MAPCHIP = 0,
  IMG_MAPCHARA = 1,
  IMG_CHARACTER = 2,         // 2-9: the 48-pixel character sheets
  IMG_CHARACTER_COLOR = 10,  // 10-17: their recolourable companions
  IMG_EVENT = 18,
  IMG_WORLDBACK = 19,
  IMG_WORLDMAPCHIP = 20,
  IMG_WORLDEVENT = 21,
  IMG_SYMBOL = 22,
  IMG_EFFECT = 23,  // 23-30: the 64-pixel sheets
  IMG_ACCESSORY = 31,
  IMG_PICKER48 = 32,    // 768 x 480
  IMG_PICKER64 = 33,    // 1024 x 512
  IMG_PICKERCHIP = 34,  // 512 x 512
  IMG_PICKERICON = 35,  // 2048 x 512
  IMG_RECOLOUR48 = 36,  // 960 x 48
  IMG_RECOLOUR64 = 37,  // 1024 x 64
  IMG_TABLE_SIZE = 38,
};
// Entry index of the table (0 .. IMG_TABLE_SIZE - 1; others give entry 0).
DibImage& ImageTable(int index);
// The whole table, for the program that loads it.
using ImageTableEntries = DibImage[IMG_TABLE_SIZE];
ImageTableEntries& ImageTableAll();
// Releases every entry (tests and the editor's exit).
void ReleaseImageTable();

// Graphic cells, drawn with the mask of the source sheet.
void DrawCharaCell48(DibImage& image, int x, int y, int graphic, int frame);
void DrawCharaCell64(DibImage& image, int x, int y, int graphic, int frame);
void DrawEventCell32(DibImage& image, int x, int y, int cell, int small);
// Recoloured copy of one cell row in the recolour buffer; 0 for graphic 0.
int RecolourCell48(DibImage& buffer, int graphic, int hueShift, int saturationShift, int valueShift);
int RecolourCell64(DibImage& buffer, int graphic, int hueShift, int saturationShift, int valueShift);
void DrawRecoloured48(DibImage& image, int x, int y, int firstFrame, int frameCount);
void DrawRecoloured64(DibImage& image, int x, int y, int frame);
// A white 32-pixel grid over the image.
void DrawGrid(DibImage& image, int width, int height);

// counter += step, wrapping to the other end past minimum or maximum.
void AddWrap(int& counter, int step, int minimum, int maximum);
void SwapInts(int& a, int& b);
