// The number that drops into place over a fighter after an action: up to
// six digits of damage, critical damage or recovery, or the miss picture.
#pragma once

struct DamagePop;
struct SurfaceDesc;

class DamagePopup {
 public:
  // Takes the fighter's armed result: digits, count and starting offsets,
  // and composes the cells at (0, workY) of work from the digit sheet.
  // 1 when armed.
  int Prepare(const DamagePop& pop, SurfaceDesc* work, int workY, SurfaceDesc* digits, unsigned key);
  // One frame over (centreX, baseY): offsets drop by 2 per 1/60 s, the
  // visible cells are drawn; 1 when the pop-up ended in this frame.
  int Run(SurfaceDesc* screen, SurfaceDesc* work, int centreX, int baseY, double frameStep,
          double frameFactor);
  // 1 when cell i is drawn in the current frame.
  int CellShows(int i) const;
  // Screen x of cell i for a pop-up centred on centreX.
  int CellX(int i, int centreX) const;

  int armed = 0;
  int value = 0;
  int digit[6] = {};
  int count = 0;
  int frame = 0;
  int offset[6] = {};
  int kind = 0;
  int workY = 0;
};
