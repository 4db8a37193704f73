// The status window of one fighter: its name and level, then each shown
// parameter with its value in the fight and outside it.
#pragma once

#include <string>

class cBattleChara;
struct SurfaceDesc;

// The window's text for fighter f.
std::string UnitStatusText(const cBattleChara& f);
// The 316 x 160 window at (x, y); nothing for class 0 or in automatic
// battle mode.
void DrawUnitStatusWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y);
