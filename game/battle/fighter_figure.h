// How one fighter looks on the battle screen: where its figure stands, the
// character animation it plays with the motion of each frame, and the hit
// flash. The fighter's values stay in cBattleChara.
#pragma once

#include "datamodel/anim.h"
#include "game/rules/battle_formulas.h"

class cBattleChara;
struct SurfaceDesc;

// A screen rectangle (right and bottom exclusive).
struct FigureRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class FighterFigure {
 public:
  FighterFigure();
  // Figure and body rectangles for a class scale in percent at base point
  // (x, y); fighter A's figure sits a little right, B's a little left.
  void Place(int scalePercent, int x, int y, FighterSide side);
  // Starts a character animation (null: stays idle); it returns to the
  // idle pattern by itself when it ends.
  void SetCharaAnim(const cCharaAnimPat* anim, double frameFactor);
  // One frame: advances the animation, moves, counts the flash down and
  // draws the figure unless it is hidden. frameStep is 60 / frame rate.
  void Draw(SurfaceDesc* screen, cBattleChara& f, double frameStep);
  // The cell of the current step and the motion of one frame; the cell.
  int Step(double frameStep);
  // 1 once the animation has reached the frame its effect starts on.
  int AtEffectStart() const;
  // Body centre of the figure.
  int CentreX() const { return (body.left + body.right) / 2; }
  int CentreY() const { return (body.top + body.bottom) / 2; }
  // The figure's size in pixels.
  int Size() const { return figure.right - figure.left; }

  FigureRect figure;
  FigureRect body;
  double scale = 1.0;
  FighterSide side = FighterSide::kA;
  AnimPlayer player;
  const cCharaAnimPat* anim = nullptr;
  int effectStart = 0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  double speedX = 0.0;
  double speedY = 0.0;
};

// One frame of the hit flash: counts *counter down; 1 when the figure shows.
int HitFlashShows(int* counter);
