// The small windows the map's menus draw over the map: a unit's info, skill
// and stock rows, the placed marks of the roster grid, questions, the list
// cursor and cell frames. Each draws on the back buffer of the drawing
// engine and does nothing without one.
#pragma once

#include <string>

class MapUnit;

namespace mapframes {

// The unit's name, class level and HP/SP in a box at the top left.
void DrawUnitInfo(const MapUnit* unit);
// The unit's skills of one list, rows from first on.
void DrawSkillRows(const MapUnit* unit, int type, int first, int rows);
// The party's stock of one list with the held counts, rows from first on.
void DrawStockRows(int type, int first, int rows);
// Entries of the party's stock list of a type.
int StockRowCount(int type);
// Marks the roster cells at (x, y) whose map unit is on the map; units
// holds the roster's 64 map units.
void MarkPlacedRosterCells(int x, int y, const MapUnit* units);
// The left edge of a question box for its text.
int QuestionLeft(const std::string& text);
// A question box at (x, 224) with its cursor.
void DrawQuestion(int x, const std::string& text);
// The 16 x 16 menu cursor at the cursor's pixel position.
void DrawListCursor();
// A 32 x 32 frame around view cell (col, row).
void DrawCellFrame(int col, int row);

}  // namespace mapframes
