// The party's eleven string variables by keyword, and the expansion of the
// codes a message text may hold: #C<n>[_options]. for a common variable's
// value and #<KEYWORD>. for a string variable (#P<n> is left for the font).
#pragma once

#include <string>

// The keywords of string variables 0 to 10, then an empty end marker.
extern const char* const g_aStringVarKeyword[12];

// Index of a keyword (case ignored), or -1.
int FindStringVarKeyword(const std::string& keyword);
// Replaces the codes of text in place, in one pass; inserted text is not
// expanded again.
void ExpandMessageText(std::string& text);
