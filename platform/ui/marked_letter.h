#pragma once

#include <string>

namespace ui {

// The letter a menu item's or control's text marks with '&', upper case; 0
// when none. "&&" is a plain ampersand, and the second byte of a double-byte
// character is never a mark.
int MarkedLetter(const std::string& text);

}  // namespace ui
