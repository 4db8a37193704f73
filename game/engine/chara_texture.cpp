/*
 * Builds one texture per class of g_ClassTable and a twin that mirrors it. Each texture is a
 * render target as wide as the class's character sheet and one 48-pixel row high. It holds that
 * row of the sheet, recoloured with the class's hue, saturation and brightness. Where a colour
 * mask exists, the mask is recoloured through a shared work surface and laid over the row. The
 * twin is a system-memory surface aliased to the texture, with mirror width 48.
 * g_CharaTextureEntries is filled in step with the textures. A release, a rebuild or a
 * RESET_PROGRAMS reset empties both vectors.
 */
#include "game/engine/chara_texture.h"

#include "datamodel/tables.h"
#include "game/engine/dd_blit.h"
#include "game/engine/dd_surface.h"
#include "game/engine/image_table.h"
#include "game/engine/screen_effects.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

std::vector<SurfaceDesc> g_CharaTextures;
std::vector<ImageFileEntry> g_CharaTextureEntries;

namespace {

constexpr int kRowHeight = 48;
constexpr int kRowsPerSheet = 20;
constexpr int kWorkWidth = 960;

ImageFileEntry BlankEntry(int width, int mirrorWidth, int memoryType) {
  ImageFileEntry e;
  e.szFileName[0] = 'E';
  e.nColorKey = 1;
  e.nMemoryClass = 1;
  e.nMemoryType = memoryType;
  e.nMirrorWidth = mirrorWidth;
  e.nWidth = width;
  e.nHeight = kRowHeight;
  return e;
}

// Class c's row, recoloured: the whole row, or only the opaque pixels of
// its colour mask laid over the row.
void PaintClass(SurfaceDesc* texture, const cClass& cls, SurfaceDesc* work) {
  // m_nGraphic picks the sheet and the row: graphic 45 is sheet 2, row 5, y = 240.
  const int sheet = cls.m_nGraphic / kRowsPerSheet;
  const int y = kRowHeight * (cls.m_nGraphic % kRowsPerSheet);
  const int w = texture->nWidth;
  DDDrawTexture(texture, 0, 0, w, kRowHeight, &g_Surfaces[CharacterSheetSlot(sheet)], 0, y, w, kRowHeight, 0);
  SurfaceDesc* mask = &g_Surfaces[CharacterColorSlot(sheet)];
  // The colour mask is optional: a slot whose file is missing holds no texture.
  if (mask->lpDT && mask->lpDT->lpTexture && work->lpDT) {
    // The mask row goes into the work surface with mode 0 and is recoloured there. Mode 1 then
    // lays it over the texture without the key clear that mode 0 does, so the row shows through
    // the mask's transparent pixels.
    DDDrawTexture(work, 0, 0, w, kRowHeight, mask, 0, y, w, kRowHeight, 0);
    RecolourSurface(work, 0, 0, w, kRowHeight, cls.m_nHue, cls.m_nSaturation, cls.m_nBrightness);
    DDDrawTexture(texture, 0, 0, w, kRowHeight, work, 0, 0, w, kRowHeight, 1);
  } else {
    RecolourSurface(texture, 0, 0, w, kRowHeight, cls.m_nHue, cls.m_nSaturation, cls.m_nBrightness);
  }
}

// When RESET_PROGRAMS parts run, both vectors are emptied.
const ProcessResetPart kReset(RESET_PROGRAMS, [] {
  g_CharaTextures.clear();
  g_CharaTextureEntries.clear();
});

}  // namespace

void ReleaseCharaTextures() {
  DDReleaseSurfaceList(g_CharaTextures);
  g_CharaTextures.clear();
  g_CharaTextureEntries.clear();
}

void BuildCharaTextures() {
  // The old set is released first, so a rebuild after device loss replaces the textures instead of
  // appending to them.
  ReleaseCharaTextures();
  // With two slots per class reserved, the vector never reallocates during the loop. The alias
  // pointers that DDSetAlias stored in earlier iterations therefore stay valid.
  g_CharaTextures.reserve(2 * g_ClassTable.size());
  g_CharaTextureEntries.reserve(2 * g_ClassTable.size());
  SurfaceDesc work;
  // A failed work surface is only logged. PaintClass then sees no lpDT and recolours the whole row
  // instead.
  if (!DDCreateSurface(&work, kWorkWidth, kRowHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0))
    LogPrintf("sd_ColorWork err\n");
  for (size_t c = 0; c < g_ClassTable.size(); ++c) {
    const cClass& cls = g_ClassTable[c];
    int sheet = cls.m_nGraphic / kRowsPerSheet;
    if (sheet < 0 || sheet >= kCharacterSheetCount) sheet = 0;
    const int width = g_Surfaces[CharacterSheetSlot(sheet)].nWidth;
    g_CharaTextures.emplace_back();
    g_CharaTextures.emplace_back();
    g_CharaTextureEntries.push_back(BlankEntry(width, 0, DTMEMORYTYPE_VIDEO_RT));
    g_CharaTextureEntries.push_back(BlankEntry(width, 48, DTMEMORYTYPE_SYSTEM));
    SurfaceDesc* texture = &g_CharaTextures[2 * c];
    SurfaceDesc* twin = texture + 1;
    // Both slots were already added, so index 2c stays tied to class c even when creation fails.
    if (!DDCreateSurface(texture, width, kRowHeight, 1, 1, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
      LogPrintf("キャラテクスチャの作成に失敗！ Class = %d\n", static_cast<int>(c));
      continue;
    }
    if (cls.m_nGraphic >= 0 && cls.m_nGraphic < kCharacterSheetCount * kRowsPerSheet) PaintClass(texture, cls, &work);
    // The twin owns no texture: drawing with it mirrors the class's cells.
    DDCreateSurface(twin, width, kRowHeight, 1, 1, DTMEMORYTYPE_SYSTEM, 1, 0);
    DDSetAlias(twin, texture);
    // A mirror width makes DDDrawTexture flip each 48-pixel cell through DDAdjustMirrorRect.
    twin->nMirrorWidth = 48;
  }
  DDReleaseSurface(&work);
}

// Only the first texture is checked, on the basis that all of them are lost together.
bool CharaTexturesLost() { return !g_CharaTextures.empty() && DDIsContentLost(&g_CharaTextures[0]); }
