#include "game/engine/game_fonts.h"

#include "datamodel/label_tables.h"
#include "datamodel/system.h"

namespace {

constexpr int kDefaultFaceRow = 60;

// The face row of the settings; a row past the table takes the default face.
const char* ChosenFace() {
  const int row = g_System.m_nFont;
  const int rows = static_cast<int>(sizeof g_aFontName / sizeof g_aFontName[0]);
  return g_aFontName[row >= 0 && row < rows ? row : kDefaultFaceRow];
}

}  // namespace

DDFont g_Fonts[kFontCount];
FontRecord g_FontRecords[kFontCount];

bool CreateGameFonts() {
  MakeFontRecords(ChosenFace(), g_FontRecords);
  if (!InitFonts(g_Fonts, g_FontRecords, kFontCount)) return false;
  g_Fonts[2].SetCentring(g_System.m_bEvenSpacing);
  return true;
}

void ReleaseGameFonts() {
  for (DDFont& font : g_Fonts) font.Release();
}
