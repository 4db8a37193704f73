/*
 * Tests the skill CSV conversion: ExportSkillCsv turns a skill list into rows, CsvText,
 * WriteCsvFile, ParseCsvText and ParseCsvTextWithin move rows to and from text, and ImportSkillCsv
 * checks rows against a list and a type name before it fills the skills. As these tests trace it,
 * a file has the type heading in row 3, the type name in row 4, the column headings in row 8 and
 * one data row per skill from row 9, numbered from 1. A failed check shows one box with the
 * caption エラー and leaves every skill untouched, while an out-of-range value is clamped, reported,
 * and the import still passes.
 */
#include "editor/database/skill_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/services.h"
#include "tests/support/temp_folder.h"

namespace {

// Reads the file as raw bytes, so line ends and text are compared exactly as written.
std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One entry more than count is made; exports number their data rows from 1, so Skills(1) yields a
// single data row numbered 1.
VECTOR_CLASS<cSkill> Skills(int count) {
  VECTOR_CLASS<cSkill> skills;
  skills.resize(static_cast<size_t>(count) + 1);
  return skills;
}

// The default type name matches the one the imports below pass, so an unchanged export passes the
// type check.
CsvRows Exported(const VECTOR_CLASS<cSkill>& skills, const char* typeName = "スキル01") {
  CsvRows rows;
  ExportSkillCsv(&rows, skills, SkillCsvColumns(), typeName);
  return rows;
}

class SkillCsvTest : public ::testing::Test {
 protected:
  // Resetting the services between tests leaves MessageBoxCalls holding only the current test's
  // boxes, which the empty-box checks rely on.
  void SetUp() override { headless::ResetServices(); }
  void TearDown() override { headless::ResetServices(); }
};

// The expected text is two notes, a blank line, the type heading and name, a blank line, the hint,
// limit and heading rows, then one data row, each ending in CRLF; the default skill shows 99 for
// stock, 50 for the use limit, 100 for hit and damage, 200 for scale and 255 for opacity, the
// sense corrections as 0.0, the sort number as 0.00 and an empty memo after the last comma.
TEST_F(SkillCsvTest, DefaultSkillExportsByteExact) {
  TempFolder folder;
  ASSERT_EQ(WriteCsvFile("out.csv", Exported(Skills(1))), 1);
  const std::string expected =
      "テキストエディタではなくExcelで編集してください。\r\n"
      "※データ行より上（設定値以外）は原則編集禁止。データが読み込めなくなる可能性があります。\r\n"
      "\r\n"
      "データタイプ\r\n"
      "スキル01\r\n"
      "\r\n"
      "ヒント→,,,0なら売却不可,,,,,,,,,,店用,,,,防具タイプのみ有効,,,,,"
      "ここから「サブ効果A」枠。スキルの対象への追加効果"
      "（武器防具タイプなら自分）,,,,,,,,,ここから「サブ効果B」枠。オート戦闘で「装備」時のみ上昇,,,,,,,,,,"
      "255で完全に不透明,"
      "ただのメモ欄。ゲームにもエディターにも表示されない。\r\n"
      "制限→,8文字まで,38文字まで,0～999999,0～99,0～999,0～99,0～99,0～100,0.0～100.0,0～100,0～100,0."
      "0～100.0,"
      "0.00～999.99,0～999,0～999,0～100,-999～999,0～999,-999999～999999,0～999,0～999,-999999～999999,-"
      "999999～999999,"
      "-999999～999999,-999999～999999,-999999～999999,-999999～999999,-999999～999999,-999999～999999,-"
      "999999～999999,"
      "-999999～999999,-999999～999999,-999999～999999,-999999～999999,-999999～999999,-999999～999999,-"
      "999999～999999,"
      "-999999～999999,-999999～999999,1～900,0～255,\r\n"
      "No.,スキル名_d,説明_d,値段_d,最大所持数_d,消費SP_d,回数制限_d,必要センス_d,習得確率(%)_d,"
      "センスによる習得確率の補正（＋センス×N）_d,習得LV（最小）_d,習得LV（最大）_d,"
      "センスによる習得LVの補正（－センス×N）_d,"
      "ソート番号_d,ランク（最小）_d,ランク（最大）_d,レアリティ_d,属性値_d,命中率(%)_d,効果値_d,"
      "ダメージ修正(%)_d,必殺率(%)_d,"
      "A-HP_d,A-SP_d,A-攻撃_d,A-守備_d,A-魔力_d,A-抵抗_d,A-技能_d,A-反応_d,A-敏捷_d,B-HP_d,B-SP_d,B-攻撃_d,B-"
      "守備_d,"
      "B-魔力_d,B-抵抗_d,B-技能_d,B-反応_d,B-敏捷_d,拡大率(%)_d,透明度_d,Memo\r\n"
      "1,,,0,99,0,50,1,0,0.0,0,0,0.0,0.00,0,0,0,0,100,0,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,200,255,"
      "\r\n";
  EXPECT_EQ(FileBytes("out.csv"), expected);
}

// The largest legal file (every skill a list can hold, the longest texts
// made of symbol codes, padded rows) is read whole; one more data row, or
// rows far past it are not, and are refused at the count check.
TEST_F(SkillCsvTest, TheLargestLegalFileFitsTheBoundsAndNoMore) {
  // 38 copies of the five-byte #P99. fill the 38-character description limit with escapes, each of
  // which counts as one character, so the text is as long in bytes as a legal description gets.
  constexpr int kMostSkills = 999;
  VECTOR_CLASS<cSkill> skills = Skills(kMostSkills);
  std::string longest;
  for (int i = 0; i < 38; ++i) longest += "#P99.";
  for (cSkill& skill : skills) skill.m_strComment = longest;
  CsvRows rows = Exported(skills);
  // 43 cells is the heading row's width, No. and 42 columns; padding every shorter row to it gives
  // the widest shape a legal file has.
  for (CsvRow& row : rows) row.resize(std::max<size_t>(row.size(), 43));
  CsvRows kept;
  // The whole text parses within SkillCsvBounds with no row lost, and its byte size stays within
  // CsvBytesWithin, so the bounds admit this largest file.
  ASSERT_TRUE(ParseCsvTextWithin(CsvText(rows), SkillCsvBounds(), &kept));
  EXPECT_EQ(kept, rows);
  EXPECT_LE(CsvText(rows).size(), CsvBytesWithin(SkillCsvBounds()));

  // Numbered rows far past the largest list: only what the bounds hold is
  // kept, and that is already more than any list has.
  for (int k = kMostSkills + 1; k <= 3 * kMostSkills; ++k) {
    // Each copy of the last row takes the next number, so the rows stay in order and only their
    // count is wrong, growing from 999 data rows to 2997.
    rows.push_back(rows.back());
    rows.back()[0] = std::to_string(k);
  }
  kept.clear();
  // Parsing stops at SkillCsvBounds().rows and returns false, yet kept holds the rows up to that
  // bound, and the import then refuses them by count and leaves the description of skill 1 empty.
  EXPECT_FALSE(ParseCsvTextWithin(CsvText(rows), SkillCsvBounds(), &kept));
  EXPECT_EQ(kept.size(), SkillCsvBounds().rows);
  VECTOR_CLASS<cSkill> target = Skills(kMostSkills);
  EXPECT_EQ(ImportSkillCsv(&target, &kept, SkillCsvColumns(), "スキル01", false), 0);
  EXPECT_EQ(
      headless::MessageBoxCalls().back().text,
      "不正なファイルです。データ数が一致しません。（csvファイルのデータ 1022個 ≠ ゲームのデータ 999個）");
  EXPECT_TRUE(target[1].m_strComment.empty());
  // Cut where a list of that size would end, the rows still do not pass.
  kept.resize(9 + kMostSkills);
  EXPECT_EQ(ImportSkillCsv(&target, &kept, SkillCsvColumns(), "スキル01", false), 0);
  EXPECT_EQ(
      headless::MessageBoxCalls().back().text,
      "不正なファイルです。データ数が一致しません。（csvファイルのデータ 1000個 ≠ ゲームのデータ 999個）");
  EXPECT_TRUE(target[1].m_strComment.empty());
}

TEST_F(SkillCsvTest, PathAndTypeNameCarryTheListNumber) {
  // The list number is written with two digits: 1 gives Skill01 and スキル01, while 12 stays 12.
  EXPECT_EQ(SkillCsvPath(1), "csv\\Skill01.csv");
  EXPECT_EQ(SkillCsvPath(12), "csv\\Skill12.csv");
  EXPECT_EQ(SkillCsvTypeName(3), "スキル03");
}

// Rows of a file for two skills, changed by each case before the import.
struct CheckCase {
  // label names the case, damage changes the exported rows before the import, and a null message
  // means the import has to pass.
  const char* label;
  void (*damage)(CsvRows* rows);
  const char* message;  // null: the import passes
};

class SkillCsvCheckTest : public SkillCsvTest, public ::testing::WithParamInterface<CheckCase> {};

// The source names skill 1 and prices skill 2; a passing import copies both into the blank list,
// while a failing one leaves the empty name and price 0, showing that no skill is written when any
// check fails.
TEST_P(SkillCsvCheckTest, FirstFailedCheckIsReportedAndNothingChanges) {
  VECTOR_CLASS<cSkill> source = Skills(2);
  source[1].m_strName = "火球";
  source[2].m_nPrice = 70;
  CsvRows rows = Exported(source);
  GetParam().damage(&rows);
  VECTOR_CLASS<cSkill> skills = Skills(2);
  const int result = ImportSkillCsv(&skills, &rows, SkillCsvColumns(), "スキル01");
  const auto calls = headless::MessageBoxCalls();
  if (!GetParam().message) {
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(skills[1].m_strName, "火球");
    EXPECT_EQ(skills[2].m_nPrice, 70);
    return;
  }
  EXPECT_EQ(result, 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, GetParam().message);
  EXPECT_EQ(calls[0].caption, "エラー");
  EXPECT_EQ(skills[1].m_strName, "");
  EXPECT_EQ(skills[2].m_nPrice, 0);
}

const char kBadType[] = "不正なファイルです。データタイプのセルが不正です。";
const char kBadNumber[] =
    "不正なファイルです。「No.」列が1列目にないかデータ番号が昇順（1～X）に並んでいない可能性があります。";

// A moved type heading passes only with its name under it, in the same column and the next row; a
// name in another column, a heading in the last row with no row after it, or an empty file fail
// the type check; row 8 must start with No., the data numbers must run 1, 2 in the first column
// with no blank row after them, and one row short gives a count of 1 against 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillCsvCheckTest,
    ::testing::Values(
        CheckCase{"as_written", [](CsvRows*) {}, nullptr},
        CheckCase{"padded_to_43_cells",
                  [](CsvRows* rows) {
                    // Data rows gain blank cells up to the heading row's width, and the short rows
                    // above them grow to the same width.
                    for (CsvRow& row : *rows) row.resize(43);
                  },
                  nullptr},
        CheckCase{"type_cell_moved_right",
                  [](CsvRows* rows) {
                    (*rows)[3] = {"", "データタイプ"};
                    (*rows)[4] = {"", "スキル01"};
                  },
                  nullptr},
        CheckCase{"empty", [](CsvRows* rows) { rows->clear(); }, kBadType},
        CheckCase{"other_list", [](CsvRows* rows) { (*rows)[4][0] = "スキル02"; }, kBadType},
        CheckCase{"type_name_in_other_column",
                  [](CsvRows* rows) {
                    (*rows)[4] = {"", "スキル01"};
                  },
                  kBadType},
        CheckCase{"type_cell_in_last_row",
                  [](CsvRows* rows) {
                    // Removing the name row and appending the heading last leaves no row below the
                    // heading to carry the name.
                    rows->erase(rows->begin() + 4);
                    rows->push_back({"データタイプ"});
                  },
                  kBadType},
        CheckCase{"no_header", [](CsvRows* rows) { (*rows)[8][0] = "番号"; },
                  "不正なファイルです。「No.」セルがありません。"},
        CheckCase{"misnumbered", [](CsvRows* rows) { (*rows)[10][0] = "3"; }, kBadNumber},
        CheckCase{"number_not_first",
                  [](CsvRows* rows) {
                    // Heading and data rows shift right by one, so No. and the numbers end up in
                    // column 1 instead of 0.
                    for (size_t r = 8; r < rows->size(); ++r) (*rows)[r].insert((*rows)[r].begin(), "");
                  },
                  kBadNumber},
        CheckCase{"blank_line_after_data", [](CsvRows* rows) { rows->push_back({""}); }, kBadNumber},
        CheckCase{
            "fewer_rows", [](CsvRows* rows) { rows->pop_back(); },
            "不正なファイルです。データ数が一致しません。（csvファイルのデータ 1個 ≠ ゲームのデータ 2個）"}),
    [](const auto& info) { return std::string(info.param.label); });

