/*
 * Takes class texture 2 × class (plus one for its mirrored twin) from g_CharaTextures and
 * stretches its top-left 48 × 48 cell into a square at (x, y) with mode 1.
 */
#include "game/engine/chara_face.h"

#include "datamodel/chara.h"
#include "game/engine/chara_texture.h"
#include "game/engine/dd_blit.h"

namespace {

constexpr int kFaceCell = 48;

}  // namespace

void DrawCharaFace(SurfaceDesc* screen, const cChara& c, int x, int y, int size, int variant) {
  const int index = 2 * c.m_nClass + (variant ? 1 : 0);
  if (c.m_nClass <= 0 || index >= static_cast<int>(g_CharaTextures.size())) return;
  // Size 0 gives 48 pixels, size 1 gives 96.
  const int side = kFaceCell * size + kFaceCell;
  DDDrawTexture(screen, x, y, side, side, &g_CharaTextures[static_cast<size_t>(index)], 0, 0, kFaceCell, kFaceCell,
                1);
}
