// What one of the game's five fonts is made from, and the five records.
#pragma once

#include <cstdint>

struct FontRecord {
  char szFaceName[256] = {};  // CP932
  int nCharWidth = 0;         // 0: the face's own
  int nCharHeight = 0;
  int nCellWidth = 0;
  int nCellHeight = 0;
  uint32_t dwColor = 0;      // text colour, ARGB
  int nWindowSlot = 0;       // surface slot of the window picture
  int nBorderWidth = 0;
  uint32_t dwBorderColor = 0;
  int nIconSlot = 0;         // surface slot of the icon sheet
  int nFurther = 0;          // 0 in every record
};

constexpr int kFontCount = 5;

// The five records with the given face name.
void MakeFontRecords(const char* faceName, FontRecord (&records)[kFontCount]);
