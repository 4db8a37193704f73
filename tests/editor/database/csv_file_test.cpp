/*
 * Tests the CSV reader and writer. ParseCsvText's splitting and quoting rules are checked as a
 * parameter table, then files are written and read in a temporary folder, including failures and
 * reads held to a CsvBounds. ReadCsvFileWithin reports success by its return value and a cut-short
 * read by its whole flag. ParseCsvTextWithin, given the text that a text-mode read yields, must
 * agree with it, and CsvQuote's output must parse back to its input.
 */
#include "editor/database/csv_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.h"

namespace {

struct ReadCase {
  const char* text;
  CsvRows rows;
};

class CsvReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvReadTest, SplitsLinesIntoTrimmedCells) {
  CsvRows rows;
  ParseCsvText(GetParam().text, &rows);
  EXPECT_EQ(rows, GetParam().rows);
}

// Cells lose spaces and full-width spaces but keep tabs; an empty line is one empty cell, empty
// text gives no rows, and text after a closing quote joins the cell.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvReadTest,
    ::testing::Values(
        ReadCase{"a,b\n", {{"a", "b"}}}, ReadCase{"a,b", {{"a", "b"}}},  // last line without newline
        ReadCase{"a,\n", {{"a", ""}}}, ReadCase{"a\n\nb\n", {{"a"}, {""}, {"b"}}}, ReadCase{"", {}},
        ReadCase{"\"x,y\",z\n", {{"x,y", "z"}}}, ReadCase{"\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
        ReadCase{"\"ab\"cd,e\n", {{"abcd", "e"}}},     // text after the closing quote
        ReadCase{"\"open,\nb\n", {{"open,"}, {"b"}}},  // a newline ends quotes too
        ReadCase{" 12 ,　12　,　 12 　\n", {{"12", "12", "12"}}}, ReadCase{"\t12\t\n", {{"\t12\t"}}},
        // ends in the bytes of "　" but they are "＝" and "@"
        ReadCase{"＝@\n", {{"＝@"}}}));

// Bounds that hold every file the tests below write.
constexpr CsvBounds kRoomy{10, 10, 8192};

TEST(CsvFileTest, LongLinesReadWhole) {
  TempFolder folder;
  // A 2047-byte line and a 5000-byte line with a second cell both come back whole, with their CR
  // LF endings gone.
  const std::string exact(2047, 'x'), longer(5000, 'y');
  std::ofstream("long.csv", std::ios::binary) << exact << "\r\n" << longer << ",z\r\n";
  CsvRows rows;
  bool whole = false;
  ASSERT_EQ(ReadCsvFileWithin("long.csv", kRoomy, &rows, &whole), 1);
  EXPECT_TRUE(whole);
  EXPECT_EQ(rows, (CsvRows{{exact}, {longer, "z"}}));
}

TEST(CsvFileTest, WritesCrLfAndReadsItBack) {
  TempFolder folder;
  const CsvRows rows{{"スキル", "a"}, {""}, {"1", "2", ""}};
  ASSERT_EQ(WriteCsvFile("out.csv", rows), 1);
  std::ifstream in("out.csv", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty row writes an empty line, and a trailing empty cell writes a trailing comma.
  EXPECT_EQ(bytes, "スキル,a\r\n\r\n1,2,\r\n");
  CsvRows back;
  bool whole = false;
  ASSERT_EQ(ReadCsvFileWithin("out.csv", kRoomy, &back, &whole), 1);
  EXPECT_TRUE(whole);
  EXPECT_EQ(back, rows);
}

TEST(CsvFileTest, FailuresReturnZero) {
  TempFolder folder;
  CsvRows rows;
  bool whole = true;
  EXPECT_EQ(ReadCsvFileWithin("missing.csv", kRoomy, &rows, &whole), 0);
  // Writing into a missing folder fails without creating the folder, while no rows still write, as
  // an empty file.
  EXPECT_EQ(WriteCsvFile("no_folder\\out.csv", {{"a"}}), 0);
  EXPECT_FALSE(std::filesystem::exists("no_folder"));
  EXPECT_EQ(WriteCsvFile("empty.csv", {}), 1);
  EXPECT_EQ(std::filesystem::file_size("empty.csv"), 0u);
}

// A reader keeps no more than the bounds: a wrong file costs what a right
// one of the largest size does, whatever its length.
TEST(CsvFileTest, ReadingWithinBoundsKeepsNoMoreThanThem) {
  TempFolder folder;
  CsvBounds bounds;
  bounds.rows = 3;
  bounds.cells = 2;
  bounds.cellBytes = 4;
  // With 3 rows, 2 cells and 4 bytes a cell, reading stops at the first row past a bound and keeps
  // only the rows before it, so the oversized middle row also drops the e after it; 4 << 20 is 4
  // MiB.
  const struct {
    const char* what;
    std::string bytes;
    CsvRows rows;
    bool whole;
  } cases[] = {
      {"at the bounds", "ab,cd\r\n\r\n\"abcd\"\r\n", {{"ab", "cd"}, {""}, {"abcd"}}, true},
      {"a line too many", "a\r\nb\r\nc\r\nd\r\n", {{"a"}, {"b"}, {"c"}}, false},
      {"a cell too many", "a\r\nb,c,d\r\ne\r\n", {{"a"}}, false},
      {"a cell too long", "a,bcdef\r\n", {}, false},
      {"millions of empty lines", std::string(4 << 20, '\n'), {{""}, {""}, {""}}, false},
      {"one endless line", std::string(4 << 20, 'x'), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream("in.csv", std::ios::binary | std::ios::trunc) << c.bytes;
    CsvRows rows, parsed;
    // The flag starts opposite to the expected value to prove the read writes it; the read still
    // returns 1 when cut short.
    bool whole = !c.whole;
    ASSERT_EQ(ReadCsvFileWithin("in.csv", bounds, &rows, &whole), 1);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(whole, c.whole);
    std::string text = c.bytes;  // as the file reads in text mode
    // Erasing the CR of each CR LF gives what a text-mode read yields, so the in-memory parser
    // sees the same lines.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    EXPECT_EQ(ParseCsvTextWithin(text, bounds, &parsed), c.whole);
    // Only the parsed copy's row count is checked against the bound.
    EXPECT_LE(parsed.size(), bounds.rows);
  }
  CsvRows rows;
  bool whole = true;
  EXPECT_EQ(ReadCsvFileWithin("missing.csv", bounds, &rows, &whole), 0);
}

TEST(CsvFileTest, QuotedTextReadsBackUnchanged) {
  // Each text, quoted and followed by another cell, must parse back unchanged.
  for (const char* text : {"plain", "a,b", "a\"b", "\"a,b\"", "x\"\",y", "\"", ","}) {
    CsvRows rows;
    ParseCsvText(CsvQuote(text) + ",next\n", &rows);
    EXPECT_EQ(rows, (CsvRows{{text, "next"}})) << text;
  }
  EXPECT_EQ(CsvQuote("plain"), "plain");
  // Quotes are added only when needed, and an inner quote is doubled.
  EXPECT_EQ(CsvQuote("a,\"b"), "\"a,\"\"b\"");
}

}  // namespace