// One cell of skill 1 read through one column.
struct ValueCase {
  // column is found by name in the heading row, cell replaces skill 1's value there, check reads
  // the field afterwards and message is the one box expected.
  const char* column;
  const char* cell;
  void (*check)(const cSkill& skill);
  const char* message;  // null: no box
};

class SkillCsvValueTest : public SkillCsvTest, public ::testing::WithParamInterface<ValueCase> {};

// Skill 1 is named 旧名 before the import, and each box names the skill by that name, even when the
// cell being read is the name itself.
TEST_P(SkillCsvValueTest, CellIsReadClampedAndReported) {
  VECTOR_CLASS<cSkill> skills = Skills(1);
  skills[1].m_strName = "旧名";
  CsvRows rows = Exported(skills);
  CsvRow& header = rows[8];
  // The column is looked up by name in heading row 8, the assert makes sure it was found, and row
  // 9 is skill 1's data row.
  const size_t at =
      static_cast<size_t>(std::find(header.begin(), header.end(), GetParam().column) - header.begin());
  ASSERT_LT(at, header.size());
  rows[9][at] = GetParam().cell;
  // A clamped value still lets the import return 1; only the box tells of the change.
  ASSERT_EQ(ImportSkillCsv(&skills, &rows, SkillCsvColumns(), "スキル01"), 1);
  GetParam().check(skills[1]);
  const auto calls = headless::MessageBoxCalls();
  if (!GetParam().message) {
    EXPECT_TRUE(calls.empty());
    return;
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, GetParam().message);
  EXPECT_EQ(calls[0].caption, "エラー");  // no caption given: the system's default
}

