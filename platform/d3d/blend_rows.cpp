/*
 * Blends rows of 32-bit ARGB pixels source-over onto a destination and ORs orMask into every
 * result. On x86-64 it uses SSE2, AVX2 or AVX-512BW kernels, and elsewhere a scalar loop. The
 * public entry points pick a kernel by Level(), which is the processor's detected level held under
 * the cap that CapLevel sets. Each vector kernel blends full blocks and hands the leftover pixels
 * to the next narrower kernel, ending in the one-pixel rule, so any width is handled. The
 * rectangle kernels walk h destination rows and fetch each source row through the rows table.
 */
#include "platform/d3d/blend_rows.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void SrcOverScalar(const uint32_t* src, uint32_t* dst, int n, uint32_t orMask) {
  // This loop also blends the tails of the vector kernels. orMask is applied after the blend, so a
  // mask of 0xFF000000 forces an opaque result even where the blend lowered alpha.
  for (int i = 0; i < n; ++i) dst[i] = BlendRows::SrcOverPixel(src[i], dst[i]) | orMask;
}

#if defined(__x86_64__)

// Every product of two bytes plus 255 * 255 + 128 fits 16 bits, so the four
// channels of a pixel are blended side by side in 16-bit lanes. Blocks whose
// texels are all opaque are copies and all transparent ones keep the
// destination: both are exact cases of the rule.

__m128i SrcOverLanes(__m128i s, __m128i d) {
  // Shuffle control 0xFF selects word 3, the zero-extended alpha, for every word of each 64-bit
  // half. Each pixel's four lanes therefore all hold its own alpha.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  __m128i t =
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(128));
  // (t + (t >> 8)) >> 8 is the scalar rounding. For s = 255, a = 255, d = 0: t = 65153, t >> 8 =
  // 254, and 65407 >> 8 = 255. The sum stays below 65536 because t is at most 65153.
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

__attribute__((always_inline)) inline void SrcOverSse2(const uint32_t* src, uint32_t* dst, int n,
                                                       uint32_t orMask) {
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i mask = _mm_set1_epi32(static_cast<int>(orMask));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    __m128i sa = _mm_and_si128(s, alpha);
    // The byte mask is 0xFFFF only when all four alphas are 255. The rule then yields s exactly,
    // so the destination is not even loaded.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
      _mm_storeu_si128(out, _mm_or_si128(s, mask));
      continue;
    }
    __m128i d = _mm_loadu_si128(out);
    // When all four alphas are zero, the rule yields d unchanged, so only orMask is applied.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) != 0xFFFF) {
      // Unpacking with zero widens pixels 0–1 (lo) and 2–3 (hi) to one channel per 16-bit lane.
      __m128i lo = SrcOverLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      __m128i hi = SrcOverLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      // Every lane is at most 255, so the saturating pack only narrows the values.
      d = _mm_packus_epi16(lo, hi);
    }
    _mm_storeu_si128(out, _mm_or_si128(d, mask));
  }
  // The 0 to 3 pixels left over use the scalar rule.
  SrcOverScalar(src + i, dst + i, n - i, orMask);
}

