// Tokens of a resource script: names, numbers, quoted texts (UTF-8, with
// C escapes and "" for a quote), punctuation. Comments (// and /* */) and
// preprocessor lines are handled by the parser through NextLine.
#pragma once

#include <string>

namespace rc {

struct Token {
  enum Kind { kEnd, kName, kNumber, kText, kPunct } kind = kEnd;
  std::string text;  // name, decoded text, or the punctuation character
  long long number = 0;
  int line = 0;
  std::string rest;  // a directive's rest of line
};

class RcLexer {
 public:
  // Reads source, counting lines from firstLine (a directive's rest of line
  // keeps the line it came from).
  RcLexer(std::string source, std::string file, int firstLine = 1);
  // The next token (kEnd at the end). Lines starting with '#' come back as
  // one kName token "#directive" followed by the rest of the line in text.
  Token Next();
  Token Peek();
  const std::string& File() const { return file_; }

 private:
  [[noreturn]] void Fail(const std::string& message) const;
  void SkipSpace();
  Token Lex();
  long long Number(const std::string& digits) const;
  std::string source_;
  std::string file_;
  size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
  bool peeked_ = false;
  Token peek_;
};

}  // namespace rc
