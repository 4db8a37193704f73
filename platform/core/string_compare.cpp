/*
 * Orders two strings as lstrcmpA and lstrcmpiA do, in three passes. The first compares characters
 * by sort group and weight, skipping '-' and apostrophes. On a tie, lstrcmpA then compares case.
 * Last, raw bytes break the tie, with ASCII case folded for lstrcmpiA.
 */
#include "platform/core/string_compare.h"

#include <vector>

#include "platform/core/cp932.h"

namespace {

// One character: its sort group and weight inside the group, and its case.
struct Unit {
  int group = 0;
  unsigned weight = 0;
  int upper = 0;
};

// The order here is the sort order: symbols, then digits, letters, other single bytes and
// double-byte characters.
enum Group { kSymbol, kDigit, kLetter, kOtherSingle, kDouble };

bool IsIgnored(unsigned char c) { return c == '-' || c == '\''; }

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

Unit SingleUnit(unsigned char c) {
  Unit u;
  u.weight = Lower(c);
  u.upper = c >= 'A' && c <= 'Z';
  if (c >= '0' && c <= '9') {
    u.group = kDigit;
  } else if (u.weight >= 'a' && u.weight <= 'z') {
    u.group = kLetter;
  } else {
    u.group = c < 0x80 ? kSymbol : kOtherSingle;
  }
  return u;
}

// The characters that take part in the first comparison.
std::vector<Unit> Units(const char* text) {
  std::vector<Unit> units;
  for (size_t i = 0; text[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte with no trail byte before the end is weighed as a single byte.
    if (_ismbblead(c) && text[i + 1]) {
      Unit u;
      u.group = kDouble;
      // Lead byte times 256 plus trail byte, so double-byte characters sort in code order.
      u.weight = (c << 8) | static_cast<unsigned char>(text[++i]);
      units.push_back(u);
    } else if (!IsIgnored(c)) {
      units.push_back(SingleUnit(c));
    }
  }
  return units;
}

int Sign(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int CompareWeights(const std::vector<Unit>& a, const std::vector<Unit>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].group != b[i].group) return Sign(a[i].group - b[i].group);
    if (a[i].weight != b[i].weight) return Sign(static_cast<long long>(a[i].weight) - b[i].weight);
  }
  return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

// Called only when the weights tie, so the units pair up one to one.
int CompareCase(const std::vector<Unit>& a, const std::vector<Unit>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    // The first case difference decides, and uppercase sorts after lowercase: "A" against "a"
    // gives 1.
    if (a[i].upper != b[i].upper) return a[i].upper ? 1 : -1;
  }
  return 0;
}

int CompareBytes(const char* a, const char* b, bool foldCase) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (foldCase) {
      x = Lower(x);
      y = Lower(y);
    }
    // This breaks ties the ignored characters left: "a-b" against "ab" compares '-' (0x2D) with
    // 'b' (0x62), giving -1.
    if (x != y || !x) return Sign(static_cast<int>(x) - static_cast<int>(y));
  }
}

int Compare(const char* a, const char* b, bool ignoreCase) {
  // A null string sorts before any string, and two nulls are equal.
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  std::vector<Unit> ua = Units(a), ub = Units(b);
  if (int r = CompareWeights(ua, ub)) return r;
  if (!ignoreCase) {
    if (int r = CompareCase(ua, ub)) return r;
  }
  return CompareBytes(a, b, ignoreCase);
}

}  // namespace

int lstrcmpA(LPCSTR a, LPCSTR b) { return Compare(a, b, false); }

int lstrcmpiA(LPCSTR a, LPCSTR b) { return Compare(a, b, true); }