// Red and blue sit in the low bytes of the 16-bit lanes of each pixel once
// masked, alpha and green once shifted down by 8: no byte shuffles. With
// t = s * a + d * (255 - a) + 128 = (s - d) * a + d * 255 + 128, which lies
// below 65536, the product taken modulo 65536 gives t exactly.
__attribute__((target("avx2"), always_inline)) inline __m256i SrcOverHalf256(__m256i s, __m256i d,
                                                                             __m256i a) {
  // d * 255 is formed as (d << 8) - d, which keeps everything in 16-bit lanes.
  const __m256i t = _mm256_add_epi16(
      _mm256_mullo_epi16(_mm256_sub_epi16(s, d), a),
      _mm256_add_epi16(_mm256_sub_epi16(_mm256_slli_epi16(d, 8), d), _mm256_set1_epi16(128)));
  // Taking the high half of t * 257 gives (t * 257) >> 16, which equals (t + (t >> 8)) >> 8 for
  // integer t. This matches the SSE2 and scalar rounding bit for bit.
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

__attribute__((target("avx2"), always_inline)) inline void SrcOverAvx2(const uint32_t* src, uint32_t* dst,
                                                                       int n, uint32_t orMask) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(orMask));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    __m256i sa = _mm256_and_si256(s, alpha);
    // movemask returns -1 only when all 32 bytes compared equal, that is, when all eight pixels
    // are opaque.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha)) == -1) {
      _mm256_storeu_si256(out, _mm256_or_si256(s, mask));
      continue;
    }
    __m256i d = _mm256_loadu_si256(out);
    // testz returns 1 only when every alpha is zero; in that case the destination is kept.
    if (!_mm256_testz_si256(sa, sa)) {
      const __m256i a1 = _mm256_srli_epi32(s, 24);
      // Alpha is moved to bits 0–7 and copied to bits 16–23, so both 16-bit lanes of a pixel hold
      // a.
      const __m256i a = _mm256_or_si256(a1, _mm256_slli_epi32(a1, 16));
      // Masking with 0x00FF00FF leaves blue in the low lane and red in the high lane of each
      // pixel.
      const __m256i rb = SrcOverHalf256(_mm256_and_si256(s, low), _mm256_and_si256(d, low), a);
      // Shifting each lane down by 8 puts green in the low lane and alpha in the high lane. Their
      // results are shifted back up on the next line.
      const __m256i ag = SrcOverHalf256(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(d, 8), a);
      // Each result lane is at most 255, so the two halves never overlap when ORed.
      d = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
    }
    _mm256_storeu_si256(out, _mm256_or_si256(d, mask));
  }
  // Fewer than 8 pixels remain here; SSE2 takes blocks of 4 and passes the rest on to the scalar
  // rule.
  SrcOverSse2(src + i, dst + i, n - i, orMask);
}

// The same as SrcOverAvx2, sixteen pixels a step; the rest goes to the
// narrower kernels.
__attribute__((target("avx512bw"), always_inline)) inline __m512i SrcOverHalf512(__m512i s, __m512i d,
                                                                                 __m512i a) {
  const __m512i t = _mm512_add_epi16(
      _mm512_mullo_epi16(_mm512_sub_epi16(s, d), a),
      _mm512_add_epi16(_mm512_sub_epi16(_mm512_slli_epi16(d, 8), d), _mm512_set1_epi16(128)));
  return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

__attribute__((target("avx512bw,avx2"), always_inline)) inline void SrcOverAvx512(const uint32_t* src,
                                                                                  uint32_t* dst, int n,
                                                                                  uint32_t orMask) {
  const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  const __m512i low = _mm512_set1_epi32(0x00FF00FF);
  const __m512i mask = _mm512_set1_epi32(static_cast<int>(orMask));
  // Byte 3 of each pixel into both of its 16-bit lanes, high bytes zero.
  const __m512i alphaLanes = _mm512_set_epi32(
      static_cast<int>(0x800F800Fu), static_cast<int>(0x800B800Bu), static_cast<int>(0x80078007u),
      static_cast<int>(0x80038003u), static_cast<int>(0x800F800Fu), static_cast<int>(0x800B800Bu),
      static_cast<int>(0x80078007u), static_cast<int>(0x80038003u), static_cast<int>(0x800F800Fu),
      static_cast<int>(0x800B800Bu), static_cast<int>(0x80078007u), static_cast<int>(0x80038003u),
      static_cast<int>(0x800F800Fu), static_cast<int>(0x800B800Bu), static_cast<int>(0x80078007u),
      static_cast<int>(0x80038003u));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i s = _mm512_loadu_si512(src + i);
    // The compare mask has one bit per pixel, so 0xFFFF means all 16 pixels are opaque.
    if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(s, alpha), alpha) == 0xFFFF) {
      _mm512_storeu_si512(dst + i, _mm512_or_si512(s, mask));
      continue;
    }
    __m512i d = _mm512_loadu_si512(dst + i);
    // This mask is nonzero when any pixel has a nonzero alpha byte.
    if (_mm512_test_epi32_mask(s, alpha) != 0) {
      const __m512i a = _mm512_shuffle_epi8(s, alphaLanes);
      const __m512i rb = SrcOverHalf512(_mm512_and_si512(s, low), _mm512_and_si512(d, low), a);
      const __m512i ag = SrcOverHalf512(_mm512_srli_epi16(s, 8), _mm512_srli_epi16(d, 8), a);
      d = _mm512_or_si512(rb, _mm512_slli_epi16(ag, 8));
    }
    _mm512_storeu_si512(dst + i, _mm512_or_si512(d, mask));
  }
  // The AVX2 target is listed on this function so that SrcOverAvx2 can be inlined into it for the
  // tail.
  SrcOverAvx2(src + i, dst + i, n - i, orMask);
}

