#include "platform/d3d/quad_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d/blend_rows.h"

namespace {

// One colour-stage result per channel: Mul8(useTexture ? texel : 255, mult).
// That covers a constant (mult = constant), the texel (mult = 255) and the
// texel times a constant; texel squared is the one case left over.
struct ChannelRecipe {
  uint32_t forceMask = 0;  // 0xFF in channels that ignore the texel
  uint8_t mult[4] = {255, 255, 255, 255};
  bool squared[4] = {false, false, false, false};
  bool identity = true;  // output == texel
  bool constant = true;  // output ignores the texel
};

enum class Operand { kTexture, kConstant };

struct ResolvedArg {
  Operand kind;
  uint32_t value;  // the constant, when kConstant
};

ResolvedArg ResolveArg(DWORD arg, bool haveTexture, uint32_t diffuse, uint32_t tfactor) {
  switch (arg & 0xF) {
    case D3DTA_TEXTURE:
      return haveTexture ? ResolvedArg{Operand::kTexture, 0} : ResolvedArg{Operand::kConstant, 0xFFFFFFFFu};
    case D3DTA_TFACTOR:
      return {Operand::kConstant, tfactor};
    default:  // DIFFUSE, CURRENT (= diffuse at stage 0)
      return {Operand::kConstant, diffuse};
  }
}

// Sets channels [first, last] of the recipe from one stage operation.
void ApplyOp(ChannelRecipe& r, int first, int last, DWORD op, ResolvedArg a1, ResolvedArg a2,
             uint32_t diffuse) {
  for (int ch = first; ch <= last; ++ch) {
    int shift = ch * 8;
    auto channel = [shift](uint32_t v) { return static_cast<uint8_t>((v >> shift) & 0xFF); };
    bool useTex = false;
    bool squared = false;
    uint8_t mult = 255;
    if (op == D3DTOP_DISABLE) {
      mult = channel(diffuse);
    } else if (op == D3DTOP_MODULATE) {
      if (a1.kind == Operand::kTexture && a2.kind == Operand::kTexture) {
        useTex = squared = true;
      } else if (a1.kind == Operand::kTexture || a2.kind == Operand::kTexture) {
        useTex = true;
        mult = channel(a1.kind == Operand::kTexture ? a2.value : a1.value);
      } else {
        mult = static_cast<uint8_t>(QuadRasterizer::MulDiv255(channel(a1.value), channel(a2.value)));
      }
    } else {
      ResolvedArg a = (op == D3DTOP_SELECTARG2) ? a2 : a1;
      useTex = a.kind == Operand::kTexture;
      mult = useTex ? 255 : channel(a.value);
    }
    r.mult[ch] = mult;
    r.squared[ch] = squared;
    if (!useTex) r.forceMask |= 0xFFu << shift;
    if (!useTex || mult != 255 || squared) r.identity = false;
    if (useTex) r.constant = false;
  }
}

ChannelRecipe BuildRecipe(const DrawStates& s, bool haveTexture, uint32_t diffuse) {
  ChannelRecipe r;
  const StageState& st = s.stage;
  ApplyOp(r, 0, 2, st.colorOp, ResolveArg(st.colorArg1, haveTexture, diffuse, s.textureFactor),
          ResolveArg(st.colorArg2, haveTexture, diffuse, s.textureFactor), diffuse);
  ApplyOp(r, 3, 3, st.alphaOp, ResolveArg(st.alphaArg1, haveTexture, diffuse, s.textureFactor),
          ResolveArg(st.alphaArg2, haveTexture, diffuse, s.textureFactor), diffuse);
  return r;
}

uint32_t ShadePixel(const ChannelRecipe& r, uint32_t texel) {
  uint32_t t = texel | r.forceMask;
  uint32_t out = 0;
  for (int ch = 0; ch < 4; ++ch) {
    uint32_t c = (t >> (ch * 8)) & 0xFF;
    uint32_t m = r.squared[ch] ? c : r.mult[ch];
    out |= QuadRasterizer::MulDiv255(c, m) << (ch * 8);
  }
  return out;
}

__attribute__((target_clones("avx2", "default"))) void ShadeRow(const ChannelRecipe& r, const uint32_t* in,
                                                                uint32_t* out, int n) {
  bool anySquared = r.squared[0] || r.squared[1] || r.squared[2] || r.squared[3];
  if (anySquared) {
    for (int i = 0; i < n; ++i) out[i] = ShadePixel(r, in[i]);
    return;
  }
  const uint32_t force = r.forceMask;
  const uint32_t m0 = r.mult[0], m1 = r.mult[1], m2 = r.mult[2], m3 = r.mult[3];
  for (int i = 0; i < n; ++i) {
    uint32_t t = in[i] | force;
    out[i] = QuadRasterizer::MulDiv255(t & 0xFF, m0) | QuadRasterizer::MulDiv255((t >> 8) & 0xFF, m1) << 8 |
             QuadRasterizer::MulDiv255((t >> 16) & 0xFF, m2) << 16 |
             QuadRasterizer::MulDiv255(t >> 24, m3) << 24;
  }
}

enum class BlendKind { kCopy, kSrcOver, kGeneric };

BlendKind ClassifyBlend(const DrawStates& s) {
  if (!s.blendEnable || (s.srcBlend == D3DBLEND_ONE && s.destBlend == D3DBLEND_ZERO)) return BlendKind::kCopy;
  if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_INVSRCALPHA) return BlendKind::kSrcOver;
  return BlendKind::kGeneric;
}

