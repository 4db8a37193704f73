#include "editor/database/csv_file.h"

#include <cstdint>

#include "framework/base/message_text.h"
#include "platform/core/files.h"
#include "platform/core/text_file.h"

namespace {

const char kWideSpace[] = "　";

bool StartsWideSpace(const std::string& text, size_t pos) { return text.compare(pos, 2, kWideSpace) == 0; }

// Copies a quoted part, pos on its opening quote; gives the position after
// the closing quote (or at a newline or the end).
size_t CopyQuoted(const std::string& line, size_t pos, std::string* cell) {
  for (++pos; pos < line.size() && line[pos] != '\n'; ++pos) {
    if (line[pos] != '"') {
      *cell += line[pos];
    } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
      *cell += '"';
      ++pos;
    } else {
      return pos + 1;
    }
  }
  return pos;
}

}  // namespace

size_t CsvParseField(const std::string& line, size_t pos, std::string* cell) {
  cell->clear();
  if (pos < line.size() && line[pos] == '"') pos = CopyQuoted(line, pos, cell);
  while (pos < line.size() && line[pos] != ',' && line[pos] != '\n') *cell += line[pos++];
  return pos < line.size() ? pos + 1 : pos;
}

void TrimSpaces(std::string* text) {
  size_t front = 0;
  while (front < text->size()) {
    if ((*text)[front] == ' ') {
      ++front;
    } else if (StartsWideSpace(*text, front)) {
      front += 2;
    } else {
      break;
    }
  }
  text->erase(0, front);
  // Character starts, so a trail byte is never taken for a blank.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text->size(); i += IsMbChar(text->c_str() + i) ? 2 : 1) starts.push_back(i);
  size_t end = text->size();
  while (!starts.empty()) {
    size_t last = starts.back();
    bool blank = end - last == 1 ? (*text)[last] == ' ' : StartsWideSpace(*text, last);
    if (!blank) break;
    end = last;
    starts.pop_back();
  }
  text->resize(end);
}

namespace {

// One line per row, each cell trimmed, while the bounds hold; false at the
// first line past them.
bool ParseLines(const std::string& text, const CsvBounds& bounds, CsvRows* rows) {
  size_t start = 0, kept = 0;
  while (start < text.size()) {
    if (kept == bounds.rows) return false;
    size_t newline = text.find('\n', start);
    size_t end = newline == std::string::npos ? text.size() : newline + 1;
    std::string line = text.substr(start, end - start);
    CsvRow row;
    size_t pos = 0;
    do {
      std::string cell;
      pos = CsvParseField(line, pos, &cell);
      TrimSpaces(&cell);
      if (row.size() == bounds.cells || cell.size() > bounds.cellBytes) return false;
      row.push_back(std::move(cell));
    } while (pos < line.size());
    rows->push_back(std::move(row));
    ++kept;
    start = end;
  }
  return true;
}

constexpr CsvBounds kNoBounds{SIZE_MAX, SIZE_MAX, SIZE_MAX};

}  // namespace

void ParseCsvText(const std::string& text, CsvRows* rows) { ParseLines(text, kNoBounds, rows); }

size_t CsvBytesWithin(const CsvBounds& bounds) {
  // A cell: its bytes doubled, two quotes and a comma; a line: its CR LF.
  return bounds.rows * (bounds.cells * (2 * bounds.cellBytes + 3) + 2);
}

bool ParseCsvTextWithin(const std::string& text, const CsvBounds& bounds, CsvRows* rows) {
  return ParseLines(text, bounds, rows);
}

int ReadCsvFileWithin(const char* path, const CsvBounds& bounds, CsvRows* rows, bool* whole) {
  *whole = true;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  const size_t most = CsvBytesWithin(bounds);
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  bool ok = true;
  while (bytes.size() <= most && (ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) &&
         read > 0)
    bytes.append(buffer, read);
  CloseHandle(file);
  if (!ok) return 0;
  if (bytes.size() > most) {
    // Only whole lines of what the bounds can hold.
    bytes.resize(most);
    bytes.resize(bytes.rfind('\n') == std::string::npos ? 0 : bytes.rfind('\n') + 1);
    *whole = false;
  }
  if (!ParseCsvTextWithin(FromCrLf(bytes), bounds, rows)) *whole = false;
  return 1;
}

std::string CsvText(const CsvRows& rows) {
  std::string text;
  for (const CsvRow& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) text += ',';
      text += row[i];
    }
    text += '\n';
  }
  return text;
}

int WriteCsvFile(const char* path, const CsvRows& rows) { return WriteTextFile(path, CsvText(rows)) ? 1 : 0; }

std::string CsvQuote(const std::string& text) {
  const bool comma = text.find(',') != std::string::npos;
  const bool quote = text.find('"') != std::string::npos;
  // A leading quote, or a quote beside a comma, would not read back whole
  // unless its quotes are doubled; any other quote is written as it is.
  if (!comma && (text.empty() || text[0] != '"')) return text;
  if (!quote) return "\"" + text + "\"";
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}
