/*
 * Chooses an effect's look and plays it. The look comes from the skill or, when the skill follows
 * the weapon, from a random weapon effect. Prepare turns the animation's frames into player steps
 * closed by an end step, picks the sheet, row and size, and places the effect. Draw is called once
 * per frame until it returns 1. On a step's first tick it composes every cell into the work strip
 * and colours the current one, then Move applies that frame's offset.
 */
#include "game/battle/battle_effect.h"

#include <algorithm>

#include "game/battle/battle_chara.h"
#include "game/battle/fighter_figure.h"
#include "game/engine/dd_blit.h"
#include "game/engine/image_table.h"
#include "game/engine/screen_effects.h"
#include "game/rules/chara_play_rules.h"
#include "game/rules/chara_setup.h"

namespace {

EffectLook LookOf(const cSkill& s) {
  return EffectLook{s.m_nEffect,  s.m_nEffectAnim, s.m_nCharaAnim,  s.m_nSound,     s.m_nScale,
                    s.m_nOpacity, s.m_nHue,        s.m_nSaturation, s.m_nBrightness};
}

}  // namespace

EffectLook SkillEffectLook(const cBattleChara& actor, const cSkill& skill) {
  WeaponEffect w;
  // The weapon's look is used only when the actor has a character and RandomWeaponEffect succeeds.
  if (!skill.m_bFollowWeaponEffect || !actor.m_pChara || !RandomWeaponEffect(*actor.m_pChara, &w))
    return LookOf(skill);
  return EffectLook{w.effect,  w.effectAnim, w.charaAnim,  w.sound,     w.scale,
                    w.opacity, w.hue,        w.saturation, w.brightness};
}

void BattleEffect::Prepare(const EffectLook& l, const cEffectAnimPat* a, EffectTarget where,
                           int computerActor, const FighterFigure& fa, const FighterFigure& fb, int terrainY,
                           double frameFactor) {
  look = l;
  anim = a;
  AnimPattern steps;
  if (a) {
    // Frame times are scaled by frameFactor and truncated: 10 at 1.5 becomes 15.
    for (const cEffectAnim& frame : a->m_vFrame)
      steps.push_back(AnimStep{frame.m_nCell, static_cast<int>(frame.m_nTime * frameFactor), 0});
  }
  // The end step closes the list, so a null animation ends at once.
  steps.push_back(AnimStep{kEffectEnd, 0, 0});
  player.SetPatterns({steps});
  player.Start(0, 1);
  const int picture = std::max(0, l.picture);
  // Sixteen pictures share a sheet, one 64-pixel row each: picture 37 is row 5 of sheet
  // IMG_EFFECT+2. The sheet offset never passes 7.
  sheet = IMG_EFFECT + std::min(picture / 16, 7);
  sourceY = picture % 16 * 64;
  // Scale 150 gives a 96-pixel square.
  w = h = static_cast<int>(l.scale / 100.0 * 64);
  offsetX = offsetY = speedX = speedY = 0.0;
  mirrored = 0;
  direction = 64;
  switch (where) {
    // Over A the effect is mirrored and its cells are read right to left.
    case EffectTarget::kFighterA:
      x = fa.CentreX() - w / 2;
      y = fa.CentreY() - h / 2;
      direction = -64;
      mirrored = 1;
      break;
    case EffectTarget::kFighterB:
      x = fb.CentreX() - w / 2;
      y = fb.CentreY() - h / 2;
      break;
    case EffectTarget::kTime:
      x = 320 - w / 2;
      y = 40 - h / 2;
      direction = computerActor ? -64 : 64;
      break;
    case EffectTarget::kLand:
      x = 320 - w / 2;
      y = terrainY - h;
      direction = computerActor ? -64 : 64;
      break;
  }
}

int BattleEffect::CellCount() const {
  const int frames = anim ? static_cast<int>(anim->m_vFrame.size()) : 0;
  return std::min(frames, kEffectMaxCells);
}

void BattleEffect::Compose(int cell) {
  SurfaceDesc* work = &g_Surfaces[IMG_WORK];
  SurfaceDesc* src = &g_Surfaces[sheet];
  const int n = CellCount();
  // The strip is first filled with the back buffer's colour key, or 0 without a context.
  DDFillRect(work, 0, 0, n * 64, 64, lpDTCon ? lpDTCon->dwBackBufferKey : 0);
  for (int k = 0; k < n; ++k) {
    if (direction < 0) {
      // A negative width drawn from the cell's right edge flips the cell.
      DDDrawTexture(work, 64 * k, 0, 64, 64, src, 64 * (k + 1), sourceY, -64, 64, 0);
    } else {
      DDBlt(work, 64 * k, 0, 64, 64, src, 64 * k, sourceY, 0);
    }
  }
  // Only the cell about to be shown is shifted in colour.
  if (cell >= 0 && cell < n)
    DDShiftHsv(work, 64 * cell, 0, 64, 64, look.hue, look.saturation, look.brightness, look.alpha);
}

void BattleEffect::Move(const cEffectAnim& frame, double frameStep) {
  const double sign = mirrored ? -1.0 : 1.0;
  // Speed is set on a step's first tick and added on every tick of that step; X is flipped for a
  // mirrored effect.
  if (player.tick() == 1) {
    if (FrameMovesInstantly(frame.m_nTime, frame.m_bInstantMove)) {
      // No display time to spread the move over: it happens at once.
      speedX = speedY = 0.0;
      offsetX += sign * frame.m_nMoveX;
      offsetY += frame.m_nMoveY;
      return;
    }
    speedX = sign * FrameMoveSpeed(frame.m_nMoveX, frame.m_nTime, 0) * frameStep;
    speedY = FrameMoveSpeed(frame.m_nMoveY, frame.m_nTime, 0) * frameStep;
  }
  offsetX += speedX;
  offsetY += speedY;
}

int BattleEffect::Draw(SurfaceDesc* screen, double frameStep, double followX, double followY) {
  // The end code is never advanced past: its step is the last of the list.
  if (player.Current() == kEffectEnd) return 1;
  const int cell = player.Advance();
  if (cell == kEffectEnd) return 1;
  const int n = CellCount();
  if (player.tick() == 1) Compose(cell);
  if (anim && player.step() < static_cast<int>(anim->m_vFrame.size()))
    Move(anim->m_vFrame[static_cast<size_t>(player.step())], frameStep);
  // A null screen still advances and moves the effect.
  if (screen && cell >= 0 && cell < n) {
    DDDrawTexture(screen, X() + static_cast<int>(followX), Y() + static_cast<int>(followY), w, h,
                  &g_Surfaces[IMG_WORK], 64 * cell, 0, 64, 64, 1);
  }
  return 0;
}
