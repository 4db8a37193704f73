// The author's test keys F1-F8 during a test play: level-ups, money, the
// linked variable, acting again, healing, HP 1, and every skill.
#pragma once

// Runs test key n (1 = F1 .. 8 = F8) while the worker threads are held.
void RunTestKey(int key);
