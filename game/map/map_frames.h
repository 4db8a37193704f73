// The small windows the map's menus draw over the map: a unit's
// information window, its skills and the party's stock while browsing, the
// placed marks of the roster grid, questions, the list cursor and cell
// frames. Each draws on the back buffer of the drawing
// engine and does nothing without one.
#pragma once

#include <string>

class MapUnit;

namespace mapframes {

// The unit's character information window at the top left.
void DrawUnitInfo(const MapUnit* unit);
// Lines of the unit's comment, which its information window shows under
// itself (0 for none).
int CommentLines(const MapUnit* unit);
// The top of the lists under a unit's information window: 16 pixels lower
// per comment line.
int ListTop(const MapUnit* unit);
// A list being browsed: its type, cursor entry, first row and visible rows.
struct ListView {
  int type, entry, first, rows;
};
// A unit's skills while browsing: the slot window of the list at (16, top),
// the description of the skill on the cursor's entry above it, the next
// list of the flag at (248, top) and the key help under the list.
void DrawSkillBrowse(const MapUnit* unit, const ListView& view, int flag, int top);
// The party's stock while browsing: the held-skill window of the list at
// (16, top) with the held counts, the description of the entry above it,
// the next stock list of the flag at (typeX, top) and the key help.
void DrawStockBrowse(const ListView& view, int flag, int top, int typeX);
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
// The 16 x 16 cursor of an inactive menu level at (x, y).
void DrawInactiveListCursor(int x, int y);
// The 32 x 32 cursor frame of the accessory sheet at pixel (x, y).
void DrawGridCursor(int x, int y);
// A 32 x 32 frame around view cell (col, row).
void DrawCellFrame(int col, int row);

}  // namespace mapframes
