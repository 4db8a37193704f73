// Comma-separated text files for editing tables in a spreadsheet program:
// a file is rows of cells, one row per line. Cells are split at commas; a
// cell may be quoted ("" inside stands for one quote). A newline always
// ends a cell, so no cell spans lines. Files are text mode (CR LF).
#pragma once

#include <string>
#include <vector>

using CsvRow = std::vector<std::string>;
using CsvRows = std::vector<CsvRow>;

// Parses the cell that starts at pos of line into cell; gives the position
// past the comma or newline that ended it, or the end of the line.
size_t CsvParseField(const std::string& line, size_t pos, std::string* cell);
// Removes leading and trailing blanks, one-byte and full-width, in place.
void TrimSpaces(std::string* text);
// Appends one row per line of text, each cell trimmed. A final newline adds
// no row; a blank line gives a row with one empty cell.
void ParseCsvText(const std::string& text, CsvRows* rows);
// The rows as text: cells joined by ",", every row ended by "\n".
std::string CsvText(const CsvRows& rows);

// What a reader keeps of a file at most: lines, cells of a line, bytes of a
// cell.
struct CsvBounds {
  size_t rows = 0;
  size_t cells = 0;
  size_t cellBytes = 0;
};
// The most bytes a file within the bounds can hold (CR LF line ends, every
// cell quoted with every byte a doubled quote).
size_t CsvBytesWithin(const CsvBounds& bounds);
// As ParseCsvText while the lines keep within the bounds: the first line
// past them (one line too many, a cell too many, a cell too long) and the
// rest are left out, and false is given.
bool ParseCsvTextWithin(const std::string& text, const CsvBounds& bounds, CsvRows* rows);
// Appends the rows of a stored file, reading no more of it than the bounds
// can hold and keeping the rows within them; *whole := false when something
// was left out. 0 when the file cannot be read.
int ReadCsvFileWithin(const char* path, const CsvBounds& bounds, CsvRows* rows, bool* whole);
// Writes the rows as the whole file through a safe save. 0 when the file
// cannot be created or written.
int WriteCsvFile(const char* path, const CsvRows& rows);
// A text cell as the writer stores it: quoted when it holds a comma; its
// quotes doubled (inside the quotes) only when it also holds a comma or
// starts with a quote; any other text unchanged.
std::string CsvQuote(const std::string& text);
