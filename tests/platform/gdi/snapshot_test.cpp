/*
 * Draws a test picture onto an in-memory Canvas through the GDI-style calls, checks a few of its
 * pixels, then writes it as a PNG and checks the PNG's signature and header. A second test wraps a
 * caller-owned pixel buffer in a DC and checks that fills, single pixels, the viewport origin and
 * the clip rectangle all land in that buffer with the expected row layout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "canvas.h"
#include "platform/gdi/wingdi.h"
#include "tests/support/temp_folder.h"

namespace {

// Reads the whole file in 4096-byte chunks; an unopenable file gives an empty vector, so the size
// assertion below fails instead of indexing past the end.
std::vector<unsigned char> ReadFile(const char* path) {
  std::vector<unsigned char> bytes;
  FILE* f = std::fopen(path, "rb");
  if (!f) return bytes;
  unsigned char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

// A map-view-like picture: tiles, a grid, a dotted frame, a 2-pixel cursor
// and a caption, written as gdi_snapshot.png for a person to look at.
TEST(GdiSnapshot, WritesAPngOfATestDrawing) {
  TempFolder folder;  // a file of this process only: other runs of the program write the same name
  Canvas view(160, 96);
  view.Fill(RGB(0, 0, 0));
  for (int i = 0; i < 15; ++i) {
    // Tile i sits at column i % 5 and row i / 5, 32 pixels square, so the 15 tiles cover the
    // 160×96 canvas exactly; for example, i = 7 covers x 64..96 and y 32..64.
    RECT tile{(i % 5) * 32, (i / 5) * 32, (i % 5) * 32 + 32, (i / 5) * 32 + 32};
    // Tile 0 is (40,120,200), checked at (16,16) below; tile 3 is (70,120,170), seen through the
    // dotted frame's first gap.
    HBRUSH b = CreateSolidBrush(RGB(40 + i * 10, 120, 200 - i * 10));
    FillRect(view.dc, &tile, b);
    DeleteObject(b);
  }
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ oldPen = SelectObject(view.dc, grid);
  // x takes the values 0, 32, ..., 160, so the last line lies just past the rightmost column, 159.
  for (int x = 0; x <= 160; x += 32) {
    MoveToEx(view.dc, x, 0, nullptr);
    LineTo(view.dc, x, 96);
  }
  HPEN cursor = CreatePen(PS_SOLID, 2, RGB(128, 0, 255));
  SelectObject(view.dc, cursor);
  // The null brush leaves the rectangles' insides unpainted, so only their frames cover the tiles.
  SelectObject(view.dc, GetStockObject(NULL_BRUSH));
  Rectangle(view.dc, 32, 32, 64, 64);
  HPEN dots = CreatePen(PS_DOT, 1, RGB(255, 255, 0));
  SelectObject(view.dc, dots);
  // Transparent mode leaves the tile showing in the dotted pen's gaps, which the check at (99,0)
  // depends on.
  SetBkMode(view.dc, TRANSPARENT);
  Rectangle(view.dc, 96, 0, 160, 32);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
  HGDIOBJ oldFont = SelectObject(view.dc, font);
  SetTextColor(view.dc, RGB(255, 255, 255));
  TextOutA(view.dc, 4, 70, "座標 (1,1) マップ", 17);

  EXPECT_EQ(view.At(0, 10), RGB(255, 255, 255)) << "grid line";
  EXPECT_EQ(view.At(16, 16), RGB(40, 120, 200)) << "first tile";
  EXPECT_EQ(view.At(32, 48), RGB(128, 0, 255)) << "cursor frame";
  EXPECT_EQ(view.At(97, 0), RGB(255, 255, 0)) << "dotted frame, first dot";
  EXPECT_EQ(view.At(99, 0), RGB(40 + 3 * 10, 120, 200 - 3 * 10)) << "dotted frame, first gap";

  // Removing the file first means the read below cannot pass on a file left behind by an earlier
  // run.
  std::remove("gdi_snapshot.png");
  ASSERT_TRUE(WritePng(view.bitmap, "gdi_snapshot.png"));
  std::vector<unsigned char> png = ReadFile("gdi_snapshot.png");
  ASSERT_GT(png.size(), 100u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  // After the 8-byte signature come the IHDR length and type (bytes 8..15), then a big-endian
  // width at 16..19 and height at 20..23; both sizes are under 256, so only the last byte of each
  // holds the value.
  EXPECT_EQ(png[16 + 3], 160) << "width in the header";
  EXPECT_EQ(png[20 + 3], 96) << "height in the header";
  EXPECT_FALSE(WritePng(view.bitmap, "no/such/folder/x.png"));

  // The DC gets its original pen and font back before the created ones are deleted, so none of
  // them is still selected when it is freed.
  SelectObject(view.dc, oldFont);
  SelectObject(view.dc, oldPen);
  DeleteObject(font);
  DeleteObject(dots);
  DeleteObject(cursor);
  DeleteObject(grid);
}

TEST(GdiSurface, ADcOverAWindowBufferDrawsIntoIt) {
  const int w = 6, h = 4, stride = w * 4 + 8;  // rows with room to spare
  // There are 8 words a row (32-byte stride) for 4 rows, so 32 words; the last 2 words of each row
  // are never drawn.
  std::vector<uint32_t> pixels(stride / 4 * h, 0xDEADBEEF);
  HDC dc = CreateSurfaceDC(pixels.data(), w, h, stride, 32);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  RECT all{0, 0, 100, 100};
  // The rectangle reaches far past the 6×4 surface, so the fill must clip to it and leave the
  // spare words as they were.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(dc, 2, 1, RGB(0x12, 0x34, 0x56));
  // Pixel (2,1) is word 1 * 8 + 2 = 10; blue is the lowest byte and red the third, which gives
  // 0x123456 for RGB(0x12,0x34,0x56).
  EXPECT_EQ(pixels[1 * (stride / 4) + 2] & 0xFFFFFF, 0x123456u) << "B, G, R bytes, top-down rows";
  EXPECT_EQ(pixels[w], 0xDEADBEEFu) << "bytes past the row stay";
  // A child window's painting: origin moved to the child, clip to its client.
  SetViewportOrgEx(dc, 3, 1, nullptr);
  IntersectClipRect(dc, 0, 0, 2, 2);
  PatBlt(dc, -5, -5, 50, 50, BLACKNESS);
  EXPECT_EQ(pixels[1 * (stride / 4) + 3] & 0xFFFFFF, 0u);
  EXPECT_EQ(pixels[2 * (stride / 4) + 4] & 0xFFFFFF, 0u);
  EXPECT_EQ(pixels[3 * (stride / 4) + 3] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixels[1 * (stride / 4) + 5] & 0xFFFFFF, 0xFFFFFFu);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
  EXPECT_EQ(SelectObject(dc, bmp), nullptr) << "no bitmap in a window DC";
  DeleteObject(bmp);
  EXPECT_TRUE(DeleteDC(dc));
  // A stride of 23 bytes is shorter than the 6 × 4 = 24 bytes one row needs.
  EXPECT_EQ(CreateSurfaceDC(pixels.data(), w, h, w * 4 - 1, 32), nullptr) << "stride too short";
}

}  // namespace
