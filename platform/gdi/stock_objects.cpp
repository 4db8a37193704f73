/*
 * Builds the process-wide stock GDI objects the first time they are asked for. StockObject creates
 * a StockTable on first use, whose constructor calls Make for each index from 0 to
 * DEFAULT_GUI_FONT. It registers each object it gets with GdiObject::RegisterStock and leaves null
 * for indices Make does not know. DefaultBitmap does the same for a single 1 x 1 bitmap. Neither
 * the table nor the bitmap is ever freed.
 */
#include "platform/gdi/stock_objects.h"

#include <cstring>

#include "platform/gdi/gdi_bitmap.h"
#include "platform/gdi/gdi_brush.h"
#include "platform/gdi/gdi_font.h"
#include "platform/gdi/gdi_pen.h"

namespace {

// Indices run from 0 to DEFAULT_GUI_FONT inclusive, so the table needs one more slot than that
// value.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

GdiFont* MakeFont(const char* face, int height, int pitch) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
  // Copies at most LF_FACESIZE - 1 bytes, and lf was zeroed, so the name always stays terminated.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return new GdiFont(lf);
}

GdiObject* Make(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return new GdiBrush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
      return new GdiBrush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
      return new GdiBrush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
      return new GdiBrush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
      return new GdiBrush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
      return new GdiBrush(BS_NULL, 0);
    case WHITE_PEN:
      return new GdiPen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN:
      return new GdiPen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN:
      return new GdiPen(PS_NULL, 1, 0);
    // The fonts of a Japanese Windows: 16-pixel system cells, 9-point GUI text.
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      return MakeFont("ＭＳ ゴシック", 16, FIXED_PITCH);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      return MakeFont("System", 16, VARIABLE_PITCH);
    case DEFAULT_GUI_FONT:
      return MakeFont("ＭＳ Ｐゴシック", -12, VARIABLE_PITCH);
  }
  // Any index inside the table that no case names keeps a null slot.
  return nullptr;
}

struct StockTable {
  GdiObject* objects[kStockCount] = {};
  StockTable() {
    for (int i = 0; i < kStockCount; ++i)
      if ((objects[i] = Make(i)) != nullptr) GdiObject::RegisterStock(objects[i]);
  }
};

}  // namespace

GdiObject* StockObject(int index) {
  // A local static is initialised once, even when several threads call at the same time, and this
  // table is never deleted.
  static StockTable* table = new StockTable;  // lives as long as the process
  return index >= 0 && index < kStockCount ? table->objects[index] : nullptr;
}

GdiBitmap* DefaultBitmap() {
  // Created and registered on the first call only; every later call returns the same bitmap.
  static GdiBitmap* bitmap = [] {
    GdiBitmap* b = GdiBitmap::Make(1, 1, nullptr);
    GdiObject::RegisterStock(b);
    return b;
  }();
  return bitmap;
}
