/*
 * Expands the # codes in message text in place. #C followed by a digit becomes a formatted common
 * variable, # with a keyword becomes a string variable, and #P followed by a digit is left for the
 * font. Double-byte characters are skipped whole, so a trail byte is never read as #. A code that
 * is not replaced stays and scanning resumes after it.
 */
#include "game/map/string_vars.h"

#include "framework/ctrl_class.h"
#include "game/rules/party.h"
#include "platform/core/cp932.h"

// The empty string ends the list; a keyword's position in it is its index into the party's string
// variables.
const char* const g_aStringVarKeyword[12] = {"BEFORE", "CHANGE",   "AFTER",     "SKILL",    "CHARA", "LEADER",
                                             "TARGET", "ACTCHARA", "BTLFRIEND", "BTLENEMY", "TURN",  ""};

namespace {

constexpr int kLastCommonVar = 999;
// Variable numbers stop growing here; anything above is out of range anyway.
constexpr int kNumberCap = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLead(char c) { return _ismbblead(static_cast<unsigned char>(c)) != 0; }
char At(const std::string& s, size_t i) { return i < s.size() ? s[i] : '\0'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// A common-variable code starting at the C; gives the end of the code and
// fills the replacement. false when the code stays as it is.
bool ReadCommonVarCode(const std::string& s, size_t pos, size_t* end, std::string* out) {
  // After the C, the digits before any '_' build the number, which stops growing at the cap. After
  // '_', a digit sets the width (the last digit wins), Z turns on zero padding and P the plus
  // sign. A '.' ends the code and is consumed; any other character ends it without being consumed.
  // For example #C12_3Z. gives variable 12, width 3, zero padded.
  int number = 0, width = 0, zero = 0, plus = 0;
  bool options = false;
  size_t i = pos + 1;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.') {
      ++i;
      break;
    }
    if (c == '_') {
      options = true;
    } else if (IsDigit(c)) {
      if (options) {
        width = c - '0';
      } else if (number < kNumberCap) {
        number = number * 10 + (c - '0');
      }
    } else if (IsLetter(c)) {
      if (options && (c == 'Z' || c == 'z')) zero = 1;
      if (options && (c == 'P' || c == 'p')) plus = 1;
    } else {
      break;
    }
  }
  *end = i;
  // Only variables 1 to 999 that exist in the party's table are replaced.
  if (number < 1 || number > kLastCommonVar || number >= static_cast<int>(g_Party.m_vCommon.size()))
    return false;
  NumberToText(*out, g_Party.m_vCommon[static_cast<size_t>(number)], width, zero, plus);
  return true;
}

// A keyword code starting after the #; gives the end of the code and fills
// the replacement. false when no keyword matches.
bool ReadKeywordCode(const std::string& s, size_t pos, size_t* end, std::string* out) {
  size_t i = pos;
  while (i < s.size() && IsLetter(s[i])) ++i;
  const std::string keyword = s.substr(pos, i - pos);
  // One '.' after the keyword is consumed as its terminator.
  if (At(s, i) == '.') ++i;
  *end = i;
  const int index = FindStringVarKeyword(keyword);
  if (index < 0) return false;
  const auto& vars = g_Party.m_vStrVar;
  out->clear();
  // A known keyword past the end of the variable table gives an empty replacement rather than
  // leaving the code.
  if (index < static_cast<int>(vars.size())) *out = vars[static_cast<size_t>(index)];
  return true;
}

}  // namespace

// Matches ignoring ASCII case; an empty keyword gives -1.
int FindStringVarKeyword(const std::string& keyword) {
  if (keyword.empty()) return -1;
  for (int i = 0; g_aStringVarKeyword[i][0] != '\0'; ++i) {
    if (EqualIgnoringCase(keyword, g_aStringVarKeyword[i])) return i;
  }
  return -1;
}

void ExpandMessageText(std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsLead(c)) {
      i += 2;
      continue;
    }
    if (c != '#') {
      ++i;
      continue;
    }
    const char next = At(text, i + 1);
    // The character after the code letter decides: only a digit there makes a P or C code.
    const bool numbered = IsDigit(At(text, i + 2));
    if ((next == 'P' || next == 'p') && numbered) {
      i += 2;  // a symbol: the font draws it
      continue;
    }
    size_t end = 0;
    std::string replacement;
    const bool replaced = ((next == 'C' || next == 'c') && numbered)
                              ? ReadCommonVarCode(text, i + 1, &end, &replacement)
                              : ReadKeywordCode(text, i + 1, &end, &replacement);
    // On no replacement scanning resumes at the code's end; for a # followed by no letter that is
    // the next character.
    if (!replaced) {
      i = end;
      continue;
    }
    text.replace(i, end - i, replacement);
    // Scanning continues after the inserted text, so a replacement is never expanded again.
    i += replacement.size();
  }
}
