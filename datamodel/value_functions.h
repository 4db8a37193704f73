// Small value and text functions shared by record and dialog code.
#pragma once

#include <string>
#include <type_traits>

// A grid position: x then y (stored in that order).
struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
};

// Formats into target (no length limit: the buffer grows) and gives target.
std::string& StrFormat(std::string& target, const char* format, ...) __attribute__((format(printf, 2, 3)));
// target := source; gives target.
std::string& StrAssign(std::string& target, const std::string& source);
// target := the C string up to its NUL and gives target's data; null empties
// target and gives null.
const char* StrAssignSz(std::string& target, const char* source);
// Clamps *field into [lo, hi] (below lo: lo; else above hi: hi); gives it.
int Clamp(int* field, int lo, int hi);
// *field += amount (32-bit, wrapping), then Clamp; gives the new value.
int AddClamped(int* field, int amount, int lo, int hi);
// a x b / 100 rounded half away from zero (the product wraps in 32 bits).
int PercentRound(int a, int b);
// The part of text from start for count bytes (text cut at its first NUL;
// a negative start shortens count; past the end: the rest or nothing).
std::string StrMid(const std::string& text, int start, int count);
// Number of decimal digits of the magnitude (1 to 10; 0 has 1).
int CountDigits(int value);
int CountDigitsU(unsigned int value);

// Frees a raw block allocated with new T[] and nulls the variable; nothing
// for null. Only for blocks of trivially destructible elements.
template <class T>
void SafeDelete(T*& block) {
  static_assert(std::is_trivially_destructible_v<T>, "SafeDelete frees raw blocks only");
  if (!block) return;
  delete[] block;
  block = nullptr;
}
