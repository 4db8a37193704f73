#include "tools/gamegen/pictures.h"

namespace {

template <int N>
Canvas Effect() {
  return MakeEffectSheet(N);
}

std::vector<PictureFile> BuildList() {
  return {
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
}

}  // namespace

const std::vector<PictureFile>& PictureFiles() {
  static const std::vector<PictureFile> files = BuildList();
  return files;
}
