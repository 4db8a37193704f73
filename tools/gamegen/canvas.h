// A plain RGB drawing surface for the generated pictures: filled shapes,
// lines, gradients and CP932 text from the shared rasteriser, saved as PNG.
// Pixels are 0xRRGGBB; the sheets that use a key colour keep it black.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGB colour packed as 0xRRGGBB.
using Rgb = uint32_t;

// Builds a colour from its channels (clamped to 0 .. 255).
Rgb MakeRgb(int r, int g, int b);
// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb MixRgb(Rgb a, Rgb b, double t);
// The colour scaled in brightness (factor 1 keeps it).
Rgb ShadeRgb(Rgb c, double factor);
// A colour from hue (degrees), saturation and value (0 .. 1).
Rgb HsvRgb(double hue, double saturation, double value);

// The key colour of the game's sheets: transparent where it stands.
constexpr Rgb kKey = 0x000000;
// The darkest outline colour that stays visible on keyed sheets.
constexpr Rgb kInk = 0x181820;

struct TextStyle {
  int height = 16;  // em height in pixels
  bool bold = false;
  bool smooth = true;  // anti-aliased edges blended into what lies below
  Rgb colour = 0xFFFFFF;
  int outline = 0;  // outline width in pixels (0: none)
  Rgb outlineColour = kInk;
  bool proportional = true;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = kKey);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;
  // Sets a pixel; points outside are ignored.
  void Set(int x, int y, Rgb c);
  // Mixes a colour into a pixel with coverage 0 .. 255.
  void Blend(int x, int y, Rgb c, int coverage);

  void Fill(Rgb c);
  void FillRect(int x, int y, int w, int h, Rgb c);
  void FrameRect(int x, int y, int w, int h, Rgb c, int thickness = 1);
  // Top-to-bottom gradient over a rectangle.
  void GradientRect(int x, int y, int w, int h, Rgb top, Rgb bottom);
  void Line(int x0, int y0, int x1, int y1, Rgb c, int thickness = 1);
  void FillCircle(double cx, double cy, double r, Rgb c);
  void FillEllipse(double cx, double cy, double rx, double ry, Rgb c);
  void Ring(double cx, double cy, double r, double width, Rgb c);
  // Even-odd scanline fill of a polygon given as x, y pairs.
  void FillPolygon(const std::vector<double>& xy, Rgb c);

  // Draws CP932 text with its top-left at (x, y); gives its width.
  int Text(int x, int y, const std::string& text, const TextStyle& style);
  // Width and height the text would take.
  static void MeasureText(const std::string& text, const TextStyle& style, int* w, int* h);
  // Text centred in the box (x, y, w, h).
  void TextCentred(int x, int y, int w, int h, const std::string& text, const TextStyle& style);

  // Copies a block of another canvas; keyed copies skip key pixels.
  void Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed = false);
  // Copies the whole canvas scaled (nearest pixel) into (dx, dy, dw, dh).
  void BlitScaled(const Canvas& src, int dx, int dy, int dw, int dh);
  // Mirrors the block left to right in place.
  void MirrorBlock(int x, int y, int w, int h);

  // Writes a 24-bit PNG through platform/gdi. The path is a stored
  // (backslash, relative) path; 1 on success.
  int SavePng(const std::string& path) const;
  // The same at a host path (outside the game folder).
  int SaveHostPng(const std::string& hostPath) const;
  // Writes a bottom-up 24-bit BMP file (the editor's tool-bar strips).
  int SaveBmp(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// A fixed pseudo-random value in [0, 1) for a point and a seed (textures).
double Hash01(int x, int y, int seed);
