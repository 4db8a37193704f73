// Loading DibImage from PNG and BMP files, then mirroring cells, building
// the mask and turning key-colour pixels black.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/paths.h"
#include "framework/image/dib_image.h"
#include "framework/image/dib_image_fill.h"
#include "platform/core/files.h"
#include "platform/core/kernel_object.h"
#include "platform/core/whole_file.h"
#include "platform/gdi/png_reader.h"
#include "reportlog/report_log.h"

namespace {

const char kCannotRead[] = "%s が読み込めません！";
const char kBadDepth[] =
    "%s (%dbit)の読み込みに失敗しました！\n8bit,24bit,32bit以外のカラーには対応していません。";
const char kOnly24[] = "24bitDIB以外には未対応！ %s";

// Little-endian reads; callers check beforehand that every byte read is inside b.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The key colour's bytes B, G, R, read once per image.
struct KeyBytes {
  BYTE b, g, r;
  KeyBytes() {
    DWORD key = GetKeyColour();
    b = static_cast<BYTE>(key);
    g = static_cast<BYTE>(key >> 8);
    r = static_cast<BYTE>(key >> 16);
  }
  bool Match(const BYTE* p) const { return p[0] == b && p[1] == g && p[2] == r; }
};

void SetBgr(BYTE* p, BYTE b, BYTE g, BYTE r) {
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

// What a BMP file holds, checked against its size before anything is made.
struct BmpLayout {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bits = 0;
  size_t palette = 0;  // offset of the colour table
  int colours = 0;
  size_t pixels = 0;  // offset of the first stored row
  size_t stride = 0;
  // These are the 8-8-8 layout of a plain 32-bit BMP; BI_BITFIELDS files replace them.
  uint32_t masks[3] = {0xFF0000, 0xFF00, 0xFF};  // red, green, blue of 32-bit pixels
};

// A channel under its mask, scaled to 8 bits; an empty mask gives 0.
uint8_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  // Shifts the masked bits down and rescales with rounding: mask 0x1F gives max 31, so 16 becomes
  // (16 * 255 + 15) / 31 = 132 and 31 becomes 255.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint64_t max = mask >> shift;
  return static_cast<uint8_t>((((pixel & mask) >> shift) * uint64_t{255} + max / 2) / max);
}

enum class BmpCheck { kOk, kNotBmp, kBadDepth, kUnreadable };

BmpCheck CheckBmp(const std::vector<uint8_t>& b, BmpLayout& out) {
  // 0x4D42 is the bitmap file signature read little-endian.
  if (b.size() < 14 || U16(b, 0) != 0x4D42) return BmpCheck::kNotBmp;
  if (b.size() < 18) return BmpCheck::kUnreadable;
  uint32_t headerSize = U32(b, 14);
  // A header of at least 40 bytes that fits in the file keeps every fixed field read below, up to
  // offset 50, inside the buffer.
  if (headerSize < 40 || headerSize > b.size() - 14) return BmpCheck::kUnreadable;
  int32_t width = static_cast<int32_t>(U32(b, 18));
  int32_t height = static_cast<int32_t>(U32(b, 22));
  out.bits = U16(b, 28);
  uint32_t compression = U32(b, 30);
  uint32_t used = U32(b, 46);
  if (out.bits != 8 && out.bits != 24 && out.bits != 32) return BmpCheck::kBadDepth;
  bool plain = compression == BI_RGB || (compression == BI_BITFIELDS && out.bits == 32);
  if (!plain || width <= 0 || width > 0x8000 || height == 0 || height < -0x8000 || height > 0x8000)
    return BmpCheck::kUnreadable;
  out.width = width;
  out.topDown = height < 0;
  out.height = height < 0 ? -height : height;
  // With BI_BITFIELDS and a 40-byte header the three masks follow the header, so the colour table
  // starts 12 bytes later.
  out.palette = 14 + headerSize + (compression == BI_BITFIELDS && headerSize == 40 ? 12 : 0);
  if (compression == BI_BITFIELDS) {
    // The masks are read from offset 54, right after a 40-byte header; the third ends at 66.
    if (b.size() < 66) return BmpCheck::kUnreadable;
    for (int i = 0; i < 3; ++i) out.masks[i] = U32(b, 54 + 4 * i);
  }
  // A used-colour count of 0 means a full 256-entry table at 8 bits.
  out.colours = out.bits == 8 ? (used == 0 ? 256 : static_cast<int>(used)) : 0;
  if (out.colours > 256) return BmpCheck::kUnreadable;
  if (out.palette + static_cast<size_t>(out.colours) * 4 > b.size()) return BmpCheck::kUnreadable;
  uint32_t offset = U32(b, 10);
  // A pixel offset of 0 is taken to mean the rows start right after the colour table.
  out.pixels = offset != 0 ? offset : out.palette + static_cast<size_t>(out.colours) * 4;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits take 30 bytes and are stored in 32.
  out.stride = (static_cast<size_t>(out.width) * (out.bits / 8) + 3) & ~static_cast<size_t>(3);
  // Written as a subtraction from the file size so every stored row is checked to lie inside the
  // buffer.
  if (out.pixels > b.size() || out.stride * out.height > b.size() - out.pixels) return BmpCheck::kUnreadable;
  return BmpCheck::kOk;
}

// The image a file is read into. At 24 bits the reader writes every pixel
// and LoadFile's BuildMask every mask pixel, so neither is filled white
// first.
bool CreateForLoad(DibImage& image, int width, int height, const ImageLoadRequest& request) {
  if (request.nBits != 24) return image.Create(width, height, request.nBits, request.bMask) != 0;
  // Create skips its white fill only until this guard goes out of scope on return.
  dib_fill::BlankSheets blank;
  return image.Create(width, height, request.nBits, request.bMask) != 0;
}

}  // namespace

