// Small computations: the percentage chance roll and the line stepper.
#pragma once

// 1 with a chance of percent in 100, given with `decimals` decimal places
// (ChanceRoll(12.5, 1) is 125 in 1000). 0 when percent <= 0. Draws one
// rand() when percent > 0.
int ChanceRoll(double percent, int decimals);

// Moves (x, y) toward the integer target in up to ten sub-steps of
// 0.1 * speed along the major axis (a Bresenham walk). 1 as soon as both
// coordinates, truncated, equal the target.
int StepLineToward(double* x, double* y, int targetX, int targetY, double speed);
