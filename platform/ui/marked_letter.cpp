/*
 * Scans the text byte by byte for an '&' mark, skipping each double-byte character whole and each
 * '&&' pair; a trailing '&' marks nothing.
 */
#include "platform/ui/marked_letter.h"

#include <cctype>

#include "platform/core/cp932.h"

namespace ui {

int MarkedLetter(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (_ismbblead(c)) {
      ++i;
      continue;
    }
    if (c != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::toupper(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

}  // namespace ui
