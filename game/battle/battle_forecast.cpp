/*
 * Builds and draws text that predicts an action's outcome from an ActionCalc. ForecastText
 * assembles a title line plus optional hit, critical and damage rows, and DrawBattleForecast sizes
 * a window to that text and draws it centred. BattlePanelColumn builds one fighter's half of a
 * two-column panel, running its own ActionCalc for that fighter's selected battle skill.
 * DrawBattlePanel draws both halves and can rebuild the action-time lists first. The system's
 * per-row flags, read through Shown, decide which rows appear in both outputs.
 */
#include "game/battle/battle_forecast.h"

#include <algorithm>

#include "datamodel/system.h"
#include "datamodel/value_functions.h"
#include "framework/base/message_text.h"
#include "game/battle/action_calc.h"
#include "game/battle/skill_value.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/value_helpers.h"

namespace {

enum ForecastRow { kRowHit = 0, kRowCrit, kRowDamage, kRowActions };
enum ForecastTextIndex { kTextHit = 1, kTextCrit = 2, kTextDamage = 3, kTextActions = 4 };

constexpr DWORD kBorder = 0xFFFAFAFA;
constexpr DWORD kGreyed = 0xFF808080;

// Returns 1 or 0 rather than bool so that BattlePanelColumn can add the results straight into its
// row count.
int Shown(int row) { return g_System.m_vForecastRow.At(row) ? 1 : 0; }

const char* Text(int i) { return g_System.m_vText.At(i).c_str(); }

std::string Format(const char* format, const char* text, int value) {
  std::string out;
  StrFormat(out, format, text, value);
  return out;
}

std::string DamageLine(const ActionCalc& calc) {
  // A negative amount is shown as a gain: -30 prints "+30", while 30 prints "-30".
  if (calc.m_nAmount < 0) return Format("%s +%d", Text(kTextDamage), -calc.m_nAmount);
  return Format("%s -%d", Text(kTextDamage), calc.m_nAmount);
}

}  // namespace

