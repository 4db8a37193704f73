// The C heap of a program that allocates much as it starts: it grows and
// shrinks in steps of many megabytes instead of a system call every few
// pages (each one costly where page tables are virtualised). Untouched
// pages of a step cost no memory.
#pragma once

void UseLargeHeapSteps();
