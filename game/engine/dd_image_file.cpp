/*
 * Loads image files into engine surfaces. DDCreateSurfaceFromFile finds the file, reads its size
 * from the header, fits the texture size, and makes a managed texture keyed with the transparent
 * colour. If video memory runs out it uses system memory instead, and given mirror cell sizes it
 * then redraws the file's cells flipped. With restore set it reloads the texture into an existing
 * descriptor without touching its names, memory type or vertex buffer, and without listing it
 * again among the live surfaces. DDLoadImage runs this over a list of indices into the engine's
 * image table, making blank surfaces for entries named "E".
 */
#include "game/engine/dd_image_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/engine/dd_blit.h"
#include "game/engine/dd_surface.h"
#include "platform/core/files.h"
#include "platform/d3d/d3dx9.h"
#include "platform/ui/winuser.h"
#include "reportlog/report_log.h"

namespace {

// Reads the first bytes of a file; the count read, or -1 when it is missing.
int ReadHead(const char* path, uint8_t* buffer, DWORD size) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  DWORD got = 0, total = 0;
  while (total < size && ReadFile(file, buffer + total, size - total, &got, nullptr) && got > 0) total += got;
  CloseHandle(file);
  return static_cast<int>(total);
}

// PNG header fields are big-endian; BMP header fields are little-endian.
uint32_t BigEndian(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint32_t LittleEndian(const uint8_t* p) { return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]; }

// The name with its extension (the text after the last ".") replaced.
std::string WithExtension(const std::string& name, const char* ext) {
  size_t dot = name.rfind('.');
  // For example, "pic.c" with "png" gives "pic.png", and "face" gives "face.png".
  return (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + ext;
}

std::string ExtensionOf(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Finds the file to load and its size; empty when it cannot be read.
std::string FindImage(const std::string& name, int* w, int* h) {
  std::string ext = ExtensionOf(name);
  // "*" tries png first and bmp only if the png header cannot be read; any extension other than
  // png is read as a bitmap.
  if (ext == "*") {
    std::string png = WithExtension(name, "png");
    if (ReadPngSize(w, h, png.c_str(), 0)) return png;
    std::string bmp = WithExtension(name, "bmp");
    if (ReadBmpSize(w, h, bmp.c_str(), 0)) return bmp;
  } else if (ext == "png") {
    if (ReadPngSize(w, h, name.c_str(), 0)) return name;
  } else if (ReadBmpSize(w, h, name.c_str(), 0)) {
    return name;
  }
  LogPrintf("LoadImage Err %s", WithExtension(name, "png(bmp)").c_str());
  return {};
}

void CloseOnTextureFailure() {
  // A message box appears only when failure text was set, but the window is always sent WM_CLOSE.
  if (!lpDTCon->strTextureFailure.empty()) ErrorBoxText(lpDTCon->strTextureFailure.c_str());
  PostMessageA(lpDTCon->hWnd, WM_CLOSE, 0, 0);
}

HRESULT LoadTexture(const std::string& path, int w, int h, DWORD usage, D3DPOOL pool, DTSurface& dt) {
  const BYTE* rgb = lpDTCon->rgbTransmit;
  // Rebuilds the opaque ARGB transparent colour from the blue-first bytes; D3DX replaces pixels of
  // that colour with transparent black.
  D3DCOLOR key = 0xFF000000u | DWORD{rgb[2]} << 16 | DWORD{rgb[1]} << 8 | rgb[0];
  // One level and no filtering, so pixels keep their exact values at the fitted size.
  return D3DXCreateTextureFromFileExA(lpDevice, path.c_str(), w, h, 1, usage, lpDTCon->textureFormat, pool,
                                      D3DX_FILTER_NONE, D3DX_DEFAULT, key, nullptr, nullptr, &dt.lpTexture);
}

// The texture of a file surface: managed, or in system memory when video
// memory runs out (never a render target).
int MakeFileTexture(DTSurface& dt, const std::string& path, int w, int h, int restore) {
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_NORT) {
    ECSP("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
    dt.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  }
  // File textures are never render targets, whatever memory type was asked.
  dt.bRenderTarget = 0;
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
    HRESULT hr = LoadTexture(path, w, h, 0, D3DPOOL_MANAGED, dt);
    // Running out of video memory falls through to the system-memory load below; any other failure
    // ends here.
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      LogPrintf("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", path.c_str());
      dt.nMemoryType = DTMEMORYTYPE_SYSTEM;
    } else if (FAILED(hr)) {
      LogPrintf("テクスチャの作成に失敗。(%s)", path.c_str());
      return DD_ERR_CREATE;
    }
  }
  // A restore skips the system-memory load, so a system texture being restored has no texture and
  // the check below returns DD_ERR_CREATE.
  if (dt.nMemoryType == DTMEMORYTYPE_SYSTEM && !restore) {
    HRESULT hr = LoadTexture(path, w, h, D3DUSAGE_DYNAMIC, D3DPOOL_SYSTEMMEM, dt);
    if (FAILED(hr)) {
      LogPrintf("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), path.c_str());
      CloseOnTextureFailure();
      return DD_ERR_CREATE;
    }
  }
  // GetSurfaceLevel adds a reference to the level-0 surface kept beside the texture.
  if (!dt.lpTexture || FAILED(dt.lpTexture->GetSurfaceLevel(0, &dt.lpSurface))) return DD_ERR_CREATE;
  dt.lpTexture->GetLevelDesc(0, &dt.levelDesc);
  return DD_OK_FILE;
}

// Draws the file's cells flipped into the surface.
int MakeMirror(SurfaceDesc* lpSD, const char* fileName, int keyFlag, int colorDepth, int mirrorWidth,
               int mirrorHeight) {
  // The temporary copy is loaded without mirror sizes, so this does not recurse, and it is
  // released whatever the result.
  SurfaceDesc temp;
  int result = DDCreateSurfaceFromFile(&temp, fileName, keyFlag, colorDepth, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0);
  if (result == DD_OK_FILE && !DDCreateMirror(lpSD, &temp, mirrorWidth, mirrorHeight)) result = DD_ERR_CREATE;
  DDReleaseSurface(&temp);
  if (result != DD_OK_FILE) LogPrintf("CreateMirror Err");
  return result == DD_OK_FILE ? DD_OK_FILE : DD_ERR_CREATE;
}

}  // namespace