int CountTextLines(const std::string& text) {
  // Text with no line break counts as one line, and a trailing "\n" adds an empty line, so
  // "A\nB\n" counts 3.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

std::string ForecastText(const ActionCalc& calc, int type, const cSkill* skill) {
  // An attack takes its title from the first battle command's text; any other type uses the
  // skill's name, or an empty title when skill is null.
  std::string text = type == kActAttack ? g_System.m_vBattleCmd.At(0).m_strText
                     : skill            ? skill->m_strName
                                        : "";
  text += "\n";
  if (Shown(kRowHit)) text += Format("%s %3d%%\n", Text(kTextHit), calc.m_nHit);
  // Only the critical chance is raised to 0 for display; the hit chance is printed as computed.
  if (Shown(kRowCrit)) text += Format("%s %3d%%\n", Text(kTextCrit), std::max(calc.m_nCrit, 0));
  // The damage line has no trailing newline, so it is always the last line, and it needs a target
  // as well as the row flag.
  if (Shown(kRowDamage) && calc.m_pTarget) text += DamageLine(calc);
  return text;
}

void DrawBattleForecast(SurfaceDesc* screen, const ActionCalc& calc, int type, const cSkill* skill) {
  if (!screen || !g_System.m_bShowForecast) return;
  const std::string text = ForecastText(calc, type, skill);
  const int w = GetMaxLineWidth(text);
  const int n = CountTextLines(text);
  // Width is taken in 16-pixel cells, so x = 320 - 8 * w centres a 16 * w window on x 320; for
  // example, w 10 gives x 240 and width 160.
  DDDrawWindow(screen, 320 - 8 * w, 224, 16 * w, 16 * n, &g_Surfaces[IMG_WINDOW], 1, kBorder);
  g_Fonts[2].DrawText(screen, 320 - 8 * w, 224, text.c_str());
}

PanelColumn BattlePanelColumn(cBattleChara& a, cBattleChara& b, int isA, int land) {
  cBattleChara& f = isA ? a : b;
  cBattleChara& other = isA ? b : a;
  PanelColumn c;
  c.name = f.m_strName;
  const cParamInfo& hp = g_System.m_vParamInfo.At(0);
  std::string format;
  // The format is built in two passes: with 4 digits the first call yields "%s %4d / %4d", which
  // then right-aligns current and maximum HP.
  StrFormat(format, "%%s %%%dd / %%%dd", hp.m_nDigits, hp.m_nDigits);
  StrFormat(c.hp, format.c_str(), hp.m_strName.c_str(), f.Cur(0), f.Max(0));
  ActionCalc calc;
  const cAcqSkill* entry = f.BattleSkillEntry();
  // An entry whose skill number is 0 counts as no skill, and calc is then left
  // default-constructed.
  const cSkill* skill = entry && entry->m_nSkill ? FindSkill(entry->m_nList, entry->m_nSkill) : nullptr;
  if (skill) calc.Setup(&a, &b, &f, &other, land, kActSkill, entry->m_nList, entry->m_nSkill);
  c.width = 16 * MbTextLength(c.hp.c_str());
  // Narrow columns are widened to 192: an 11-character HP line (176) becomes 192, and a
  // 12-character one stays at 192.
  if (c.width < 177) c.width = 192;
  // The 4 fixed rows are name, HP, arrows and skill line. The damage row is counted whenever calc
  // has a target, without checking the damage row flag.
  c.rows = 4 + Shown(kRowHit) + Shown(kRowCrit) + Shown(kRowActions) + (calc.m_pTarget ? 1 : 0);
  // A's column is centred in the left 320 pixels and B's in the right; width 192 gives x 64 for A
  // and 384 for B.
  c.x = (320 - c.width) / 2 + (isA ? 0 : 320);
  if (!skill) return c;
  c.skill = SkillLineText(*skill, entry->m_nList);
  // The skill line is greyed when IsSlotUsable rejects the entry for the fighter's current value
  // of parameter 1.
  c.greyed = IsSlotUsable(*entry, f.Cur(1)) ? 0 : 1;
  if (Shown(kRowHit)) c.lines += Format("%s %3d%%\n", Text(kTextHit), std::max(calc.m_nHit, 0));
  if (Shown(kRowCrit)) c.lines += Format("%s %3d%%\n", Text(kTextCrit), std::max(calc.m_nCrit, 0));
  // Unlike the forecast window, this damage line ends in a newline and ignores the damage row
  // flag.
  if (calc.m_pTarget) c.lines += DamageLine(calc) + "\n";
  if (Shown(kRowActions))
    c.lines += Format("%s %d\n", Text(kTextActions), static_cast<int>(f.m_Time.list.size()));
  return c;
}

void DrawBattlePanel(SurfaceDesc* screen, int y, cBattleChara& a, cBattleChara& b, int land, int build) {
  // Nothing is drawn unless both fighters have a nonzero class.
  if (!screen || !g_System.m_bShowForecast || a.m_nClass == 0 || b.m_nClass == 0) return;
  if (build) {
    int end = 0;
    // The end value that BuildActTimeList writes is not used here.
    BuildActTimeList(a.Time(), b.Time(), 0, &end, land, 0);
  }
  DDFont& font = g_Fonts[2];
  // A's column is drawn first, then B's.
  for (int isA : {1, 0}) {
    const PanelColumn c = BattlePanelColumn(a, b, isA, land);
    font.DrawWindow(screen, c.x, y, c.width, 16 * c.rows);
    font.DrawText(screen, c.x, y, c.name.c_str());
    font.DrawText(screen, c.x, y + 16, c.hp.c_str());
    // The arrows sit at the inner edges of the two columns, pointing toward each other.
    font.DrawText(screen, isA ? c.x + c.width - 64 : c.x, y + 32, isA ? ">>>>" : "<<<<");
    // A fighter without a selected battle skill shows only its name, HP and arrows.
    if (c.skill.empty()) continue;
    font.SetDrawColor(c.greyed ? kGreyed : 0xFFFFFFFF);
    font.DrawText(screen, c.x + 16, y + 48, c.skill.c_str());
    // The colour is reset before the stat lines, so only the skill line can be greyed.
    font.SetDrawColor(0xFFFFFFFF);
    font.DrawText(screen, c.x, y + 64, c.lines.c_str());
  }
}
