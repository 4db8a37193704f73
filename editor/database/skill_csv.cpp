/*
 * Defines the skill CSV layout and its export and import. MakeSkillCsvColumns lists the columns
 * and SkillCsvColumns caches them. ExportSkillCsv writes nine header rows (notes, the type cell
 * with the list's type name below it, then hint, range and name rows) and one numbered row per
 * skill. ImportSkillCsv runs CheckRows, then matches each header-row name to a column and reads it
 * down the data rows. Skill 0 is never written or read.
 */
#include "editor/database/skill_csv.h"

#include <cstdio>

#include "datamodel/label_tables.h"
#include "platform/core/crt.h"
#include "platform/core/message_box.h"
#include "reportlog/report_log.h"

namespace {

enum { kDataPathSkillCsv = 30, kCsvKindSkill = 3 };

// The bounds of a skill file: the nine header rows the export writes and
// room for notes, the most skills a list holds, "No." and the columns with
// a spreadsheet's padding, and the longest text cell (38 characters, each
// a symbol code) with room to spare.
constexpr size_t kSkillCsvHeaderRows = 9, kSkillCsvSpareRows = 23, kSkillCsvMostSkills = 999;
constexpr size_t kSkillCsvColumns = 42, kSkillCsvSpareCells = 5, kSkillCsvCellBytes = 256;

const char kTypeCell[] = "データタイプ";
const char kHeaderCell[] = "No.";

// Adds one column per stat named "<group>-<stat>_d", so 'A' with "HP" gives "A-HP_d". Only the
// first column carries firstHint. Column i reads element i of the array the member pointer names,
// within -999999 to 999999.
void AddStatColumns(std::vector<CsvColumn>* columns, char group, int (cSkill::*stats)[kStatCount],
                    const char* firstHint) {
  static const char* const kStats[kStatCount] = {"HP",   "SP",   "攻撃", "守備", "魔力",
                                                 "抵抗", "技能", "反応", "敏捷"};
  for (int i = 0; i < kStatCount; ++i) {
    std::string name = std::string(1, group) + "-" + kStats[i] + "_d";
    columns->emplace_back(name.c_str(), i == 0 ? firstHint : "", stats, i, -999999, 999999);
  }
}

// Index of the first row that has a cell equal to text, or -1.
int FindRowWith(const CsvRows& rows, const char* text) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (const std::string& cell : rows[r])
      if (cell == text) return static_cast<int>(r);
  return -1;
}

// The type name must sit directly below a type cell in the same column; r + 1 < size keeps the
// last row from being read past.
bool HasTypeCell(const CsvRows& rows, const std::string& typeName) {
  for (size_t r = 0; r + 1 < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == kTypeCell && c < rows[r + 1].size() && rows[r + 1][c] == typeName) return true;
  return false;
}

// The number of data rows after the header, or -1 when one is misnumbered.
int CountDataRows(const CsvRows& rows, int header) {
  int count = 0;
  // Data rows run from the row after the header to the first empty row or the end. Their first
  // cells must read 1, 2, 3 in turn, so "1", "2", "4" gives -1 at the third row.
  for (size_t r = static_cast<size_t>(header) + 1; r < rows.size() && !rows[r].empty(); ++r) {
    if (crt_atoi(rows[r][0].c_str()) != count + 1) return -1;
    ++count;
  }
  return count;
}

int CheckRows(const CsvRows& rows, const std::string& typeName, int skillCount, bool whole, int* header) {
  if (rows.empty() || !HasTypeCell(rows, typeName))
    return ErrorBoxPrintf("不正なファイルです。データタイプのセルが不正です。"), 0;
  *header = FindRowWith(rows, kHeaderCell);
  if (*header < 0) return ErrorBoxPrintf("不正なファイルです。「No.」セルがありません。"), 0;
  int count = CountDataRows(rows, *header);
  if (count < 0) {
    ErrorBoxPrintf(
        "不正なファイルです。「No."
        "」列が1列目にないかデータ番号が昇順（1～X）に並んでいない可能性があります。");
    return 0;
  }
  // A count that differs fails, and so does any cut-short file, even one whose count matches.
  if (count != skillCount || !whole) {
    // A file cut short holds at least one row more than was kept.
    if (!whole && count <= skillCount) count = skillCount + 1;
    ErrorBoxPrintf(
        "不正なファイルです。データ数が一致しません。（csvファイルのデータ %d個 ≠ ゲームのデータ %d個）",
        count, skillCount);
    return 0;
  }
  return 1;
}

