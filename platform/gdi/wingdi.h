// The GDI subset the programs draw with: DIB sections, memory DCs, raster
// operations, pens, brushes and CP932 text, with Win32 names and semantics.
// Everything renders into plain pixel buffers; a window's surface becomes a
// DC through CreateSurfaceDC.
#pragma once

#include "platform/core/win32.h"

// ---- Bitmaps -------------------------------------------------------------

#pragma pack(push, 2)
// The 14-byte header that starts a .bmp file.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)

// Describes a device-independent bitmap (negative height: top-down rows).
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

// One colour-table entry.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// Header followed by the colour table (or, for BI_BITFIELDS, three masks).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

struct CIEXYZ {
  LONG ciexyzX, ciexyzY, ciexyzZ;
};
struct CIEXYZTRIPLE {
  CIEXYZ ciexyzRed, ciexyzGreen, ciexyzBlue;
};

// The version-4 header; its masks follow the BITMAPINFOHEADER fields.
struct BITMAPV4HEADER {
  DWORD bV4Size;
  LONG bV4Width;
  LONG bV4Height;
  WORD bV4Planes;
  WORD bV4BitCount;
  DWORD bV4V4Compression;
  DWORD bV4SizeImage;
  LONG bV4XPelsPerMeter;
  LONG bV4YPelsPerMeter;
  DWORD bV4ClrUsed;
  DWORD bV4ClrImportant;
  DWORD bV4RedMask;
  DWORD bV4GreenMask;
  DWORD bV4BlueMask;
  DWORD bV4AlphaMask;
  DWORD bV4CSType;
  CIEXYZTRIPLE bV4Endpoints;
  DWORD bV4GammaRed;
  DWORD bV4GammaGreen;
  DWORD bV4GammaBlue;
};

// GetObjectA of a bitmap.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

// GetObjectA of a DIB section with a buffer of this size.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// Creates a DIB section: 1, 4 or 8 bits with a colour table, 16 (5-5-5 or
// BI_BITFIELDS 5-6-5), 24, or 32 (BI_RGB or BI_BITFIELDS with the usual
// masks). Rows are padded to 4 bytes; a negative height gives top-down rows.
// *bits receives the zero-filled pixels. The section handle must be null.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A 32-bit bitmap, or one of the format of the bitmap selected in hdc.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// ---- Device contexts and objects -------------------------------------------

// A memory DC holding a 1 x 1 default bitmap until one is selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Selects a bitmap, pen, brush or font; returns the previous one, or null
// (a bitmap already selected into another DC cannot be selected).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Deletes a pen, brush, font or bitmap. Stock objects stay; objects still
// selected into a DC are not deleted (FALSE).
BOOL DeleteObject(HGDIOBJ object);
// Describes an object: BITMAP or DIBSECTION, LOGPEN, LOGBRUSH, LOGFONTA.
// With a null buffer, the size needed.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
// The object of the given type (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP)
// selected into hdc.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
// OBJ_* kind of a live handle, 0 for anything else.
DWORD GetObjectType(HGDIOBJ object);

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
// Process-wide objects that DeleteObject leaves alone.
HGDIOBJ GetStockObject(int index);

// Saves the DC's drawing state (objects, colours, modes, origin, clip);
// returns the save level, 0 on failure.
int SaveDC(HDC hdc);
// Restores a saved state: level > 0 that level, level < 0 relative.
BOOL RestoreDC(HDC hdc, int level);
// Moves the logical origin: logical (0, 0) lands at device (x, y).
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
// Narrows the clip area to a rectangle in logical coordinates.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// The clip area in logical coordinates.
int GetClipBox(HDC hdc, LPRECT rect);

// A DC drawing straight into a caller's pixel buffer: a window's surface.
// Rows are top-down, `stride` bytes apart; 32 bits are B, G, R, X bytes
// (ARGB8888 little-endian), 24 bits B, G, R. The buffer must outlive the DC;
// DeleteDC releases only the DC.
HDC CreateSurfaceDC(void* pixels, int width, int height, int stride, int bitsPerPixel);

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90
// The desktop's figures for any DC: the screen's size in pixels, its colour
// depth (32), one plane and 96 dpi. 0 for another index or a bad DC.
int GetDeviceCaps(HDC hdc, int index);
// Where a surface DC draws now: 32-bit pixels (as CreateSurfaceDC takes
// them), the offset of the DC's device origin on them, and the part of them
// that drawing may touch, in the same pixels' coordinates.
struct SurfacePlacement {
  void* pixels;
  int width;
  int height;
  int stride;
  POINT offset;
  RECT bounds;
};
// Asked before each use of the DC; the placement holds the current values
// and the placer changes what moved.
typedef void (*SurfacePlacer)(HDC dc, void* context, SurfacePlacement* placement);
// Lets a 32-bit surface DC follow what it draws for (a window that moves,
// a surface that is remade): before every call that takes the DC, the
// placer is asked where it draws now; a changed offset moves the viewport
// origin and clip (saved states too), drawing never leaves the bounds. The
// placer is asked once at once. FALSE for a DC that is not a 32-bit
// surface DC.
BOOL SetSurfaceDCPlacer(HDC dc, SurfacePlacer placer, void* context);

