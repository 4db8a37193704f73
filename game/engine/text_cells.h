// The cell layout of the game's text: every character, space or picture tag
// takes one cell of the font's cell size; "\n" starts a new line.
#pragma once

#include <string>
#include <vector>

// One drawn cell of a laid-out text.
struct TextCell {
  int x = 0, y = 0;   // the cell's offset from the text's top-left
  std::string glyph;  // one or two bytes; empty for a picture
  int picture = -1;   // the tag's picture number, -1 for a character
};

// True when text starts with a picture tag ("#P" or "#p", digits, an
// optional "."); digits gets its digits and length (when given) the bytes
// the tag takes.
bool ParseIconTag(const char* text, std::string* digits, int* length = nullptr);

// Cells of one line (up to "\n" or the end).
int CountTextCells(const char* line);

// Width and height in pixels: the longest line's cells by the line count.
void MeasureTextCells(const char* text, int cellWidth, int cellHeight, int* width, int* height);

// The cells that draw something, in text order (spaces and the full-width
// space take their cell and draw nothing).
std::vector<TextCell> LayOutTextCells(const char* text, int cellWidth, int cellHeight);

// The x shift of a bracket in a proportional face drawn uncentred: a quarter
// cell for "(", ")", "{", "}" and their full-width forms, else 0.
int BracketShift(const std::string& glyph, const char* faceName, int centred, int cellWidth);
