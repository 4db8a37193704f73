// The system's string comparison, lstrcmpA and lstrcmpiA, as a word sort of
// CP932 text (not a byte comparison):
// - hyphens and apostrophes are ignored at first, so "co-op" sorts beside
//   "coop";
// - other single-byte symbols (blank and punctuation, in byte order) come
//   before digits, digits before letters, letters compare ignoring case, and
//   half-width katakana and other single-byte characters follow, in byte
//   order; double-byte characters come after every single-byte one, ordered
//   by their two bytes;
// - digits are characters, not numbers: "name10" sorts before "name2";
// - when the texts still tie, the first letter whose case differs decides
//   (lower case first; lstrcmpiA skips this step), and then the bytes (with
//   lstrcmpiA, the bytes with ASCII letters in lower case), so lstrcmpA gives
//   0 only for equal texts.
#pragma once

#include "platform/core/win32.h"

// -1, 0 or 1 as a sorts before, with or after b. A null text sorts first.
int lstrcmpA(LPCSTR a, LPCSTR b);
// The same ignoring the case of ASCII letters.
int lstrcmpiA(LPCSTR a, LPCSTR b);