uint32_t Factor(DWORD blend, uint32_t s, uint32_t d, int ch) {
  uint32_t sc = (s >> (ch * 8)) & 0xFF, dc = (d >> (ch * 8)) & 0xFF;
  switch (blend) {
    case D3DBLEND_ZERO:
      return 0;
    case D3DBLEND_SRCCOLOR:
      return sc;
    case D3DBLEND_INVSRCCOLOR:
      return 255 - sc;
    case D3DBLEND_SRCALPHA:
      return s >> 24;
    case D3DBLEND_INVSRCALPHA:
      return 255 - (s >> 24);
    case D3DBLEND_DESTALPHA:
      return d >> 24;
    case D3DBLEND_INVDESTALPHA:
      return 255 - (d >> 24);
    default:  // ONE and anything not listed
      (void)dc;
      return 255;
  }
}

uint32_t BlendGeneric(DWORD srcBlend, DWORD destBlend, uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int ch = 0; ch < 4; ++ch) {
    uint32_t sc = (s >> (ch * 8)) & 0xFF, dc = (d >> (ch * 8)) & 0xFF;
    uint32_t x = sc * Factor(srcBlend, s, d, ch) + dc * Factor(destBlend, s, d, ch);
    out |= std::min<uint32_t>((x + 127) / 255, 255) << (ch * 8);
  }
  return out;
}

// Built for AVX2 as well as the base instruction set; the wider vectors are
// picked at run time where the processor has them (integer maths: same pixels).
__attribute__((target_clones("avx2", "default"))) void BlendRow(BlendKind kind, const DrawStates& s,
                                                                const uint32_t* src, uint32_t* dst, int n,
                                                                uint32_t orMask) {
  switch (kind) {
    case BlendKind::kCopy:
      for (int i = 0; i < n; ++i) dst[i] = src[i] | orMask;
      break;
    case BlendKind::kSrcOver:
      BlendRows::SrcOver(src, dst, n, orMask);
      break;
    case BlendKind::kGeneric:
      for (int i = 0; i < n; ++i) dst[i] = BlendGeneric(s.srcBlend, s.destBlend, src[i], dst[i]) | orMask;
      break;
  }
}

double SnapTexel(double s) {
  double r = std::nearbyint(s);
  return std::fabs(s - r) < 1.0 / 1024 ? r : s;
}

int Wrap(double t, int size) {
  if (!(std::fabs(t) < 1e15)) t = 0;
  // floor without a library call: truncation, one down for negative fractions.
  long long i = static_cast<long long>(t);
  if (static_cast<double>(i) > t) --i;
  if (i >= 0 && i < size) return static_cast<int>(i);
  i %= size;
  return static_cast<int>(i < 0 ? i + size : i);
}

