/*
 * Builds numbered combo rows from the data tables through MakeNameList. PadMissingRows then
 * appends placeholder rows until a stored reference has its own row, so a dialog can still select
 * a number its table no longer holds.
 */
#include "editor/events/reference_rows.h"

#include "datamodel/chara.h"
#include "datamodel/land.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "framework/name_lists.h"

namespace {

// More rows than any table holds: a reference beyond is damaged data.
constexpr int kMaxPaddedRows = 1000;

}  // namespace

// Row r stands for value first + r. With first 1, value 5 and three rows present, rows shown as 4
// and 5 are appended. A value below first, such as -1, adds none.
void PadMissingRows(VECTOR_CLASS<std::string>& rows, int first, int value, int width, int offset) {
  if (value < first || value - first >= kMaxPaddedRows) return;
  std::string number;
  while (static_cast<int>(rows.size()) <= value - first) {
    int shown = first + static_cast<int>(rows.size()) + offset;
    StrFormat(rows.emplace_back(), "%s %s", NumberToZeroPadded(number, shown, width).c_str(), kMissingName);
  }
}

void MakeGroupPosRows(VECTOR_CLASS<std::string>& rows, int current) {
  MakeNameList(rows, g_Stage.m_vGroupPos, nullptr, 1, 1, 2, 0);
  PadMissingRows(rows, 1, current, 2, 0);
}

void MakeFriendRows(VECTOR_CLASS<std::string>& rows, int current) {
  MakeNameList(rows, g_FriendTable, nullptr, 1, 1, 3, 0);
  PadMissingRows(rows, 1, current, 3, 0);
}

void MakeTerrainRows(VECTOR_CLASS<std::string>& rows, int current) {
  // Terrain rows start at value 0, while offset 1 numbers them from 001.
  MakeNameList(rows, g_LandTable, nullptr, 0, 1, 3, 1);
  PadMissingRows(rows, 0, current, 3, 1);
}
