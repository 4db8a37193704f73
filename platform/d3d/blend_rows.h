// Row loops of the common blend (source alpha over the destination), with
// vector kernels picked once for the processor. Every kernel gives the same
// pixels as the one-pixel rule.
#pragma once

#include <cstddef>
#include <cstdint>

class BlendRows {
 public:
  // Vector kernel levels (all one scalar loop off x86-64).
  enum { kSse2 = 0, kAvx2 = 1, kAvx512 = 2 };
  // The highest level this processor runs.
  static int ProcessorLevel();
  // Keeps the kernels at or below a level (the default allows all), so each
  // kernel can be checked on a processor that has a higher one.
  static void CapLevel(int level);

  // One pixel: s * a + d * (255 - a), rounded as (x + 127) / 255, per channel
  // (alpha included), where a is the source alpha.
  static uint32_t SrcOverPixel(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((s >> 8) & 0xFF00FFu) * a + ((d >> 8) & 0xFF00FFu) * ia + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
  }

  // dst[i] = SrcOverPixel(src[i], dst[i]) | orMask for i below n.
  static void SrcOver(const uint32_t* src, uint32_t* dst, int n, uint32_t orMask);
  // Each channel c of s times the same channel m of mult, rounded as
  // (c * m + 127) / 255.
  static uint32_t ModulatePixel(uint32_t s, uint32_t mult) {
    uint32_t out = 0;
    for (int ch = 0; ch < 32; ch += 8) {
      uint32_t t = ((s >> ch) & 0xFF) * ((mult >> ch) & 0xFF) + 128;
      out |= ((t + (t >> 8)) >> 8) << ch;
    }
    return out;
  }

  // SrcOver on h rows of n pixels: destination row y at dst + y * dstPitch
  // takes source row src + rows[y] * srcPitch (pitches in pixels).
  static void SrcOverRect(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                          ptrdiff_t dstPitch, int n, int h, uint32_t orMask);
  // SrcOverRect of ModulatePixel(source texel, mult) (source and destination
  // must not overlap).
  static void ModulateSrcOverRect(const uint32_t* src, ptrdiff_t srcPitch, const int* rows, uint32_t* dst,
                                  ptrdiff_t dstPitch, int n, int h, uint32_t mult, uint32_t orMask);
};
