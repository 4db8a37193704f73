/*
 * Builds the image table that says, for each of the 66 surface slots, which file to load and how
 * to make its surface, and defines the live table, the surface array and the start-up loading
 * order. MakeImageTable fills slots by index, with Entry and Blank as shorthands, and loops fill
 * the character and effect slots. A process reset part rebuilds g_ImageTable from MakeImageTable
 * and blanks every surface descriptor. Background slots whose file names are rewritten at run time
 * therefore get their start-up entries back.
 */
#include "game/engine/image_table.h"

#include <cstdio>
#include <cstring>

#include "platform/core/process_reset.h"

namespace {

// Fields not taken here keep their zero defaults: memory type, palette, mirror height, width and
// height. A name longer than 259 characters is cut short by snprintf.
ImageFileEntry Entry(const char* file, int key, int memoryClass, int alias, int optional, int mirrorWidth) {
  ImageFileEntry e;
  std::snprintf(e.szFileName, sizeof e.szFileName, "%s", file);
  e.nColorKey = key;
  e.nMemoryClass = memoryClass;
  e.bAlias = alias;
  e.bOptional = optional;
  e.nMirrorWidth = mirrorWidth;
  return e;
}

// Uses the file name "E" with no alias, optional flag or mirror, so the surface is made blank at
// width x height.
ImageFileEntry Blank(int width, int height, int key, int memoryClass) {
  ImageFileEntry e = Entry("E", key, memoryClass, 0, 0, 0);
  e.nWidth = width;
  e.nHeight = height;
  return e;
}

// Puts the table back in its start-up form and replaces each of the 66 descriptors with a default
// SurfaceDesc.
void ResetImageTables() {
  g_ImageTable = MakeImageTable();
  for (SurfaceDesc& sd : g_Surfaces) sd = SurfaceDesc{};
}

const ProcessResetPart kReset(RESET_PROGRAMS, ResetImageTables);

}  // namespace

std::array<ImageFileEntry, kImageSlotCount> MakeImageTable() {
  std::array<ImageFileEntry, kImageSlotCount> t;
  t[0] = Entry("image\\Palette.bmp", 0, 1, 0, 0, 0);
  t[1] = Entry("image\\Debug.*", 1, 0, 0, 1, 0);
  t[2] = Entry("image\\Back_WorldMap.*", 1, 0, 0, 1, 0);
  t[3] = Entry("image\\Back_WorldMapMenu.*", 1, 0, 0, 1, 0);
  t[4] = Entry("image\\Back_StageMap.*", 1, 0, 0, 1, 0);
  t[5] = Entry("image\\Back_Battle.*", 1, 0, 0, 1, 0);
  t[6] = Entry("image\\Window.*", 0, 0, 0, 0, 0);
  t[7] = Entry("image\\Window.*", 0, 0, 0, 0, 0);
  t[8] = Entry("image\\Title.*", 0, 0, 0, 0, 0);
  t[9] = Entry("image\\GameMode.*", 1, 0, 0, 0, 0);
  t[10] = Entry("image\\Symbol.*", 1, 0, 0, 0, 0);
  t[11] = Entry("image\\Accessory.*", 1, 0, 0, 0, 0);
  char name[64];
  // Each sheet s fills four slots from two file names. Sheet and mirror alias sit at 12 + 2s and
  // 13 + 2s, and colour mask and alias at 28 + 2s and 29 + 2s. Aliases get bAlias 1 and mirror
  // width 48. For example, s = 2 puts Character3.* at 16 and 17 and Character3_color.* at 32 and
  // 33. Only Character1 is required, and every colour mask is optional.
  for (int s = 0; s < kCharacterSheetCount; ++s) {
    const int optional = s == 0 ? 0 : 1;
    std::snprintf(name, sizeof name, "image\\Character%d.*", s + 1);
    t[CharacterSheetSlot(s)] = Entry(name, 1, 1, 0, optional, 0);
    t[CharacterSheetSlot(s) + 1] = Entry(name, 1, 1, 1, optional, 48);
    std::snprintf(name, sizeof name, "image\\Character%d_color.*", s + 1);
    t[CharacterColorSlot(s)] = Entry(name, 1, 1, 0, 1, 0);
    t[CharacterColorSlot(s) + 1] = Entry(name, 1, 1, 1, 1, 48);
  }
  t[44] = Entry("image\\WorldMapChip.*", 1, 0, 0, 0, 0);
  t[45] = Entry("image\\WorldEvent.*", 1, 1, 0, 0, 0);
  t[46] = Entry("image\\WorldBack.*", 0, 1, 0, 1, 0);
  t[47] = Entry("image\\MapChip.*", 0, 0, 0, 0, 0);
  t[48] = Entry("image\\MapChara.*", 1, 0, 0, 0, 0);
  t[49] = Blank(512, 640, 1, 1);
  t[50] = Entry("image\\Event.*", 1, 0, 0, 0, 0);
  t[51] = Entry("image\\Time.*", 0, 0, 0, 0, 0);
  // Fills 52..59 with Effect1 to Effect8.
  for (int i = 0; i < 8; ++i) {
    std::snprintf(name, sizeof name, "image\\Effect%d.*", i + 1);
    t[IMG_EFFECT + i] = Entry(name, 1, 1, 0, 0, 0);
  }
  t[60] = Blank(1024, 512, 1, 1);
  t[61] = Entry("image\\Number.*", 1, 1, 0, 0, 0);
  t[62] = Entry("image\\Number_b.*", 1, 1, 0, 0, 0);
  t[63] = Entry("image\\Word.*", 1, 0, 0, 0, 0);
  t[64] = Entry("image\\back\\Back_Grass.*", 0, 0, 0, 0, 0);
  t[65] = Blank(640, 480, 0, 0);
  return t;
}

std::array<ImageFileEntry, kImageSlotCount> g_ImageTable = MakeImageTable();
SurfaceDesc g_Surfaces[kImageSlotCount];

// Lists 48 slots: map characters and their grey copy, all 32 character slots 12..43, the eight
// effects, then accessory, symbol, both window slots, Number_b and Debug.
const int g_aStartupImageSlots[48] = {48, 49, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                      26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                      42, 43, 52, 53, 54, 55, 56, 57, 58, 59, 11, 10, 6,  7,  62, 1};