int DibImage::ReadPng(const char* path, const ImageLoadRequest& request, int report) {
  std::vector<uint8_t> bytes;
  // report 0 silences only a missing file; decode failures below are always shown.
  if (!ReadWholeFile(path, whole_file::kPictureBytes, &bytes)) {
    if (report) ErrorBoxPrintf(kCannotRead, path);
    return 0;
  }
  PngImage png;
  PngResult result = DecodePng(bytes.data(), bytes.size(), png);
  if (result == PngResult::kNotPng) {
    ErrorBoxPrintf("%s はpngファイルではありません！", path);
    return 0;
  }
  if (result != PngResult::kOk) {
    ErrorBoxPrintf("%s が読み込めません！\nファイルが不正、もしくは対応していない形式です。", path);
    return 0;
  }
  if (png.bitsPerPixel != 8 && png.bitsPerPixel != 24 && png.bitsPerPixel != 32) {
    ErrorBoxPrintf(kBadDepth, path, png.bitsPerPixel);
    return 0;
  }
  // BuildMask and KeyToBlack use this to treat black, not the key colour, as transparent.
  alpha_ = png.bitsPerPixel == 32 ? 1 : 0;
  if (!CreateForLoad(*this, png.width, png.height, request)) {
    ErrorBoxPrintf("%s の作成に失敗しました！", path);
    return 0;
  }
  if (bits_ != 24) {
    ECMSP("24bitDIB以外は未対応");
    return 0;
  }
  int bytesPerPixel = png.bitsPerPixel / 8;
  for (int y = 0; y < png.height; ++y) {
    // Decoded rows are packed as width times bytes per pixel, with no padding.
    const uint8_t* src = png.pixels.data() + static_cast<size_t>(y) * png.width * bytesPerPixel;
    BYTE* dst = PixelAt(0, y);
    if (bytesPerPixel == 3) {  // already B, G, R
      std::memcpy(dst, src, static_cast<size_t>(png.width) * 3);
      continue;
    }
    for (int x = 0; x < png.width; ++x, src += bytesPerPixel, dst += 3) {
      if (bytesPerPixel == 1) {
        SetBgr(dst, src[0], src[0], src[0]);
      } else if (src[3] == 0) {
        SetBgr(dst, 0, 0, 0);
      } else if (src[3] == 255 && src[0] == 0 && src[1] == 0 && src[2] == 0) {
        // Opaque black would vanish as transparent: nudge it to blue 1.
        SetBgr(dst, 1, 0, 0);
      } else {
        SetBgr(dst, src[0], src[1], src[2]);
      }
    }
  }
  return 1;
}

