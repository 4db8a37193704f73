// Operations without a source on every layout of 8 bits or more: each pixel
// inside the clipped rectangle becomes the operation of its old value and
// the brush, every other byte stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/wingdi.h"

namespace {

struct Layout {
  const char* name;
  int bits;
  bool bottomUp;
  bool rgb565;
  // The brush's raw value in this layout.
  uint32_t brush;
};

// The brush: RGB(0xF8, 0x80, 0x08); on the grey table of the 8-bit layout
// the nearest entry is its mean.
constexpr COLORREF kBrush = RGB(0xF8, 0x80, 0x08);

const Layout kLayouts[] = {
    {"8 grey", 8, false, false, 0x80},
    {"16 5-5-5", 16, true, false, (31u << 10) | (16u << 5) | 1u},
    {"16 5-6-5", 16, false, true, (31u << 11) | (32u << 5) | 1u},
    {"24 top-down", 24, false, false, 0xF88008},
    {"24 bottom-up", 24, true, false, 0xF88008},
    {"32", 32, true, false, 0xF88008},
};

struct Op {
  const char* name;
  DWORD rop;
  std::function<uint32_t(uint32_t pattern, uint32_t old)> result;
};

const Op kOps[] = {
    {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t) { return 0u; }},
    {"WHITENESS", WHITENESS, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; }},
    {"PATCOPY", PATCOPY, [](uint32_t p, uint32_t) { return p; }},
    {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t d) { return ~d; }},
    {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t d) { return p ^ d; }},
    {"not pattern (0x0F0001)", 0x000F0001, [](uint32_t p, uint32_t) { return ~p; }},
    {"pattern or dest (0xFA0089)", 0x00FA0089, [](uint32_t p, uint32_t d) { return p | d; }},
};

class Dib {
 public:
  Dib(const Layout& layout, int width, int height) : width_(width), height_(height), layout_(layout) {
    std::vector<BYTE> info(sizeof(BITMAPV4HEADER) + 256 * sizeof(RGBQUAD));
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    h->biHeight = layout.bottomUp ? height : -height;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(layout.bits);
    if (layout.rgb565) {
      h->biCompression = BI_BITFIELDS;
      DWORD masks[3] = {0xF800, 0x7E0, 0x1F};
      std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), masks, sizeof masks);
    }
    if (layout.bits == 8) {
      auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
      for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits_,
                               nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc, bitmap_);
  }
  ~Dib() {
    SelectObject(dc, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;

  int Stride() const { return ((width_ * layout_.bits + 31) / 32) * 4; }
  size_t Size() const { return static_cast<size_t>(Stride()) * height_; }
  BYTE* Bytes() const { return static_cast<BYTE*>(bits_); }
  // The raw value at (x, y), y counted from the top.
  uint32_t Raw(const std::vector<BYTE>& bytes, int x, int y) const {
    int row = layout_.bottomUp ? height_ - 1 - y : y;
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + static_cast<size_t>(row) * Stride() + x * (layout_.bits / 8),
                layout_.bits / 8);
    return v;
  }

  HDC dc = nullptr;

 private:
  int width_, height_;
  Layout layout_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

TEST(GdiFill, EveryPixelInsideTakesTheOperationAndNothingElseChanges) {
  constexpr int kWidth = 13, kHeight = 7;
  // Clipped on the left and bottom by the clip rectangle, on the right by the bitmap.
  const RECT clip{2, 1, kWidth, 5};
  const int x = 1, y = 2, w = 20, h = 6;
  for (const Layout& layout : kLayouts) {
    for (const Op& op : kOps) {
      SCOPED_TRACE(std::string(layout.name) + " " + op.name);
      Dib dib(layout, kWidth, kHeight);
      uint32_t seed = 12345;
      for (size_t i = 0; i < dib.Size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        dib.Bytes()[i] = static_cast<BYTE>(seed >> 16);
      }
      const std::vector<BYTE> before(dib.Bytes(), dib.Bytes() + dib.Size());
      HBRUSH brush = CreateSolidBrush(kBrush);
      HGDIOBJ oldBrush = SelectObject(dib.dc, brush);
      IntersectClipRect(dib.dc, clip.left, clip.top, clip.right, clip.bottom);
      ASSERT_TRUE(PatBlt(dib.dc, x, y, w, h, op.rop));
      SelectObject(dib.dc, oldBrush);
      DeleteObject(brush);
      const std::vector<BYTE> after(dib.Bytes(), dib.Bytes() + dib.Size());
      const uint32_t mask = layout.bits == 32 ? 0xFFFFFFFFu : (1u << layout.bits) - 1;
      for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
          bool inside = px >= clip.left && px >= x && py >= clip.top && py < clip.bottom && py >= y;
          uint32_t old = dib.Raw(before, px, py);
          uint32_t want = inside ? op.result(layout.brush, old) & mask : old;
          ASSERT_EQ(dib.Raw(after, px, py), want) << px << "," << py;
        }
      // The padding at the end of each row is never written.
      for (int row = 0; row < kHeight; ++row)
        for (int i = kWidth * (layout.bits / 8); i < dib.Stride(); ++i)
          ASSERT_EQ(after[row * dib.Stride() + i], before[row * dib.Stride() + i]) << row << "," << i;
    }
  }
}

}  // namespace