int DDCreateSurfaceFromFile(SurfaceDesc* lpSD, const char* fileName, int keyFlag, int colorDepth, int memoryClass,
                            int memoryType, int isAlias, int paletteFlag, int mirrorWidth, int mirrorHeight,
                            int restore) {
  if (!lpDevice || !lpSD) return DD_ERR_CREATE;
  // A descriptor without a DTSurface gets one from the surface blocks.
  if (!lpSD->lpDT) lpSD->lpDT = DDNewSurfaceBlock();
  DTSurface& dt = *lpSD->lpDT;
  std::string name = fileName ? fileName : "";
  if (!restore) {
    std::strcpy(lpSD->szSurfaceType, "OffScreenFromFile");
    std::snprintf(lpSD->szFileName, sizeof lpSD->szFileName, "%s", name.c_str());
    std::snprintf(dt.szFileName, sizeof dt.szFileName, "%s", name.c_str());
    dt.nMemoryType = memoryType;
    dt.bColorKey = keyFlag == 1 ? 1 : 0;
    // Aliases get no vertex buffer.
    if (!isAlias && !dt.lpVertexBuffer && !DDGiveVertexBuffer(dt)) {
      LogPrintf("CreateVertexBuffer Err %x", 0u);
      return DD_ERR_CREATE;
    }
  }
  // An empty name fails only after the descriptor has been set up.
  if (name.empty()) return DD_ERR_FILE;
  int w = 0, h = 0;
  std::string path = FindImage(name, &w, &h);
  if (path.empty()) return DD_ERR_FILE;
  // An alias only records the file's size, as both image and texture size; no texture is loaded.
  if (isAlias) {
    lpSD->nWidth = lpSD->nTexWidth = w;
    lpSD->nHeight = lpSD->nTexHeight = h;
  } else {
    int tw = w, th = h;
    DDFitTextureSize(&tw, &th);
    // A size that fails the check is logged, and loading goes on.
    if (!DDCheckTextureSize(tw, th))
      LogPrintf("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", name.c_str());
    // The old texture and surface are released first, so a restore does not keep extra references.
    if (dt.lpTexture) dt.lpTexture->Release();
    if (dt.lpSurface) dt.lpSurface->Release();
    dt.lpTexture = nullptr;
    dt.lpSurface = nullptr;
    int result = MakeFileTexture(dt, path, tw, th, restore);
    if (result != DD_OK_FILE) return result;
    lpSD->nWidth = w;
    lpSD->nHeight = h;
    // The texture size comes from the created level and can exceed the image size after fitting;
    // nWidth and nHeight keep the image size.
    lpSD->nTexWidth = static_cast<int>(dt.levelDesc.Width);
    lpSD->nTexHeight = static_cast<int>(dt.levelDesc.Height);
    if ((mirrorWidth || mirrorHeight) &&
        MakeMirror(lpSD, fileName, keyFlag, colorDepth, mirrorWidth, mirrorHeight) != DD_OK_FILE)
      return DD_ERR_CREATE;
    // Added to the live list only on the first load.
    if (!restore) lpDTCon->liveSurfaces.push_back(&dt);
  }
  lpSD->nMirrorWidth = dt.nMirrorWidth = mirrorWidth;
  lpSD->nMirrorHeight = dt.nMirrorHeight = mirrorHeight;
  lpSD->nMemoryClass = dt.nMemoryClass = memoryClass;
  dt.nWidth = w;
  dt.nHeight = h;
  if (paletteFlag && colorDepth != 8) ECSP("DDCreatePixelInfo_PalNumは非対応");
  return DD_OK_FILE;
}

