#include "platform/gdi/blitter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/raster_op.h"

namespace {

// Source pixel in the destination's raw form.
uint32_t Convert(const PixelSurface& src, const PixelSurface& dst, uint32_t raw, bool same) {
  return same ? raw : dst.FromColour(src.ToColour(raw));
}

// Reads of a source that may be the destination itself: such sources are
// read from a copy of their rows so every read sees the old pixels.
class SourceView {
 public:
  SourceView(const PixelSurface& src, const PixelSurface& dst, int firstRow, int lastRow) : view_(src) {
    if (src.Pixels() == dst.Pixels() && firstRow <= lastRow) {
      view_ = src.CopyRows(firstRow, lastRow, storage_);
      rowOffset_ = firstRow;
    }
  }
  const PixelSurface& Surface() const { return view_; }
  uint32_t Raw(int x, int y) const { return view_.Raw(x, y - rowOffset_); }
  const BYTE* Row(int y) const { return view_.Row(y - rowOffset_); }

 private:
  PixelSurface view_;
  std::vector<BYTE> storage_;
  int rowOffset_ = 0;
};

// The raster operations that act on each byte alone, so rows of one layout
// of at least 8 bits combine byte by byte with the same result as pixel by pixel.
bool BytewiseRop(DWORD rop) { return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT || rop == SRCINVERT; }

template <class Op>
void CombineBytes(BYTE* d, const BYTE* s, size_t n, Op op) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, d + i, 8);
    std::memcpy(&b, s + i, 8);
    a = op(b, a);
    std::memcpy(d + i, &a, 8);
  }
  for (; i < n; ++i) d[i] = static_cast<BYTE>(op(uint64_t{s[i]}, uint64_t{d[i]}));
}

// One row of a byte-wise operation: d = rop(s, d) over n bytes.
void CombineRow(DWORD rop, BYTE* d, const BYTE* s, size_t n) {
  switch (rop) {
    case SRCCOPY:
      std::memmove(d, s, n);
      break;
    case SRCAND:
      CombineBytes(d, s, n, [](uint64_t a, uint64_t b) { return a & b; });
      break;
    case SRCPAINT:
      CombineBytes(d, s, n, [](uint64_t a, uint64_t b) { return a | b; });
      break;
    default:
      CombineBytes(d, s, n, [](uint64_t a, uint64_t b) { return a ^ b; });
      break;
  }
}

// d[k] = op(s[from[k]], d[k]) for pixels of Bytes bytes.
template <int Bytes, class Op>
void Gather(BYTE* d, const BYTE* s, const int* from, size_t n, Op op) {
  for (size_t k = 0; k < n; ++k, d += Bytes) {
    const BYTE* p = s + static_cast<ptrdiff_t>(from[k]) * Bytes;
    if constexpr (Bytes == 4) {
      uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, d, 4);
      b = static_cast<uint32_t>(op(a, b));
      std::memcpy(d, &b, 4);
    } else {
      for (int i = 0; i < Bytes; ++i) d[i] = static_cast<BYTE>(op(p[i], d[i]));
    }
  }
}

template <int Bytes>
void GatherRow(DWORD rop, BYTE* d, const BYTE* s, const int* from, size_t n) {
  switch (rop) {
    case SRCCOPY:
      return Gather<Bytes>(d, s, from, n, [](uint32_t a, uint32_t) { return a; });
    case SRCAND:
      return Gather<Bytes>(d, s, from, n, [](uint32_t a, uint32_t b) { return a & b; });
    case SRCPAINT:
      return Gather<Bytes>(d, s, from, n, [](uint32_t a, uint32_t b) { return a | b; });
    default:
      return Gather<Bytes>(d, s, from, n, [](uint32_t a, uint32_t b) { return a ^ b; });
  }
}

void GatherRow(int bytes, DWORD rop, BYTE* d, const BYTE* s, const int* from, size_t n) {
  switch (bytes) {
    case 4:
      return GatherRow<4>(rop, d, s, from, n);
    case 3:
      return GatherRow<3>(rop, d, s, from, n);
    case 2:
      return GatherRow<2>(rop, d, s, from, n);
    default:
      return GatherRow<1>(rop, d, s, from, n);
  }
}

bool ClipSpan(int64_t& start, int64_t& end, int64_t lo, int64_t hi) {
  start = std::max(start, lo);
  end = std::min(end, hi);
  return start < end;
}

}  // namespace