int DibImage::ReadBmp(const char* path, const ImageLoadRequest& request, int report) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, whole_file::kPictureBytes, &bytes)) {
    if (report) ErrorBoxPrintf(kCannotRead, path);
    return 0;
  }
  BmpLayout layout;
  switch (CheckBmp(bytes, layout)) {
    case BmpCheck::kNotBmp:
      ErrorBoxPrintf("%s はビットマップファイルではありません！", path);
      return 0;
    case BmpCheck::kBadDepth:
      ErrorBoxPrintf(kBadDepth, path, layout.bits);
      return 0;
    case BmpCheck::kUnreadable:
      ErrorBoxPrintf(kCannotRead, path);
      return 0;
    case BmpCheck::kOk:
      break;
  }
  if (!CreateForLoad(*this, layout.width, layout.height, request)) {
    ErrorBoxPrintf(kCannotRead, path);
    return 0;
  }
  // BMP files are never treated as having alpha, so the key colour decides transparency.
  alpha_ = 0;
  if (bits_ != 24) {
    ErrorBoxPrintf(kOnly24, path);
    return 1;
  }
  int bytesPerPixel = layout.bits / 8;
  for (int row = 0; row < layout.height; ++row) {
    // Bottom-up files store the last image row first.
    int y = layout.topDown ? row : layout.height - 1 - row;
    const uint8_t* src = bytes.data() + layout.pixels + layout.stride * row;
    BYTE* dst = PixelAt(0, y);
    for (int x = 0; x < layout.width; ++x, src += bytesPerPixel, dst += 3) {
      if (bytesPerPixel == 1) {
        // Indexes past the colour table become black.
        if (*src < layout.colours) {
          const uint8_t* c = bytes.data() + layout.palette + static_cast<size_t>(*src) * 4;
          SetBgr(dst, c[0], c[1], c[2]);
        } else {
          SetBgr(dst, 0, 0, 0);
        }
      } else if (bytesPerPixel == 4) {
        uint32_t v = src[0] | (src[1] << 8) | (src[2] << 16) | (static_cast<uint32_t>(src[3]) << 24);
        SetBgr(dst, MaskedChannel(v, layout.masks[2]), MaskedChannel(v, layout.masks[1]),
               MaskedChannel(v, layout.masks[0]));
      } else {
        SetBgr(dst, src[0], src[1], src[2]);
      }
    }
  }
  return 1;
}

// Flips each whole cell in place: both ways with both sizes, left-right with only a width,
// top-bottom with only a height. A partial cell at the right or bottom edge stays as it is, e.g.
// width 100 with 48-pixel cells flips 0-47 and 48-95 only.
void DibImage::MirrorCells(int cellWidth, int cellHeight) {
  // A negative extent mirrors: StretchBlt(dc, x + w, y + h, -w, -h, dc, x, y, w, h).
  if (cellWidth > 0 && cellHeight > 0) {
    for (int y = 0; y + cellHeight <= height_; y += cellHeight)
      for (int x = 0; x + cellWidth <= width_; x += cellWidth)
        ::StretchBlt(dc_, x + cellWidth, y + cellHeight, -cellWidth, -cellHeight, dc_, x, y, cellWidth,
                     cellHeight, SRCCOPY);
  } else if (cellWidth > 0) {
    for (int x = 0; x + cellWidth <= width_; x += cellWidth)
      ::StretchBlt(dc_, x + cellWidth, 0, -cellWidth, height_, dc_, x, 0, cellWidth, height_, SRCCOPY);
  } else if (cellHeight > 0) {
    for (int y = 0; y + cellHeight <= height_; y += cellHeight)
      ::StretchBlt(dc_, 0, y + cellHeight, width_, -cellHeight, dc_, 0, y, width_, cellHeight, SRCCOPY);
  }
}

