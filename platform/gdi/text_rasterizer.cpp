/*
 * Turns Windows font requests and CP932 text into FreeType glyphs, metrics and coverage bitmaps.
 * Each public method locks Impl's mutex and converts the request with Scale into pixel em sizes
 * and a style. It then works through Impl: Face opens a font file once, Code converts CP932 codes
 * to Unicode through a cache, and Load rasterises each glyph on first use into a cache keyed by
 * file, sizes, style and code. Layout places characters along a pen by their advances, Measure
 * sums those advances, and Render copies each glyph's coverage into one bitmap at its pen position
 * and baseline. Face names map to just two files, Gothic and PGothic.
 */
#include "platform/gdi/text_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/core/cp932.h"

namespace {

// Faces drawn with the fixed-pitch font; everything else is proportional.
// Compared without regard to ASCII case, as Windows matches face names.
const char* const kFixedPitchFaces[] = {
    "ＭＳ ゴシック", "ＭＳ 明朝", "MS Gothic", "MS Mincho",  "Terminal", "FixedSys", "Lucida Console",
    "OCRB",          "SimSun",    "NSimSun",   "SimSun-PUA", "SimHei",   "MingLiU",  "Osaka－等幅",
};

// Em sizes are kept within this range so that absurd heights cost nothing.
constexpr int kMaxEm = 512;
// Cell height of a font asked for with height 0.
constexpr int kDefaultCellHeight = 16;
// The glyph cache is emptied when it grows past this many glyphs.
constexpr std::size_t kMaxCachedGlyphs = 16384;
// Windows' default character for CP932 text that does not convert: "・".
constexpr char32_t kDefaultChar = 0x30FB;

// Lower-cases the bytes A to Z one at a time and leaves every other byte as it is.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool IsFixedPitchFace(std::string_view face) {
  std::string name = Lower(face);
  for (const char* f : kFixedPitchFaces)
    if (name == Lower(f)) return true;
  // Courier and its code-page variants, the Korean "...Che" faces, and the
  // HG faces without P (proportional) or S (proportional kana).
  if (name.rfind("courier", 0) == 0 || EndsWith(name, "che")) return true;
  // E.g. "HGMinchoB" counts as fixed and "HGPMinchoB" does not; names of two bytes or fewer never
  // match here.
  return name.size() > 2 && name.rfind("hg", 0) == 0 && name[2] != 'p' && name[2] != 's';
}

bool FileExists(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The same code at another size or style, or in the other file, is cached as a separate glyph.
struct GlyphKey {
  int file, emX, emY, style;
  char32_t code;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    uint64_t h = static_cast<uint64_t>(k.code);
    for (int v : {k.file, k.emX, k.emY, k.style}) h = h * 1000003u ^ static_cast<uint32_t>(v);
    return static_cast<std::size_t>(h);
  }
};

// Empty coverage means there is nothing to draw; a failed load or render leaves it empty, possibly
// with an advance already set.
struct Glyph {
  int left = 0, top = 0;  // bitmap position relative to pen and baseline
  int width = 0, rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

// Pixel sizes and style of a request, ready for FreeType.
struct Scaled {
  int file = 0;
  int emX = 0, emY = 0;
  bool bold = false, italic = false, mono = false;
  // Packs the three flags into bits 0 to 2 for use in the glyph key.
  int Style() const { return (bold ? 1 : 0) | (italic ? 2 : 0) | (mono ? 4 : 0); }
  // Synthetic bold widens by one pixel per 24 pixels of em height, with a minimum of 1; e.g. emY
  // 48 adds 2.
  int BoldExtra() const { return bold ? std::max(1, emY / 24) : 0; }
};

// One CP932 character of a text.
struct SjisChar {
  int offset, length;
  unsigned code;  // the bytes, lead byte high
};

// A lead byte that ends the text stands alone as a one-byte character.
std::vector<SjisChar> SplitSjis(std::string_view text) {
  std::vector<SjisChar> out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned b = static_cast<unsigned char>(text[i]);
    int len = (_ismbblead(b) && i + 1 < text.size()) ? 2 : 1;
    // E.g. the bytes 0x82 0xA0 become code 0x82A0.
    unsigned code = len == 2 ? (b << 8) | static_cast<unsigned char>(text[i + 1]) : b;
    out.push_back({static_cast<int>(i), len, code});
    i += len;
  }
  return out;
}

}  // namespace

struct TextRasterizer::Impl {
  std::mutex mutex;
  FT_Library library = nullptr;
  // Indexed by FontFile value; tried stops a failed open from being attempted again.
  FT_Face faces[2] = {nullptr, nullptr};
  bool tried[2] = {false, false};
  std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
  std::unordered_map<unsigned, char32_t> codes;

  ~Impl() {
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }

  FT_Face Face(int file) {
    if (tried[file]) return faces[file];
    tried[file] = true;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    std::string path = FontPath(static_cast<FontFile>(file));
    // A missing or unopenable file leaves the face null; callers then get empty glyphs and
    // one-unit metrics.
    if (path.empty() || FT_New_Face(library, path.c_str(), 0, &faces[file]) != 0) faces[file] = nullptr;
    return faces[file];
  }

