/*
 * Measures CP932 message text by its visible characters. IsMbChar recognises double-byte pairs,
 * and each picture escape counts as one character.
 */
#include "framework/base/message_text.h"

#include "platform/core/cp932.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsEscape(const char* text) { return text[0] == '#' && (text[1] == 'P' || text[1] == 'p'); }

}  // namespace

int IsMbChar(const char* text) {
  if (!text || !text[0]) return 0;
  // Both a lead and a trail byte are required, so a lone lead byte before the NUL counts as one
  // byte and the terminator is not skipped.
  return _ismbblead(static_cast<unsigned char>(text[0])) && _ismbbtrail(static_cast<unsigned char>(text[1]))
             ? 1
             : 0;
}

int ParsePictureEscape(const char* text, std::string& digits) {
  if (!text || !StartsEscape(text)) return 0;
  int found = 0;
  // Dots and double-byte characters are passed over, so "#P1.2" collects "12".
  for (const char* p = text + 2; *p;) {
    if (IsDigit(*p)) {
      digits += *p++;
      ++found;
    } else if (*p == '.') {
      ++p;
    } else if (IsMbChar(p)) {
      p += 2;
    } else {
      break;
    }
  }
  return found ? 1 : 0;
}

int MbTextLength(const char* text) {
  if (!text) return 0;
  int length = 0;
  for (const char* p = text; *p;) {
    if (IsMbChar(p)) {
      p += 2;
      ++length;
    } else if (*p == '\n') {
      ++p;
    } else if (StartsEscape(p)) {
      p += 2;
      while (IsDigit(*p)) ++p;
      if (*p == '.') ++p;
      ++length;
    } else {
      ++p;
      ++length;
    }
  }
  return length;
}