// Whole rectangles per call: many small draws a frame, one dispatch each.
void SrcOverRectSse2(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                     ptrdiff_t dstPitch, int n, int h, uint32_t orMask) {
  // rows[y] chooses the source row, so source rows may repeat or come in any order. Destination
  // rows advance by dstPitch pixels. The kernel is inlined, which costs one call per rectangle.
  for (int y = 0; y < h; ++y) SrcOverSse2(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

__attribute__((target("avx2"))) void SrcOverRectAvx2(const uint32_t* src, ptrdiff_t srcPitch, const int* rows,
                                                     uint32_t* dst, ptrdiff_t dstPitch, int n, int h,
                                                     uint32_t orMask) {
  for (int y = 0; y < h; ++y) SrcOverAvx2(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

__attribute__((target("avx512bw,avx2"))) void SrcOverRectAvx512(const uint32_t* src, ptrdiff_t srcPitch,
                                                                const int* rows, uint32_t* dst,
                                                                ptrdiff_t dstPitch, int n, int h,
                                                                uint32_t orMask) {
  for (int y = 0; y < h; ++y) SrcOverAvx512(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

using RectKernel = void (*)(const uint32_t*, ptrdiff_t, const int*, uint32_t*, ptrdiff_t, int, int, uint32_t);

// SSE2 is part of the x86-64 baseline, so it is the floor of the detection.
int DetectedLevel() {
  if (__builtin_cpu_supports("avx512bw")) return BlendRows::kAvx512;
  return __builtin_cpu_supports("avx2") ? BlendRows::kAvx2 : BlendRows::kSse2;
}

// The table is indexed by level value, so its order must follow kSse2 = 0, kAvx2 = 1, kAvx512 = 2.
constexpr RectKernel kSrcOverKernels[] = {SrcOverRectSse2, SrcOverRectAvx2, SrcOverRectAvx512};

// (c * m + 128) * 257 >> 16 per 16-bit lane: the modulation's rounding.
__attribute__((target("avx2"), always_inline)) inline __m256i Modulate256(__m256i c, __m256i m) {
  // c * m + 128 is at most 65153, so it fits 16 bits. Multiplying by 257 and keeping the high half
  // rounds as ModulatePixel does.
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(c, m), _mm256_set1_epi16(128)),
                            _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) void ModulateSrcOverRectAvx2(const uint32_t* src, ptrdiff_t srcPitch,
                                                             const int* rows, uint32_t* dst,
                                                             ptrdiff_t dstPitch, int n, int h, uint32_t mult,
                                                             uint32_t orMask) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(orMask));
  // mult is split into the same two lane layouts as the texels: blue and red for the rb half,
  // green and alpha for the ag half.
  const __m256i multRb = _mm256_set1_epi32(static_cast<int>(mult & 0x00FF00FFu));
  const __m256i multAg = _mm256_set1_epi32(static_cast<int>((mult >> 8) & 0x00FF00FFu));
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = src + rows[y] * srcPitch;
    uint32_t* to = dst + y * dstPitch;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
      __m256i* out = reinterpret_cast<__m256i*>(to + i);
      // There is no opaque shortcut here, because a multiplier alpha below 255 lowers the texel's
      // alpha, so the destination is always needed.
      __m256i d = _mm256_loadu_si256(out);
      // A texel of alpha 0 keeps alpha 0 under any multiplier.
      const __m256i sa = _mm256_and_si256(s, alpha);
      if (!_mm256_testz_si256(sa, sa)) {
        const __m256i sRb = Modulate256(_mm256_and_si256(s, low), multRb);
        const __m256i sAg = Modulate256(_mm256_srli_epi16(s, 8), multAg);
        // The modulated alpha sits in the high lane of sAg. It is moved down and copied to both
        // lanes, as in SrcOverAvx2.
        const __m256i a1 = _mm256_srli_epi32(sAg, 16);
        const __m256i a = _mm256_or_si256(a1, _mm256_slli_epi32(a1, 16));
        const __m256i rb = SrcOverHalf256(sRb, _mm256_and_si256(d, low), a);
        const __m256i ag = SrcOverHalf256(sAg, _mm256_srli_epi16(d, 8), a);
        d = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
      }
      _mm256_storeu_si256(out, _mm256_or_si256(d, mask));
    }
    // The 0 to 7 pixels left in the row get the same modulate-then-blend through the scalar
    // helpers.
    for (; i < n; ++i)
      to[i] = BlendRows::SrcOverPixel(BlendRows::ModulatePixel(from[i], mult), to[i]) | orMask;
  }
}

#else

void SrcOverRectScalar(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                       ptrdiff_t dstPitch, int n, int h, uint32_t orMask) {
  for (int y = 0; y < h; ++y) SrcOverScalar(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

using RectKernel = void (*)(const uint32_t*, ptrdiff_t, const int*, uint32_t*, ptrdiff_t, int, int, uint32_t);

// Without x86-64, every table entry is the scalar loop, so the reported level only selects among
// identical kernels.
int DetectedLevel() { return BlendRows::kSse2; }

constexpr RectKernel kSrcOverKernels[] = {SrcOverRectScalar, SrcOverRectScalar, SrcOverRectScalar};

#endif

// The cap starts at the highest level, so nothing is held back until CapLevel is called. Relaxed
// ordering suffices because only the value itself is read.
std::atomic<int> g_levelCap{BlendRows::kAvx512};

// The kernel level in force: what the processor has, within the cap.
int Level() {
  // Detection runs once, and static initialisation makes that thread-safe. The cap is reloaded on
  // every call, so CapLevel takes effect on the next blend. For example, detected 2 with cap 1
  // gives 1, the AVX2 kernel.
  static const int detected = DetectedLevel();
  return std::min(detected, g_levelCap.load(std::memory_order_relaxed));
}

}  // namespace

void BlendRows::SrcOverRect(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                            ptrdiff_t dstPitch, int n, int h, uint32_t orMask) {
  // Dispatch happens once per rectangle, not once per row.
  kSrcOverKernels[Level()](src, srcPitch, rows, dst, dstPitch, n, h, orMask);
}

// This reports the processor's level without the cap, so tests can see which levels they can
// exercise.
int BlendRows::ProcessorLevel() { return DetectedLevel(); }

void BlendRows::CapLevel(int level) { g_levelCap.store(level, std::memory_order_relaxed); }

void BlendRows::ModulateSrcOverRect(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                                    ptrdiff_t dstPitch, int n, int h, uint32_t mult, uint32_t orMask) {
#if defined(__x86_64__)
  // Levels 1 and 2 both use the AVX2 kernel, since no AVX-512 modulate kernel exists.
  if (Level() >= kAvx2) {
    ModulateSrcOverRectAvx2(src, srcPitch, rows, dst, dstPitch, n, h, mult, orMask);
    return;
  }
#endif
  // This scalar path applies the same per-pixel rule as the vector kernel's tail.
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = src + rows[y] * srcPitch;
    uint32_t* to = dst + y * dstPitch;
    for (int i = 0; i < n; ++i) to[i] = SrcOverPixel(ModulatePixel(from[i], mult), to[i]) | orMask;
  }
}

void BlendRows::SrcOver(const uint32_t* src, uint32_t* dst, int n, uint32_t orMask) {
  const int row = 0;
  // A single index of 0 with pitch 0 makes src itself the only source row, and h = 1 blends one
  // row of n pixels.
  SrcOverRect(src, 0, &row, dst, 0, n, 1, orMask);
}