const CsvColumn* ColumnNamed(const std::vector<CsvColumn>& columns, const std::string& name) {
  for (const CsvColumn& column : columns)
    if (column.m_strName == name) return &column;
  return nullptr;
}

// Reads one column down the data rows until a row lacks its cell.
void ImportColumn(VECTOR_CLASS<cSkill>* skills, CsvRows* rows, int header, size_t cell,
                  const CsvColumn& column) {
  // Row header + k holds skill k. The loop stops at the first row that is missing or too short for
  // this cell, leaving the later skills as they were.
  for (size_t k = 1; k < skills->size(); ++k) {
    size_t r = static_cast<size_t>(header) + k;
    if (r >= rows->size() || cell >= (*rows)[r].size()) return;
    std::string message;
    column.Import((*rows)[r][cell], &(*skills)[k], &message);
    // Each message from Import gets its own box, and reading goes on with the next row.
    if (!message.empty()) ErrorBox(message.c_str(), nullptr, MB_OK);
  }
}

}  // namespace

void MakeSkillCsvColumns(std::vector<CsvColumn>* columns) {
  using S = cSkill;
  auto& c = *columns;
  c.emplace_back("スキル名_d", "", &S::m_strName, 8);
  c.emplace_back("説明_d", "", &S::m_strComment, 38);
  c.emplace_back("値段_d", "0なら売却不可", &S::m_nPrice, 0, 999999);
  c.emplace_back("最大所持数_d", "", &S::m_nStockMax, 0, 99);
  c.emplace_back("消費SP_d", "", &S::m_nSpCost, 0, 999);
  c.emplace_back("回数制限_d", "", &S::m_nUseLimit, 0, 99);
  c.emplace_back("必要センス_d", "", &S::m_nSense, 0, 99);
  c.emplace_back("習得確率(%)_d", "", &S::m_nLearnRate, 0, 100);
  c.emplace_back("センスによる習得確率の補正（＋センス×N）_d", "", &S::m_dLearnSense, 0.0, 100.0, 1);
  c.emplace_back("習得LV（最小）_d", "", &S::m_nLearnLvMin, 0, 100);
  c.emplace_back("習得LV（最大）_d", "", &S::m_nLearnLvMax, 0, 100);
  c.emplace_back("センスによる習得LVの補正（－センス×N）_d", "", &S::m_dLearnLvSense, 0.0, 100.0, 1);
  c.emplace_back("ソート番号_d", "店用", &S::m_dShopSort, 0.0, 999.99, 2);
  c.emplace_back("ランク（最小）_d", "", &S::m_nRankMin, 0, 999);
  c.emplace_back("ランク（最大）_d", "", &S::m_nRankMax, 0, 999);
  c.emplace_back("レアリティ_d", "", &S::m_nRarity, 0, 100);
  c.emplace_back("属性値_d", "防具タイプのみ有効", &S::m_nElementValue, -999, 999);
  c.emplace_back("命中率(%)_d", "", &S::m_nHitRate, 0, 999);
  c.emplace_back("効果値_d", "", &S::m_nEffectValue, -999999, 999999);
  c.emplace_back("ダメージ修正(%)_d", "", &S::m_nDamageRate, 0, 999);
  c.emplace_back("必殺率(%)_d", "", &S::m_nCritRate, 0, 999);
  AddStatColumns(columns, 'A', &S::m_aSubA,
                 "ここから「サブ効果A」枠。スキルの対象への追加効果（武器防具タイプなら自分）");
  AddStatColumns(columns, 'B', &S::m_aSubB, "ここから「サブ効果B」枠。オート戦闘で「装備」時のみ上昇");
  c.emplace_back("拡大率(%)_d", "", &S::m_nScale, 1, 900);
  c.emplace_back("透明度_d", "255で完全に不透明", &S::m_nOpacity, 0, 255);
  c.push_back(CsvColumn::Memo("Memo", "ただのメモ欄。ゲームにもエディターにも表示されない。"));
}

