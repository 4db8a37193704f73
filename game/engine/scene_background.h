// The background layer of a scene: map chips laid out as tiles, a picture
// repeated over the screen, or one colour; pictures and chips may scroll.
#pragma once

#include <vector>

#include "datamodel/media.h"
#include "game/engine/blt_strips.h"
#include "game/engine/surface_desc.h"

class SceneBackground {
 public:
  // Makes the background's picture the content of surface slot `slot`
  // (empty unless the background is a picture).
  void Load(int slot, const cEdBack& back);
  // Fills the 640 x 480 screen; terrain picks the chip of the map-chip kind.
  void Draw(SurfaceDesc* dest, SurfaceDesc* picture, const cEdBack& back, int terrain);
  // Draw with terrain 0.
  void DrawDefault(SurfaceDesc* dest, SurfaceDesc* picture, const cEdBack& back);

  // The copies of a w x h picture that fill the screen, the first row and
  // column starting inside the picture at the scroll offsets.
  static std::vector<BltStrip> PictureTiles(double x, double y, double speedX, double speedY, int w, int h);
  // The screen cells of cw x ch chips at the scroll offsets.
  static std::vector<BltStrip> ChipTiles(double x, double y, int cw, int ch);

  int m_bStarted = 0;
  double m_dX = 0.0;  // scroll offsets in pixels
  double m_dY = 0.0;

 private:
  void DrawPicture(SurfaceDesc* dest, SurfaceDesc* picture, const cEdBack& back);
  void DrawChips(SurfaceDesc* dest, const cEdBack& back, int terrain);
};
