/*
 * Splits text into tokens (line break, space, glyph, picture tag) with NextToken. Each token
 * except a line break takes one cell. Counting, measuring and layout all walk the same tokens, so
 * they agree on the cells.
 */
#include "game/engine/text_cells.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/cp932.h"

namespace {

enum TokenKind { TOKEN_END, TOKEN_LINE, TOKEN_SPACE, TOKEN_GLYPH, TOKEN_PICTURE };

struct Token {
  TokenKind kind = TOKEN_END;
  int length = 0;
  std::string glyph;
  int picture = -1;
};

Token NextToken(const char* p) {
  Token t;
  const unsigned char c = static_cast<unsigned char>(*p);
  std::string digits;
  if (c == 0) return t;
  if (c == '\n') {
    t.kind = TOKEN_LINE;
    t.length = 1;
  } else if (_ismbblead(c) && p[1] != 0) {
    t.glyph.assign(p, 2);
    t.kind = t.glyph == "　" ? TOKEN_SPACE : TOKEN_GLYPH;
    t.length = 2;
  } else if (ParseIconTag(p, &digits, &t.length)) {
    t.kind = TOKEN_PICTURE;
    t.picture = std::atoi(digits.c_str());
  } else {
    t.glyph.assign(p, 1);
    t.kind = c == ' ' ? TOKEN_SPACE : TOKEN_GLYPH;
    t.length = 1;
  }
  return t;
}

}  // namespace

bool ParseIconTag(const char* text, std::string* digits, int* length) {
  if (text[0] != '#' || (text[1] != 'P' && text[1] != 'p')) return false;
  int n = 2;
  std::string found;
  while (text[n] >= '0' && text[n] <= '9') found += text[n++];
  if (found.empty()) return false;
  if (text[n] == '.') ++n;
  if (digits) *digits = found;
  if (length) *length = n;
  return true;
}

int CountTextCells(const char* line) {
  int cells = 0;
  for (Token t = NextToken(line); t.kind != TOKEN_END && t.kind != TOKEN_LINE; t = NextToken(line)) {
    ++cells;
    line += t.length;
  }
  return cells;
}

void MeasureTextCells(const char* text, int cellWidth, int cellHeight, int* width, int* height) {
  int widest = 0, lines = 0;
  // lines counts the '\n' separators, so the height is one cell more. For "ab\ncde", widest is 3
  // and lines is 1, giving 3 cells by 2. A trailing '\n' adds an empty line.
  for (const char* line = text;; ++lines) {
    widest = std::max(widest, CountTextCells(line));
    const char* end = std::strchr(line, '\n');
    if (!end) break;
    line = end + 1;
  }
  *width = widest * cellWidth;
  *height = (lines + 1) * cellHeight;
}

std::vector<TextCell> LayOutTextCells(const char* text, int cellWidth, int cellHeight) {
  std::vector<TextCell> cells;
  int x = 0, y = 0;
  for (Token t = NextToken(text); t.kind != TOKEN_END; text += t.length, t = NextToken(text)) {
    if (t.kind == TOKEN_LINE) {
      x = 0;
      y += cellHeight;
      continue;
    }
    // Spaces move x without adding a cell. A picture cell keeps the empty glyph.
    if (t.kind == TOKEN_GLYPH || t.kind == TOKEN_PICTURE) cells.push_back({x, y, t.glyph, t.picture});
    x += cellWidth;
  }
  return cells;
}

int BracketShift(const std::string& glyph, const char* faceName, int centred, int cellWidth) {
  static const char* const kBrackets[] = {"(", ")", "{", "}", "（", "）", "｛", "｝"};
  if (centred || std::strcmp(faceName, "ＭＳ Ｐゴシック") != 0) return 0;
  for (const char* b : kBrackets)
    if (glyph == b) return cellWidth >> 2;
  return 0;
}
