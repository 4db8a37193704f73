// The integer value rules shared by the battle, the character rules, the
// party and the menus: percent rounding, add with clamp, the seven value
// operators, percent chances, comparisons by operator number.
//
// Other names in use: PercentRound (datamodel) is MulPercentRound.
#pragma once

#include <string>

#include "datamodel/value_functions.h"

// Value operators by number (events and compatibility influences).
enum ValueOp { kOpSet = 0, kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpPercent };
// Comparison operators by number (every condition).
enum CompareOp {
  kCmpEqual = 0,
  kCmpNotEqual,
  kCmpAtLeast,
  kCmpAtMost,
  kCmpAbove,
  kCmpBelow,
  kCmpMultiple,
  kCmpNotMultiple
};

// a x b (wrapping in 32 bits) / 100, rounded half away from zero.
inline int MulPercentRound(int a, int b) { return PercentRound(a, b); }
// *p += delta (wrapping), then clamped into [lo, hi]; gives *p.
inline int AddClamp(int* p, int delta, int lo, int hi) { return AddClamped(p, delta, lo, hi); }
// As AddClamp; *applied gets the change actually made (new - old).
int AddClampReport(int* p, int delta, int lo, int hi, int* applied);
// Applies value operator op with operand to *p, then clamps into [lo, hi]
// (an unknown op only clamps); gives *p.
int ApplyValueOp(int* p, int operand, int op, int lo, int hi);
// As ApplyValueOp; with scaled non-zero the operand is first taken as a
// percentage of base.
int ApplyValueOpScaled(int* p, int operand, int op, char scaled, int base, int lo, int hi);
// True with a chance of p in 100 from the game's generator: never for
// p <= 0 (no number drawn), always from 100 on.
bool ChancePercent(int p);
// 1 when a and b satisfy comparison operator op, else 0 (also for an
// unknown op).
int CompareValues(int a, int b, int op);
// The largest visible length among the lines of text (lines end at "\n").
int GetMaxLineWidth(const std::string& text);