// Full-width digits, minus and point are read (１２０ gives 120, －５ gives -5, １２．５ gives 12.5),
// leading digits are kept and the rest dropped (12abc gives 12, x gives 0), and values outside the
// limit row are set to the nearest end (1000000 to 999999, scale 0 to 1, opacity 300 to 255 and -1
// to 0, 100.5 to 100.0, told with six decimals). Names over 8 characters are cut to 8 with a box,
// an escape counting as one and never split, and the Memo column does not fill m_strExtra.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillCsvValueTest,
    ::testing::Values(
        ValueCase{"値段_d", "１２０", [](const cSkill& s) { EXPECT_EQ(s.m_nPrice, 120); }, nullptr},
        ValueCase{"属性値_d", "－５", [](const cSkill& s) { EXPECT_EQ(s.m_nElementValue, -5); }, nullptr},
        ValueCase{"値段_d", "12abc", [](const cSkill& s) { EXPECT_EQ(s.m_nPrice, 12); }, nullptr},
        ValueCase{"値段_d", "x", [](const cSkill& s) { EXPECT_EQ(s.m_nPrice, 0); }, nullptr},
        ValueCase{"値段_d", "1000000", [](const cSkill& s) { EXPECT_EQ(s.m_nPrice, 999999); },
                  "「旧名」の「値段_d」が定められた範囲にありません。値は「999999」になります。"},
        ValueCase{"拡大率(%)_d", "0", [](const cSkill& s) { EXPECT_EQ(s.m_nScale, 1); },
                  "「旧名」の「拡大率(%)_d」が定められた範囲にありません。値は「1」になります。"},
        ValueCase{"B-敏捷_d", "-1000000", [](const cSkill& s) { EXPECT_EQ(s.m_aSubB[8], -999999); },
                  "「旧名」の「B-敏捷_d」が定められた範囲にありません。値は「-999999」になります。"},
        ValueCase{"A-SP_d", "42", [](const cSkill& s) { EXPECT_EQ(s.m_aSubA[1], 42); }, nullptr},
        ValueCase{"透明度_d", "300", [](const cSkill& s) { EXPECT_EQ(s.m_nOpacity, 255); },
                  "「旧名」の「透明度_d」が定められた範囲にありません。値は「255」になります。"},
        ValueCase{"透明度_d", "-1", [](const cSkill& s) { EXPECT_EQ(s.m_nOpacity, 0); },
                  "「旧名」の「透明度_d」が定められた範囲にありません。値は「0」になります。"},
        ValueCase{"ソート番号_d", "１２．５", [](const cSkill& s) { EXPECT_EQ(s.m_dShopSort, 12.5); },
                  nullptr},
        ValueCase{"センスによる習得確率の補正（＋センス×N）_d", "100.5",
                  [](const cSkill& s) { EXPECT_EQ(s.m_dLearnSense, 100.0); },
                  "「旧名」の「センスによる習得確率の補正（＋センス×N）_"
                  "d」が定められた範囲にありません。値は「100.000000」"
                  "になります。"},
        ValueCase{
            "スキル名_d", "あいうえおかきくけこ",
            [](const cSkill& s) { EXPECT_EQ(s.m_strName, "あいうえおかきく"); },
            "「旧名」の「スキル名_d」の文字数がオーバーしています。値は「あいうえおかきく」になります。"},
        ValueCase{"スキル名_d", "あいうえおかきく",
                  [](const cSkill& s) { EXPECT_EQ(s.m_strName, "あいうえおかきく"); }, nullptr},
        // an escape counts one and is never split by the cut
        ValueCase{"スキル名_d", "ABCDEFG#P12.",
                  [](const cSkill& s) { EXPECT_EQ(s.m_strName, "ABCDEFG#P12."); }, nullptr},
        ValueCase{"スキル名_d", "ABCDEFGH#P12.", [](const cSkill& s) { EXPECT_EQ(s.m_strName, "ABCDEFGH"); },
                  "「旧名」の「スキル名_d」の文字数がオーバーしています。値は「ABCDEFGH」になります。"},
        ValueCase{"Memo", "メモ", [](const cSkill& s) { EXPECT_EQ(s.m_strExtra, ""); }, nullptr}));

