// The pictures of the bundled game: every sheet the editor and the game
// load, drawn by code at the sizes and cell layouts the programs read.
#pragma once

#include <string>
#include <vector>

#include "tools/gamegen/canvas.h"

// Chips of "image\MapChip.*" (32 x 32, 8 per row); the terrain table of the
// sample data uses them as graphic numbers.
enum MapChipIndex {
  kChipGrass,
  kChipFlowers,
  kChipForest,
  kChipHill,
  kChipMountain,
  kChipShallow,
  kChipSea,
  kChipSand,
  kChipRoad,
  kChipBridge,
  kChipVillage,
  kChipWall,
  kChipFloor,
  kChipSwamp,
  kChipSnow,
  kChipFort,
  kMapChipCount
};

// Chips of "image\WorldMapChip.*".
enum WorldChipIndex {
  kWorldGrass,
  kWorldSea,
  kWorldForest,
  kWorldMountain,
  kWorldRoad,
  kWorldSand,
  kWorldSnow,
  kWorldTown,
  kWorldChipCount
};

// Graphics of "image\Event.*" (0 means none).
enum EventGraphic {
  kEventNone,
  kEventChest,
  kEventSign,
  kEventFlag,
  kEventCrystal,
  kEventDoor,
  kEventStar,
  kEventExclaim,
  kEventQuestion,
  kEventFire,
  kEventGate,
  kEventGraphicCount
};

// Graphics of "image\WorldEvent.*" (one row each).
enum WorldEventGraphic {
  kPointNone,
  kPointTown,
  kPointCastle,
  kPointCave,
  kPointTower,
  kPointCamp,
  kPointGraphicCount
};

// Icons of "image\Symbol.*" (16 x 16, 32 per row).
enum SymbolIcon {
  kIconSword,
  kIconSpear,
  kIconBow,
  kIconAxe,
  kIconStaff,
  kIconFire,
  kIconIce,
  kIconThunder,
  kIconHeal,
  kIconShield,
  kIconArmour,
  kIconPotion,
  kIconStar,
  kIconHeart,
  kIconCoin,
  kIconBook,
  kSymbolIconCount
};

// Effects of "image\Effect1.*" (64 x 64 cells, one row each; effect
// graphic numbers 1 and up, 0 means none).
enum EffectGraphic {
  kEffectNone,
  kEffectSlash,
  kEffectPierce,
  kEffectSmash,
  kEffectArrow,
  kEffectFire,
  kEffectIce,
  kEffectThunder,
  kEffectHeal,
  kEffectBuff,
  kEffectDark,
  kEffectWind,
  kEffectBurst,
  kEffectSparkle,
  kEffectRing,
  kEffectClaw
};

// Frames per row of the character and effect sheets.
constexpr int kCharaFrames = 8;
constexpr int kEffectFrames = 8;

// One generated picture file.
struct PictureFile {
  std::string path;  // stored path, e.g. "image\MapChip.png"
  Canvas (*make)();
  bool bmp = false;  // written as BMP (the editor's tool-bar strips)
  bool onContactSheet = true;
};

// Every picture of the folder, in a fixed order.
const std::vector<PictureFile>& PictureFiles();

Canvas MakeMapChipSheet();
Canvas MakeWorldMapChipSheet();
Canvas MakeWorldBack();
Canvas MakeBackGrass();
Canvas MakeBackSky();
Canvas MakeBackStone();
// The scenes' own optional backgrounds, screen-sized.
Canvas MakeWorldMapScreenBack();
Canvas MakeWorldMenuScreenBack();
Canvas MakeStageMapScreenBack();
Canvas MakeBattleScreenBack();
Canvas MakeCharacterSheet();
Canvas MakeMapCharaSheet();
Canvas MakeEffectSheet(int sheet);
Canvas MakeWindowPicture();
Canvas MakeTitlePicture();
Canvas MakeGameModePicture();
Canvas MakeNumberPicture();
Canvas MakeSmallNumberPicture();
Canvas MakeWordPicture();
Canvas MakeTimePicture();
Canvas MakeDebugPicture();
Canvas MakePalettePicture();
Canvas MakeAccessorySheet();
Canvas MakeSymbolSheet();
Canvas MakeEventSheet();
Canvas MakeWorldEventSheet();
Canvas MakeFacePicture();
Canvas MakeBannerPicture();
// Tool-bar strips of the editor: n images of 16 x 15 side by side.
Canvas MakeToolBarPen();
Canvas MakeToolBarPalette();
Canvas MakeToolBarTestPlay();
Canvas MakeToolBarWorldPalette();

// The game's name, drawn on the title picture and stored in the settings.
extern const char* const kGameName;
