// Command lists: positions among the enabled commands and the widths that
// size a command window.
#include "game/engine/command_list.h"

#include <gtest/gtest.h>

namespace {

// Builds a list in the given order from label and enabled-flag pairs, so a test can mix enabled
// and disabled commands.
VECTOR_CLASS<cCmd> List(std::initializer_list<std::pair<const char*, int>> entries) {
  VECTOR_CLASS<cCmd> list;
  for (const auto& e : entries) {
    cCmd c(e.first);
    c.m_bEnabled = e.second;
    list.push_back(c);
  }
  return list;
}

TEST(CommandListTest, PositionsCountOnlyEnabledCommands) {
  VECTOR_CLASS<cCmd> list = List({{"a", 1}, {"b", 1}, {"c", 0}, {"d", 1}});
  EXPECT_EQ(CmdList::CountEnabled(list), 3);
  // Positions count only enabled commands. Position 2 skips the disabled "c" and gives index 3.
  // The out-of-range positions 3 and -1 give 0.
  const struct { int position, index; } numbers[] = {{0, 0}, {1, 1}, {2, 3}, {3, 0}, {-1, 0}};
  for (const auto& n : numbers) EXPECT_EQ(CmdList::GetCmdNum(n.position, list), n.index) << n.position;
  // This is the reverse map: index 3 is position 2, and the disabled index 2 gives 0.
  const struct { int index, position; } positions[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}};
  for (const auto& p : positions) EXPECT_EQ(CmdList::GetCursorPos(p.index, list), p.position) << p.index;
}

TEST(CommandListTest, WidthsFromTheWidestEnabledLabel) {
  VECTOR_CLASS<cCmd> list = List({{"はじめから", 1}, {"つづきから", 1}, {"とても長いコマンド名", 0}});
  // The widest enabled label has five characters, and the disabled ten-character one is ignored.
  // The width is one cell more than that, 6 × 16 = 96, so the window's left edge is 320 - 48.
  EXPECT_EQ(CmdList::GetMaxLabelWidth(list, 16), 16 * 6);
  EXPECT_EQ(CmdList::CommandWindowLeft(320, list), 320 - (6 * 16) / 2);
  VECTOR_CLASS<cCmd> empty;
  // An empty list still measures one cell, yet CommandWindowLeft leaves the centre at 320 whenever
  // no command is enabled.
  EXPECT_EQ(CmdList::GetMaxLabelWidth(empty, 16), 16);
  EXPECT_EQ(CmdList::CommandWindowLeft(320, empty), 320);
  EXPECT_EQ(CmdList::CommandWindowLeft(320, List({{"x", 0}})), 320);
}

}  // namespace