// DDLoadImage treats false as a failed load.
bool DDSurfaceErrorMessage(int code) { return code != 4 && code != 8 && code != 9; }

bool DDLoadImage(SurfaceDesc* surfaceTable, const int* indexList, int count) {
  if (!lpDTCon || !surfaceTable || !lpDTCon->lpImageTable) return false;
  for (int k = 0; k < count; ++k) {
    int index = indexList[k];
    // Indices outside the table are skipped without a message.
    if (index < 0 || index >= lpDTCon->nTableCount) continue;
    const ImageFileEntry& e = lpDTCon->lpImageTable[index];
    SurfaceDesc* lpSD = &surfaceTable[index];
    // The old surface is released first, so a failed load leaves the slot empty.
    DDReleaseSurface(lpSD);
    if (std::strcmp(e.szFileName, "E") != 0) {
      int result = DDCreateSurfaceFromFile(lpSD, e.szFileName, e.nColorKey, lpDTCon->nColorDepth, e.nMemoryClass,
                                           e.nMemoryType, e.bAlias, e.bPalette, e.nMirrorWidth, e.nMirrorHeight, 0);
      // An optional entry may fail without stopping the loop.
      if (!DDSurfaceErrorMessage(result) && !e.bOptional) {
        ErrorBoxPrintf("%s の読み込みに失敗！", e.szFileName);
        return false;
      }
    } else if (!DDCreateSurface(lpSD, e.nWidth, e.nHeight, e.nColorKey, e.nMemoryClass, e.nMemoryType, e.bAlias, 0) &&
               !e.bOptional) {
      OutOfMemoryExit();
      return false;
    }
  }
  return true;
}

int ReadPngSize(int* width, int* height, const char* path, int reportMissing) {
  uint8_t head[24];
  int got = ReadHead(path, head, sizeof head);
  if (got < 0) {
    if (reportMissing) LogPrintf("%s が読み込めません！", path);
    return 0;
  }
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (got < 8 || std::memcmp(head, kSignature, 8) != 0) {
    LogPrintf("%s はpngファイルではありません！", path);
    return 0;
  }
  // IHDR must be the first chunk, with length 13; width is read from bytes 16 to 19 and height
  // from bytes 20 to 23.
  if (got < 24 || std::memcmp(head + 12, "IHDR", 4) != 0 || BigEndian(head + 8) != 13) {
    LogPrintf("%s が読み込めません！\nファイルが不正、もしくは対応していない形式です。 -3", path);
    return 0;
  }
  *width = static_cast<int>(BigEndian(head + 16));
  *height = static_cast<int>(BigEndian(head + 20));
  return 1;
}

int ReadBmpSize(int* width, int* height, const char* path, int reportMissing) {
  uint8_t head[54];
  int got = ReadHead(path, head, sizeof head);
  if (got < 0) {
    if (reportMissing) LogPrintf("%s が読み込めません！", path);
    return 0;
  }
  if (got < 14 || head[0] != 'B' || head[1] != 'M') {
    LogPrintf("%s はビットマップファイルではありません！", path);
    return 0;
  }
  // A bitmap header shorter than 54 bytes fails without a log line; width is read from offset 18
  // and height from offset 22.
  if (got < 54) return 0;
  *width = static_cast<int>(LittleEndian(head + 18));
  // A top-down bitmap stores its height negative.
  *height = std::abs(static_cast<int>(LittleEndian(head + 22)));
  return 1;
}