void Blitter::Bit(PixelSurface& dst, const RECT& clip, int x, int y, int w, int h, const PixelSurface* src,
                  int sx, int sy, DWORD rop, uint32_t pattern) {
  if (w <= 0 || h <= 0) return;
  // Destination span, narrowed by the clip and then by the source bounds.
  int64_t x0 = x, x1 = int64_t{x} + w, y0 = y, y1 = int64_t{y} + h;
  if (!ClipSpan(x0, x1, clip.left, clip.right) || !ClipSpan(y0, y1, clip.top, clip.bottom)) return;
  int64_t ox = int64_t{sx} - x, oy = int64_t{sy} - y;  // source = destination + offset
  if (src) {
    if (!ClipSpan(x0, x1, -ox, src->Width() - ox) || !ClipSpan(y0, y1, -oy, src->Height() - oy)) return;
  }
  uint32_t mask = dst.RawMask();
  if (!src) {
    // An operation of the pattern alone gives one value: the first row is
    // set pixel by pixel and copied to the others.
    uint32_t fill = ApplyRop3(rop, pattern, 0, 0) & mask;
    if (dst.Bits() >= 8 && fill == (ApplyRop3(rop, pattern, 0, 0xFFFFFFFFu) & mask)) {
      for (int64_t px = x0; px < x1; ++px) dst.SetRaw(static_cast<int>(px), static_cast<int>(y0), fill);
      std::size_t bytes = static_cast<std::size_t>(x1 - x0) * (dst.Bits() / 8);
      const BYTE* first = dst.Row(static_cast<int>(y0)) + x0 * (dst.Bits() / 8);
      for (int64_t py = y0 + 1; py < y1; ++py)
        std::memcpy(dst.Row(static_cast<int>(py)) + x0 * (dst.Bits() / 8), first, bytes);
      return;
    }
    for (int64_t py = y0; py < y1; ++py)
      for (int64_t px = x0; px < x1; ++px) {
        uint32_t d = dst.Raw(static_cast<int>(px), static_cast<int>(py));
        dst.SetRaw(static_cast<int>(px), static_cast<int>(py), ApplyRop3(rop, pattern, 0, d) & mask);
      }
    return;
  }
  bool same = src->SameFormat(dst);
  bool overlap = src->Pixels() == dst.Pixels();
  if (rop == SRCCOPY && same && !overlap && dst.Bits() >= 8) {
    std::size_t bytes = static_cast<std::size_t>(x1 - x0) * (dst.Bits() / 8);
    for (int64_t py = y0; py < y1; ++py)
      std::memcpy(dst.Row(static_cast<int>(py)) + x0 * (dst.Bits() / 8),
                  src->Row(static_cast<int>(py + oy)) + (x0 + ox) * (dst.Bits() / 8), bytes);
    return;
  }
  SourceView view(*src, dst, static_cast<int>(y0 + oy), static_cast<int>(y1 - 1 + oy));
  if (same && dst.Bits() >= 8 && BytewiseRop(rop)) {
    int bytes = dst.Bits() / 8;
    for (int64_t py = y0; py < y1; ++py)
      CombineRow(rop, dst.Row(static_cast<int>(py)) + x0 * bytes,
                 view.Row(static_cast<int>(py + oy)) + (x0 + ox) * bytes,
                 static_cast<size_t>(x1 - x0) * bytes);
    return;
  }
  for (int64_t py = y0; py < y1; ++py)
    for (int64_t px = x0; px < x1; ++px) {
      uint32_t s = Convert(*src, dst, view.Raw(static_cast<int>(px + ox), static_cast<int>(py + oy)), same);
      uint32_t d = dst.Raw(static_cast<int>(px), static_cast<int>(py));
      dst.SetRaw(static_cast<int>(px), static_cast<int>(py), ApplyRop3(rop, pattern, s, d) & mask);
    }
}

namespace {

// Which source pixels (as steps from the source start) feed destination
// step k when `srcLen` pixels map onto `dstLen`.
struct Span {
  int64_t first, end;
};
Span SourceSpan(int64_t k, int64_t srcLen, int64_t dstLen) {
  int64_t first = k * srcLen / dstLen;
  int64_t end = std::max(first + 1, (k + 1) * srcLen / dstLen);
  return {first, end};
}

// Steps k in [0, len) whose position start + k x step lies in [lo, hi).
Span StepsInside(int64_t start, int step, int64_t len, int64_t lo, int64_t hi) {
  Span s = step > 0 ? Span{lo - start, hi - start} : Span{start - hi + 1, start - lo + 1};
  s.first = std::max<int64_t>(s.first, 0);
  s.end = std::min(s.end, len);
  return s;
}

// Source steps k x srcLen / dstLen of destination steps k in `steps`,
// walked with a quotient and a remainder instead of a division per step.
std::vector<int64_t> SourceSteps(Span steps, int64_t srcLen, int64_t dstLen) {
  std::vector<int64_t> out;
  if (steps.first >= steps.end) return out;
  out.reserve(static_cast<size_t>(steps.end - steps.first));
  int64_t q = steps.first * srcLen / dstLen, r = steps.first * srcLen % dstLen;
  int64_t dq = srcLen / dstLen, dr = srcLen % dstLen;
  for (int64_t k = steps.first; k < steps.end; ++k) {
    out.push_back(q);
    q += dq;
    r += dr;
    if (r >= dstLen) ++q, r -= dstLen;
  }
  return out;
}

// A stretch of one pixel per destination pixel in one layout of at least 8
// bits with a byte-wise operation: a column table, then one gather per row.
void StretchRows(PixelSurface& dst, const SourceView& view, Span ky, Span kx, Span jy, Span ix, int64_t x0,
                 int64_t y0, int64_t sx0, int64_t sy0, int64_t dw, int64_t dh, int64_t aw, int64_t ah,
                 int dxStep, int dyStep, int sxStep, int syStep, DWORD rop) {
  // The columns whose source pixel is inside the source form one run.
  std::vector<int64_t> cols = SourceSteps(kx, aw, dw);
  std::vector<int> from;
  int64_t firstX = 0;
  for (size_t c = 0; c < cols.size(); ++c) {
    if (cols[c] < ix.first || cols[c] >= ix.end) continue;
    int64_t px = x0 + (kx.first + static_cast<int64_t>(c)) * dxStep;
    if (from.empty() || px < firstX) firstX = px;
    from.push_back(static_cast<int>(sx0 + cols[c] * sxStep));
  }
  if (from.empty()) return;
  if (dxStep < 0) std::reverse(from.begin(), from.end());
  int bytes = dst.Bits() / 8;
  std::vector<int64_t> rows = SourceSteps(ky, ah, dh);
  for (size_t k = 0; k < rows.size(); ++k) {
    if (rows[k] < jy.first || rows[k] >= jy.end) continue;
    int64_t py = y0 + (ky.first + static_cast<int64_t>(k)) * dyStep;
    const BYTE* s = view.Row(static_cast<int>(sy0 + rows[k] * syStep));
    GatherRow(bytes, rop, dst.Row(static_cast<int>(py)) + firstX * bytes, s, from.data(), from.size());
  }
}

}  // namespace

