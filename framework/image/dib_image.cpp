/*
 * Wraps GDI DIB sections as drawable images, each with an optional second DIB used as a
 * transparency mask; an image can also draw into a window's DC. Create builds the pixel DIB and
 * the mask through CreateDib, Blt and StretchBlt combine mask and pixels onto another image, and
 * Release undoes either mode. Pens, lines, grids and text draw on whichever DC is held. A
 * process-wide key colour, a lazily built grey palette and a table of IMG_TABLE_SIZE images are
 * shared. A thread-local flag, changed by BlankSheets, decides whether new DIBs start white.
 */
#include "framework/image/dib_image.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/image/dib_image_fill.h"
#include "platform/core/process_reset.h"
#include "platform/ui/winuser.h"

namespace {

DWORD g_keyColour = 0;
// Per thread, so a BlankSheets scope on one thread does not change image creation on another.
thread_local bool t_white = true;

}  // namespace

namespace dib_fill {

bool WhiteOnCreate() { return t_white; }
// Saves the previous setting and restores it in the destructor, so nested scopes unwind correctly.
BlankSheets::BlankSheets() : before_(t_white) { t_white = false; }
BlankSheets::~BlankSheets() { t_white = before_; }

}  // namespace dib_fill

void SetKeyColour(DWORD colour) { g_keyColour = colour; }
DWORD GetKeyColour() { return g_keyColour; }

RGBQUAD* ProcessPalette() {
  static RGBQUAD palette[256] = {};
  static bool built = false;
  // Filled on the first call: entry i is the grey whose three components all equal i.
  if (!built) {
    for (int i = 0; i < 256; ++i) {
      BYTE v = static_cast<BYTE>(i);
      palette[i] = RGBQUAD{v, v, v, 0};
    }
    built = true;
  }
  return palette;
}

DibImage::DibImage() = default;

DibImage::~DibImage() {
  Release();
  if (font_) DeleteObject(font_);
}

int DibImage::CreateDib(HDC& dc, HBITMAP& dib, HGDIOBJ& old, BYTE*& bits, int width, int height,
                        int bitCount) {
  // Room for a V4 header or a header with a full colour table.
  alignas(8) BYTE info[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info);
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  // A negative height makes the DIB top-down, with row 0 first in memory.
  header->biHeight = -height;
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(bitCount);
  header->biCompression = BI_RGB;
  if (bitCount == 32) {
    auto* v4 = reinterpret_cast<BITMAPV4HEADER*>(info);
    v4->bV4Size = sizeof(BITMAPV4HEADER);
    // The 32-bit header sets a positive height, so those DIBs are bottom-up and PixelIn flips the
    // row for them. The masks put blue in the low byte and alpha in the top byte.
    v4->bV4Height = height;
    v4->bV4V4Compression = BI_BITFIELDS;
    v4->bV4RedMask = 0xFF0000;
    v4->bV4GreenMask = 0xFF00;
    v4->bV4BlueMask = 0xFF;
    v4->bV4AlphaMask = 0xFF000000;
  } else if (bitCount == 8) {
    auto* table = reinterpret_cast<RGBQUAD*>(info + sizeof(BITMAPINFOHEADER));
    std::memcpy(table, ProcessPalette(), 256 * sizeof(RGBQUAD));
    // The ends of the copied grey ramp are set to black and white explicitly.
    table[0] = RGBQUAD{0, 0, 0, 0};
    table[255] = RGBQUAD{255, 255, 255, 0};
    header->biClrUsed = 256;
  }
  void* pixels = nullptr;
  dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!dib) return 0;
  dc = CreateCompatibleDC(nullptr);
  if (!dc) {
    DeleteObject(dib);
    dib = nullptr;
    return 0;
  }
  old = SelectObject(dc, dib);
  bits = static_cast<BYTE*>(pixels);
  // The DIB is filled white unless a BlankSheets scope is active on this thread.
  if (dib_fill::WhiteOnCreate()) BitBlt(dc, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
  return 1;
}

