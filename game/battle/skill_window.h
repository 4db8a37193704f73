// The skill window of a fighter in the battle's skill and quick selection:
// its SP, then one row per equipped skill of a list, greyed when it cannot
// be used now.
#pragma once

class cBattleChara;
struct SurfaceDesc;

// Colour of a row that cannot be chosen.
constexpr unsigned kGreyedText = 0xFF808080;

// The window at (x, y) with `rows` rows of list from entry `first`.
void DrawSkillWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y, int list, int first, int rows,
                     int quick);
// 1 when entry `slot` of list shows greyed for f.
int SkillRowGreyed(const cBattleChara& f, int list, int slot);
