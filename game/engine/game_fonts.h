// The game's five fonts and the records they are made from.
#pragma once

#include "game/engine/dd_font.h"
#include "game/engine/font_record.h"

// Font 0 and 1: 10-pixel white and blue, 2 and 3: 16-pixel, 4: 30-pixel.
extern DDFont g_Fonts[kFontCount];
extern FontRecord g_FontRecords[kFontCount];

// Fills the records with the face the system settings choose and creates
// the fonts; font 2 centres its characters when the settings ask for even
// spacing. true when the fonts exist.
bool CreateGameFonts();
// Releases the five fonts in order.
void ReleaseGameFonts();