void Blitter::Stretch(PixelSurface& dst, const RECT& clip, int x, int y, int w, int h,
                      const PixelSurface& src, int sx, int sy, int sw, int sh, DWORD rop, int mode,
                      uint32_t pattern) {
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  int64_t dw = std::llabs(w), dh = std::llabs(h), aw = std::llabs(sw), ah = std::llabs(sh);
  int dxStep = w < 0 ? -1 : 1, dyStep = h < 0 ? -1 : 1, sxStep = sw < 0 ? -1 : 1, syStep = sh < 0 ? -1 : 1;
  // A negative extent runs left (up) from the edge at its start coordinate,
  // so its first pixel is the one before that edge.
  int64_t x0 = int64_t{x} - (w < 0), y0 = int64_t{y} - (h < 0);
  int64_t sx0 = int64_t{sx} - (sw < 0), sy0 = int64_t{sy} - (sh < 0);
  // Rows of the source that can be read, for the copy of an overlapping source.
  int64_t rowA = sy0, rowB = sy0 + (ah - 1) * syStep;
  int firstRow = static_cast<int>(std::max<int64_t>(0, std::min(rowA, rowB)));
  int lastRow = static_cast<int>(std::min<int64_t>(src.Height() - 1, std::max(rowA, rowB)));
  SourceView view(src, dst, firstRow, lastRow);
  bool same = src.SameFormat(dst);
  bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
  uint32_t mask = dst.RawMask();
  Span ky = StepsInside(y0, dyStep, dh, clip.top, clip.bottom);
  Span kx = StepsInside(x0, dxStep, dw, clip.left, clip.right);
  Span jy = StepsInside(sy0, syStep, ah, firstRow, int64_t{lastRow} + 1);
  Span ix = StepsInside(sx0, sxStep, aw, 0, src.Width());
  // Without shrinking, each destination pixel has one source pixel, so the
  // combining modes have nothing to combine.
  bool onePixel = !combine || (aw <= dw && ah <= dh);
  if (onePixel && same && dst.Bits() >= 8 && BytewiseRop(rop)) {
    StretchRows(dst, view, ky, kx, jy, ix, x0, y0, sx0, sy0, dw, dh, aw, ah, dxStep, dyStep, sxStep, syStep,
                rop);
    return;
  }
  for (int64_t k = ky.first; k < ky.end; ++k) {
    int64_t py = y0 + k * dyStep;
    Span ys = SourceSpan(k, ah, dh);
    if (!combine) ys.end = ys.first + 1;
    ys.first = std::max(ys.first, jy.first);
    ys.end = std::min(ys.end, jy.end);
    for (int64_t c = kx.first; c < kx.end; ++c) {
      int64_t px = x0 + c * dxStep;
      Span xs = SourceSpan(c, aw, dw);
      if (!combine) xs.end = xs.first + 1;
      xs.first = std::max(xs.first, ix.first);
      xs.end = std::min(xs.end, ix.end);
      bool any = false;
      uint32_t s = 0;
      for (int64_t j = ys.first; j < ys.end; ++j) {
        int qy = static_cast<int>(sy0 + j * syStep);
        for (int64_t i = xs.first; i < xs.end; ++i) {
          int qx = static_cast<int>(sx0 + i * sxStep);
          uint32_t v = Convert(src, dst, view.Raw(qx, qy), same);
          s = !any ? v : mode == BLACKONWHITE ? (s & v) : (s | v);
          any = true;
        }
      }
      if (!any) continue;  // nothing of the source lands here
      uint32_t d = dst.Raw(static_cast<int>(px), static_cast<int>(py));
      dst.SetRaw(static_cast<int>(px), static_cast<int>(py), ApplyRop3(rop, pattern, s, d) & mask);
    }
  }
}