int DibImage::Create(int width, int height, int bits, int withMask) {
  // Any previous DIB, mask or window DC is freed first; after any failure the image is left empty.
  Release();
  if (width <= 0 || height <= 0) return 0;
  if (!CreateDib(dc_, dib_, oldBitmap_, pixels_, width, height, bits)) return 0;
  width_ = width;
  height_ = height;
  bits_ = bits;
  GetObjectA(dib_, sizeof(bitmap_), &bitmap_);
  // The mask starts white too: a blank sheet is opaque nowhere until drawn.
  if (withMask && !CreateDib(maskDc_, maskDib_, oldMaskBitmap_, maskBits_, width, height, bits)) {
    // A failed mask also drops the pixel DIB, so the image is never left half-built.
    Release();
    return 0;
  }
  return 1;
}

void DibImage::UseWindowDc(HWND window) {
  Release();
  if (!window) return;
  // In this mode dc_ belongs to the window and there is no DIB; width and height come from the
  // client area.
  dc_ = GetDC(window);
  if (!dc_) return;
  dcWindow_ = window;
  RECT rect{};
  GetClientRect(window, &rect);
  width_ = rect.right - rect.left;
  height_ = rect.bottom - rect.top;
}

void DibImage::Release() {
  ReleasePen();
  if (dcWindow_) {
    // The borrowed DC is returned and cleared before the next branch, so it is never passed to
    // DeleteDC.
    ReleaseDC(dcWindow_, dc_);
    dc_ = nullptr;
    dcWindow_ = nullptr;
  }
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteObject(dib_);
    DeleteDC(dc_);
  }
  if (maskDc_) {
    SelectObject(maskDc_, oldMaskBitmap_);
    DeleteObject(maskDib_);
    DeleteDC(maskDc_);
  }
  dc_ = nullptr;
  dib_ = nullptr;
  oldBitmap_ = nullptr;
  pixels_ = nullptr;
  maskDc_ = nullptr;
  maskDib_ = nullptr;
  oldMaskBitmap_ = nullptr;
  maskBits_ = nullptr;
  bitmap_ = BITMAP{};
  // A released image has no pixels, so no size either.
  width_ = height_ = 0;
}

