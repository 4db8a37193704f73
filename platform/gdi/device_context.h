// A device context: the drawing state over a target bitmap or surface.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_bitmap.h"
#include "platform/gdi/gdi_brush.h"
#include "platform/gdi/gdi_font.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/gdi_pen.h"

// Everything SaveDC keeps.
struct DcState {
  GdiRef<GdiBitmap> bitmap;
  GdiRef<GdiPen> pen;
  GdiRef<GdiBrush> brush;
  GdiRef<GdiFont> font;
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF bkColour = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT origin{0, 0};                                             // viewport origin
  RECT clip{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};  // device coordinates
  POINT position{0, 0};                                           // current position, logical
  int styleStep = 0;                                              // where a styled pen's pattern continues
};

class DeviceContext : public GdiObject {
 public:
  // True for the OBJ_* kinds that objects of this class have.
  static bool IsKind(DWORD type) { return type == OBJ_DC || type == OBJ_MEMDC; }

  // A memory DC with the default objects and a 1 x 1 bitmap.
  static DeviceContext* MakeMemory();
  // A DC over outside pixels (a window surface); null for a bad layout.
  static DeviceContext* MakeSurface(void* pixels, int width, int height, int stride, int bits);
  ~DeviceContext() override;

  // The live DC of a handle, or null; a DC with a placer is placed first.
  static DeviceContext* Use(HGDIOBJ handle);
  // Makes a 32-bit surface DC follow its placer (see SetSurfaceDCPlacer)
  // and places it now; false for any other DC.
  bool SetPlacer(SurfacePlacer placer, void* context);

  DcState& State() { return state_; }
  // The pixels drawn on: the selected bitmap, or the outside surface.
  PixelSurface* Target();
  // Selects an object; the previous one of its kind, or null on failure.
  GdiObject* Select(GdiObject* object);
  // Drops a bitmap's selection (DeleteDC).
  void DeselectBitmap();

  // Where drawing may touch, in device coordinates (empty: nothing).
  RECT DeviceClip();
  POINT ToDevice(int x, int y) const {
    return POINT{static_cast<LONG>(static_cast<int64_t>(x) + state_.origin.x),
                 static_cast<LONG>(static_cast<int64_t>(y) + state_.origin.y)};
  }

  int Save();
  bool Restore(int level);

 private:
  explicit DeviceContext(DWORD type);
  void SelectBitmapRef(const GdiRef<GdiBitmap>& bitmap);
  void Place();
  void Shift(int dx, int dy);

  DcState state_;
  std::vector<DcState> saved_;
  std::unique_ptr<PixelSurface> surface_;
  SurfacePlacer placer_ = nullptr;
  void* placerContext_ = nullptr;
  POINT offset_{0, 0};  // the placer's offset already applied to the states
  RECT bounds_{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
};
