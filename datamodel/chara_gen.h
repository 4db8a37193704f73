// Character generation helpers (cChara::Generate itself is declared with the
// character in chara.h).
#pragma once

#include "datamodel/containers.h"

// A double cut toward zero to an int; NaN and values outside the int range
// give INT_MIN, as the x86 conversion does.
int TruncToInt(double value);

// The growth plan of one stat over a level cap: entry L - 1 holds the growth
// from level L - 1 to L in hundredths (entry 0 stays 0). `timing` moves the
// growth toward early (negative) or late (positive) levels.
void BuildGrowthPlan(int cap, int timing, int base, int top, VECTOR_CLASS<int>& plan);

// 1 with a chance of percent (one decimal) in 100; draws once when percent > 0.
int ChanceRollTenths(double percent);
