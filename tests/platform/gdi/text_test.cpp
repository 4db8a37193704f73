/*
 * Checks text drawing and measuring in the GDI layer: TextCanvas puts a font on a white,
 * transparent-mode canvas, measures strings and finds the box of non-white pixels that drawing
 * leaves. The tests compare that box with the measured extents for TextOutA and DrawTextA, and
 * cover alignment, clipping, prefixes, line and word breaking, font metrics and face mapping. They
 * also call TextLayout and TextRasterizer directly, reading line breaks, character offsets and pen
 * positions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "canvas.h"
#include "datamodel/label_tables.h"
#include "platform/core/cp932.h"
#include "platform/gdi/text_layout.h"
#include "platform/gdi/text_rasterizer.h"
#include "platform/gdi/wingdi.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// A canvas with a selected font, black text on white.
struct TextCanvas : Canvas {
  // The previous object is kept so that the destructor can select it back before it deletes the
  // font.
  TextCanvas(int w, int h, const char* face, int height, int weight = FW_NORMAL) : Canvas(w, h) {
    font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    oldFont = SelectObject(dc, font);
    Fill(kWhite);
    SetBkMode(dc, TRANSPARENT);
  }
  ~TextCanvas() {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  SIZE Extent(const char* text) {
    SIZE s{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
    return s;
  }
  // Smallest rectangle holding every pixel that is not white.
  RECT Ink(int w, int h) {
    // The box starts inverted (left w, right 0), so the first ink pixel sets it; with no ink it
    // stays inverted with left >= right, which the font-table test detects.
    RECT r{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (At(x, y) != kWhite)
          r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                   std::max<LONG>(r.bottom, y + 1)};
    return r;
  }
  HFONT font;
  HGDIOBJ oldFont;
};

TEST(GdiText, TextOutDrawsGlyphsInsideTheTextBoxOnly) {
  TextCanvas c(120, 30, "ＭＳ Ｐゴシック", -12);
  const char* text = "漢字とｶﾀｶﾅ Text";
  SIZE size = c.Extent(text);
  ASSERT_TRUE(TextOutA(c.dc, 10, 5, text, static_cast<int>(std::strlen(text))));
  RECT ink = c.Ink(120, 30);
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.right, 10 + size.cx);
  EXPECT_LE(ink.bottom, 5 + size.cy);
  // Besides staying inside the box, the ink spans more than three quarters of the measured width,
  // so a nearly empty drawing fails.
  EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4) << "the glyphs span most of the box";
  int dark = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) dark += GetRValue(c.At(x, y)) < 128;
  EXPECT_GT(dark, 60);
}

TEST(GdiText, OpaqueModeFillsTheTextBoxWithTheBackgroundColour) {
  TextCanvas c(60, 20, "ＭＳ ゴシック", -12);
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetTextColor(c.dc, RGB(255, 255, 0));
  TextOutA(c.dc, 2, 3, "- -", 3);
  SIZE s = c.Extent("- -");
  // In opaque mode the background colour covers the whole measured box, from its first pixel to
  // its last (2 + cx - 1, 3 + cy - 1), and stops at the next column.
  EXPECT_EQ(c.At(2, 3), RGB(0, 0, 255));
  EXPECT_EQ(c.At(2 + s.cx - 1, 3 + s.cy - 1), RGB(0, 0, 255));
  EXPECT_EQ(c.At(2 + s.cx, 3), kWhite);
}

TEST(GdiText, ExtentAgreesWithDrawTextCalcRect) {
  TextCanvas c(10, 10, "ＭＳ Ｐゴシック", -12);
  for (const char* text : {"A", "Hello, world", "あいうえお", "ﾊﾝｶｸ", "混在 mixed テキスト", "－～"}) {
    SIZE s = c.Extent(text);
    // DT_CALCRECT grows the rectangle from its left and top, so it starts empty at (5,7), and its
    // left must stay 5.
    RECT r{5, 7, 5, 7};
    int h = DrawTextA(c.dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right - r.left, s.cx) << text;
    EXPECT_EQ(r.bottom - r.top, s.cy) << text;
    EXPECT_EQ(h, s.cy);
    EXPECT_EQ(r.left, 5);
  }
}

TEST(GdiText, NinePointDialogTextFitsATwelvePixelRow) {
  for (const char* face : {"ＭＳ Ｐゴシック", "MS UI Gothic", "ＭＳ ゴシック"}) {
    TextCanvas c(100, 24, face, -12);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
    // A 12-pixel em gives at most a 12-pixel cell, so drawn at y = 6 the ink must stay within rows
    // 6..18.
    EXPECT_LE(tm.tmHeight, 12) << face;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    TextOutA(c.dc, 0, 6, "漢字かなカナ「」ＡＢ", 20);
    RECT ink = c.Ink(100, 24);
    EXPECT_GE(ink.top, 6) << face;
    EXPECT_LE(ink.bottom, 18) << face;
  }
  TextCanvas fixed(60, 24, "ＭＳ ゴシック", -12);
  TextOutA(fixed.dc, 0, 6, "gjpqy_", 6);
  EXPECT_LE(fixed.Ink(60, 24).bottom, 18) << "Latin descenders of the fixed-pitch face";
}

TEST(GdiText, HeightSignSelectsEmOrCellHeight) {
  // A negative height fixes the em (cell height minus internal leading) at 16; a positive one
  // fixes the whole cell at 16.
  TextCanvas em(4, 4, "ＭＳ ゴシック", -16), cell(4, 4, "ＭＳ ゴシック", 16);
  TEXTMETRICA a{}, b{};
  GetTextMetricsA(em.dc, &a);
  GetTextMetricsA(cell.dc, &b);
  EXPECT_EQ(a.tmHeight - a.tmInternalLeading, 16);
  EXPECT_EQ(b.tmHeight, 16);
}

TEST(GdiText, FixedPitchFaceGivesHalfAndFullWidths) {
  TextCanvas c(4, 4, "ＭＳ ゴシック", -12);
  // In the fixed-pitch face, at 12 pixels, each half-width character is 6 wide and each full-width
  // one 12, whatever its shape: "AB" and "iW" are both 6 + 6.
  EXPECT_EQ(c.Extent("AB").cx, 12);
  EXPECT_EQ(c.Extent("iW").cx, 12);
  EXPECT_EQ(c.Extent("あ").cx, 12);
  EXPECT_EQ(c.Extent("ｱ").cx, 6);
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc, &tm);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit means variable pitch";
  TextCanvas p(4, 4, "ＭＳ Ｐゴシック", -12);
  EXPECT_LT(p.Extent("iii").cx, p.Extent("WWW").cx);
}

TEST(GdiText, UnderlinedFontsUnderlineTheWholeText) {
  TextCanvas c(40, 20, "ＭＳ ゴシック", -12);
  HFONT u = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 1, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  SelectObject(c.dc, u);
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc, &tm);
  EXPECT_EQ(tm.tmUnderlined, 1);
  TextOutA(c.dc, 2, 2, "- -", 3);
  // The underline lies one row below the baseline, at y = 2 + ascent + 1; "- -" is three
  // half-width characters, 18 pixels, so it runs from x 2 through 19 and x 20 stays white.
  for (int x = 2; x < 2 + 18; ++x) EXPECT_NE(c.At(x, 2 + tm.tmAscent + 1), kWhite) << x;
  EXPECT_EQ(c.At(2 + 18, 2 + tm.tmAscent + 1), kWhite);
  // The canvas font goes back into the DC before u is deleted; the destructor later restores the
  // original object.
  SelectObject(c.dc, c.font);
  DeleteObject(u);
}

TEST(GdiText, BoldIsWiderThanNormal) {
  TextCanvas normal(4, 4, "ＭＳ Ｐゴシック", -12), bold(4, 4, "ＭＳ Ｐゴシック", -12, FW_BOLD);
  EXPECT_GT(bold.Extent("太字").cx, normal.Extent("太字").cx);
}

TEST(GdiText, DrawTextAlignsInItsRectangle) {
  struct Case {
    UINT format;
    int left, right, top, bottom;  // where the ink must lie
  } cases[] = {
      {DT_LEFT | DT_SINGLELINE, 10, 60, 10, 24},
      {DT_RIGHT | DT_SINGLELINE, 60, 110, 10, 24},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 35, 85, 19, 33},
      {DT_CENTER | DT_BOTTOM | DT_SINGLELINE, 35, 85, 28, 42},
  };
  for (const Case& k : cases) {
    TextCanvas c(120, 50, "ＭＳ ゴシック", -12);
    RECT r{10, 10, 110, 40};
    SIZE s = c.Extent("中央揃");
    // Three full-width characters at 12 pixels each give 36.
    ASSERT_EQ(s.cx, 36);
    DrawTextA(c.dc, "中央揃", -1, &r, k.format);
    RECT ink = c.Ink(120, 50);
    // Right alignment gives 110 - 36 = 74, centring gives 10 + (100 - 36) / 2 = 42, and left
    // alignment gives 10.
    int expectLeft = k.format & DT_RIGHT ? 110 - 36 : k.format & DT_CENTER ? 10 + (100 - 36) / 2 : 10;
    // For example, with cy = 12, vertical centring gives 10 + 9 = 19 and bottom alignment gives
    // 28, which matches the table's ranges.
    int expectTop = k.format & DT_VCENTER ? 10 + (30 - s.cy) / 2 : k.format & DT_BOTTOM ? 40 - s.cy : 10;
    EXPECT_GE(ink.left, expectLeft) << k.format;
    EXPECT_LE(ink.right, expectLeft + 36) << k.format;
    EXPECT_GE(ink.top, expectTop) << k.format;
    EXPECT_LE(ink.bottom, expectTop + s.cy) << k.format;
    // The ink must be more than two characters wide, so a wrong position cannot pass by drawing
    // almost nothing.
    EXPECT_GT(ink.right - ink.left, 24) << k.format;
  }
}

TEST(GdiText, DrawTextClipsUnlessToldNotTo) {
  for (UINT noclip : {0u, static_cast<UINT>(DT_NOCLIP)}) {
    TextCanvas c(60, 20, "ＭＳ ゴシック", -12);
    RECT r{0, 0, 12, 12};
    // The 12-pixel box holds one of three 12-pixel characters: clipped, the ink ends by x 12; with
    // DT_NOCLIP the third character reaches past 24.
    DrawTextA(c.dc, "あいう", -1, &r, DT_SINGLELINE | noclip);
    RECT ink = c.Ink(60, 20);
    if (noclip)
      EXPECT_GT(ink.right, 24);
    else
      EXPECT_LE(ink.right, 12);
  }
}

TEST(GdiText, PrefixesAreRemovedUnlessNoPrefix) {
  TextCanvas c(10, 10, "ＭＳ ゴシック", -12);
  RECT a{0, 0, 0, 0}, b{0, 0, 0, 0}, d{0, 0, 0, 0};
  // A single & is dropped as a prefix unless DT_NOPREFIX is given, and "&&" becomes one literal &,
  // so each width equals that of the text as shown.
  DrawTextA(c.dc, "&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  DrawTextA(c.dc, "&File", -1, &b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  DrawTextA(c.dc, "A&&B", -1, &d, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.right, c.Extent("File").cx);
  EXPECT_EQ(b.right, c.Extent("&File").cx);
  EXPECT_EQ(d.right, c.Extent("A&B").cx);
}

TEST(GdiText, LinesAndWordBreaks) {
  TextCanvas c(10, 10, "ＭＳ ゴシック", -12);
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc, &tm);
  RECT r{0, 0, 200, 0};
  // Both "\r\n" and "\n" end a line, which gives three lines; the width is that of the widest
  // line, "three".
  EXPECT_EQ(DrawTextA(c.dc, "one\r\ntwo\nthree", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(r.right, c.Extent("three").cx);
  RECT w{0, 0, 48, 0};
  // 48 pixels hold 48 / 12 = 4 full-width characters, so ten characters make lines of 4, 4 and 2.
  DrawTextA(c.dc, "あいうえおかきくけこ", -1, &w, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(w.bottom, 3 * tm.tmHeight) << "four full-width characters a line";
  EXPECT_EQ(w.right, 48);
  RECT s{0, 0, 40, 0};
  // 40 pixels hold 6 half-width characters of 6 pixels each: "ab cd" (5) fits, and adding " ef"
  // would make 8.
  DrawTextA(c.dc, "ab cd ef", -1, &s, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(s.bottom, 2 * tm.tmHeight) << "\"ab cd\" and \"ef\"";
}

// A word wider than the line (a long path) is broken where it must be under
// DT_EDITCONTROL: every line fits, nothing is lost, and no line ends or
// starts inside a double-byte character (whose second byte may be a "\\",
// as in ソ or 表).
TEST(GdiText, EditControlWrapBreaksLongWordsBetweenCharacters) {
  FontRequest f;
  f.face = "ＭＳ Ｐゴシック";
  f.height = -12;
  const std::string path = "/home/someone/" + std::string(120, 'a') + "/表示ソフト\\能表ソ予/" +
                           std::string(60, 'b') + "ソ表ソ表ソ表ソ表ソ表ソ表/Report_Editor.txt";
  const std::string texts[] = {path, "ログファイル " + path + " を作成できませんでした！"};
  for (const std::string& text : texts) {
    for (int width : {13, 40, 101, 420}) {
      SCOPED_TRACE("width " + std::to_string(width));
      TextArrangement a =
          TextLayout::Arrange(f, text, RECT{0, 0, width, 0}, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
      std::string joined, unblanked;
      for (const TextLine& line : a.lines) {
        EXPECT_LE(line.width, width) << line.text;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
          // A lead byte is skipped together with its trail byte; a lead byte that ends a line
          // fails the assertion.
          if (!_ismbblead(static_cast<unsigned char>(line.text[i]))) continue;
          ASSERT_LT(i + 1, line.text.size()) << "a line ends inside a character: " << line.text;
          ++i;
        }
        joined += line.text;
      }
      // Spaces may be dropped at breaks, so both sides are compared with spaces removed; any other
      // lost or repeated byte shows as a difference.
      for (char c : text)
        if (c != ' ') unblanked += c;
      std::erase(joined, ' ');
      EXPECT_EQ(joined, unblanked);  // also: no line began with a character's second byte
    }
  }
}

// Under DT_WORDBREAK alone a word wider than the line is not broken: it
// stands whole on a line of its own, the words around it on theirs, and
// the measured rectangle grows to hold it.
TEST(GdiText, WordBreakAloneKeepsALongWordWhole) {
  FontRequest f;
  f.face = "ＭＳ ゴシック";
  f.height = -12;
  const std::string word = "/tmp/" + std::string(40, 'c') + "/Report_Game.txt";
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {word, {word}},
      {"ab " + word + " de", {"ab", word, "de"}},
      {word + " de fg", {word, "de fg"}},
      {"ab cd " + word, {"ab cd", word}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The word is 5 + 40 + 16 = 61 half-width characters, 366 pixels at 6 each, far wider than the
    // 100-pixel line, so the extent must grow past 100.
    const TextArrangement a = TextLayout::Arrange(f, c.text, RECT{0, 0, 100, 0}, DT_WORDBREAK | DT_NOPREFIX);
    std::vector<std::string> lines;
    for (const TextLine& line : a.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_GT(a.extent.right, 100);
  }
}

TEST(GdiText, DrawingIsDeterministic) {
  TextCanvas a(80, 16, "ＭＳ Ｐゴシック", -12), b(80, 16, "ＭＳ Ｐゴシック", -12);
  TextOutA(a.dc, 1, 1, "同じ文字 same", 13);
  TextOutA(b.dc, 1, 1, "同じ文字 same", 13);
  // Compares 80 × 16 pixels at three bytes each; 80 × 3 = 240 bytes a row.
  EXPECT_EQ(std::memcmp(a.Bits(), b.Bits(), 80 * 3 * 16), 0);
}

TEST(GdiFontMap, FacesMapToTheGothicFonts) {
  struct Case {
    const char* face;
    FontFile file;
  } cases[] = {
      {"ＭＳ ゴシック", FontFile::Gothic},  {"ＭＳ Ｐゴシック", FontFile::PGothic},
      {"MS UI Gothic", FontFile::PGothic},  {"メイリオ", FontFile::PGothic},
      {"Courier New", FontFile::Gothic},    {"courier new cyr", FontFile::Gothic},
      {"GulimChe", FontFile::Gothic},       {"HGｺﾞｼｯｸE", FontFile::Gothic},
      {"HGPｺﾞｼｯｸE", FontFile::PGothic},     {"Terminal", FontFile::Gothic},
      {"no such face", FontFile::PGothic},  {"", FontFile::PGothic},
      {"@ＭＳ ゴシック", FontFile::Gothic},
  };
  // Unknown and empty faces fall back to PGothic, and a leading '@' maps the same as the face
  // without it.
  for (const Case& k : cases) EXPECT_EQ(TextRasterizer::MapFace(k.face), k.file) << k.face;
}

TEST(GdiFontMap, EveryFaceOfTheFontTableLoadsAndDraws) {
  // The table ends with an empty row.
  constexpr int kFaces = 122;
  // Index 122 holds the empty terminating row, so exactly 122 faces come before it.
  EXPECT_STREQ(g_aFontName[kFaces], "");
  EXPECT_STREQ(g_aFontName[60], "ＭＳ Ｐゴシック");  // the default face
  for (int i = 0; i < kFaces; ++i) {
    const char* face = g_aFontName[i];
    EXPECT_TRUE(TextRasterizer::Instance().CanLoad(face)) << face;
    TextCanvas c(20, 20, face, -12);
    TextOutA(c.dc, 2, 2, "字", 2);
    RECT ink = c.Ink(20, 20);
    // An inverted ink box, from a face that drew nothing, fails here.
    EXPECT_LT(ink.left, ink.right) << face;
  }
}

TEST(GdiRasterizer, LayoutGivesByteOffsetsAndPenPositions) {
  FontRequest f;
  f.face = "ＭＳ ゴシック";
  f.height = -12;
  // Offsets are in bytes of the string: 'a' at 0, the double-byte character at 1 with length 2,
  // and the half-width kana at 3.
  std::vector<TextChar> chars = TextRasterizer::Instance().Layout(f, "aあｱ");
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[1].offset, 1);
  EXPECT_EQ(chars[1].length, 2);
  EXPECT_EQ(chars[1].code, U'\u3042');
  EXPECT_EQ(chars[2].offset, 3);
  // The pen reaches the third character after 6 + 12 = 18 pixels, and the box is 6 + 12 + 6 = 24
  // wide.
  EXPECT_EQ(chars[2].x, 18);
  TextBitmap bm = TextRasterizer::Instance().Render(f, "aあｱ");
  EXPECT_EQ(bm.boxWidth, 24);
  EXPECT_EQ(bm.boxHeight, 12);
  // Coverage holds one value per bitmap pixel, for the bitmap's own width and height, which the
  // test does not tie to the box.
  EXPECT_EQ(bm.coverage.size(), static_cast<std::size_t>(bm.width) * bm.height);
}

TEST(GdiRasterizer, TruncatedAndUnknownBytesStillMeasure) {
  FontRequest f;
  f.face = "ＭＳ ゴシック";
  f.height = -12;
  int w = 0, h = 0;
  // A lead byte cut off at the end still adds width beyond the 6 pixels of 'a', and the height
  // stays the cell height.
  TextRasterizer::Instance().Measure(f, std::string("a\x82", 2), &w, &h);
  EXPECT_GT(w, 6);
  EXPECT_EQ(h, 12);
  TextRasterizer::Instance().Measure(f, std::string("\xFF\xFD", 2), &w, &h);
  EXPECT_GT(w, 0);
}

}  // namespace
