// The drawing half of the battle scene: the screen, its windows and
// markers, the effect and the pop-ups.
#include <algorithm>

#include "datamodel/database.h"
#include "datamodel/land.h"
#include "datamodel/system.h"
#include "datamodel/tables.h"
#include "framework/base/message_text.h"
#include "game/battle/battle_forecast.h"
#include "game/battle/battle_scene.h"
#include "game/battle/terrain_info.h"
#include "game/battle/unit_status_window.h"
#include "game/engine/battle_request.h"
#include "game/engine/command_window.h"
#include "game/engine/cursor_class.h"
#include "game/engine/dd_blit.h"
#include "game/engine/game_fonts.h"
#include "game/engine/image_table.h"
#include "game/engine/scene_manager.h"
#include "platform/core/process_reset.h"
#include "platform/core/program.h"
#include "platform/ui/winuser.h"

namespace {

// Fill colour for the whole back buffer, laid down first so that anything the terrain background
// leaves uncovered shows in this colour.
constexpr DWORD kGrey = 0xFF505050;
// Index into the system texts of the hint that DrawTrainingMarks shows and hides in a cycle.
constexpr int kHintText = 28;

// Both survive from battle to battle.
int g_nHintCounter = 0;
int g_nBlinkCounter = 0;
// Registers zeroing of both counters with the RESET_PROGRAMS reset, so the hint and blink cycles
// start again from zero after such a reset instead of carrying over.
const ProcessResetPart kReset(RESET_PROGRAMS, [] { g_nHintCounter = g_nBlinkCounter = 0; });

// Null when there is no lpDTCon; every drawing method here checks for that and returns without
// drawing.
SurfaceDesc* Screen() { return lpDTCon ? &lpDTCon->backBuffer : nullptr; }

// Two-step lookup: the land's table entry gives a battle-back index, and that index picks the
// database back. It returns null when either index is out of range, for example land -1, and Draw
// and SetBackgroundForLand then skip the background.
const cEdBack* BattleBack(int land) {
  if (land < 0 || land >= static_cast<int>(g_LandTable.size())) return nullptr;
  const int back = g_LandTable[static_cast<size_t>(land)].m_nBattleBack;
  if (back < 0 || back >= static_cast<int>(g_Database.m_vBack.size())) return nullptr;
  return &g_Database.m_vBack[static_cast<size_t>(back)];
}

// Side marks come from a's m_Time.attacker: the left mark uses source x 0 and the right 64 when a
// attacks, swapped otherwise, so the two sides always differ. Series pips for A run leftwards from
// x 288 (i 0 at 288, i 1 at 256), and B's run rightwards from 320. The first m_anResult[side] pips
// use the filled source. The hint counts frames: values 0 to 60 draw the text, 61 to 119 hide it,
// and at 120 the counter drops to 1 with nothing drawn that frame.
void DrawTrainingMarks(SurfaceDesc* screen, const cBattleChara& a, BattlePoint pa, BattlePoint pb) {
  SurfaceDesc* acc = &g_Surfaces[IMG_ACCESSORY];
  DDBlt(screen, pa.x, pa.y - 112, 64, 64, acc, a.m_Time.attacker ? 0 : 64, 224, 1);
  DDBlt(screen, pb.x + 32, pb.y - 112, 64, 64, acc, a.m_Time.attacker ? 64 : 0, 224, 1);
  const BattleRequest& r = g_BattleRequest;
  for (int i = 0; i < r.m_nSeries; ++i)
    DDBlt(screen, (9 - i) * 32, 4, 32, 32, acc, i < r.m_anResult[0] ? 32 : 0, 192, 1);
  for (int j = 0; j < r.m_nSeries; ++j)
    DDBlt(screen, 320 + 32 * j, 4, 32, 32, acc, j < r.m_anResult[1] ? 96 : 64, 192, 1);
  if (g_nHintCounter > 119) {
    g_nHintCounter = 1;
    return;
  }
  if (g_nHintCounter++ <= 60) g_Fonts[2].DrawText(screen, 4, 8, g_System.m_vText.At(kHintText).c_str());
}

}  // namespace

