/*
 * Builds bitmap objects and the pixel storage they own. FromInfo accepts a header only for BI_RGB,
 * or for bitfields in the standard 32-bit layout or the 555 and 565 16-bit layouts. It reads any
 * masks first, then calls Allocate, which makes the zeroed buffer, the header, a palette for
 * depths of 8 bits or fewer, and the PixelSurface view over them; colour-table entries are copied
 * in afterwards. Make builds top-down bitmaps that copy another surface's depth and colours.
 * Describe fills GetObject buffers from the surface and header.
 */
#include "platform/gdi/gdi_bitmap.h"

#include <cstring>
#include <new>

#include "platform/core/zeroed_memory.h"

namespace {

// Largest pixel buffer a bitmap may take; beyond it creation fails.
constexpr int64_t kMaxBytes = int64_t{1} << 30;

bool KnownBits(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Masks that follow the header: in the colour table slots, or the V4 fields.
void ReadMasks(const BITMAPINFO* info, DWORD masks[3]) {
  // A V4 or larger header has the masks in fixed fields.
  if (info->bmiHeader.biSize >= sizeof(BITMAPV4HEADER)) {
    const auto* v4 = reinterpret_cast<const BITMAPV4HEADER*>(info);
    masks[0] = v4->bV4RedMask;
    masks[1] = v4->bV4GreenMask;
    masks[2] = v4->bV4BlueMask;
    return;
  }
  // With a plain info header, the three masks occupy the first colour-table slots, right after
  // biSize bytes.
  std::memcpy(masks, reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize, 3 * sizeof(DWORD));
}

}  // namespace

// The byte count recorded at allocation is handed back to the zeroed-memory free.
void GdiBitmap::FreePixels::operator()(BYTE* p) const { FreeZeroed(p, bytes); }

bool GdiBitmap::Allocate(int width, int height, int bits, bool bottomUp) {
  if (width <= 0 || height <= 0 || !KnownBits(bits)) return false;
  int64_t stride = PixelSurface::DibStride(width, bits);
  // Stride times height is computed in 64 bits and capped at 1 GiB before any allocation.
  int64_t bytes = stride * height;
  if (bytes > kMaxBytes) return false;
  const auto size = static_cast<std::size_t>(bytes);
  try {
    pixels_ = std::unique_ptr<BYTE[], FreePixels>(static_cast<BYTE*>(AllocateZeroed(size)), FreePixels{size});
  } catch (const std::bad_alloc&) {
    return false;
  }
  header_.biSize = sizeof(BITMAPINFOHEADER);
  header_.biWidth = width;
  // A negative height marks top-down rows, as in the DIB convention.
  header_.biHeight = bottomUp ? height : -height;
  header_.biPlanes = 1;
  header_.biBitCount = static_cast<WORD>(bits);
  header_.biSizeImage = static_cast<DWORD>(bytes);
  // Indexed depths get 2^bits entries, value-initialised to black. For example, 4 bits gives 16
  // entries.
  if (bits <= 8) palette_.resize(std::size_t{1} << bits);
  surface_ = PixelSurface(pixels_.get(), width, height, static_cast<int>(stride), bottomUp, bits,
                          palette_.empty() ? nullptr : palette_.data(), static_cast<int>(palette_.size()),
                          masks_[1] == 0x7E0);
  return true;
}

GdiBitmap* GdiBitmap::FromInfo(const BITMAPINFO* info, UINT usage) {
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A height of 0 is rejected. INT32_MIN is rejected because negating it to get the row count
  // would overflow.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biHeight == 0 || h.biHeight == INT32_MIN) return nullptr;
  std::unique_ptr<GdiBitmap> bmp(new GdiBitmap);
  bmp->dibSection_ = true;
  if (h.biCompression == BI_BITFIELDS) {
    ReadMasks(info, bmp->masks_);
    bool standard32 = h.biBitCount == 32 && bmp->masks_[0] == 0xFF0000 && bmp->masks_[1] == 0xFF00 &&
                      bmp->masks_[2] == 0xFF;
    bool rgb16 = h.biBitCount == 16 &&
                 ((bmp->masks_[0] == 0x7C00 && bmp->masks_[1] == 0x3E0) ||
                  (bmp->masks_[0] == 0xF800 && bmp->masks_[1] == 0x7E0)) &&
                 bmp->masks_[2] == 0x1F;
    if (!standard32 && !rgb16) return nullptr;
  } else if (h.biCompression != BI_RGB) {
    return nullptr;
  }
  bool bottomUp = h.biHeight > 0;
  // The row count is the absolute height; its sign only picks the row order.
  if (!bmp->Allocate(h.biWidth, bottomUp ? h.biHeight : -h.biHeight, h.biBitCount, bottomUp)) return nullptr;
  bmp->header_.biCompression = h.biCompression;
  if (!bmp->palette_.empty()) {
    // A biClrUsed of 0, or one not below the palette size, copies the full table. An 8-bit header
    // with biClrUsed 16 copies 16 entries, and the rest stay black.
    std::size_t n = h.biClrUsed && h.biClrUsed < bmp->palette_.size() ? h.biClrUsed : bmp->palette_.size();
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + h.biSize);
    std::memcpy(bmp->palette_.data(), table, n * sizeof(RGBQUAD));
    bmp->header_.biClrUsed = h.biClrUsed;
  }
  return bmp.release();
}

GdiBitmap* GdiBitmap::Make(int width, int height, const PixelSurface* like) {
  std::unique_ptr<GdiBitmap> bmp(new GdiBitmap);
  // Without `like`, the result is 32 bits. Either way the rows are top-down.
  int bits = like ? like->Bits() : 32;
  if (!bmp->Allocate(width, height, bits, false)) return nullptr;
  if (like && like->Indexed()) {
    for (std::size_t i = 0; i < bmp->palette_.size(); ++i) {
      COLORREF c = like->ToColour(static_cast<uint32_t>(i));
      // RGBQUAD stores blue, green, red, so the COLORREF channels are reordered.
      bmp->palette_[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
  }
  return bmp.release();
}

int GdiBitmap::Describe(int size, void* buffer) const {
  BITMAP bm{};
  bm.bmWidth = surface_.Width();
  bm.bmHeight = surface_.Height();
  bm.bmWidthBytes = surface_.Stride();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(surface_.Bits());
  bm.bmBits = dibSection_ ? surface_.Pixels() : nullptr;
  // A null buffer is a size query: the size of DIBSECTION for DIB sections, otherwise the size of
  // BITMAP.
  if (!buffer) return dibSection_ ? sizeof(DIBSECTION) : sizeof(BITMAP);
  // A DIB section with room gets the DIBSECTION, including the masks. A buffer too small for that
  // but big enough for BITMAP gets only BITMAP, and a smaller buffer gets 0.
  if (dibSection_ && size >= static_cast<int>(sizeof(DIBSECTION))) {
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih = header_;
    std::memcpy(ds.dsBitfields, masks_, sizeof masks_);
    std::memcpy(buffer, &ds, sizeof ds);
    return sizeof ds;
  }
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  std::memcpy(buffer, &bm, sizeof bm);
  return sizeof bm;
}
