/*
 * Text formatting, assignment, clamping, rounding and digit-count helpers. Integer arithmetic that
 * may overflow goes through uint32_t, so it wraps instead of being undefined.
 */
#include "datamodel/value_functions.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

std::string& StrFormat(std::string& target, const char* format, ...) {
  // The original formatted into a fixed 4196-byte buffer; this one measures
  // first and so never cuts or overruns.
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a copy is kept for the second pass. For example, "%d"
  // with 123 measures 3, which gives a 4-byte buffer.
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // A zero length (empty output) or a negative one (format error) leaves target empty.
  if (n <= 0) {
    va_end(again);
    target.clear();
    return target;
  }
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, again);
  va_end(again);
  target.assign(buf.data());
  return target;
}

std::string& StrAssign(std::string& target, const std::string& source) {
  target = source;
  return target;
}

const char* StrAssignSz(std::string& target, const char* source) {
  if (!source) {
    target.clear();
    return nullptr;
  }
  target.assign(source);
  // This pointer stays valid only until target changes.
  return target.c_str();
}

int Clamp(int* field, int lo, int hi) {
  if (*field < lo) {
    *field = lo;
  } else if (*field > hi) {
    *field = hi;
  }
  return *field;
}

int AddClamped(int* field, int amount, int lo, int hi) {
  *field = static_cast<int>(static_cast<uint32_t>(*field) + static_cast<uint32_t>(amount));
  return Clamp(field, lo, hi);
}

int PercentRound(int a, int b) {
  int product = static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  double q = product / 100.0;
  // For example, 150 x 33 = 4950 gives 49.5, which rounds to 50; -150 x 33 gives -50.
  q = q >= 0 ? q + 0.5 : q - 0.5;
  return static_cast<int>(q);  // |q| <= 2^31 / 100 + 1: always in range
}

std::string StrMid(const std::string& text, int start, int count) {
  int length = static_cast<int>(std::strlen(text.c_str()));
  if (start < 0) {
    // For example, start -2 with count 5 gives start 0 and count 3.
    count += start;
    start = 0;
  } else if (start > length) {
    return {};
  }
  if (count == 0) return {};
  if (count < 0 || static_cast<int64_t>(start) + count > length) return text.substr(start, length - start);
  return text.substr(start, count);
}

int CountDigitsU(unsigned int value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

int CountDigits(int value) {
  // The negation is done in unsigned arithmetic, so INT_MIN gives 2147483648, which has 10 digits.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return CountDigitsU(magnitude);
}