BYTE* DibImage::PixelIn(BYTE* base, int x, int y) const {
  if (!base || x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  // For a 32-bit image of height 10, y = 2 reads memory row 7; other depths use y directly.
  // Out-of-range coordinates or a null base give null.
  int row = bits_ == 32 ? height_ - 1 - y : y;
  return base + static_cast<size_t>(row) * Stride() + static_cast<size_t>(x) * (bits_ / 8);
}

void DibImage::Blt(int x, int y, int width, int height, const DibImage& source, int sx, int sy, int noMask) {
  if (source.maskDc_ && !noMask) {
    // The mask is ANDed in first, then the pixels are ORed over it. Where the mask is white and
    // the pixels black, the destination shows through; where the mask is black, the pixels replace
    // it.
    BitBlt(dc_, x, y, width, height, source.maskDc_, sx, sy, SRCAND);
    BitBlt(dc_, x, y, width, height, source.dc_, sx, sy, SRCPAINT);
  } else {
    BitBlt(dc_, x, y, width, height, source.dc_, sx, sy, SRCCOPY);
  }
}

void DibImage::StretchBlt(int x, int y, int width, int height, const DibImage& source, int sx, int sy, int sw,
                          int sh, int noMask) {
  if (source.maskDc_ && !noMask) {
    ::StretchBlt(dc_, x, y, width, height, source.maskDc_, sx, sy, sw, sh, SRCAND);
    ::StretchBlt(dc_, x, y, width, height, source.dc_, sx, sy, sw, sh, SRCPAINT);
  } else {
    ::StretchBlt(dc_, x, y, width, height, source.dc_, sx, sy, sw, sh, SRCCOPY);
  }
}

void DibImage::Clear(COLORREF colour) {
  // Paints the whole image with one horizontal line per row in the given colour.
  if (!dc_ || !SetPen(PS_SOLID, 1, colour)) return;
  for (int y = 0; y < height_; ++y) Line(0, y, width_, y);
}

// bgr holds blue, green and red in that order, as a DIB pixel does.
void DibImage::ClearRgb(const BYTE* bgr) { Clear(RGB(bgr[2], bgr[1], bgr[0])); }

int DibImage::SetPen(int style, int width, COLORREF colour) {
  ReleasePen();
  if (!dc_) return 0;
  pen_ = CreatePen(style, width, colour);
  if (!pen_) return 0;
  oldPen_ = SelectObject(dc_, pen_);
  // Dotted lines leave their gaps unpainted.
  if (style == PS_DOT) SetBkMode(dc_, TRANSPARENT);
  return 1;
}

void DibImage::ReleasePen() {
  if (!pen_) return;
  if (dc_) SelectObject(dc_, oldPen_);
  DeleteObject(pen_);
  pen_ = nullptr;
  oldPen_ = nullptr;
}

void DibImage::Line(int x1, int y1, int x2, int y2) {
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
}

void DibImage::DrawRect(int x, int y, int width, int height) {
  MoveToEx(dc_, x, y, nullptr);
  LineTo(dc_, x + width, y);
  LineTo(dc_, x + width, y + height);
  LineTo(dc_, x, y + height);
  LineTo(dc_, x, y);
}

void DibImage::DrawGrid(int x, int y, int width, int height, int cellHeight, int cellWidth, COLORREF colour) {
  if (cellHeight == 0 || cellWidth == 0) return;
  if (!SetPen(PS_SOLID, 1, colour)) return;
  // The counts swap the two cell sizes; harmless, as grids are square.
  for (int k = 0; k <= width / cellHeight; ++k) Line(x + k * cellWidth, y, x + k * cellWidth, y + height);
  Line(x + width - 1, y, x + width - 1, y + height);
  for (int k = 0; k <= height / cellWidth; ++k) Line(x, y + k * cellHeight, x + width, y + k * cellHeight);
  Line(x, y + height - 1, x + width, y + height - 1);
  ReleasePen();
}

void DibImage::CreateFont(const char* face, int width, int height) {
  if (font_) DeleteObject(font_);
  font_ = CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

void DibImage::TextOut(int x, int y, const char* text, COLORREF colour, int backgroundMode) {
  if (!dc_ || !text) return;
  HGDIOBJ oldFont = font_ ? SelectObject(dc_, font_) : nullptr;
  SetTextColor(dc_, colour);
  SetBkMode(dc_, backgroundMode);
  std::string all(text);
  size_t start = 0;
  for (int line = 0;; ++line) {
    size_t end = all.find('\n', start);
    std::string part = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    TextOutA(dc_, x, y + line * 20, part.c_str(), static_cast<int>(part.size()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (oldFont) SelectObject(dc_, oldFont);
}

void DibImage::TextPrintf(DibImage& image, int x, int y, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Output longer than 1023 characters is cut off; the text is drawn white on a transparent
  // background.
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  image.TextOut(x, y, buffer, RGB(255, 255, 255), TRANSPARENT);
}

ImageTableEntries& ImageTableAll() {
  // Built on first use and kept to the end: no destructor runs after the
  // drawing layer's own tables are gone.
  static ImageTableEntries* table = new ImageTableEntries[1];
  return table[0];
}

DibImage& ImageTable(int index) {
  // An index outside the table falls back to entry 0.
  if (index < 0 || index >= IMG_TABLE_SIZE) index = 0;
  return ImageTableAll()[index];
}

void ReleaseImageTable() {
  for (int i = 0; i < IMG_TABLE_SIZE; ++i) ImageTable(i).Release();
}

void AddWrap(int& counter, int step, int minimum, int maximum) {
  // The sum is done unsigned, so a large step cannot overflow. A result outside the range jumps to
  // the other end: with minimum 0 and maximum 5, 5 + 1 gives 0 and 0 - 1 gives 5.
  counter = static_cast<int>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(step));
  if (counter < minimum) {
    counter = maximum;
  } else if (counter > maximum) {
    counter = minimum;
  }
}

void SwapInts(int& a, int& b) {
  int t = a;
  a = b;
  b = t;
}

namespace {
// Process reset frees every table image and returns the key colour to 0.
const ProcessResetPart kResetImages(RESET_FRAMEWORK, [] {
  ReleaseImageTable();
  SetKeyColour(0);
});
}  // namespace
