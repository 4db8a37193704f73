// Simple figures for the character sheets and the map characters: a look
// per class (body shape, colours, weapon) drawn in a pose, facing left, at
// any scale of the 48-pixel cell.
#pragma once

#include <string>

#include "tools/gamegen/canvas.h"

enum class Shape { kHuman, kSlime, kBeast, kBat, kDragon, kGolem };
enum class Weapon { kNone, kSword, kSpear, kBow, kStaff, kAxe, kShield };
enum class Headgear { kHair, kHelmet, kHood, kCrown, kTiara, kBandana };

// How one class looks.
struct Look {
  const char* name;  // CP932 class name
  Shape shape;
  Rgb body;    // clothes, armour or hide
  Rgb accent;  // hair, helmet, trim
  Rgb skin;
  Weapon weapon;
  Headgear head;
};

// Poses, one per frame column of a character row.
enum class Pose { kIdle, kBreathe, kStep, kWindUp, kStrike, kCast, kHurt, kDown, kCount };

// The looks of the rows of the first character sheet (row 0 is left empty:
// graphic number 0 means none).
const Look* CharacterLooks(int* count);

// Draws a figure in the 48-unit cell whose top-left is (x, y), scaled by
// `scale` (1 = 48 pixels), facing left.
void PaintFigure(Canvas& canvas, int x, int y, double scale, const Look& look, Pose pose);
