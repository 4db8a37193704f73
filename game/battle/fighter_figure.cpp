/*
 * Places and animates one fighter's figure on the battle screen. Place derives the figure and body
 * rectangles from the class scale. SetCharaAnim turns a character animation into pattern 1 of the
 * player, with a jump back to the idle pattern 0 at its end. Each frame, Draw calls Step, which
 * advances the player and adds the frame's motion to the offsets, then runs the hit flash and
 * draws the texture cell at the offset position. AtEffectStart lets callers wait for the frame on
 * which the effect begins.
 */
#include "game/battle/fighter_figure.h"

#include "datamodel/tables.h"
#include "game/battle/battle_chara.h"
#include "game/engine/chara_texture.h"
#include "game/engine/dd_blit.h"

namespace {

enum { kIdlePattern = 0, kAnimPattern = 1 };

// Shows cell 0 for one tick and restarts, so the idle figure holds on cell 0.
AnimPattern IdlePattern() { return AnimPattern{AnimStep{0, 1, 0}, AnimStep{ANIM_RESTART, 0, 0}}; }

}  // namespace

FighterFigure::FighterFigure() {
  // Until SetCharaAnim replaces it, pattern 1 is only a jump.
  player.SetPatterns({IdlePattern(), AnimPattern{AnimStep{ANIM_JUMP, 0, 0}}});
}

void FighterFigure::Place(int scalePercent, int x, int y, FighterSide s) {
  side = s;
  scale = scalePercent / 100.0;
  // The figure's bottom sits at y + 96 and it is centred on x + 48. Example: 150 % at (100, 200)
  // on side A gives e = 72, f = 112, left = 112 + 12 = 124 and top = 224, so the figure is (124,
  // 224, 196, 296).
  const double e = 48 * scale;
  const double f = x + 48 - e / 2;
  const int left = static_cast<int>(s == FighterSide::kA ? static_cast<int>(f) + 8 * scale
                                                         : static_cast<int>(f) - 8 * scale);
  const int top = static_cast<int>(y + 96 - e);
  figure = FigureRect{left, top, static_cast<int>(e + left), static_cast<int>(e + top)};
  body = figure;
  // The body drops 16 * scale pixels from the top and from the side facing away from the opponent;
  // with the 150 % example, cut 24 gives the body (124, 248, 172, 296).
  const int cut = static_cast<int>(16 * scale);
  body.top += cut;
  if (s == FighterSide::kA) {
    body.right -= cut;
  } else {
    body.left += cut;
  }
}

void FighterFigure::SetCharaAnim(const cCharaAnimPat* a, double frameFactor) {
  // A new animation starts from the rest position.
  offsetX = offsetY = speedX = speedY = 0.0;
  anim = a;
  effectStart = 0;
  AnimPattern steps;
  if (a) {
    for (const cCharaAnim& frame : a->m_vFrame)
      steps.push_back(AnimStep{frame.m_nCell, static_cast<int>(frame.m_nTime * frameFactor), 0});
    // With no flagged frame, effectStart stays 0 and AtEffectStart holds from the first frame.
    for (size_t i = 0; i < a->m_vFrame.size(); ++i) {
      if (a->m_vFrame[i].m_bEffectStart) {
        effectStart = static_cast<int>(i);
        break;
      }
    }
  }
  steps.push_back(AnimStep{ANIM_JUMP, kIdlePattern, 0});
  player.SetPatterns({IdlePattern(), steps});
  // The player only reads a jump it steps onto: without frames the
  // figure simply stays idle.
  player.Start(steps.size() > 1 ? kAnimPattern : kIdlePattern, 1);
}

int FighterFigure::Step(double frameStep) {
  const int cell = player.Advance();
  // Outside pattern 1, or on its closing jump, the figure has no motion.
  if (player.pattern() != kAnimPattern || !anim || player.step() >= static_cast<int>(anim->m_vFrame.size())) {
    offsetX = offsetY = speedX = speedY = 0.0;
    return cell;
  }
  const cCharaAnim& frame = anim->m_vFrame[static_cast<size_t>(player.step())];
  const double sign = side == FighterSide::kB ? -1.0 : 1.0;
  // Tick 1 is a frame's first tick: the speed is worked out once per frame and then added on every
  // tick. Side B's horizontal motion is mirrored.
  if (player.tick() == 1) {
    if (FrameMovesInstantly(frame.m_nTime, frame.m_bInstantMove)) {
      // A frame without display time has nothing to spread its move over.
      speedX = speedY = 0.0;
      offsetX += sign * frame.m_nMoveX;
      offsetY += frame.m_nMoveY;
      return cell;
    }
    speedX = sign * FrameMoveSpeed(frame.m_nMoveX, frame.m_nTime, 0) * frameStep;
    speedY = FrameMoveSpeed(frame.m_nMoveY, frame.m_nTime, 0) * frameStep;
  }
  offsetX += speedX;
  offsetY += speedY;
  return cell;
}

int FighterFigure::AtEffectStart() const {
  // Outside the animation the effect counts as reached, so a caller waiting on it is not held up.
  return player.pattern() != kAnimPattern || player.step() >= effectStart ? 1 : 0;
}

void FighterFigure::Draw(SurfaceDesc* screen, cBattleChara& f, double frameStep) {
  // A fighter that is hidden this way does not advance its animation either.
  if (f.m_nClass == 0 || f.m_nDown == kDownShown) return;
  // The animation steps even while the flash hides the figure, so it keeps time.
  const int cell = Step(frameStep);
  if (!HitFlashShows(&f.m_nHitFlash)) return;
  // Two textures per class: class 3 uses texture 7 on side A and 6 on side B.
  const size_t texture = 2 * static_cast<size_t>(f.m_nClass) + (side == FighterSide::kA ? 1 : 0);
  if (!screen || texture >= g_CharaTextures.size()) return;
  const int size = static_cast<int>(48 * scale);
  DDDrawTexture(screen, figure.left + static_cast<int>(offsetX), figure.top + static_cast<int>(offsetY), size,
                size, &g_CharaTextures[texture], 48 * cell, 0, 48, 48, 1);
}

int HitFlashShows(int* counter) {
  // At 0 or below the figure always shows. Otherwise the value after the countdown decides: 0-7
  // mod 15 hides and 8-14 shows, so counter 20 becomes 19 (hidden) and 10 becomes 9 (shown).
  if (*counter <= 0) return 1;
  --*counter;
  return *counter % 15 < 8 ? 0 : 1;
}
