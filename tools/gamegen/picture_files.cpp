/*
 * Lists every picture file of the game with the function that draws it. BuildList fills a vector
 * of PictureFile entries, each with a stored path, a no-argument maker and flags for BMP output
 * and the contact sheet. PictureFiles builds the list once and returns the same vector on every
 * later call.
 */
#include <string>

#include "tools/gamegen/pictures.h"

namespace {

// Turns MakeEffectSheet(N) into a no-argument function that fits PictureFile::make; Effect<3>
// draws "Effect4.png".
template <int N>
Canvas Effect() {
  return MakeEffectSheet(N);
}

// The game looks for eight character sheets and a colour mask for each.
// Only the first sheet holds characters; the others are empty. The first
// mask is the sheet itself, so a class's colour shift recolours the whole
// figure as it would without a mask; the other masks are empty.
Canvas EmptyCharacterSheet() { return Canvas(48 * kCharaFrames, 48 * 20, kKey); }

// Adds Character2 .. 8 as empty sheets, then Character1_color drawn by MakeCharacterSheet, then
// empty masks _color 2 .. 8; all of them stay off the contact sheet.
void AddCharacterSheets(std::vector<PictureFile>& files) {
  for (int s = 2; s <= 8; ++s)
    files.push_back({"image\\Character" + std::to_string(s) + ".png", EmptyCharacterSheet, false, false});
  files.push_back({"image\\Character1_color.png", MakeCharacterSheet, false, false});
  for (int s = 2; s <= 8; ++s)
    files.push_back(
        {"image\\Character" + std::to_string(s) + "_color.png", EmptyCharacterSheet, false, false});
}

std::vector<PictureFile> BuildList() {
  // Entries with two fields keep bmp false and onContactSheet true; the .bmp files set bmp, and of
  // the eight effect sheets only Effect1 goes on the contact sheet.
  std::vector<PictureFile> files = {
      {"image\\MapChip.png", MakeMapChipSheet},
      {"image\\MapChara.png", MakeMapCharaSheet},
      {"image\\Character1.png", MakeCharacterSheet},
      {"image\\Event.png", MakeEventSheet},
      {"image\\WorldBack.png", MakeWorldBack},
      {"image\\WorldMapChip.png", MakeWorldMapChipSheet},
      {"image\\WorldEvent.png", MakeWorldEventSheet},
      {"image\\Symbol.png", MakeSymbolSheet},
      {"image\\Effect1.png", Effect<0>},
      {"image\\Effect2.png", Effect<1>, false, false},
      {"image\\Effect3.png", Effect<2>, false, false},
      {"image\\Effect4.png", Effect<3>, false, false},
      {"image\\Effect5.png", Effect<4>, false, false},
      {"image\\Effect6.png", Effect<5>, false, false},
      {"image\\Effect7.png", Effect<6>, false, false},
      {"image\\Effect8.png", Effect<7>, false, false},
      {"image\\Accessory.png", MakeAccessorySheet},
      {"image\\Window.png", MakeWindowPicture},
      {"image\\Title.png", MakeTitlePicture},
      {"image\\GameMode.png", MakeGameModePicture},
      {"image\\Time.png", MakeTimePicture},
      {"image\\Number.png", MakeNumberPicture},
      {"image\\Number_b.png", MakeSmallNumberPicture},
      {"image\\Word.png", MakeWordPicture},
      {"image\\Debug.png", MakeDebugPicture},
      {"image\\Back_WorldMap.png", MakeWorldMapScreenBack, false, false},
      {"image\\Back_WorldMapMenu.png", MakeWorldMenuScreenBack, false, false},
      {"image\\Back_StageMap.png", MakeStageMapScreenBack, false, false},
      {"image\\Back_Battle.png", MakeBattleScreenBack, false, false},
      {"image\\Palette.bmp", MakePalettePicture, true},
      {"image\\back\\Back_Grass.png", MakeBackGrass},
      {"image\\back\\Back_Sky.png", MakeBackSky},
      {"image\\back\\Back_Stone.png", MakeBackStone},
      {"image\\picture\\Face_Hero.png", MakeFacePicture},
      {"image\\picture\\Banner.png", MakeBannerPicture},
      {"e_image\\ToolBar_Pen.bmp", MakeToolBarPen, true},
      {"e_image\\ToolBar_Palette.bmp", MakeToolBarPalette, true},
      {"e_image\\ToolBar_TestPlay.bmp", MakeToolBarTestPlay, true},
      {"e_image\\ToolBar_WorldPalette.bmp", MakeToolBarWorldPalette, true},
  };
  // The character sheets come after the listed entries and so end the fixed order.
  AddCharacterSheets(files);
  return files;
}

}  // namespace

const std::vector<PictureFile>& PictureFiles() {
  // Built on the first call and shared by every later one.
  static const std::vector<PictureFile> files = BuildList();
  return files;
}
