// GDI blits against pixman doing the same work, in one process.
//
// - Masked sprite: a 48 x 48 32-bit mask drawn with SRCAND, then the sprite
//   with SRCPAINT (the classic transparent blit), against pixman compositing
//   a 48 x 48 ARGB image OVER the same destination.
// - StretchBlt of a 640 x 480 32-bit picture to 960 x 720, against pixman
//   drawing it through a scaling transform (nearest filter).
// Prints the time of each and the ratios GDI / pixman.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/wingdi.h"

namespace {

// A top-down 32-bit DIB section selected into its own memory DC.
class Dib {
 public:
  Dib(int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    for (int i = 0; i < w * h; ++i) bits_[i] = 0xFF000000u | (i * 2654435761u >> 8);
  }
  ~Dib() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// A pixman image over its own pixels.
class PixmanImage {
 public:
  PixmanImage(int w, int h, pixman_format_code_t format) : pixels_(static_cast<size_t>(w) * h) {
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = static_cast<uint32_t>(i * 2654435761u >> 8);
    image_ = pixman_image_create_bits(format, w, h, pixels_.data(), w * 4);
  }
  ~PixmanImage() { pixman_image_unref(image_); }
  pixman_image_t* get() const { return image_; }

 private:
  std::vector<uint32_t> pixels_;
  pixman_image_t* image_;
};

void GdiMaskedSprite(benchmark::State& state) {
  Dib screen(640, 480), mask(48, 48), sprite(48, 48);
  for (auto _ : state) {
    BitBlt(screen.dc(), 100, 100, 48, 48, mask.dc(), 0, 0, SRCAND);
    BitBlt(screen.dc(), 100, 100, 48, 48, sprite.dc(), 0, 0, SRCPAINT);
  }
}

void PixmanSpriteOver(benchmark::State& state) {
  PixmanImage screen(640, 480, PIXMAN_x8r8g8b8), sprite(48, 48, PIXMAN_a8r8g8b8);
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_OVER, sprite.get(), nullptr, screen.get(), 0, 0, 0, 0, 100, 100, 48, 48);
}

void GdiStretch(benchmark::State& state) {
  Dib screen(960, 720), picture(640, 480);
  for (auto _ : state) StretchBlt(screen.dc(), 0, 0, 960, 720, picture.dc(), 0, 0, 640, 480, SRCCOPY);
}

void PixmanStretch(benchmark::State& state) {
  PixmanImage screen(960, 720, PIXMAN_x8r8g8b8), picture(640, 480, PIXMAN_x8r8g8b8);
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(640.0 / 960), pixman_double_to_fixed(480.0 / 720));
  pixman_image_set_transform(picture.get(), &scale);
  pixman_image_set_filter(picture.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_SRC, picture.get(), nullptr, screen.get(), 0, 0, 0, 0, 0, 0, 960, 720);
}

// Console output plus the mean time of each benchmark, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.aggregate_name.empty() && run.aggregate_name != "median") continue;
      double& best = min[run.run_name.function_name];
      if (run.aggregate_name.empty() && (best == 0 || run.GetAdjustedRealTime() < best))
        best = run.GetAdjustedRealTime();
      if (run.aggregate_name == "median") median[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Ratio(const char* what, const std::string& a, const std::string& b) {
    std::printf("ratio %-28s %.2f / %.2f (min / median)\n", what, min[a] / min[b],
                median[b] > 0 ? median[a] / median[b] : 0.0);
  }
  std::map<std::string, double> min, median;
};

}  // namespace

BENCHMARK(GdiMaskedSprite)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(PixmanSpriteOver)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(GdiStretch)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(PixmanStretch)->Unit(benchmark::kMicrosecond)->Repetitions(7);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Ratio("masked sprite / pixman", "GdiMaskedSprite", "PixmanSpriteOver");
  reporter.Ratio("StretchBlt / pixman", "GdiStretch", "PixmanStretch");
  benchmark::Shutdown();
  return 0;
}
