/*
 * Provides a percentage roll on RandMod and a ten-step line walk over double coordinates. Both go
 * through TruncToInt, so NaN and out-of-range values give defined integers.
 */
#include "framework/base/chance.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core/crt.h"

namespace {

// Truncation with a defined result for NaN and out-of-range values.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(v);
}

bool Arrived(double x, double y, int tx, int ty) { return TruncToInt(x) == tx && TruncToInt(y) == ty; }

}  // namespace

int ChanceRoll(double percent, int decimals) {
  if (!(percent > 0)) return 0;
  int scale = 1;
  // The scale is 10 to the power decimals, computed in unsigned arithmetic so that a large
  // decimals does not overflow a signed int.
  for (int i = 0; i < decimals; ++i) scale = static_cast<int>(static_cast<uint32_t>(scale) * 10u);
  int x = TruncToInt(percent * scale);
  int range = static_cast<int>(static_cast<uint32_t>(scale) * 100u);
  // With 12.5 and 1 decimal, x is 125 and range is 1000. The roll succeeds when 125 is at least
  // RandMod(1000) + 1.
  return x >= RandMod(range) + 1 ? 1 : 0;
}

int StepLineToward(double* x, double* y, int targetX, int targetY, double speed) {
  if (!x || !y) return 0;
  // The differences are taken in unsigned arithmetic. Only their sign and size are used, to choose
  // each step's direction and the major axis.
  int dx = static_cast<int>(static_cast<uint32_t>(targetX) - static_cast<uint32_t>(TruncToInt(*x)));
  int dy = static_cast<int>(static_cast<uint32_t>(targetY) - static_cast<uint32_t>(TruncToInt(*y)));
  double stepX = dx >= 0 ? 0.1 * speed : -0.1 * speed;
  double stepY = dy >= 0 ? 0.1 * speed : -0.1 * speed;
  int64_t ax = std::llabs(dx), ay = std::llabs(dy);
  bool xMajor = ay < ax;
  int64_t major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  // Error starts at half the major distance. Each sub-step adds minor and moves the minor axis
  // once error reaches major, so dx 4, dy 2 moves y on every second x step.
  int64_t error = major / 2;
  for (int i = 0; i < 10; ++i) {
    error += minor;
    if (error >= major) {
      (xMajor ? *y : *x) += xMajor ? stepY : stepX;
      error -= major;
    }
    (xMajor ? *x : *y) += xMajor ? stepX : stepY;
    // Returns 1 on the first sub-step whose truncated position equals the target, and 0 after ten
    // sub-steps without arriving.
    if (Arrived(*x, *y, targetX, targetY)) return 1;
  }
  return 0;
}
