// Character rows for battle (48 x 48 frames) and the map characters.
#include "tools/gamegen/figure_painter.h"
#include "tools/gamegen/pictures.h"

namespace {

// One figure drawn in a cell of its own, so poses that reach out stay
// inside their frame.
Canvas FigureCell(int size, const Look& look, Pose pose, int yOffset) {
  Canvas cell(size, size, kKey);
  PaintFigure(cell, 0, yOffset, size / 48.0, look, pose);
  return cell;
}

}  // namespace

Canvas MakeCharacterSheet() {
  Canvas c(48 * kCharaFrames, 48 * 20, kKey);
  int count = 0;
  const Look* looks = CharacterLooks(&count);
  for (int row = 1; row < count && row < 20; ++row)
    for (int f = 0; f < kCharaFrames; ++f)
      c.Blit(FigureCell(48, looks[row], static_cast<Pose>(f), 0), 0, 0, 48, 48, f * 48, row * 48);
  return c;
}

Canvas MakeMapCharaSheet() {
  // Column 2 x sheet + side (0 ally, 1 enemy), row = graphic % 20; only the
  // first sheet's graphics exist.
  Canvas c(512, 640, kKey);
  int count = 0;
  const Look* looks = CharacterLooks(&count);
  for (int row = 1; row < count && row < 20; ++row) {
    for (int side = 0; side < 2; ++side) {
      Canvas cell(32, 32, kKey);
      cell.FillEllipse(16, 29, 12, 3, side ? 0xC03030 : 0x3060D0);
      cell.Blit(FigureCell(32, looks[row], Pose::kIdle, -1), 0, 0, 32, 32, 0, 0, true);
      if (side == 0) cell.MirrorBlock(0, 0, 32, 32);  // allies face right, toward the enemy side
      c.Blit(cell, 0, 0, 32, 32, side * 32, row * 32);
    }
  }
  return c;
}