  char32_t Code(unsigned sjis) {
    if (sjis < 0x80) return sjis;
    // Maps 0xA1 to U+FF61 through 0xDF to U+FF9F.
    if (sjis >= 0xA1 && sjis <= 0xDF) return 0xFF61 + (sjis - 0xA1);  // half-width katakana
    auto it = codes.find(sjis);
    if (it != codes.end()) return it->second;
    char bytes[2];
    int n = 0;
    if (sjis > 0xFF) bytes[n++] = static_cast<char>(sjis >> 8);
    bytes[n++] = static_cast<char>(sjis & 0xFF);
    std::u32string u;
    // A code that does not convert to exactly one character becomes "・", and the result is cached
    // either way.
    char32_t c = (cp932::ToUtf32(std::string_view(bytes, n), u) && u.size() == 1) ? u[0] : kDefaultChar;
    codes.emplace(sjis, c);
    return c;
  }

  Scaled Scale(const FontRequest& r) {
    Scaled s;
    s.file = static_cast<int>(MapFace(r.face));
    FT_Face face = Face(s.file);
    int em;
    // A negative height gives the em size directly, capped at kMaxEm.
    if (r.height < 0) {
      em = r.height < -kMaxEm ? kMaxEm : -r.height;
    } else {
      int cell = r.height == 0 ? kDefaultCellHeight : std::min(r.height, kMaxEm);
      int span = face ? face->ascender - face->descender : 0;
      // A positive height is the whole cell from ascender to descender, and the em is scaled to
      // fit it with rounding. E.g. cell 16 with 1000 units per em and a span of 1100 gives (16000
      // + 550) / 1100 = 15.
      em = span > 0 ? static_cast<int>((static_cast<int64_t>(cell) * face->units_per_EM + span / 2) / span)
                    : cell;
    }
    s.emY = std::clamp(em, 1, kMaxEm);
    // The fonts' average width is half an em, as with the Windows Japanese faces.
    s.emX = r.width > 0 ? std::min(std::min(r.width, kMaxEm) * 2, kMaxEm) : s.emY;
    s.bold = r.weight >= 600;
    s.italic = r.italic;
    s.mono = r.monochrome;
    return s;
  }

  const Glyph& Load(const Scaled& s, char32_t code) {
    GlyphKey key{s.file, s.emX, s.emY, s.Style(), code};
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    // Clearing the cache invalidates references returned by earlier Load calls, so a result must
    // not be kept across another Load.
    if (glyphs.size() >= kMaxCachedGlyphs) glyphs.clear();
    return glyphs.emplace(key, Rasterise(s, code)).first->second;
  }

  Glyph Rasterise(const Scaled& s, char32_t code) {
    Glyph g;
    FT_Face face = Face(s.file);
    if (!face || FT_Set_Pixel_Sizes(face, s.emX, s.emY) != 0) return g;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Non-ASCII characters that the font lacks use the glyph for "・"; ASCII keeps index 0, which
    // is the font's missing-glyph shape.
    if (index == 0 && code >= 0x80) index = FT_Get_Char_Index(face, kDefaultChar);
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (s.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, index, flags) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    // Slant and emboldening apply to outlines only; FT_LOAD_NO_BITMAP asks for outlines instead of
    // embedded bitmaps.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (s.italic) {
        FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // about 11 degrees
        FT_Outline_Transform(&slot->outline, &shear);
      }
      if (s.bold) FT_Outline_EmboldenXY(&slot->outline, s.BoldExtra() * 64, 0);
    }
    // The advance is in 26.6 fixed point, so adding 32 and shifting right by 6 rounds it to whole
    // pixels; e.g. 800 gives 13, plus any bold width.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + s.BoldExtra();
    if (FT_Render_Glyph(slot, s.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
    CopyBitmap(slot, g);
    return g;
  }

  static void CopyBitmap(FT_GlyphSlot slot, Glyph& g) {
    const FT_Bitmap& b = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(b.width);
    g.rows = static_cast<int>(b.rows);
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    int pitch = b.pitch < 0 ? -b.pitch : b.pitch;
    for (int y = 0; y < g.rows; ++y) {
      const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < g.width; ++x) {
        // Mono bitmaps pack eight pixels per byte, most significant bit first, and each set bit
        // becomes full coverage of 255.
        uint8_t v = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
        g.coverage[static_cast<std::size_t>(y) * g.width + x] = v;
      }
    }
  }

  FontMetrics Metrics(const Scaled& s) {
    FontMetrics m;
    FT_Face face = Face(s.file);
    int upem = face ? face->units_per_EM : 1;
    int asc = face ? face->ascender : 1, desc = face ? -face->descender : 0;
    auto scale = [&](int64_t units, int em) { return static_cast<int>((units * em + upem / 2) / upem); };
    // Ascender plus descender in pixels, rounded, and never less than 1.
    m.height = std::max(1, scale(asc + desc, s.emY));
    // Rounded down, as the Windows Japanese faces do: 9-point text gets 10
    // pixels above the baseline and 2 below, and fits a 12-pixel row.
    m.ascent = static_cast<int>(static_cast<int64_t>(asc) * s.emY / upem);
    m.descent = m.height - m.ascent;
    m.internalLeading = std::max(0, m.height - s.emY);
    // Half the horizontal em, rounded up; e.g. emX 15 gives 8.
    m.aveCharWidth = std::max(1, (s.emX + 1) / 2);
    m.maxCharWidth = s.emX + s.BoldExtra();
    m.fixedPitch = s.file == static_cast<int>(FontFile::Gothic);
    return m;
  }

  std::vector<TextChar> Layout(const Scaled& s, std::string_view text) {
    std::vector<TextChar> out;
    int x = 0;
    for (const SjisChar& c : SplitSjis(text)) {
      char32_t code = Code(c.code);
      int advance = Load(s, code).advance;
      out.push_back({c.offset, c.length, code, x, advance});
      x += advance;
    }
    return out;
  }
};