// The export gives skill n a price of 10n, an SP cost of n and a rarity of 3n.
TEST_F(SkillCsvTest, ColumnsAreFoundByNameAndShortRowsStopAColumn) {
  VECTOR_CLASS<cSkill> source = Skills(3);
  for (int k = 1; k <= 3; ++k) {
    source[static_cast<size_t>(k)].m_nPrice = k * 10;
    source[static_cast<size_t>(k)].m_nSpCost = k;
    source[static_cast<size_t>(k)].m_nRarity = k * 3;
  }
  // With price and SP cost swapped in both heading and data rows, each value stays under its own
  // heading, so both are found by name; skill 3's row cut to 4 cells keeps the SP cost now in
  // column 3 but loses the price in column 5, giving price 0 and SP cost 3, and the renamed rarity
  // heading leaves every rarity at 0.
  CsvRows rows = Exported(source);
  for (size_t r = 8; r < rows.size(); ++r)
    std::swap(rows[r][3], rows[r][5]);  // price and SP cost trade places
  rows[8][16] = "レア度";               // renamed: ignored
  rows[11].resize(4);                   // skill 3 stops at price
  VECTOR_CLASS<cSkill> skills = Skills(3);
  ASSERT_EQ(ImportSkillCsv(&skills, &rows, SkillCsvColumns(), "スキル01"), 1);
  for (int k = 1; k <= 3; ++k) {
    const cSkill& skill = skills[static_cast<size_t>(k)];
    EXPECT_EQ(skill.m_nPrice, k < 3 ? k * 10 : 0) << k;
    EXPECT_EQ(skill.m_nSpCost, k) << k;
    EXPECT_EQ(skill.m_nRarity, 0) << k;
  }
}

