/*
 * Maps command indices to positions among the enabled commands and back. It also measures enabled
 * labels with MbTextLength to size and place command windows.
 */
#include "game/engine/command_list.h"

#include <algorithm>

#include "framework/base/message_text.h"
#include "reportlog/report_log.h"

namespace {

// The widest enabled label in characters.
int WidestLabel(const VECTOR_CLASS<cCmd>& list) {
  int w = 0;
  for (const cCmd& c : list) {
    if (c.m_bEnabled) w = std::max(w, MbTextLength(c.m_strText.c_str()));
  }
  return w;
}

}  // namespace

namespace CmdList {

int CountEnabled(const VECTOR_CLASS<cCmd>& list) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](const cCmd& c) { return c.m_bEnabled != 0; }));
}

int GetCmdNum(int position, const VECTOR_CLASS<cCmd>& list) {
  int seen = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].m_bEnabled) continue;
    // Flags 0, 1, 1 with position 1: index 1 is seen as position 0, so index 2 is returned.
    if (seen++ == position) return static_cast<int>(i);
  }
  ECMSP("cCmd::GetCmdNum 番号が不正です！");
  return 0;
}

int GetCursorPos(int index, const VECTOR_CLASS<cCmd>& list) {
  if (!list.At(index).m_bEnabled) return 0;
  // A bad index was reported and reads as the first command.
  if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
  int count = 0;
  // Counts the enabled commands up to and including index. Flags 1, 0, 1 with index 2 give a count
  // of 2, so position 1.
  for (int i = 0; i <= index; ++i) count += list[i].m_bEnabled ? 1 : 0;
  return count - 1;
}

int GetMaxLabelWidth(const VECTOR_CLASS<cCmd>& list, int unit) {
  int widest = 0;
  for (const cCmd& c : list) {
    if (c.m_bEnabled) widest = std::max(widest, MbTextLength(c.m_strText.c_str()) + 1);
  }
  // The max keeps one unit even when nothing is enabled.
  return unit * std::max(1, widest);
}

int CommandWindowLeft(int x, const VECTOR_CLASS<cCmd>& list) {
  int w = WidestLabel(list);
  if (w == 0) return x;
  // Moves left by half the box width: a widest label of 5 gives (6 × 16) / 2 = 48 pixels left of
  // x.
  return x - ((w + 1) * 16) / 2;
}

}  // namespace CmdList