const std::vector<CsvColumn>& SkillCsvColumns() {
  // The lambda runs once, on the first call; C++ makes that initialisation thread-safe.
  static const std::vector<CsvColumn> columns = [] {
    std::vector<CsvColumn> made;
    MakeSkillCsvColumns(&made);
    return made;
  }();
  return columns;
}

std::string SkillCsvPath(int listNumber) {
  char number[16];
  // %02d pads to two digits: 3 gives "03.csv", 12 gives "12.csv"; above 99 it gives three digits.
  std::snprintf(number, sizeof(number), "%02d.csv", listNumber);
  return std::string(g_aDataPath[kDataPathSkillCsv]) + number;
}

std::string SkillCsvTypeName(int listNumber) {
  char number[16];
  std::snprintf(number, sizeof(number), "%02d", listNumber);
  return std::string(g_aCsvKind[kCsvKindSkill]) + number;
}

int ExportSkillCsv(CsvRows* rows, const VECTOR_CLASS<cSkill>& skills, const std::vector<CsvColumn>& columns,
                   const std::string& typeName) {
  *rows = {{"テキストエディタではなくExcelで編集してください。"},
           {"※データ行より上（設定値以外）は原則編集禁止。データが読み込めなくなる可能性があります。"},
           {""},
           {kTypeCell},
           {typeName},
           {""},
           {"ヒント→"},
           {"制限→"},
           {kHeaderCell}};
  for (const CsvColumn& column : columns) {
    (*rows)[6].push_back(column.m_strHint);
    (*rows)[7].push_back(column.m_strRange);
    (*rows)[8].push_back(column.m_strName);
  }
  // Skills from 1 on, each row headed by k, matching the numbering that CountDataRows checks.
  for (size_t k = 1; k < skills.size(); ++k) {
    CsvRow& row = rows->emplace_back(CsvRow{std::to_string(k)});
    for (const CsvColumn& column : columns) row.push_back(column.Format(skills[k]));
  }
  return 1;
}

CsvBounds SkillCsvBounds() {
  CsvBounds bounds;
  // 9 + 23 + 999 = 1031 rows; 42 columns + 1 for "No." + 5 spare = 48 cells.
  bounds.rows = kSkillCsvHeaderRows + kSkillCsvSpareRows + kSkillCsvMostSkills;
  bounds.cells = kSkillCsvColumns + 1 + kSkillCsvSpareCells;
  bounds.cellBytes = kSkillCsvCellBytes;
  return bounds;
}

int ImportSkillCsv(VECTOR_CLASS<cSkill>* skills, CsvRows* rows, const std::vector<CsvColumn>& columns,
                   const std::string& typeName, bool whole) {
  int header = -1;
  // Entry 0 is not a skill in the file, so it is left out of the count.
  const int skillCount = static_cast<int>(skills->size()) - 1;
  if (!CheckRows(*rows, typeName, skillCount, whole, &header)) return 0;
  const CsvRow names = (*rows)[static_cast<size_t>(header)];
  // Header cells that name no column, such as "No.", are skipped. A name that appears twice is
  // imported twice, and the later cell wins.
  for (size_t p = 0; p < names.size(); ++p)
    if (const CsvColumn* column = ColumnNamed(columns, names[p]))
      ImportColumn(skills, rows, header, p, *column);
  // Gives 1 even when some cells were cut or clamped with a box.
  return 1;
}
