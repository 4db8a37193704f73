/*
 * Keeps a copy of the most recently presented frame under a mutex and lets tests read it back as
 * pixels, as a checksum or as a PNG. PresentFrame overwrites the stored frame and counts it.
 * Readers copy it under the lock and force alpha to opaque, and Clear empties it and resets the
 * count.
 */
#include "platform/d3d/headless_present_sink.h"

#include <cstring>

#include "platform/gdi/png_writer.h"

HeadlessPresentSink& HeadlessPresentSink::Instance() {
  static HeadlessPresentSink sink;
  return sink;
}

void HeadlessPresentSink::PresentFrame(HWND, const uint32_t* pixels, int width, int height, int pitch, UINT) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Kept as given, a row at a time; the alpha byte is set when the frame is read.
  frame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // pitch is in pixels, since it offsets a uint32_t pointer; only width pixels of each source row
  // are kept, so the stored frame is packed.
  for (int y = 0; y < height; ++y)
    std::memcpy(frame_.data() + static_cast<size_t>(y) * width, pixels + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(width) * sizeof(uint32_t));
  width_ = width;
  height_ = height;
  ++count_;
}

int HeadlessPresentSink::frameCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

int HeadlessPresentSink::width() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return width_;
}

int HeadlessPresentSink::height() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return height_;
}

std::vector<uint32_t> HeadlessPresentSink::Frame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<uint32_t> frame = frame_;
  // The stored copy keeps whatever top byte was presented; only the returned copy is made opaque,
  // so checksums do not depend on the presented alpha.
  for (uint32_t& p : frame) p |= 0xFF000000u;
  return frame;
}

uint64_t HeadlessPresentSink::Checksum() const { return ChecksumOf(Frame()); }

void HeadlessPresentSink::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  frame_.clear();
  width_ = height_ = count_ = 0;
}

uint64_t HeadlessPresentSink::ChecksumOf(const std::vector<uint32_t>& pixels) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint32_t p : pixels) {
    // Bytes are hashed lowest first, so 0x11223344 feeds 0x44, 0x33, 0x22 and then 0x11.
    for (int i = 0; i < 4; ++i) {
      hash ^= (p >> (8 * i)) & 0xFF;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

bool HeadlessPresentSink::WritePng(const std::string& path) const {
  std::vector<uint32_t> frame = Frame();
  int w = width(), h = height();
  if (frame.empty() || w <= 0 || h <= 0) return false;
  // The frame is packed, so its stride in pixels is w.
  return WriteRgbPng(path, w, h, frame.data(), w);
}
