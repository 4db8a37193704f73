// What an action is expected to do, shown before it is confirmed: the
// forecast window of the chosen action, and the panel that shows both
// fighters side by side (automatic battles and the map's forecast).
#pragma once

#include <string>

class ActionCalc;
class cBattleChara;
class cSkill;
struct SurfaceDesc;

// One fighter's half of the panel: its box and its lines.
struct PanelColumn {
  int x = 0;
  int width = 0;
  int rows = 0;
  std::string name;
  std::string hp;
  std::string skill;  // the skill line (symbol and name); empty without a selected battle skill
  int greyed = 0;
  std::string lines;  // hit, critical, damage, actions as shown
};

// Lines of text: line breaks + 1.
int CountTextLines(const std::string& text);
// The forecast window's text for an action of type (0 attack) and skill.
std::string ForecastText(const ActionCalc& calc, int type, const cSkill* skill);
// The forecast window centred on x 320 at y 224, when the system shows it.
void DrawBattleForecast(SurfaceDesc* screen, const ActionCalc& calc, int type, const cSkill* skill);
// The half of the panel for f against other (f is A when isA).
PanelColumn BattlePanelColumn(cBattleChara& a, cBattleChara& b, int isA, int land);
// Both halves at y; with build, the action-time lists are made first.
void DrawBattlePanel(SurfaceDesc* screen, int y, cBattleChara& a, cBattleChara& b, int land, int build);
