/*
 * Integer arithmetic for event values: each step is done in 64 bits and wrapped back to 32 bits
 * rather than trapping, and the result is then clamped into the caller's range. Multiplication
 * saturates to the range ends when the sign of the wrapped product contradicts the signs of the
 * operands.
 */
#include "game/rules/value_helpers.h"

#include <cstdint>

#include "framework/base/message_text.h"
#include "platform/core/crt.h"

namespace {

int Wrap(int64_t v) { return static_cast<int>(static_cast<uint32_t>(v)); }

// Example: 65536 x 32768 wraps to INT_MIN, while both operands are positive, so the result is hi.
int Multiply(int value, int operand, int lo, int hi) {
  int product = Wrap(static_cast<int64_t>(value) * operand);
  bool signsDiffer = (value < 0) != (operand < 0);
  if (signsDiffer && product > 0) return lo;
  if (!signsDiffer && product < 0) return hi;
  return product;
}

}  // namespace

int AddClampReport(int* p, int delta, int lo, int hi, int* applied) {
  int old = *p;
  AddClamp(p, delta, lo, hi);
  *applied = Wrap(static_cast<int64_t>(*p) - old);
  return *p;
}

int ApplyValueOp(int* p, int operand, int op, int lo, int hi) {
  int64_t v = *p;
  switch (op) {
    case kOpSet:
      *p = operand;
      break;
    case kOpAdd:
      *p = Wrap(v + operand);
      break;
    case kOpSub:
      *p = Wrap(v - operand);
      break;
    case kOpMul:
      *p = Multiply(*p, operand, lo, hi);
      break;
    // In 64 bits so that INT_MIN / -1 wraps instead of trapping.
    case kOpDiv:
      // A zero divisor or modulus leaves the value as it was, and only the clamp applies.
      if (operand != 0) *p = Wrap(v / operand);
      break;
    case kOpMod:
      if (operand != 0) *p = Wrap(v % operand);
      break;
    case kOpPercent:
      *p = MulPercentRound(*p, operand);
      break;
    default:
      break;
  }
  return Clamp(p, lo, hi);
}

int ApplyValueOpScaled(int* p, int operand, int op, char scaled, int base, int lo, int hi) {
  // Example: an operand of 50 with a base of 200 becomes 100 before the operator runs.
  if (scaled) operand = MulPercentRound(base, operand);
  return ApplyValueOp(p, operand, op, lo, hi);
}

bool ChancePercent(int p) { return p > 0 && p >= crt_rand() % 100 + 1; }

int CompareValues(int a, int b, int op) {
  int64_t magnitude = a < 0 ? -static_cast<int64_t>(a) : a;
  switch (op) {
    case kCmpEqual:
      return a == b;
    case kCmpNotEqual:
      return a != b;
    case kCmpAtLeast:
      return a >= b;
    case kCmpAtMost:
      return a <= b;
    case kCmpAbove:
      return a > b;
    case kCmpBelow:
      return a < b;
    case kCmpMultiple:
      // Both multiple tests use the magnitude of a, and a b of 0 counts as dividing everything.
      return b == 0 || magnitude % b == 0;
    case kCmpNotMultiple:
      return b != 0 && magnitude % b != 0;
    default:
      return 0;
  }
}

int GetMaxLineWidth(const std::string& text) {
  int widest = 0;
  size_t start = 0;
  // The loop runs once per line, which includes an empty last line after a trailing newline, and
  // one pass for empty text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    int width = MbTextLength(text.substr(start, end - start).c_str());
    if (width > widest) widest = width;
    start = end + 1;
  }
  return widest;
}
