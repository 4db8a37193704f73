// The effect animation of one action: cells of an effect sheet composed
// into the work picture, coloured, scaled and moving, played over the
// target, the order bar or the terrain line.
#pragma once

#include "datamodel/anim.h"
#include "game/rules/battle_formulas.h"

class cBattleChara;
class cSkill;
class FighterFigure;
struct SurfaceDesc;

// The look of a skill's effect (the weapon's when the skill follows it).
struct EffectLook {
  int picture = 0;
  int effectAnim = 0;
  int charaAnim = 0;
  int sound = 0;
  int scale = 100;
  int alpha = 255;
  int hue = 0;
  int saturation = 0;
  int brightness = 0;
};

// Step code that ends an effect.
constexpr int kEffectEnd = -4;
// Cells the work picture holds (1024 pixels of 64).
constexpr int kEffectMaxCells = 16;

// The effect settings of skill used by actor.
EffectLook SkillEffectLook(const cBattleChara& actor, const cSkill& skill);

class BattleEffect {
 public:
  // Sets the effect up from look and its animation (null: ends at once),
  // placed by where: over A (mirrored) or B, the order bar or the terrain
  // line at terrainY; leftward for a computer actor there.
  void Prepare(const EffectLook& look, const cEffectAnimPat* anim, EffectTarget where, int computerActor,
               const FighterFigure& a, const FighterFigure& b, int terrainY, double frameFactor);
  // One frame: advances, composes on a step's first frame, moves and draws
  // shifted by (followX, followY); 1 once the effect has ended.
  int Draw(SurfaceDesc* screen, double frameStep, double followX, double followY);
  // The screen position of the current frame.
  int X() const { return x + static_cast<int>(offsetX); }
  int Y() const { return y + static_cast<int>(offsetY); }

  AnimPlayer player;
  const cEffectAnimPat* anim = nullptr;
  int sheet = 0;
  int sourceY = 0;
  int w = 64;
  int h = 64;
  EffectLook look;
  int x = 0;
  int y = 0;
  int direction = 64;
  int mirrored = 0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  double speedX = 0.0;
  double speedY = 0.0;

 private:
  void Compose(int cell);
  void Move(const cEffectAnim& frame, double frameStep);
  int CellCount() const;
};
