/*
 * Shows a number or the miss picture that drops into place over a fighter. Prepare copies the
 * fighter's armed result, splits the value into six decimal digits, sets each cell's starting
 * offset above its rest position and composes the cells into a 96 x 32 strip of work at row workY.
 * Run then lowers the offsets each frame, copies the visible cells from that strip to the screen
 * and disarms after 60 * frameFactor frames. Run reads the strip and workY that Prepare set, so
 * Prepare must come first.
 */
#include "game/battle/damage_popup.h"

#include "game/battle/battle_chara.h"
#include "game/engine/dd_blit.h"

int DamagePopup::Prepare(const DamagePop& pop, SurfaceDesc* work, int y, SurfaceDesc* digits, unsigned key) {
  armed = pop.armed;
  if (!armed) return 0;
  value = pop.value;
  kind = pop.kind;
  workY = y;
  // The negation is done in long long so that the lowest int value cannot overflow. Example: -305
  // gives the digits 5, 0, 3, 0, 0, 0 (ones first) and count 3, the place of the highest non-zero
  // digit; a value of 0 keeps count 1 and shows a single "0".
  unsigned rest = static_cast<unsigned>(value < 0 ? -static_cast<long long>(value) : value);
  count = 1;
  for (int i = 0; i < 6; ++i) {
    digit[i] = static_cast<int>(rest % 10);
    rest /= 10;
    if (digit[i] != 0) count = i + 1;
  }
  if (kind == kPopMiss) {
    count = 3;
    for (int i = 0; i < 3; ++i) offset[i] = -40;
  } else {
    // Lower digits start higher: with count 3 the ones start at -60, the tens at -50 and the
    // hundreds at -40, so the number lands from the left.
    for (int i = 0; i < count; ++i) offset[i] = -(40 + 10 * (count - 1 - i));
  }
  frame = 0;
  if (!work) return 1;
  // Clears the six-cell strip with the key colour before the cells are copied in.
  DDFillRect(work, 0, workY, 96, 32, key);
  // The miss picture is the first three cells of the sheet's top row; a digit d of kind k comes
  // from (16 * d, 32 * k).
  for (int i = 0; i < 3 && kind == kPopMiss; ++i) DDBlt(work, 16 * i, workY, 16, 32, digits, 16 * i, 0, 0);
  for (int i = 0; i < count && kind != kPopMiss; ++i)
    DDBlt(work, 16 * i, workY, 16, 32, digits, 16 * digit[i], 32 * kind, 0);
  return 1;
}

// A digit cell stays hidden until it is within 32 pixels of its rest position, which staggers the
// digits' appearance.
int DamagePopup::CellShows(int i) const { return kind == kPopMiss || offset[i] >= -32 ? 1 : 0; }

int DamagePopup::CellX(int i, int centreX) const {
  if (kind == kPopMiss) return centreX - 24 + 16 * i;
  // Cell 0 (the ones) is rightmost: with count 3 the cells start at centreX + 8, centreX - 8 and
  // centreX - 24, a 48-pixel number centred on centreX.
  return centreX - 8 * count + 16 * (count - 1 - i);
}

int DamagePopup::Run(SurfaceDesc* screen, SurfaceDesc* work, int centreX, int baseY, double frameStep,
                     double frameFactor) {
  if (!armed) return 0;
  for (int& o : offset) {
    o = static_cast<int>(o + 2 * frameStep);
    // 0 is the rest position; a cell never drops past it.
    if (o > 0) o = 0;
  }
  for (int i = 0; i < count && screen && work; ++i) {
    if (CellShows(i)) DDBlt(screen, CellX(i, centreX), baseY + offset[i], 16, 32, work, 16 * i, workY, 1);
  }
  ++frame;
  // With frameFactor 1 the pop-up lasts 60 frames.
  if (frame < static_cast<int>(60 * frameFactor)) return 0;
  armed = 0;
  return 1;
}
