// The one text rasteriser of both programs: maps Windows face names to the
// installed fonts, draws CP932 text with FreeType into 8-bit coverage
// bitmaps and measures it. GDI text and the game's Direct3D fonts use it.
// Results depend only on the arguments (and the font files): no clock, no
// global state beyond the glyph cache. Safe to call from several threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A font as Win32 code asks for it.
struct FontRequest {
  std::string face;  // CP932 face name
  int height = 0;    // < 0: em height in pixels; > 0: cell height; 0: default
  int width = 0;     // average character width, 0: natural
  int weight = 400;  // FW_*; 600 and above are drawn bold
  bool italic = false;
  bool monochrome = false;  // no anti-aliasing
};

// Pixel metrics of a font (Win32 TEXTMETRIC meanings).
struct FontMetrics {
  int height = 0;  // ascent + descent: the cell height
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int overhang = 0;  // extra width of synthetic bold and italic
  bool fixedPitch = false;
};

// One character of a laid-out text.
struct TextChar {
  int offset = 0;  // byte offset in the CP932 text
  int length = 0;  // 1 or 2 bytes
  char32_t code = 0;
  int x = 0;        // pen position before the character
  int advance = 0;  // pixels to the next character
};

// Coverage of drawn text. The text box (pen start at the top of the cell,
// `width` x `height`) lies at (originX, originY) inside the bitmap; glyph
// parts outside the box widen the bitmap.
struct TextBitmap {
  int width = 0, height = 0;  // of the bitmap
  int originX = 0, originY = 0;
  int boxWidth = 0, boxHeight = 0;
  std::vector<uint8_t> coverage;  // width x height, 0 .. 255, row-major
  uint8_t At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

// The installed font files the face names map to.
enum class FontFile { Gothic, PGothic };

class TextRasterizer {
 public:
  // The process-wide rasteriser.
  static TextRasterizer& Instance();

  // Which font file a face name (CP932) is drawn with.
  static FontFile MapFace(std::string_view face);
  // Host path of a font file, empty when it is not installed.
  static std::string FontPath(FontFile file);
  // True when the face's font loads and draws.
  bool CanLoad(std::string_view face);

  FontMetrics Metrics(const FontRequest& font);
  // Characters of a CP932 text with their pen positions.
  std::vector<TextChar> Layout(const FontRequest& font, std::string_view text);
  // Advance width of a text (plus the overhang) and the cell height.
  void Measure(const FontRequest& font, std::string_view text, int* width, int* height);
  // Draws a one-line text.
  TextBitmap Render(const FontRequest& font, std::string_view text);

  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

 private:
  TextRasterizer();
  ~TextRasterizer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
