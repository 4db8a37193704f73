/*
 * Builds and draws a fighter's status. UnitStatusText writes the name and level, then one row per
 * shown parameter, each name padded to the widest name. Parameters 0 and 1 show current / maximum;
 * the others show the fight value and, in brackets, the character's own value.
 * DrawUnitStatusWindow frames that text in a 316 x 160 window.
 */
#include "game/battle/unit_status_window.h"

#include <algorithm>

#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "framework/base/message_text.h"
#include "game/battle/battle_chara.h"
#include "game/engine/game_fonts.h"
#include "game/rules/value_helpers.h"

namespace {

constexpr int kLevelInfo = 9;

// Appends value in the field that pattern (a format with one %d for the
// width) makes of width.
void AppendField(std::string& text, const char* pattern, int width, int value) {
  // Two passes: pattern " %%%dd" with width 3 gives " %3d", and value 42 then gives "  42".
  std::string format;
  StrFormat(format, pattern, width);
  std::string field;
  StrFormat(field, format.c_str(), value);
  text += field;
}

int NameWidth() {
  // Measures every parameter name, shown or not, so column widths do not depend on the show
  // switches.
  int widest = 1;
  for (int i = 0; i < kStatCount; ++i)
    widest = std::max(widest, MbTextLength(g_System.m_vParamInfo.At(i).m_strName.c_str()));
  return widest;
}

}  // namespace

std::string UnitStatusText(const cBattleChara& f) {
  const VECTOR_CLASS<cParamInfo>& info = g_System.m_vParamInfo;
  std::string text = f.m_strName + "  ";
  const cParamInfo& level = info.At(kLevelInfo);
  if (level.m_bShow) {
    text += level.m_strName;
    // The level field is one digit narrower than its parameter's digit width.
    AppendField(text, " %%%dd", level.m_nDigits - 1, f.m_pChara ? f.m_pChara->m_nLevel : 0);
  }
  text += "\n";
  const int width = NameWidth();
  for (int i = 0; i < kStatCount; ++i) {
    const cParamInfo& p = info.At(i);
    if (!p.m_bShow) continue;
    text += p.m_strName;
    // Padding to the widest name lines up the value columns.
    text.append(static_cast<size_t>(std::max(0, width - MbTextLength(p.m_strName.c_str()))), ' ');
    AppendField(text, " %%%dd", p.m_nDigits, f.Cur(i));
    // A fighter without a character shows 0 in brackets.
    if (i < 2) {
      AppendField(text, " / %%%dd", p.m_nDigits, f.Max(i));
    } else {
      AppendField(text, "  (%%%dd)", p.m_nDigits, f.m_pChara ? f.m_pChara->m_aParam[i].m_nCurrent : 0);
    }
    text += "\n";
  }
  return text;
}

void DrawUnitStatusWindow(SurfaceDesc* screen, const cBattleChara& f, int x, int y) {
  // Battle mode 1 shows no status window.
  if (!screen || f.m_nClass == 0 || g_System.m_nBattleMode == 1) return;
  g_Fonts[2].DrawWindow(screen, x, y, 316, 160);
  const std::string text = UnitStatusText(f);
  // Text narrower than 20 moves right by 8 pixels per missing unit; a width of 16 gives an extra
  // 32 pixels.
  g_Fonts[2].DrawText(screen, x + 2 + std::max(0, (20 - GetMaxLineWidth(text)) * 8), y, text.c_str());
}
