// A bitmap object: a DIB section or a compatible bitmap, owning its pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/pixel_surface.h"

class DeviceContext;

class GdiBitmap : public GdiObject {
 public:
  // True for the OBJ_* kinds that objects of this class have.
  static bool IsKind(DWORD type) { return type == OBJ_BITMAP; }

  // A zero-filled bitmap as the header describes it, or null when the
  // header is not one this GDI makes (or the size is absurd).
  static GdiBitmap* FromInfo(const BITMAPINFO* info, UINT usage);
  // A plain bitmap (32 bits, or the layout of `like` when given).
  static GdiBitmap* Make(int width, int height, const PixelSurface* like);

  PixelSurface& Surface() { return surface_; }
  bool IsDibSection() const { return dibSection_; }
  // The DC this bitmap is selected into, null when none.
  DeviceContext* SelectedInto() const { return selectedInto_; }
  void SetSelectedInto(DeviceContext* dc) { selectedInto_ = dc; }

  // GetObjectA: BITMAP, or DIBSECTION when the buffer is large enough.
  int Describe(int size, void* buffer) const;

 private:
  GdiBitmap() : GdiObject(OBJ_BITMAP) {}
  bool Allocate(int width, int height, int bits, bool bottomUp);

  // Zeroed pixels (platform/core/zeroed_memory.h): large blocks come from
  // the system untouched.
  struct FreePixels {
    FreePixels() : bytes(0) {}
    explicit FreePixels(std::size_t size) : bytes(size) {}
    void operator()(BYTE* p) const;
    std::size_t bytes;
  };
  std::unique_ptr<BYTE[], FreePixels> pixels_;
  std::vector<RGBQUAD> palette_;
  PixelSurface surface_;
  BITMAPINFOHEADER header_{};
  DWORD masks_[3] = {0, 0, 0};
  bool dibSection_ = false;
  DeviceContext* selectedInto_ = nullptr;
};