// Layers are painted back to front: grey fill, terrain background, status area, figures, order
// bar, terrain line, training marks. Before an actor is chosen, A is drawn before B. After that
// the other side is drawn first so the actor lies on top.
void cBattleScene::Draw() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  DDFillSurface(screen, kGrey);
  if (const cEdBack* back = BattleBack(m_Fight.m_nLand))
    m_Background.Draw(screen, &g_Surfaces[IMG_BACK_GRASS], *back, m_Fight.m_nLand);
  // Battle mode 1 uses one shared panel for both fighters; any other mode uses one status window
  // per side.
  if (g_System.m_nBattleMode == 1) {
    DrawBattlePanel(screen, 318, m_Fight.m_A, m_Fight.m_B, m_Fight.m_nLand, 0);
  } else {
    DrawUnitStatusWindow(screen, m_Fight.m_A, 2, 318);
    DrawUnitStatusWindow(screen, m_Fight.m_B, 322, 318);
  }
  const double step = g_SceneManager.m_dStep;
  if (!m_bActorChosen) {
    m_FigureA.Draw(screen, m_Fight.m_A, step);
    m_FigureB.Draw(screen, m_Fight.m_B, step);
  } else {
    FigureOf(Other()).Draw(screen, Other(), step);
    FigureOf(Actor()).Draw(screen, Actor(), step);
  }
  DrawActionOrderBar(70, 40);
  DrawTerrainLine();
  if (m_Fight.m_bTraining) DrawTrainingMarks(screen, m_Fight.m_A, m_PointA, m_PointB);
}

void cBattleScene::SetBackgroundForLand(int land) {
  if (const cEdBack* back = BattleBack(land)) m_Background.Load(IMG_BACK_GRASS, *back);
}

// Ticks map onto the 500-pixel bar by k = 500 / end_; for example, end_ 1000 and tick 250 give x +
// 125. The blink counter rises on every call. With speed 1, counts 1 to 20 show the plain marker
// and 21 to 40 the blinking one, and 40 resets to 0; a smaller speed shortens the cycle. An end_
// of 0 leaves only the empty bar and avoids the division.
void cBattleScene::DrawActionOrderBar(int x, int y) {
  SurfaceDesc* screen = Screen();
  if (!screen || !g_System.m_bShowActOrder) return;
  SurfaceDesc* bar = &g_Surfaces[IMG_TIME];
  DDBlt(screen, x, y, 500, 32, bar, 0, 0, 1);
  ++g_nBlinkCounter;
  const bool blink = g_nBlinkCounter > 20 * g_SceneManager.m_dSpeed;
  if (g_nBlinkCounter >= 40 * g_SceneManager.m_dSpeed) g_nBlinkCounter = 0;
  ActTimeClock& clock = m_Fight.Clock();
  if (clock.end_ == 0) return;
  const double k = 500.0 / clock.end_;
  for (const cActTimeInfo& e : m_Fight.m_A.m_Time.list)
    DDBlt(screen, static_cast<int>(x + k * e.tick), y, 4, 32, bar, e.acted ? 536 : 528, 0, 1);
  for (const cActTimeInfo& e : m_Fight.m_B.m_Time.list)
    DDBlt(screen, static_cast<int>(x + k * e.tick), y, 4, 32, bar, e.acted ? 552 : 544, 0, 1);
  DDBlt(screen, static_cast<int>(clock.tick_ * k + x), y, 4, 32, bar, blink ? 516 : 512, 0, 1);
}

// Nothing is drawn for an out-of-range land or an empty description.
void cBattleScene::DrawTerrainLine() {
  SurfaceDesc* screen = Screen();
  if (!screen || m_Fight.m_nLand < 0 || m_Fight.m_nLand >= static_cast<int>(g_LandTable.size())) return;
  const std::string text = TerrainInfoText(g_LandTable[static_cast<size_t>(m_Fight.m_nLand)], 0);
  if (!text.empty()) g_Fonts[2].DrawFittedWindowText(screen, 10000, m_nTerrainY, text.c_str());
}

void cBattleScene::DrawBattleCommands() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  // The command window sits at x 160 when side A acts and at x 400 for side B.
  const bool a = Actor().Side() == FighterSide::kA;
  DrawCommandWindow(screen, a ? 160 : 400, 224, g_System.m_vBattleCmd, 1);
}

// The 32-pixel marker is centred over the target figure (CentreX - 16) and placed 32 pixels above
// its body. It is held at y 2 or lower on screen; for example, body.top 20 gives max(2, -12) = 2.
// A mode not listed in the switch falls through to (0, 0).
BattlePoint cBattleScene::PlaceTargetMarker() {
  const ChosenAction& c = m_Fight.m_Chosen;
  const cSkill* skill = ChosenSkill();
  switch (GetSkillUseMode(Actor().Side(), c.type, skill)) {
    case EffectTarget::kFighterA:
      return BattlePoint{m_FigureA.CentreX() - 16, std::max(2, m_FigureA.body.top - 32)};
    case EffectTarget::kFighterB:
      return BattlePoint{m_FigureB.CentreX() - 16, std::max(2, m_FigureB.body.top - 32)};
    case EffectTarget::kTime:
      return BattlePoint{304, 8};
    case EffectTarget::kLand:
      return BattlePoint{304, m_nTerrainY - 32};
  }
  return BattlePoint{};
}

