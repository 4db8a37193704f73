// The percentage chance test of the game's scenes.
#pragma once

// True with a chance of p in 100: never for p <= 0 (no number drawn),
// always from 100 on. Draws from the calling thread's sequence.
bool ChancePercent(int p);
