// The presentation sink used without a display: keeps the last frame so that
// tests can read its pixels, a checksum and a PNG of it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/d3d/presentation_sink.h"

class HeadlessPresentSink : public PresentationSink {
 public:
  void PresentFrame(HWND window, const uint32_t* pixels, int width, int height, int pitch,
                    UINT interval) override;

  // The process's headless sink.
  static HeadlessPresentSink& Instance();

  // Frames presented so far.
  int frameCount() const;
  int width() const;
  int height() const;
  // The last frame, width * height X8R8G8B8 pixels row by row.
  std::vector<uint32_t> Frame() const;
  // FNV-1a (64 bit) of the last frame's pixels, each as 4 little-endian bytes.
  uint64_t Checksum() const;
  // Writes the last frame as an 8-bit RGB PNG; false when nothing was presented
  // or the file cannot be written. path is a host path.
  bool WritePng(const std::string& path) const;
  // Forgets every frame.
  void Clear();

  // FNV-1a (64 bit) of pixels given as 4 little-endian bytes each.
  static uint64_t ChecksumOf(const std::vector<uint32_t>& pixels);

 private:
  mutable std::mutex mutex_;
  std::vector<uint32_t> frame_;
  int width_ = 0;
  int height_ = 0;
  int count_ = 0;
};