// Writes the bitmap (or the bitmap selected into / surface of a DC) as an
// 8-bit RGB PNG at a host path, through a temporary file and a rename.
BOOL WritePng(HGDIOBJ bitmapOrDc, const char* hostPath);

// ---- Raster operations -----------------------------------------------------

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Copies a block with a raster operation; source and destination are clipped
// to their bitmaps and to the destination's clip area.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Scales a block; extents of opposite signs mirror it. A negative extent
// covers the pixels before its start edge: StretchBlt(dc, x + w, y, -w, h,
// dc, x, y, w, h) mirrors a block in place. Overlapping source and
// destination on one bitmap are read before anything is written.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// Fills a block with the selected brush under a raster operation.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
// How shrinking combines eliminated pixels (AND, OR, or drops them);
// returns the previous mode. The default is BLACKONWHITE.
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);

// ---- Pens, brushes, lines and shapes ---------------------------------------

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

#define CLR_INVALID 0xFFFFFFFFu

// A pen of a style, width (0 counts as 1) and colour. Styled pens wider than
// one pixel draw solid.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);

// Sets the current position; returns the old one in `old`.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);
// Draws from the current position up to, not including, (x, y), which
// becomes the current position. Pens wider than one pixel cover the end.
BOOL LineTo(HDC hdc, int x, int y);
// Joined lines through the points (the current position is not used).
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Outline with the pen and inside with the brush, covering left .. right - 1
// and top .. bottom - 1 (one less each way with the null pen).
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Fills left .. right - 1, top .. bottom - 1 with a brush. A brush value
// 1 .. 31 stands for system colour value - 1 (see SetGdiSysColorSource).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A one-pixel frame of a brush along the inside of the rectangle.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Inverts every pixel of the rectangle.
BOOL InvertRect(HDC hdc, const RECT* rect);
// Sets a pixel; returns the colour actually set, or CLR_INVALID outside.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF colour);
// The colour of a pixel, CLR_INVALID outside the bitmap or clip area.
COLORREF GetPixel(HDC hdc, int x, int y);

// Lets the window system resolve (HBRUSH)(COLOR_xxx + 1) brush values.
void SetGdiSysColorSource(COLORREF (*source)(int index));

// ---- Colours and modes -----------------------------------------------------

#define TRANSPARENT 1
#define OPAQUE 2
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);

// ---- Fonts and text --------------------------------------------------------

#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// lfHeight < 0: character (em) height in pixels; > 0: cell height; 0: default.
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTA* LPLOGFONTA;

#define TMPF_FIXED_PITCH 0x01
#define TMPF_TRUETYPE 0x04

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA* LPTEXTMETRICA;

// A font by its logical description; the face name (CP932) picks one of the
// installed Japanese fonts (fixed-pitch faces, proportional faces, default).
HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face);

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Draws `count` bytes of CP932 text at (x, y) in the selected font and text
// colour; with OPAQUE the text box is filled with the background colour.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
// TextOutA that may fill a rectangle with the background colour first
// (ETO_OPAQUE) and clip the text to it (ETO_CLIPPED).
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx);

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_EDITCONTROL 0x00002000
#define DT_HIDEPREFIX 0x00100000

// Formats text in a rectangle: alignment, single or several lines ("\n",
// "\r\n"), word breaks, "&" prefixes (underlined next character, "&&" a
// literal "&"). DT_CALCRECT only measures: rect's right and bottom are set.
// Returns the text height. A negative count means a zero-terminated text.
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
// Width and height of `count` bytes of text in the selected font.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA metrics);
// Face name of the selected font as it was asked for; returns its length.
int GetTextFaceA(HDC hdc, int size, LPSTR face);