TextRasterizer::TextRasterizer() : impl_(new Impl) {}
TextRasterizer::~TextRasterizer() = default;

TextRasterizer& TextRasterizer::Instance() {
  // Never deleted, so the faces and the library stay open until the process ends.
  static TextRasterizer* instance = new TextRasterizer;  // lives as long as the process
  return *instance;
}

FontFile TextRasterizer::MapFace(std::string_view face) {
  // A name with a leading @ maps the same way as the plain name.
  if (!face.empty() && face[0] == '@') face.remove_prefix(1);  // vertical variants
  return IsFixedPitchFace(face) ? FontFile::Gothic : FontFile::PGothic;
}

std::string TextRasterizer::FontPath(FontFile file) {
  static const char* const kGothic[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
  static const char* const kPGothic[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"};
  // PGothic prefers the proportional file; failing that, both files fall back to the first Gothic
  // file that exists.
  if (file == FontFile::PGothic)
    for (const char* p : kPGothic)
      if (FileExists(p)) return p;
  for (const char* p : kGothic)
    if (FileExists(p)) return p;
  return {};
}

bool TextRasterizer::CanLoad(std::string_view face) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  FontRequest r;
  r.face = std::string(face);
  r.height = -12;
  Scaled s = impl_->Scale(r);
  // Checks that a kana and a Latin letter both actually draw at 12 pixels, not merely that the
  // file opens.
  return impl_->Face(s.file) && !impl_->Load(s, U'\u3042').coverage.empty() &&
         !impl_->Load(s, U'A').coverage.empty();
}

FontMetrics TextRasterizer::Metrics(const FontRequest& font) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->Metrics(impl_->Scale(font));
}

std::vector<TextChar> TextRasterizer::Layout(const FontRequest& font, std::string_view text) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->Layout(impl_->Scale(font), text);
}

void TextRasterizer::Measure(const FontRequest& font, std::string_view text, int* width, int* height) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  Scaled s = impl_->Scale(font);
  int w = 0;
  // The mutex is already held and is not recursive, so this calls Impl's Layout directly rather
  // than the public one.
  for (const TextChar& c : impl_->Layout(s, text)) w += c.advance;
  if (width) *width = w;
  if (height) *height = impl_->Metrics(s).height;
}

TextBitmap TextRasterizer::Render(const FontRequest& font, std::string_view text) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  Scaled s = impl_->Scale(font);
  FontMetrics m = impl_->Metrics(s);
  std::vector<TextChar> chars = impl_->Layout(s, text);
  TextBitmap out;
  // The box runs from the pen start to the end of the last character's advance.
  out.boxWidth = chars.empty() ? 0 : chars.back().x + chars.back().advance;
  out.boxHeight = m.height;
  // The bounds start as the box and grow to take in any glyph part to its left or right, above or
  // below.
  int minX = 0, minY = 0, maxX = out.boxWidth, maxY = out.boxHeight;
  for (const TextChar& c : chars) {
    const Glyph& g = impl_->Load(s, c.code);
    if (g.coverage.empty()) continue;
    minX = std::min(minX, c.x + g.left);
    // A glyph's top row lies ascent - top below the cell top, because top is measured upward from
    // the baseline.
    minY = std::min(minY, m.ascent - g.top);
    maxX = std::max(maxX, c.x + g.left + g.width);
    maxY = std::max(maxY, m.ascent - g.top + g.rows);
  }
  // The origin moves by however far glyphs reach left of or above the box, so every index below is
  // non-negative.
  out.originX = -minX;
  out.originY = -minY;
  out.width = maxX - minX;
  out.height = maxY - minY;
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (const TextChar& c : chars) {
    const Glyph& g = impl_->Load(s, c.code);
    int gx = out.originX + c.x + g.left, gy = out.originY + m.ascent - g.top;
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x) {
        uint8_t& dst = out.coverage[static_cast<std::size_t>(gy + y) * out.width + gx + x];
        // Where glyphs overlap, each pixel keeps the higher coverage.
        dst = std::max(dst, g.coverage[static_cast<std::size_t>(y) * g.width + x]);
      }
  }
  return out;
}
