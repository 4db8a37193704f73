/*
 * Finds the widest enabled label and stops if there is none. With withBox it draws a font-2 box
 * sized to the labels. Each enabled label then gets its own 16-pixel line, indented 16 pixels.
 */
#include "game/engine/command_window.h"

#include <algorithm>

#include "framework/base/message_text.h"
#include "game/engine/command_list.h"
#include "game/engine/game_fonts.h"

void DrawCommandWindow(SurfaceDesc* target, int x, int y, const VECTOR_CLASS<cCmd>& list, int withBox) {
  int widest = 0;
  for (const cCmd& c : list) {
    if (c.m_bEnabled) widest = std::max(widest, MbTextLength(c.m_strText.c_str()));
  }
  if (widest == 0) return;
  DDFont& font = g_Fonts[2];
  if (withBox) font.DrawWindow(target, x, y, (widest + 1) * 16, CmdList::CountEnabled(list) * 16);
  int line = 0;
  for (const cCmd& c : list) {
    // line advances only for enabled commands, so the labels leave no gaps.
    if (c.m_bEnabled) font.DrawText(target, x + 16, y + 16 * line++, c.m_strText.c_str());
  }
}