// The forecast is drawn first so the target marker lies on top of it.
void cBattleScene::DrawMarker() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  const BattlePoint at = PlaceTargetMarker();
  DrawBattleForecast(screen, m_Fight.m_Calc, m_Fight.m_Chosen.type, ChosenSkill());
  DDBlt(screen, at.x, at.y, 32, 32, &g_Surfaces[IMG_ACCESSORY], 0, 96, 1);
}

void cBattleScene::DrawMenuCursor() {
  SurfaceDesc* screen = Screen();
  if (!screen) return;
  DDBlt(screen, g_Cursor.Top().nPixelX, g_Cursor.Top().nPixelY, 16, 16, &g_Surfaces[IMG_ACCESSORY], 64, 0, 1);
}

// Nothing is drawn without a calculation target or once m_nGain has moved past the last gain
// message. The target pointer chooses which figure's body places the text.
void cBattleScene::DrawGainMessage() {
  SurfaceDesc* screen = Screen();
  const cBattleChara* target = m_Fight.m_Calc.m_pTarget;
  if (!screen || !target || m_nGain >= static_cast<int>(m_vGain.size())) return;
  const std::string& text = m_vGain[static_cast<size_t>(m_nGain)];
  const FigureRect& body = (target == &m_Fight.m_A ? m_FigureA : m_FigureB).body;
  const BattlePoint at = GainMessagePoint(body, MbTextLength(text.c_str()));
  g_Fonts[2].DrawFittedWindowText(screen, at.x, at.y, text.c_str());
}

// Nothing is drawn once m_nResult has moved past the last result line.
void cBattleScene::DrawResultMessage() {
  SurfaceDesc* screen = Screen();
  if (!screen || m_nResult >= static_cast<int>(m_vResult.size())) return;
  // Room around the lines: a level-up's last line would lie on the border.
  g_Fonts[2].DrawPaddedWindowText(screen, 10000, 10000, m_vResult[static_cast<size_t>(m_nResult)].c_str());
}

// Without a chosen skill a default EffectLook is used. The effect target comes from the same
// GetSkillUseMode call as PlaceTargetMarker, so the effect and the marker agree. The look's
// character animation is also set on the actor's figure.
void cBattleScene::PrepareEffect() {
  const cSkill* skill = ChosenSkill();
  const EffectLook look = skill ? SkillEffectLook(Actor(), *skill) : EffectLook{};
  const cEffectAnimPat* anim = &g_Database.m_vEffectAnim.At(look.effectAnim, MAINWND_POST_CLOSE);
  const EffectTarget where = GetSkillUseMode(Actor().Side(), m_Fight.m_Chosen.type, skill);
  m_Effect.Prepare(look, anim, where, Actor().m_bComputer, m_FigureA, m_FigureB, m_nTerrainY,
                   g_SceneManager.m_dSpeed);
  const cCharaAnimPat* charaAnim = &g_Database.m_vCharaAnim.At(look.charaAnim, MAINWND_POST_CLOSE);
  FigureOf(Actor()).SetCharaAnim(charaAnim, g_SceneManager.m_dSpeed);
}

void cBattleScene::PlayEffectSound() {
  const int type = m_Fight.m_Chosen.type;
  // Only action types from kActAttack to kActStock play a sound, and a look sound of 0 plays
  // nothing.
  if (type < kActAttack || type > kActStock || m_Effect.look.sound == 0) return;
  // The wParam is the look's sound plus 17.
  SendMessageA(g_hMainWnd, WM_USER + 4, static_cast<WPARAM>(m_Effect.look.sound + 17), 0);
}

// Both results are computed before the ||, so pop-up B still runs in a frame where A ends. Each
// pop-up sits at its figure's centre, 32 pixels above the body's bottom.
int cBattleScene::RunPopups() {
  SurfaceDesc* screen = Screen();
  SurfaceDesc* work = &g_Surfaces[IMG_WORK];
  const double step = g_SceneManager.m_dStep;
  const double factor = g_SceneManager.m_dSpeed;
  const int a = m_PopA.Run(screen, work, m_FigureA.CentreX(), m_FigureA.body.bottom - 32, step, factor);
  const int b = m_PopB.Run(screen, work, m_FigureB.CentreX(), m_FigureB.body.bottom - 32, step, factor);
  return a || b ? 1 : 0;
}

// Each character counts as 16 pixels, so the text is shifted left by 8 * length from the body's
// centre. For example, left 100 and right 163 give a centre of 132; a length of 4 gives x 100,
// within the right limit 639 - 64 = 575. The y is 36 above the top, kept between 1 and 463; for
// example, top 20 gives 1.
BattlePoint GainMessagePoint(const FigureRect& body, int length) {
  // Upper bound first: a text wider than the screen still starts at 1.
  const int x =
      std::max(1, std::min(body.left + (body.right - body.left + 1) / 2 - 8 * length, 639 - 16 * length));
  return BattlePoint{x, std::clamp(body.top - 36, 1, 463)};
}
