// The game's picture slots: the static image table (where each slot's
// picture comes from) and the surface table that holds the surfaces.
#pragma once

#include <array>

#include "game/engine/image_file_entry.h"
#include "game/engine/surface_desc.h"

// Slots of the tables named by the drawing code.
enum ImageSlot {
  IMG_PALETTE = 0,
  IMG_BACK_WORLDMAP = 2,
  IMG_BACK_WORLDMAPMENU = 3,
  IMG_BACK_STAGEMAP = 4,
  IMG_BACK_BATTLE = 5,
  IMG_WINDOW = 6,         // the tinted window picture in use
  IMG_WINDOW_SOURCE = 7,  // the window picture as its file has it
  IMG_TITLE = 8,
  IMG_GAMEMODE = 9,
  IMG_SYMBOL = 10,        // icons and picture tags, 16 x 16 cells
  IMG_ACCESSORY = 11,
  IMG_CHARACTER = 12,     // sheet s at 12 + 2s, its mirror alias next
  IMG_CHARACTER_COLOR = 28,  // colour-mask sheet s at 28 + 2s
  IMG_WORLDMAPCHIP = 44,
  IMG_WORLDEVENT = 45,
  IMG_WORLDBACK = 46,
  IMG_MAPCHIP = 47,
  IMG_MAPCHARA = 48,
  IMG_MAPCHARA_GREY = 49,  // blank, the half-brightness copy of 48
  IMG_EVENT = 50,
  IMG_TIME = 51,
  IMG_EFFECT = 52,  // eight effect sheets
  IMG_WORK = 60,
  IMG_NUMBER = 61,
  IMG_NUMBER_B = 62,
  IMG_WORD = 63,
  IMG_BACK_GRASS = 64,
  IMG_SCREEN = 65,
};
constexpr int kImageSlotCount = 66;
constexpr int kCharacterSheetCount = 8;

// The character sheet slot of sheet s (0..7) and of its colour mask.
constexpr int CharacterSheetSlot(int sheet) { return IMG_CHARACTER + 2 * sheet; }
constexpr int CharacterColorSlot(int sheet) { return IMG_CHARACTER_COLOR + 2 * sheet; }

// The table as the program starts with it.
std::array<ImageFileEntry, kImageSlotCount> MakeImageTable();

// The image table in use; background slots get their file names at run time.
extern std::array<ImageFileEntry, kImageSlotCount> g_ImageTable;
// The surface table: slot n is made from image entry n.
extern SurfaceDesc g_Surfaces[kImageSlotCount];

// The slots start-up loads, in loading order.
extern const int g_aStartupImageSlots[48];