// A multiple of 1/2 small enough that the map's sums stay exact in integers.
// (Within the bound, truncation to an integer is exact, so no floor call.)
bool IsHalfStep(double v) {
  return std::fabs(v) < double{1 << 20} && v * 2 == static_cast<double>(static_cast<int64_t>(v * 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool IsContiguous(const std::vector<int>& map) {
  for (size_t i = 1; i < map.size(); ++i)
    if (map[i] != map[0] + static_cast<int>(i)) return false;
  return true;
}

// With edges and texel positions on half steps, texel(p) = floor(num(p) / den)
// exactly, num growing by the same amount each pixel: a fixed-point step
// with a remainder gives the same indices as the division per pixel.
void BuildMapStepped(int p0, int p1, double e0, double e1, double s0, double s1, int size,
                     std::vector<int>& map) {
  // Exact: each doubled value is a whole number.
  const auto S0 = static_cast<int64_t>(s0 * 2), S1 = static_cast<int64_t>(s1 * 2);
  const auto E0 = static_cast<int64_t>(e0 * 2), E1 = static_cast<int64_t>(e1 * 2);
  const int64_t den = 2 * (E1 - E0), step = 2 * (S1 - S0);
  const int64_t num = S0 * (E1 - E0) + (2 * int64_t{p0} - E0) * (S1 - S0);
  int64_t q = FloorDiv(num, den), r = num - q * den;
  const int64_t stepQ = FloorDiv(step, den), stepR = step - stepQ * den;
  const int64_t last = q + (p1 - p0 - 1) * stepQ;
  if (stepR == 0 && q >= 0 && q < size && last >= 0 && last < size) {
    // Whole steps inside the texture: no remainder and no wrapping.
    for (int i = 0; i < p1 - p0; ++i) map[i] = static_cast<int>(q + i * stepQ);
    return;
  }
  for (int i = 0; i < p1 - p0; ++i) {
    map[i] = (q >= 0 && q < size) ? static_cast<int>(q) : static_cast<int>(((q % size) + size) % size);
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
}

// An unscaled or mirrored unscaled span on half steps that stays inside the
// texture: texel(p0 + i) = first + step * i with step 1 or -1, found with a
// shift instead of a division. false for every other span.
bool LinearSpan(int p0, int p1, double e0, double e1, double s0, double s1, int size, int& first, int& step) {
  if (!(IsHalfStep(e0) && IsHalfStep(e1) && IsHalfStep(s0) && IsHalfStep(s1))) return false;
  const auto S0 = static_cast<int64_t>(s0 * 2), S1 = static_cast<int64_t>(s1 * 2);
  const auto E0 = static_cast<int64_t>(e0 * 2), E1 = static_cast<int64_t>(e1 * 2);
  int64_t q;
  if (S1 - S0 == E1 - E0) {
    q = (S0 + 2 * int64_t{p0} - E0) >> 1;  // floor of (s0 + p0 - e0)
    step = 1;
  } else if (S0 - S1 == E1 - E0) {
    q = (S0 + E0 - 2 * int64_t{p0}) >> 1;  // floor of (s0 - (p0 - e0))
    step = -1;
  } else {
    return false;
  }
  const int64_t last = q + step * int64_t{p1 - p0 - 1};
  if (q < 0 || q >= size || last < 0 || last >= size) return false;
  first = static_cast<int>(q);
  return true;
}

// Texel index for each covered pixel p in [p0, p1): the quad edge e0..e1 maps
// to texel positions s0..s1. True when the indices run up by one.
bool BuildMap(int p0, int p1, double e0, double e1, double s0, double s1, int size, std::vector<int>& map) {
  map.resize(static_cast<size_t>(p1 - p0));
  int first = 0, step = 0;
  if (LinearSpan(p0, p1, e0, e1, s0, s1, size, first, step)) {
    // Separate loops: a running index, no multiply per pixel.
    if (step == 1)
      for (int i = 0; i < p1 - p0; ++i) map[i] = first + i;
    else
      for (int i = 0; i < p1 - p0; ++i) map[i] = first - i;
    return step == 1;
  }
  if (IsHalfStep(e0) && IsHalfStep(e1) && IsHalfStep(s0) && IsHalfStep(s1)) {
    BuildMapStepped(p0, p1, e0, e1, s0, s1, size, map);
    return IsContiguous(map);
  }
  double span = s1 - s0, extent = e1 - e0;
  for (int p = p0; p < p1; ++p) map[p - p0] = Wrap(s0 + ((p - e0) * span) / extent, size);
  return IsContiguous(map);
}

// ceil(v) clipped to [0, limit].
int CeilClamped(float v, int limit) {
  return static_cast<int>(std::clamp(std::ceil(double{v}), 0.0, static_cast<double>(limit)));
}

// Copies h rows of n pixels, source row rows[y] to destination row y. Short
// rows are copied inline (a library call per row costs more than the copy),
// in whole vectors where the processor has wide ones.
__attribute__((target_clones("avx2", "default"))) void CopyRows(const uint32_t* src, ptrdiff_t srcPitch,
                                                                const int* rows, uint32_t* dst,
                                                                ptrdiff_t dstPitch, int n, int h) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = src + rows[y] * srcPitch;
    uint32_t* to = dst + y * dstPitch;
    if (n > 64) {
      std::memcpy(to, from, static_cast<size_t>(n) * sizeof(uint32_t));
      continue;
    }
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(to + i, from + i, 8 * sizeof(uint32_t));
    for (; i < n; ++i) to[i] = from[i];
  }
}

// Source over on h rows of n pixels from texture column col: a run of rows
// whose texels are all opaque is copied (the rule gives the texel there),
// the other runs are blended.
void SrcOverRows(const PixelBuffer& texture, int col, const int* rows, PixelBuffer& target, int px, int py,
                 int n, int h, uint32_t orMask) {
  const ptrdiff_t srcPitch = texture.pitch() / 4, dstPitch = target.pitch() / 4;
  const uint32_t* src = texture.Row32(0) + col;
  uint32_t* dst = target.Row32(py) + px;
  // A texture drawn onto itself changes under the draw: no remembered rows.
  const bool remember = &texture != &target;
  for (int y = 0; y < h;) {
    bool opaque = false;
    const int end = remember ? y + texture.OpaqueRun(rows + y, h - y, &opaque) : h;
    if (opaque)
      CopyRows(src, srcPitch, rows + y, dst + y * dstPitch, dstPitch, n, end - y);
    else
      BlendRows::SrcOverRect(src, srcPitch, rows + y, dst + y * dstPitch, dstPitch, n, end - y, orMask);
    y = end;
  }
}

struct Scratch {
  std::vector<int> cols, rows;
  std::vector<uint32_t> texels, shaded, dest;
};

struct Corners {
  float x0, y0, x1, y1;  // left, top, right, bottom
  float u0, v0, u1, v1;  // texture coordinates at left/top and right/bottom
};

bool FindCorners(const QuadVertex* v, Corners& c) {
  c.x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
  c.x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
  c.y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
  c.y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
  if (!(c.x0 < c.x1) || !(c.y0 < c.y1)) return true;  // empty (or not a number): covers nothing
  int seen = 0;
  bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
  for (int i = 0; i < 4; ++i) {
    bool left = v[i].x == c.x0, right = v[i].x == c.x1, top = v[i].y == c.y0, bottom = v[i].y == c.y1;
    if (!(left || right) || !(top || bottom)) return false;
    seen |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
    auto agree = [](bool& have, float& slot, float value) {
      if (have && slot != value) return false;
      have = true;
      slot = value;
      return true;
    };
    if (left && !agree(haveU0, c.u0, v[i].u)) return false;
    if (right && !agree(haveU1, c.u1, v[i].u)) return false;
    if (top && !agree(haveV0, c.v0, v[i].v)) return false;
    if (bottom && !agree(haveV1, c.v1, v[i].v)) return false;
  }
  return seen == 0xF;
}

}  // namespace

bool QuadRasterizer::DrawQuad(PixelBuffer& target, const PixelBuffer* texture, const QuadVertex* v,
                              const DrawStates& states) {
  Corners c{};
  if (!FindCorners(v, c)) return false;
  if (!(c.x0 < c.x1) || !(c.y0 < c.y1)) return true;
  int px0 = CeilClamped(c.x0, target.width());
  int px1 = CeilClamped(c.x1, target.width());
  int py0 = CeilClamped(c.y0, target.height());
  int py1 = CeilClamped(c.y1, target.height());
  if (px0 >= px1 || py0 >= py1) return true;
  const int n = px1 - px0;

  ChannelRecipe recipe = BuildRecipe(states, texture != nullptr, v[0].diffuse);
  bool sampling = texture != nullptr && !recipe.constant;
  // Per-thread scratch rows: many small draws per frame, no allocation each.
  thread_local Scratch scratch;
  bool contiguous = false;
  uint32_t texelOr = 0;
  if (sampling) {
    int tw = texture->width(), th = texture->height();
    contiguous = BuildMap(px0, px1, c.x0, c.x1, SnapTexel(double{c.u0} * tw), SnapTexel(double{c.u1} * tw),
                          tw, scratch.cols);
    BuildMap(py0, py1, c.y0, c.y1, SnapTexel(double{c.v0} * th), SnapTexel(double{c.v1} * th), th,
             scratch.rows);
    if (texture->format() == D3DFMT_X8R8G8B8) {
      texelOr = 0xFF000000u;
      contiguous = false;
    }
    if (!contiguous) scratch.texels.resize(static_cast<size_t>(n));
  }
  if (!sampling || !recipe.identity) scratch.shaded.resize(static_cast<size_t>(n));
  if (!sampling) std::fill_n(scratch.shaded.begin(), n, ShadePixel(recipe, 0));
  if (!target.is32()) scratch.dest.resize(static_cast<size_t>(n));

  BlendKind blend = ClassifyBlend(states);
  uint32_t orMask = target.format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
  if (sampling && contiguous && recipe.identity && blend == BlendKind::kSrcOver && target.is32()) {
    SrcOverRows(*texture, scratch.cols[0], scratch.rows.data(), target, px0, py0, n, py1 - py0, orMask);
    return true;
  }
  if (sampling && contiguous && blend == BlendKind::kSrcOver && target.is32() && texture != &target &&
      recipe.forceMask == 0 && !recipe.squared[0] && !recipe.squared[1] && !recipe.squared[2] &&
      !recipe.squared[3]) {
    // Every channel the texel times a constant (sprites and text): shaded and
    // blended in one pass.
    const uint32_t mult = uint32_t{recipe.mult[0]} | uint32_t{recipe.mult[1]} << 8 |
                          uint32_t{recipe.mult[2]} << 16 | uint32_t{recipe.mult[3]} << 24;
    BlendRows::ModulateSrcOverRect(texture->Row32(0) + scratch.cols[0], texture->pitch() / 4,
                                   scratch.rows.data(), target.Row32(py0) + px0, target.pitch() / 4, n,
                                   py1 - py0, mult, orMask);
    return true;
  }
  for (int py = py0; py < py1; ++py) {
    const uint32_t* src = scratch.shaded.data();
    if (sampling) {
      const uint32_t* texRow = texture->Row32(scratch.rows[py - py0]);
      if (contiguous) {
        src = texRow + scratch.cols[0];
      } else {
        for (int i = 0; i < n; ++i) scratch.texels[i] = texRow[scratch.cols[i]] | texelOr;
        src = scratch.texels.data();
      }
      if (!recipe.identity) {
        ShadeRow(recipe, src, scratch.shaded.data(), n);
        src = scratch.shaded.data();
      }
    }
    if (target.is32()) {
      BlendRow(blend, states, src, target.Row32(py) + px0, n, orMask);
    } else {
      uint32_t* dest = scratch.dest.data();
      for (int i = 0; i < n; ++i) dest[i] = target.GetArgb(px0 + i, py);
      BlendRow(blend, states, src, dest, n, 0);
      for (int i = 0; i < n; ++i) target.SetArgb(px0 + i, py, dest[i]);
    }
  }
  return true;
}
