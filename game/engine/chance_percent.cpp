/*
 * Passes when p is at least crt_rand() % 100 + 1; for p <= 0 the && stops first, so no number is
 * drawn.
 */
#include "game/engine/chance_percent.h"

#include "platform/core/crt.h"

bool ChancePercent(int p) { return p > 0 && p >= crt_rand() % 100 + 1; }