// Names with commas, quotes, a full-width blank and an escape go out through CsvText and back
// through ParseCsvText without any box; descriptions, which start with 説明, followed by a comma,
// come back whole as well.
TEST_F(SkillCsvTest, TrickyNamesSurviveARoundTrip) {
  const char* names[] = {"a,b", "\"引用\"", "x\",\"y", "　全角", "#P3.火", "\"", ","};
  VECTOR_CLASS<cSkill> source = Skills(7);
  for (size_t k = 1; k < source.size(); ++k) {
    source[k].m_strName = names[k - 1];
    source[k].m_strComment = std::string("説明,") + names[k - 1];
  }
  CsvRows rows;
  ParseCsvText(CsvText(Exported(source)), &rows);
  VECTOR_CLASS<cSkill> skills = Skills(7);
  ASSERT_EQ(ImportSkillCsv(&skills, &rows, SkillCsvColumns(), "スキル01"), 1);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  for (size_t k = 1; k < skills.size(); ++k) {
    // leading full-width blanks are trimmed by the reader, as in any cell
    EXPECT_EQ(skills[k].m_strName, k == 4 ? "全角" : names[k - 1]) << k;
    EXPECT_EQ(skills[k].m_strComment, source[k].m_strComment) << k;
  }
}

// A text is written as it stands unless it holds a comma (then quoted) or
// would not read back whole: a leading quote, or a quote beside a comma,
// gets its quotes doubled inside the quotes.
TEST_F(SkillCsvTest, TextCellsAreQuotedOnlyWhereTheyMustBe) {
  // Traced through the table: a,b is quoted, a",b is quoted with its quote doubled, a leading
  // quote as in "ab is quoted with every quote doubled, and a quote with no comma beside it, as in
  // a"b, is written raw.
  const struct {
    const char* text;
    const char* cell;
  } cases[] = {
      {"剣", "剣"},
      {"a\"b", "a\"b"},
      {"a\"b\"", "a\"b\""},
      {"a,b", "\"a,b\""},
      {"a\",b", "\"a\"\",b\""},
      {"\"ab", "\"\"\"ab\""},
      {"\"ab\"", "\"\"\"ab\"\"\""},
  };
  VECTOR_CLASS<cSkill> source = Skills(static_cast<int>(std::size(cases)));
  for (size_t k = 1; k < source.size(); ++k) source[k].m_strName = cases[k - 1].text;
  TempFolder folder;
  ASSERT_EQ(WriteCsvFile("out.csv", Exported(source)), 1);
  const std::string bytes = FileBytes("out.csv");
  for (size_t k = 1; k < source.size(); ++k) {
    SCOPED_TRACE(cases[k - 1].text);
    // Every data row starts after a CRLF with its number, the cell, and two commas, as the empty
    // description follows the name.
    const std::string start = "\r\n" + std::to_string(k) + "," + cases[k - 1].cell + ",,";
    EXPECT_NE(bytes.find(start), std::string::npos);
  }
  CsvRows rows;
  // Parsing and importing the same rows brings each name back exactly, so the raw and quoted forms
  // both read whole.
  ParseCsvText(CsvText(Exported(source)), &rows);
  VECTOR_CLASS<cSkill> back = Skills(static_cast<int>(std::size(cases)));
  ASSERT_EQ(ImportSkillCsv(&back, &rows, SkillCsvColumns(), "スキル01"), 1);
  for (size_t k = 1; k < back.size(); ++k) EXPECT_EQ(back[k].m_strName, cases[k - 1].text);
}

