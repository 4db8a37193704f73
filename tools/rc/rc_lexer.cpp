/*
 * Splits resource-script text into tokens one at a time, with one token of lookahead through Peek.
 * SkipSpace drops whitespace and both comment forms while counting lines and noting where each
 * line starts. Lex then reads one directive line, quoted text, number, name or single punctuation
 * character. Errors throw std::runtime_error carrying the file and current line.
 */
#include "tools/rc/rc_lexer.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace rc {

RcLexer::RcLexer(std::string source, std::string file, int firstLine)
    : source_(std::move(source)), file_(std::move(file)), line_(firstLine) {
  // A leading UTF-8 byte-order mark is skipped so it does not come back as punctuation.
  if (source_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // UTF-8 byte-order mark
}

void RcLexer::Fail(const std::string& message) const {
  throw std::runtime_error(file_ + ":" + std::to_string(line_) + ": " + message);
}

// A decimal, 0x hexadecimal or 0 octal number; a stray digit or letter, or
// a value past the largest long long, is an error.
long long RcLexer::Number(const std::string& digits) const {
  // Examples: "0x1F" is read in base 16 from index 2, giving 31; "017" is octal 15; a lone "0"
  // stays decimal.
  int base = 10;
  size_t at = 0;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    at = 2;
  } else if (digits.size() > 1 && digits[0] == '0') {
    base = 8;
    at = 1;
  }
  if (at >= digits.size()) Fail("bad number " + digits);
  unsigned long long v = 0;
  for (; at < digits.size(); ++at) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[at])));
    // Letters past f map to 99, so they fail the base check below, just as 8 or 9 do in octal.
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
    if (d >= base) Fail("bad number " + digits);
    // Rejects a digit when v * base + d would exceed LLONG_MAX. The check comes before the
    // multiply, so the unsigned value never wraps.
    if (v > (static_cast<unsigned long long>(LLONG_MAX) - d) / base) Fail("number too large " + digits);
    v = v * base + d;
  }
  return static_cast<long long>(v);
}

// Lexes at most once per lookahead; the following Next returns this same token.
Token RcLexer::Peek() {
  if (!peeked_) {
    peek_ = Lex();
    peeked_ = true;
  }
  return peek_;
}

Token RcLexer::Next() {
  if (peeked_) {
    peeked_ = false;
    return peek_;
  }
  return Lex();
}

void RcLexer::SkipSpace() {
  while (pos_ < source_.size()) {
    char c = source_[pos_];
    // Newlines are tested before isspace so that each one is counted and marks the next token as
    // starting a line, which is what lets '#' open a directive.
    if (c == '\n') {
      ++line_;
      ++pos_;
      atLineStart_ = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++pos_;
    } else if (source_.compare(pos_, 2, "//") == 0) {
      while (pos_ < source_.size() && source_[pos_] != '\n') ++pos_;
    } else if (source_.compare(pos_, 2, "/*") == 0) {
      size_t end = source_.find("*/", pos_ + 2);
      if (end == std::string::npos) end = source_.size() - 2;
      for (size_t i = pos_; i < end; ++i) {
        if (source_[i] == '\n') ++line_;
      }
      pos_ = end + 2;
    } else {
      return;
    }
  }
}

Token RcLexer::Lex() {
  SkipSpace();
  Token t;
  t.line = line_;
  // Only the first token after a newline, or at the very start, sees lineStart; the flag is
  // cleared for every token.
  bool lineStart = atLineStart_;
  atLineStart_ = false;
  if (pos_ >= source_.size()) return t;
  char c = source_[pos_];
  if (c == '#' && lineStart) {
    size_t end = source_.find('\n', pos_);
    if (end == std::string::npos) end = source_.size();
    std::string line = source_.substr(pos_ + 1, end - pos_ - 1);
    // pos_ stops on the newline itself, so SkipSpace counts it and sets the line start for the
    // next token.
    pos_ = end;
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t j = i;
    while (j < line.size() && std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
    t.kind = Token::kName;
    // The directive name is the letters after '#' and any spaces, so "# define X 1" gives
    // "#define" with rest " X 1".
    t.text = "#" + line.substr(i, j - i);
    t.rest = line.substr(j);
    return t;
  }
  if (c == '"') {
    t.kind = Token::kText;
    ++pos_;
    for (;;) {
      if (pos_ >= source_.size()) Fail("unterminated text");
      char d = source_[pos_++];
      if (d == '"') {
        // A doubled quote inside text stands for one quote character.
        if (pos_ < source_.size() && source_[pos_] == '"') {
          t.text += '"';
          ++pos_;
          continue;
        }
        break;
      }
      if (d == '\\' && pos_ < source_.size()) {
        char e = source_[pos_++];
        switch (e) {
          case 'n':
            t.text += '\n';
            break;
          case 't':
            t.text += '\t';
            break;
          case 'r':
            t.text += '\r';
            break;
          case 'a':
            t.text += '\b';
            break;
          case '0':
            t.text += '\0';
            break;
          case '\\':
            t.text += '\\';
            break;
          case '"':
            t.text += '"';
            break;
          case 'x': {
            // Takes at most two hex digits; "\x" followed by no hex digit yields a zero byte.
            int v = 0, n = 0;
            while (n < 2 && pos_ < source_.size() &&
                   std::isxdigit(static_cast<unsigned char>(source_[pos_]))) {
              v = v * 16 + std::stoi(std::string(1, source_[pos_++]), nullptr, 16);
              ++n;
            }
            t.text += static_cast<char>(v);
            break;
          }
          default:
            // Unknown escapes keep both the backslash and the character.
            t.text += '\\';
            t.text += e;
            break;
        }
        continue;
      }
      // Text may span lines. The lines are counted, but the token keeps the line where it began.
      if (d == '\n') ++line_;
      t.text += d;
    }
    return t;
  }
  if (std::isdigit(static_cast<unsigned char>(c))) {
    size_t end = pos_;
    while (end < source_.size() && std::isalnum(static_cast<unsigned char>(source_[end]))) ++end;
    std::string s = source_.substr(pos_, end - pos_);
    pos_ = end;
    // Drops up to two trailing L or U suffix letters, so "10UL" becomes "10", but never removes
    // the only character.
    for (int i = 0; i < 2 && s.size() > 1 && std::strchr("LlUu", s.back()); ++i) s.pop_back();
    t.kind = Token::kNumber;
    t.number = Number(s);
    t.text = s;
    return t;
  }
  if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
    size_t end = pos_;
    while (end < source_.size() &&
           (std::isalnum(static_cast<unsigned char>(source_[end])) || source_[end] == '_'))
      ++end;
    t.kind = Token::kName;
    t.text = source_.substr(pos_, end - pos_);
    pos_ = end;
    return t;
  }
  // Anything else is a single punctuation character, so "||" comes back as two tokens.
  t.kind = Token::kPunct;
  t.text = std::string(1, c);
  ++pos_;
  return t;
}

}  // namespace rc
