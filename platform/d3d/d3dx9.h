// D3DX 9: the texture, sprite and font helpers the game's drawing engine uses.
#pragma once

#include "platform/d3d/d3d9.h"
#include "platform/gdi/wingdi.h"  // DT_* formats, LF_FACESIZE, character sets

#define D3DX_DEFAULT (static_cast<UINT>(-1))
#define D3DX_DEFAULT_NONPOW2 (static_cast<UINT>(-2))
#define D3DX_FROM_FILE (static_cast<UINT>(-3))

// Filters for loading: NONE places the image at the top-left of the texture
// unscaled; any other filter scales it to the texture size by point sampling.
#define D3DX_FILTER_NONE (1 << 0)
#define D3DX_FILTER_POINT (2 << 0)
#define D3DX_FILTER_LINEAR (3 << 0)

#define D3DXERR_INVALIDDATA static_cast<HRESULT>(0x88760B59u)

enum D3DXIMAGE_FILEFORMAT : DWORD {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
};

// What an image file holds (D3DXCreateTextureFromFileExA).
struct D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
};

struct D3DXVECTOR3 {
  FLOAT x, y, z;
};

// Sprite Begin flags.
#define D3DXSPRITE_DONOTSAVESTATE (1 << 0)
#define D3DXSPRITE_DONOTMODIFY_RENDERSTATE (1 << 1)
#define D3DXSPRITE_OBJECTSPACE (1 << 2)
#define D3DXSPRITE_BILLBOARD (1 << 3)
#define D3DXSPRITE_ALPHABLEND (1 << 4)
#define D3DXSPRITE_SORT_TEXTURE (1 << 5)
#define D3DXSPRITE_SORT_DEPTH_FRONTTOBACK (1 << 6)
#define D3DXSPRITE_SORT_DEPTH_BACKTOFRONT (1 << 7)

// Draws textured rectangles in screen pixels, collected between Begin and End.
struct ID3DXSprite {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT Begin(DWORD Flags) = 0;
  // Queues srcRect of the texture (null: all of it) with its top-left at
  // pPosition - pCenter, modulated by Color.
  virtual HRESULT Draw(IDirect3DTexture9* pTexture, const RECT* pSrcRect, const D3DXVECTOR3* pCenter,
                       const D3DXVECTOR3* pPosition, D3DCOLOR Color) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT End() = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;

 protected:
  ~ID3DXSprite() = default;
};
typedef ID3DXSprite* LPD3DXSPRITE;

// Font description (D3DXCreateFontIndirectA); Height as LOGFONTA's lfHeight.
struct D3DXFONT_DESCA {
  INT Height;
  UINT Width;
  UINT Weight;
  UINT MipLevels;
  BOOL Italic;
  BYTE CharSet;
  BYTE OutputPrecision;
  BYTE Quality;
  BYTE PitchAndFamily;
  CHAR FaceName[LF_FACESIZE];
};

// Text drawn with a sprite (or alone), CP932 bytes, through the shared text
// rasteriser with the editor's face mapping. The top of the first line's
// cell sits at the rectangle's top; formats used: DT_LEFT | DT_TOP,
// DT_NOCLIP (else the text is cut to the rectangle) and DT_CALCRECT.
struct ID3DXFont {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Draws Count bytes of pString (-1: up to the NUL) into pRect; with
  // DT_CALCRECT only sets pRect's right and bottom. Returns the text height.
  virtual INT DrawTextA(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format,
                        D3DCOLOR Color) = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;

 protected:
  ~ID3DXFont() = default;
};
typedef ID3DXFont* LPD3DXFONT;

// A texture of one level; sizes are fitted to the device (D3DX_DEFAULT or 0:
// the next power of two only when the device demands one).
HRESULT D3DXCreateTexture(IDirect3DDevice9* pDevice, UINT Width, UINT Height, UINT MipLevels, DWORD Usage,
                          D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture);

// A texture from a PNG or BMP file (told apart by their signatures; the path
// is a stored path, mapped to the host). Width or Height D3DX_DEFAULT or 0:
// the image size fitted to the device. Pixels equal to a non-zero ColorKey
// (compared as A8R8G8B8) become 0x00000000. pSrcInfo receives the file's
// description; pPalette is not used.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* pDevice, LPCSTR pSrcFile, UINT Width, UINT Height,
                                     UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                     DWORD Filter, DWORD MipFilter, D3DCOLOR ColorKey,
                                     D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY* pPalette,
                                     IDirect3DTexture9** ppTexture);

HRESULT D3DXCreateSprite(IDirect3DDevice9* pDevice, ID3DXSprite** ppSprite);

HRESULT D3DXCreateFontIndirectA(IDirect3DDevice9* pDevice, const D3DXFONT_DESCA* pDesc, ID3DXFont** ppFont);