// A skill whose every column holds a value of its own is written with each
// value under its own heading, and read back into the same fields.
TEST_F(SkillCsvTest, EachColumnHoldsItsOwnField) {
  // Each field gets a value no other field has, so a value under the wrong heading would show as a
  // mismatch.
  VECTOR_CLASS<cSkill> source = Skills(1);
  cSkill& k = source[1];
  k.m_strName = "名前";
  k.m_strComment = "説明文";
  k.m_nPrice = 123401;
  k.m_nStockMax = 12;
  k.m_nSpCost = 345;
  k.m_nUseLimit = 13;
  k.m_nSense = 14;
  k.m_nLearnRate = 15;
  k.m_dLearnSense = 16.5;
  k.m_nLearnLvMin = 17;
  k.m_nLearnLvMax = 18;
  k.m_dLearnLvSense = 19.5;
  k.m_dShopSort = 20.25;
  k.m_nRankMin = 21;
  k.m_nRankMax = 22;
  k.m_nRarity = 23;
  k.m_nElementValue = -24;
  k.m_nHitRate = 25;
  k.m_nEffectValue = -26000;
  k.m_nDamageRate = 27;
  k.m_nCritRate = 28;
  for (int i = 0; i < kStatCount; ++i) {
    k.m_aSubA[i] = 101 + i;
    k.m_aSubB[i] = -201 - i;
  }
  k.m_nScale = 300;
  k.m_nOpacity = 250;
  // The expected heading and printed text of each column, in order from column 1; the decimals
  // print as 16.5 and 20.25, in line with the default row's one-decimal sense corrections and
  // two-decimal sort number.
  const std::vector<std::pair<const char*, const char*>> cells = {
      {"スキル名_d", "名前"},
      {"説明_d", "説明文"},
      {"値段_d", "123401"},
      {"最大所持数_d", "12"},
      {"消費SP_d", "345"},
      {"回数制限_d", "13"},
      {"必要センス_d", "14"},
      {"習得確率(%)_d", "15"},
      {"センスによる習得確率の補正（＋センス×N）_d", "16.5"},
      {"習得LV（最小）_d", "17"},
      {"習得LV（最大）_d", "18"},
      {"センスによる習得LVの補正（－センス×N）_d", "19.5"},
      {"ソート番号_d", "20.25"},
      {"ランク（最小）_d", "21"},
      {"ランク（最大）_d", "22"},
      {"レアリティ_d", "23"},
      {"属性値_d", "-24"},
      {"命中率(%)_d", "25"},
      {"効果値_d", "-26000"},
      {"ダメージ修正(%)_d", "27"},
      {"必殺率(%)_d", "28"},
      {"A-HP_d", "101"},
      {"A-SP_d", "102"},
      {"A-攻撃_d", "103"},
      {"A-守備_d", "104"},
      {"A-魔力_d", "105"},
      {"A-抵抗_d", "106"},
      {"A-技能_d", "107"},
      {"A-反応_d", "108"},
      {"A-敏捷_d", "109"},
      {"B-HP_d", "-201"},
      {"B-SP_d", "-202"},
      {"B-攻撃_d", "-203"},
      {"B-守備_d", "-204"},
      {"B-魔力_d", "-205"},
      {"B-抵抗_d", "-206"},
      {"B-技能_d", "-207"},
      {"B-反応_d", "-208"},
      {"B-敏捷_d", "-209"},
      {"拡大率(%)_d", "300"},
      {"透明度_d", "250"},
      {"Memo", ""},
  };
  const CsvRows rows = Exported(source);
  // The heading row is found by No. in its first cell, so the check does not rest on its fixed
  // row.
  size_t header = 0;
  while (header < rows.size() && (rows[header].empty() || rows[header][0] != "No.")) ++header;
  ASSERT_LT(header + 1, rows.size());
  const CsvRow& names = rows[header];
  const CsvRow& data = rows[header + 1];
  // The 42 expected columns plus No. make up the heading row, and the data row has the same width.
  ASSERT_EQ(names.size(), cells.size() + 1);
  ASSERT_EQ(data.size(), names.size());
  EXPECT_EQ(data[0], "1");
  for (size_t c = 0; c < cells.size(); ++c) {
    EXPECT_EQ(names[c + 1], cells[c].first) << c + 1;
    EXPECT_EQ(data[c + 1], cells[c].second) << cells[c].first;
  }
  // Read back into blank skills, every column lands in its own field.
  CsvRows read = rows;
  VECTOR_CLASS<cSkill> back = Skills(1);
  ASSERT_EQ(ImportSkillCsv(&back, &read, SkillCsvColumns(), "スキル01"), 1);
  // Exporting the imported skills gives the same rows again, so export and import map every column
  // to the same field.
  EXPECT_EQ(Exported(back), rows);
}

}  // namespace
