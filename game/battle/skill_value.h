// One skill line of the character and shop windows: the category symbol
// and name, the uses or SP column and the price column.
#pragma once

#include <string>

class cSkill;
struct SurfaceDesc;

// What the price column shows.
enum SkillPriceColumn { kPriceNone = 0, kPriceBuy = 1, kPriceSell = 2 };

// The line's options; uses is the slot's remaining uses.
struct SkillValueLine {
  int list = 0;        // the skill's list (for its category symbol)
  int uses = 0;        // remaining uses of a limited-use skill
  int resource = 1;    // show the uses or SP column
  int price = kPriceNone;
  std::string unit;    // the currency unit after the price
  int greyed = 0;
};

// The symbol tag and name ("#P<symbol>.<name>"), or the name alone when the
// category has no symbol table entry.
std::string SkillLineText(const cSkill& skill, int list);
// Where the price column with this unit ends, from the line's x.
int SkillPriceColumnEnd(const std::string& unit);
// Draws the line at (x, y); nothing for skill id 0.
void DrawSkillValue(SurfaceDesc* screen, const cSkill& skill, int id, int x, int y, const SkillValueLine& line);
