/*
 * Checks the GDI layer's device-independent bitmaps and objects through a Canvas, which supplies a
 * bitmap selected into a DC, its raw bits, and pixel reads. The bitmap tests cover row layout:
 * 24-bit rows are top-down and padded to four bytes, 32-bit rows are bottom-up, and 8-bit pixels
 * store a colour-table index. Further checks cover zero fill, large-page backing, and the headers
 * CreateDIBSection refuses. The object tests cover handle rules: one DC per bitmap, refused stale
 * or foreign handles, deferred pen deletion, stock objects that outlive DeleteObject, and
 * SaveDC/RestoreDC.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "canvas.h"
#include "platform/gdi/wingdi.h"

namespace {

TEST(GdiBitmap, TwentyFourBitRowsAreTopDownAndPaddedToFourBytes) {
  Canvas c(5, 3, 24);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectA(c.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmHeight, 3);
  // Five pixels of three bytes make 15 bytes, rounded up to the next multiple of four.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
  EXPECT_EQ(ds.dsBm.bmBits, c.Bits());
  // A negative height in the header is how top-down order shows.
  EXPECT_EQ(ds.dsBmih.biHeight, -3);
  SetPixel(c.dc, 4, 2, RGB(10, 20, 30));
  // Row 2 starts at 2 * 16 = 32, and pixel 4 adds 4 * 3 = 12, giving byte 44.
  const BYTE* p = c.Bits() + 2 * 16 + 4 * 3;
  EXPECT_EQ(p[0], 30);  // blue first
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
}

TEST(GdiBitmap, ThirtyTwoBitRowsAreBottomUp) {
  Canvas c(4, 3, 32);
  SetPixel(c.dc, 1, 0, RGB(1, 2, 3));
  // Each row is 4 * 4 = 16 bytes with no padding; with three rows stored bottom-up, row 0 begins
  // two rows in.
  const BYTE* p = c.Bits() + 2 * 16 + 1 * 4;  // row 0 is the last in memory
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 1);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(c.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidthBytes, 16);
}

TEST(GdiBitmap, EightBitPixelsTakeTheNearestTableEntry) {
  Canvas c(3, 1, 8);
  // The returned colour is the table entry chosen, not the one asked for, and the byte stored is
  // that entry's index.
  EXPECT_EQ(SetPixel(c.dc, 0, 0, RGB(100, 102, 98)), RGB(100, 100, 100));
  EXPECT_EQ(c.Bits()[0], 100);
  SetPixel(c.dc, 1, 0, RGB(255, 255, 255));
  EXPECT_EQ(c.Bits()[1], 255);
}

TEST(GdiBitmap, NewBitmapsAreZeroAndWhitenessFillsWhite) {
  Canvas c(7, 2, 24);
  EXPECT_EQ(c.At(6, 1), RGB(0, 0, 0));
  BitBlt(c.dc, 0, 0, 7, 2, nullptr, 0, 0, WHITENESS);
  EXPECT_EQ(c.At(6, 1), RGB(255, 255, 255));
  // Row 0 holds 21 bytes of pixels in a 24-byte stride, so byte 23 is padding that WHITENESS must
  // not reach.
  EXPECT_EQ(c.Bits()[23], 0) << "row padding stays untouched";
}

// This thread's faults: the test program's other threads (its watchdog
// starting) fault at any moment.
long MinorFaults() {
  rusage usage{};
  // RUSAGE_THREAD is Linux-only and keeps the other threads' faults out of the count.
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// One byte in every small page (the sanitizer's shadow memory left alone).
__attribute__((no_sanitize("address"))) void TouchPages(BYTE* bits, std::size_t size) {
  for (std::size_t i = 0; i < size; i += 4096) bits[i] = 1;
}

// A picture-sized bitmap is filled at the cost of a few large pages, not a
// fault for every small page.
TEST(GdiBitmap, ALargeBitmapIsWrittenInLargePages) {
  std::ifstream modes("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(modes, line);
  // An unreadable file leaves the line empty, which also skips.
  if (line.empty() || line.find("[never]") != std::string::npos) GTEST_SKIP() << "no large pages";
  // Each row is 640 * 3 = 1920 bytes, already a multiple of four, so the size is 1920 * 800 bytes.
  Canvas c(640, 800, 24);  // 1.5 MiB
  const long before = MinorFaults();
  TouchPages(c.Bits(), std::size_t{640} * 3 * 800);
  EXPECT_LE(MinorFaults() - before, 4);
  EXPECT_EQ(c.At(639, 799), RGB(0, 0, 0));
}

TEST(GdiBitmap, RejectsHeadersItCannotMake) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 4;
  info.bmiHeader.biPlanes = 1;
  // A non-null start shows that each refusal resets the pointer to null.
  void* bits = reinterpret_cast<void*>(1);
  struct Case {
    int bits, width, height;
    DWORD compression;
  } cases[] = {{24, 0, 4, BI_RGB},
               {24, 4, 0, BI_RGB},
               {7, 4, 4, BI_RGB},
               {24, 4, 4, BI_RLE8},
               {24, 1 << 20, 1 << 20, BI_RGB}};
  // In order, the cases are zero width, zero height, an unsupported bit count, RLE8 on a 24-bit
  // header, and a size whose byte count cannot fit.
  for (const Case& k : cases) {
    info.bmiHeader.biBitCount = static_cast<WORD>(k.bits);
    info.bmiHeader.biWidth = k.width;
    info.bmiHeader.biHeight = k.height;
    info.bmiHeader.biCompression = k.compression;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << k.bits;
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(GdiObjects, ABitmapLivesInOneDcAndCannotBeDeletedThere) {
  Canvas c(2, 2);
  HDC other = CreateCompatibleDC(nullptr);
  // The bitmap is already selected into c.dc, so a second DC cannot take it.
  EXPECT_EQ(SelectObject(other, c.bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(c.bitmap));
  EXPECT_EQ(GetObjectType(c.bitmap), static_cast<DWORD>(OBJ_BITMAP));
  DeleteDC(other);
}

TEST(GdiObjects, DeletedAndForeignHandlesAreRefused) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  ASSERT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  int local = 0;
  HDC fake = reinterpret_cast<HDC>(&local);
  EXPECT_FALSE(BitBlt(fake, 0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(GetPixel(fake, 0, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(fake, GetStockObject(BLACK_PEN)), nullptr);
}

TEST(GdiObjects, APenDeletedWhileSelectedStillDrawsUntilReplaced) {
  Canvas c(4, 1);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 3, 0);
  EXPECT_EQ(c.At(1, 0), RGB(255, 0, 0));
  SelectObject(c.dc, old);
  // Deleting a stock object reports success but leaves it usable.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
}

TEST(GdiObjects, SaveAndRestoreBringBackObjectsAndModes) {
  Canvas c(2, 2);
  int level = SaveDC(c.dc);
  HPEN pen = CreatePen(PS_DOT, 1, 0);
  SelectObject(c.dc, pen);
  SetBkMode(c.dc, TRANSPARENT);
  SetViewportOrgEx(c.dc, 5, 5, nullptr);
  ASSERT_TRUE(RestoreDC(c.dc, level));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
  POINT o;
  GetViewportOrgEx(c.dc, &o);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BITMAP), c.bitmap);
  DeleteObject(pen);
}

}  // namespace
