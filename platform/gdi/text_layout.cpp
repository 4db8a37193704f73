/*
 * Works out where DrawText places each line of a CP932 text inside a rectangle. Arrange splits the
 * text at line ends unless DT_SINGLELINE is set, and strips & prefixes while noting the underlined
 * byte. With DT_WORDBREAK, WrapLine cuts each line into pieces that fit the rectangle's width,
 * using the rasteriser's pen positions. Arrange then measures each piece and gives it a row one
 * line height below the previous one. Finally it shifts and aligns the rows according to the
 * vertical and horizontal format bits, and returns them with their extent and total height.
 */
#include "platform/gdi/text_layout.h"

#include <algorithm>

#include "platform/core/cp932.h"
#include "platform/gdi/wingdi.h"

namespace {

// A lead byte at the very end of the text counts as a single byte, so a cut-off double-byte
// character never reads past the end.
int CharLength(std::string_view s, std::size_t i) {
  return (_ismbblead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Removes "&" prefixes: "&&" is a literal "&", "&x" underlines x.
std::string StripPrefixes(std::string_view s, bool keepMark, int* underline) {
  std::string out;
  *underline = -1;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      ++i;
      // A lone & at the end is dropped.
      if (i >= s.size()) break;
      // The offset is into the stripped output; e.g. "A&bc" gives "Abc" with underline 1. When
      // keepMark is false, the & is still removed but nothing is underlined.
      if (s[i] != '&' && keepMark) *underline = static_cast<int>(out.size());
    }
    int n = CharLength(s, i);
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

// Splits at CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    out.push_back(s.substr(start, i - start));
    // CR LF counts as one break, so "a\r\nb" gives two lines rather than three; text that ends in
    // a break yields an empty last line.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.push_back(s.substr(start));
  return out;
}

// Breaks one line to `width`: after blanks, or before and after a double-byte
// character; a single-byte word wider than the line stays whole, or with
// breakWords is broken after its last character that fits.
std::vector<std::string> WrapLine(const FontRequest& font, const std::string& line, int width,
                                  bool breakWords) {
  std::vector<TextChar> chars = TextRasterizer::Instance().Layout(font, line);
  std::vector<std::string> out;
  std::size_t begin = 0;  // index into chars
  while (begin < chars.size()) {
    int startX = chars[begin].x;
    std::size_t end = begin, lastBreak = begin;
    // end moves forward while the next character's right edge stays within width of the piece's
    // first pen position.
    while (end < chars.size() && chars[end].x + chars[end].advance - startX <= width) {
      ++end;
      bool blank = chars[end - 1].code == U' ';
      // A break is allowed after a blank, after a double-byte character, or just before one.
      bool dbcs = chars[end - 1].length == 2 || (end < chars.size() && chars[end].length == 2);
      if (blank || dbcs || end == chars.size()) lastBreak = end;
    }
    // The rest of the line fits, so all of it goes into this piece.
    if (end == chars.size()) lastBreak = end;
    if (lastBreak == begin && breakWords) {
      // Breaks after the last character that fits, but always takes at least one character, so the
      // loop advances even when nothing fits.
      lastBreak = std::max(end, begin + 1);
    } else if (lastBreak == begin) {  // nothing fits before a break: take the first word whole
      lastBreak = begin + 1;
      // Extends the word up to a blank or a double-byte character. E.g. at width 10 with 6-pixel
      // letters, "abcdef gh" keeps "abcdef" whole on one line.
      while (lastBreak < chars.size() && chars[lastBreak - 1].code != U' ' && chars[lastBreak].length == 1 &&
             chars[lastBreak - 1].length == 1)
        ++lastBreak;
    }
    std::size_t from = chars[begin].offset;
    std::size_t to = lastBreak < chars.size() ? chars[lastBreak].offset : line.size();
    // Pieces are cut at character offsets, so a double-byte character is never split.
    std::string piece = line.substr(from, to - from);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    out.push_back(piece);
    begin = lastBreak;
    while (begin < chars.size() && chars[begin].code == U' ') ++begin;  // blanks at a break vanish
  }
  // An empty line still yields one empty piece, so it keeps its row.
  if (out.empty()) out.emplace_back();
  return out;
}

}  // namespace

TextArrangement TextLayout::Arrange(const FontRequest& font, std::string_view text, const RECT& rect,
                                    UINT format) {
  TextRasterizer& raster = TextRasterizer::Instance();
  TextArrangement a;
  a.lineHeight = raster.Metrics(font).height;
  bool prefixes = !(format & DT_NOPREFIX);
  std::vector<std::string_view> sources =
      (format & DT_SINGLELINE) ? std::vector<std::string_view>{text} : SplitLines(text);
  // Widened to 64 bits before the subtraction so extreme coordinates cannot overflow; an inverted
  // rectangle gives a width of 0.
  int rectWidth = static_cast<int>(std::max<int64_t>(0, int64_t{rect.right} - rect.left));
  int y = rect.top;
  for (std::string_view source : sources) {
    int underline = -1;
    std::string line =
        prefixes ? StripPrefixes(source, !(format & DT_HIDEPREFIX), &underline) : std::string(source);
    std::vector<std::string> pieces{line};
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
      pieces = WrapLine(font, line, rectWidth, (format & DT_EDITCONTROL) != 0);
    std::size_t consumed = 0;
    for (std::string& piece : pieces) {
      TextLine l;
      // Each piece is searched for from where the previous one ended, because wrapping dropped the
      // blanks between pieces. This moves the underline offset into the piece that holds it.
      std::size_t at = line.find(piece, consumed);
      if (at == std::string::npos) at = consumed;
      if (underline >= static_cast<int>(at) && underline < static_cast<int>(at + piece.size()))
        l.underline = underline - static_cast<int>(at);
      consumed = at + piece.size();
      l.text = std::move(piece);
      raster.Measure(font, l.text, &l.width, nullptr);
      l.y = y;
      y += a.lineHeight;
      a.lines.push_back(std::move(l));
    }
  }
  int total = static_cast<int>(a.lines.size()) * a.lineHeight;
  int shift = 0;
  // Vertical centring and bottom alignment apply to single lines only; e.g. a 30-pixel rectangle
  // with 12-pixel lines gives a shift of 9.
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) shift = (rect.bottom - rect.top - a.lineHeight) / 2;
  if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) shift = rect.bottom - rect.top - a.lineHeight;
  int widest = 0;
  for (TextLine& l : a.lines) {
    l.y += shift;
    widest = std::max(widest, l.width);
    // DT_CENTER takes precedence over DT_RIGHT when both are set.
    if (format & DT_CENTER)
      l.x = rect.left + (rectWidth - l.width) / 2;
    else if (format & DT_RIGHT)
      l.x = rect.right - l.width;
    else
      l.x = rect.left;
  }
  // Keeps the rectangle's top-left and spans the widest line and every row, without the shift or
  // the alignment.
  a.extent = RECT{rect.left, rect.top, rect.left + widest, rect.top + total};
  // Includes the shift, so a bottom-aligned line reports the full rectangle height.
  a.height = shift + total;
  return a;
}
