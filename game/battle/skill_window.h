// The skill window of a fighter in the battle's skill and quick selection:
// its SP, then the skill line of each equipped skill of a list, greyed when
// it cannot be used now.
#pragma once

#include <string>

class cBattleChara;
class cHasSkill;
struct SurfaceDesc;

// Colour of a row that cannot be chosen.
constexpr unsigned kGreyedText = 0xFF808080;

// The window at (x, y) with `rows` rows of list from entry `first`.
void DrawSkillWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y, int list, int first, int rows,
                     int quick);
// 1 when entry `slot` of list shows greyed for f: not usable with its SP,
// or not usable in the quick (quick) or the skill command.
int SkillRowGreyed(const cBattleChara& f, int list, int slot, int quick);
// A stock entry's row: name and, unless unlimited, " 在庫 n".
std::string StockRowText(const cHasSkill& entry);
// The party's stock of list at (x, y), `rows` rows from entry `first`.
void DrawStockWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y, int list, int first, int rows);
// The key help of a skill menu of use flag: the list-switch line when more
// than one list has the flag.
std::string SkillMenuKeyHelp(int flag);
// The 608 x 16 description window of skill (list, skill) at (x, y).
void DrawSkillDescription(SurfaceDesc* screen, int list, int skill, int x, int y);
// The list the next-list preview shows after current, or -1 when the
// system does not show it or no other list has the flag.
int PreviewList(int current, int flag);
