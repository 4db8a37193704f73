#include "platform/d3d/headless_present_sink.h"

#include <png.h>

#include <cstdio>
#include <memory>

HeadlessPresentSink& HeadlessPresentSink::Instance() {
  static HeadlessPresentSink sink;
  return sink;
}

void HeadlessPresentSink::PresentFrame(HWND, const uint32_t* pixels, int width, int height, int pitch, UINT) {
  std::lock_guard<std::mutex> lock(mutex_);
  frame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      frame_[static_cast<size_t>(y) * width + x] = pixels[static_cast<size_t>(y) * pitch + x] | 0xFF000000u;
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
  return frame_;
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
    for (int i = 0; i < 4; ++i) {
      hash ^= (p >> (8 * i)) & 0xFF;
      hash *= 0x100000001b3ull;
    }
  }
  return hash;
}

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; kept apart so no C++ object lives across it.
bool WriteRgbRows(FILE* file, const std::vector<png_bytep>& rows, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool HeadlessPresentSink::WritePng(const std::string& path) const {
  std::vector<uint32_t> frame = Frame();
  int w = width(), h = height();
  if (frame.empty() || w <= 0 || h <= 0) return false;
  std::vector<uint8_t> rgb(frame.size() * 3);
  for (size_t i = 0; i < frame.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(frame[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(frame[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(frame[i]);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * w * 3;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  if (!WriteRgbRows(file.get(), rows, w, h)) return false;
  return std::fflush(file.get()) == 0;
}
