// Every picture of the game: a descriptor held by value in the callers'
// tables, and the Direct3D block it owns.
#pragma once

#include "platform/d3d/d3d9.h"

// Memory types of a surface.
enum {
  DTMEMORYTYPE_VIDEO_RT = 0,    // render-target texture in the default pool
  DTMEMORYTYPE_SYSTEM = 1,      // dynamic texture in system memory
  DTMEMORYTYPE_VIDEO_NORT = 2,  // taken as DTMEMORYTYPE_VIDEO_RT
};

struct SurfaceDesc;

// The Direct3D part of a surface. Recovery after device loss works from
// this block (it keeps how the surface was made), so descriptors may move
// inside the callers' vectors.
struct DTSurface {
  int nNumber = 0;
  IDirect3DSurface9* lpSurface = nullptr;        // level 0, or the back buffer
  IDirect3DSurface9* lpSystemSurface = nullptr;  // render targets: read-back copy
  IDirect3DVertexBuffer9* lpVertexBuffer = nullptr;
  IDirect3DTexture9* lpTexture = nullptr;
  int nBitDepth = 32;
  D3DSURFACE_DESC levelDesc{};
  int nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  int bColorKey = 0;
  int bRenderTarget = 0;
  void* lpPalette = nullptr;  // always empty
  // How the surface was made, for recovery.
  int nWidth = 0, nHeight = 0;
  int nMemoryClass = 0;
  int nMirrorWidth = 0, nMirrorHeight = 0;
  char szFileName[260] = {};
  // Set when recovery re-created the surface; the owner redraws and clears it.
  int bContentLost = 0;
  // Set by an owner that draws over a file picture (a tint): recovery then
  // reloads the file and also marks the content lost.
  int bOwnerDrawn = 0;
};

// Pixel access to a surface between ReadBack and WriteBack.
struct PixelAccess {
  SurfaceDesc* lpSD = nullptr;
  void* lpBits = nullptr;
  int nPitch = 0;  // pixels per row
  int nBitDepth = 0;
  int nBytesPerPixel = 0;
  IDirect3DSurface9* lpLocked = nullptr;
  int nWidth = 0, nHeight = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
};

struct SurfaceDesc {
  DTSurface* lpDT = nullptr;  // owned; null when never created or released
  char szSurfaceType[260] = {};
  int nWidth = 0, nHeight = 0;        // the size asked for (the image's for files)
  int nTexWidth = 0, nTexHeight = 0;  // the texture's; texture coordinates divide by these
  char szFileName[260] = {};          // "E" for a surface without a file
  int nMemoryClass = 0;
  int nMirrorWidth = 0, nMirrorHeight = 0;
  SurfaceDesc* lpAlias = nullptr;  // set: draws from this descriptor use the target
  int bContentLost = 0;            // copied from the block by DDIsContentLost

  // Opens the surface for pixel access (render targets through their
  // system-memory copy). 1 with the record filled, or 0.
  static int ReadBack(SurfaceDesc* lpSD, int depth, PixelAccess* access);
  // Ends the access (render targets get the copy back).
  static void WriteBack(PixelAccess* access);
};

// Replaces an alias by its target.
void DDResolveAlias(SurfaceDesc** lpSD);
// True when device recovery re-created the surface and its owner has not
// redrawn it yet.
bool DDIsContentLost(SurfaceDesc* lpSD);
// The owner has redrawn the surface.
void DDClearContentLost(SurfaceDesc* lpSD);
// Marks a file picture whose content its owner changes (tints): recovery
// reloads the file and marks the content lost so the owner redraws it.
void DDMarkOwnerDrawn(SurfaceDesc* lpSD);