void DibImage::BuildMask(const char* name) {
  if (bits_ != 24 && bits_ != 32) {
    ErrorBoxPrintf(kOnly24, name);
    return;
  }
  const int step = bits_ / 8;
  const KeyBytes key;
  for (int y = 0; y < height_; ++y) {
    const BYTE* p = PixelAt(0, y);
    BYTE* m = MaskPixelAt(0, y);
    for (int x = 0; x < width_; ++x, p += step, m += step) {
      bool clear;
      if (bits_ == 24) {
        // With alpha, black marks a clear pixel, since ReadPng turned transparent pixels black and
        // opaque black into blue 1; otherwise the key colour does.
        clear = alpha_ ? (p[0] == 0 && p[1] == 0 && p[2] == 0) : key.Match(p);
      } else {
        clear = alpha_ ? p[3] == 0 : key.Match(p);
        m[3] = 255;
      }
      // Clear pixels get a white mask and opaque ones black, the mask Blt ANDs in before ORing the
      // image.
      BYTE v = clear ? 255 : 0;
      SetBgr(m, v, v, v);
    }
  }
}

void DibImage::KeyToBlack(const char* name) {
  if (bits_ != 24 && bits_ != 32) {
    ErrorBoxPrintf(kOnly24, name);
    return;
  }
  // 24-bit images with alpha already hold black in their clear pixels; without a mask, no masked
  // Blt needs black behind the key.
  if (bits_ == 24 && (alpha_ || !maskDc_)) return;
  const int step = bits_ / 8;
  const KeyBytes key;
  for (int y = 0; y < height_; ++y) {
    BYTE* p = PixelAt(0, y);
    for (int x = 0; x < width_; ++x, p += step) {
      bool clear = bits_ == 32 ? p[3] == 0 : key.Match(p);
      if (clear) {
        SetBgr(p, 0, 0, 0);
        if (bits_ == 32) p[3] = 255;
      }
    }
  }
}

int DibImage::LoadFile(const ImageLoadRequest& request) {
  const char* name = request.szFile;
  // A blank image returns at once, without mirroring, mask building or key clearing.
  if (std::strcmp(name, "E") == 0) {
    if (!Create(request.nBlankWidth, request.nBlankHeight, request.nBits, request.bMask)) {
      ErrorBoxPrintf(kCannotRead, name);
      return 0;
    }
    return 1;
  }
  std::string extension;
  GetExtensionStd(extension, name);
  if (extension == "*") {
    std::string png, bmp;
    ChangeExtensionStd(png, name, "png");
    ChangeExtensionStd(bmp, name, "bmp");
    // The bmp is tried whenever the png fails, missing or unreadable; each reader has already
    // shown its own decode errors.
    if (!ReadPng(png.c_str(), request, 0) && !ReadBmp(bmp.c_str(), request, 0)) {
      if (request.bOptional) return 1;
      std::string shown;
      ChangeExtensionStd(shown, name, "png(または.bmp)");
      ErrorBoxPrintf("%s が見つかりません！", shown.c_str());
      return 0;
    }
  } else if (extension == "png") {
    if (!ReadPng(name, request, 1)) return 0;
  } else if (!ReadBmp(name, request, 1)) {
    return 0;
  }
  // Order matters: cells are mirrored before the mask is built so both match, and BuildMask reads
  // the key colour before KeyToBlack overwrites it.
  MirrorCells(request.nCellWidth, request.nCellHeight);
  if (request.bMask && maskDc_) BuildMask(name);
  KeyToBlack(name);
  return 1;
}

int DibImage::Load(const char* name, int bits, int withMask, int cellWidth, int cellHeight) {
  // Zero-initialised, so the blank size is 0 and the file is not optional; snprintf cuts names
  // longer than 259 characters.
  ImageLoadRequest request{};
  std::snprintf(request.szFile, sizeof(request.szFile), "%s", name);
  request.nBits = bits;
  request.bMask = withMask;
  request.nCellWidth = cellWidth;
  request.nCellHeight = cellHeight;
  return LoadFile(request);
}
