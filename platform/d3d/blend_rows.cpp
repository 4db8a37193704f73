#include "platform/d3d/blend_rows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void SrcOverScalar(const uint32_t* src, uint32_t* dst, int n, uint32_t orMask) {
  for (int i = 0; i < n; ++i) dst[i] = BlendRows::SrcOverPixel(src[i], dst[i]) | orMask;
}

#if defined(__x86_64__)

// Every product of two bytes plus 255 * 255 + 128 fits 16 bits, so the four
// channels of a pixel are blended side by side in 16-bit lanes. Blocks whose
// texels are all opaque are copies and all transparent ones keep the
// destination: both are exact cases of the rule.

__m128i SrcOverLanes(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

__attribute__((always_inline)) inline void SrcOverSse2(const uint32_t* src, uint32_t* dst, int n, uint32_t orMask) {
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i mask = _mm_set1_epi32(static_cast<int>(orMask));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    __m128i sa = _mm_and_si128(s, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
      _mm_storeu_si128(out, _mm_or_si128(s, mask));
      continue;
    }
    __m128i d = _mm_loadu_si128(out);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) != 0xFFFF) {
      __m128i lo = SrcOverLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      __m128i hi = SrcOverLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      d = _mm_packus_epi16(lo, hi);
    }
    _mm_storeu_si128(out, _mm_or_si128(d, mask));
  }
  SrcOverScalar(src + i, dst + i, n - i, orMask);
}

// (t + 128) * 257 >> 16 is (x + (x >> 8)) >> 8 of x = t + 128 for any x
// below 65536.
__attribute__((target("avx2"))) __m256i SrcOverLanes256(__m256i s, __m256i d, __m256i a) {
  const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)),
                               _mm256_set1_epi16(128));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

__attribute__((target("avx2"), always_inline)) inline void SrcOverAvx2(const uint32_t* src, uint32_t* dst, int n,
                                                                    uint32_t orMask) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(orMask));
  // Each pixel's alpha byte widened into the four lanes of its channels.
  const __m256i alphaLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                                           -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m256i alphaHi = _mm256_add_epi8(alphaLo, _mm256_set1_epi16(8));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    __m256i sa = _mm256_and_si256(s, alpha);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha)) == -1) {
      _mm256_storeu_si256(out, _mm256_or_si256(s, mask));
      continue;
    }
    __m256i d = _mm256_loadu_si256(out);
    if (!_mm256_testz_si256(sa, sa)) {
      // Unpacking and packing stay within each 128-bit half, so pixels keep
      // their places.
      __m256i lo = SrcOverLanes256(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                   _mm256_shuffle_epi8(s, alphaLo));
      __m256i hi = SrcOverLanes256(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                   _mm256_shuffle_epi8(s, alphaHi));
      d = _mm256_packus_epi16(lo, hi);
    }
    _mm256_storeu_si256(out, _mm256_or_si256(d, mask));
  }
  SrcOverSse2(src + i, dst + i, n - i, orMask);
}

// Whole rectangles per call: many small draws a frame, one dispatch each.
void SrcOverRectSse2(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst, ptrdiff_t dstPitch,
                     int n, int h, uint32_t orMask) {
  for (int y = 0; y < h; ++y) SrcOverSse2(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

__attribute__((target("avx2"))) void SrcOverRectAvx2(const uint32_t* src, ptrdiff_t srcPitch, const int* rows,
                                                     uint32_t* dst, ptrdiff_t dstPitch, int n, int h,
                                                     uint32_t orMask) {
  for (int y = 0; y < h; ++y) SrcOverAvx2(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

using RectKernel = void (*)(const uint32_t*, ptrdiff_t, const int*, uint32_t*, ptrdiff_t, int, int, uint32_t);

RectKernel PickSrcOver() { return __builtin_cpu_supports("avx2") ? SrcOverRectAvx2 : SrcOverRectSse2; }

#else

void SrcOverRectScalar(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst, ptrdiff_t dstPitch,
                       int n, int h, uint32_t orMask) {
  for (int y = 0; y < h; ++y) SrcOverScalar(src + rows[y] * srcPitch, dst + y * dstPitch, n, orMask);
}

using RectKernel = void (*)(const uint32_t*, ptrdiff_t, const int*, uint32_t*, ptrdiff_t, int, int, uint32_t);

RectKernel PickSrcOver() { return SrcOverRectScalar; }

#endif

}  // namespace

void BlendRows::SrcOverRect(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                            ptrdiff_t dstPitch, int n, int h, uint32_t orMask) {
  static const RectKernel kernel = PickSrcOver();
  kernel(src, srcPitch, rows, dst, dstPitch, n, h, orMask);
}

void BlendRows::SrcOver(const uint32_t* src, uint32_t* dst, int n, uint32_t orMask) {
  const int row = 0;
  SrcOverRect(src, 0, &row, dst, 0, n, 1, orMask);
}
