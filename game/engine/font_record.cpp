/*
 * Fills the five font records from one face name and a fixed table of sizes and colours, with the
 * same window and icon slots and a one-pixel white border in every record.
 */
#include "game/engine/font_record.h"

#include <cstdio>

#include "game/engine/image_table.h"

namespace {

constexpr uint32_t kWhite = 0xFFFAFAFA;
constexpr uint32_t kBlue = 0xFF5A5AA0;

}  // namespace

void MakeFontRecords(const char* faceName, FontRecord (&records)[kFontCount]) {
  struct Row {
    int height, cell;
    uint32_t color;
  };
  // Only the 30-pixel font has a cell, 32, larger than its character height.
  static const Row kRows[kFontCount] = {{10, 10, kWhite}, {10, 10, kBlue}, {16, 16, kWhite},
                                        {16, 16, kBlue},  {30, 32, kWhite}};
  for (int i = 0; i < kFontCount; ++i) {
    FontRecord& r = records[i];
    r = FontRecord{};
    std::snprintf(r.szFaceName, sizeof r.szFaceName, "%s", faceName);
    r.nCharHeight = kRows[i].height;
    r.nCellWidth = r.nCellHeight = kRows[i].cell;
    r.dwColor = kRows[i].color;
    r.nWindowSlot = IMG_WINDOW;
    r.nBorderWidth = 1;
    r.dwBorderColor = kWhite;
    r.nIconSlot = IMG_SYMBOL;
  }
}
