/*
 * Checks chosen slots of the static image table field by field and requires every entry to have a
 * non-empty file name. It also checks that the startup slot list holds no slot twice and stays
 * inside the table. The last test checks the five font records built from one face name. Each
 * table check streams its slot so a failure names the row.
 */
#include "game/engine/image_table.h"

#include <gtest/gtest.h>

#include <string>

#include "game/engine/font_record.h"

namespace {

TEST(ImageTableTest, EntriesOfTheStaticTable) {
  const auto table = MakeImageTable();
  struct Case {
    int slot;
    const char* file;
    int key, memoryClass, alias, optional, mirror, width, height;
  };
  // Some slots share one file pattern and differ only in alias and mirror width, such as 12 and 13
  // or 26 and 27. The entries named "E" carry a width and height where the file entries carry
  // zero.
  const Case cases[] = {
      {0, "image\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0},      {1, "image\\Debug.*", 1, 0, 0, 1, 0, 0, 0},
      {7, "image\\Window.*", 0, 0, 0, 0, 0, 0, 0},         {12, "image\\Character1.*", 1, 1, 0, 0, 0, 0, 0},
      {13, "image\\Character1.*", 1, 1, 1, 0, 48, 0, 0},   {26, "image\\Character8.*", 1, 1, 0, 1, 0, 0, 0},
      {27, "image\\Character8.*", 1, 1, 1, 1, 48, 0, 0},   {28, "image\\Character1_color.*", 1, 1, 0, 1, 0, 0, 0},
      {43, "image\\Character8_color.*", 1, 1, 1, 1, 48, 0, 0}, {46, "image\\WorldBack.*", 0, 1, 0, 1, 0, 0, 0},
      {49, "E", 1, 1, 0, 0, 0, 512, 640},                  {59, "image\\Effect8.*", 1, 1, 0, 0, 0, 0, 0},
      {60, "E", 1, 1, 0, 0, 0, 1024, 512},                 {64, "image\\back\\Back_Grass.*", 0, 0, 0, 0, 0, 0, 0},
      {65, "E", 0, 0, 0, 0, 0, 640, 480},
  };
  for (const Case& c : cases) {
    const ImageFileEntry& e = table[c.slot];
    EXPECT_EQ(std::string(e.szFileName), c.file) << c.slot;
    EXPECT_EQ(e.nColorKey, c.key) << c.slot;
    EXPECT_EQ(e.nMemoryClass, c.memoryClass) << c.slot;
    EXPECT_EQ(e.bAlias, c.alias) << c.slot;
    EXPECT_EQ(e.bOptional, c.optional) << c.slot;
    EXPECT_EQ(e.nMirrorWidth, c.mirror) << c.slot;
    EXPECT_EQ(e.nWidth, c.width) << c.slot;
    EXPECT_EQ(e.nHeight, c.height) << c.slot;
    // Every checked slot has memory type 0.
    EXPECT_EQ(e.nMemoryType, 0) << c.slot;
  }
  // Covers every entry, not only the sampled slots.
  for (const ImageFileEntry& e : table) EXPECT_NE(e.szFileName[0], 0);
}

TEST(ImageTableTest, StartupSlotsAreDistinct) {
  // Indexed by slot number. ASSERT_LT stops the test before an oversized slot is used as an index
  // here.
  bool seen[kImageSlotCount] = {};
  for (int slot : g_aStartupImageSlots) {
    ASSERT_LT(slot, kImageSlotCount);
    EXPECT_FALSE(seen[slot]) << slot;
    seen[slot] = true;
  }
  EXPECT_EQ(g_aStartupImageSlots[0], IMG_MAPCHARA);
  // The list starts with the map character slot, and its entry at index 47 is slot 1.
  EXPECT_EQ(g_aStartupImageSlots[47], 1);
}

TEST(FontRecordTest, FiveRecords) {
  FontRecord r[kFontCount];
  MakeFontRecords("ＭＳ ゴシック", r);
  // The last record's height of 30 sits in a 32-pixel cell, while the others fill their cells.
  const int heights[] = {10, 10, 16, 16, 30};
  const int cells[] = {10, 10, 16, 16, 32};
  // The first four records alternate between two colours, and the fifth takes the first colour
  // again.
  const uint32_t colors[] = {0xFFFAFAFA, 0xFF5A5AA0, 0xFFFAFAFA, 0xFF5A5AA0, 0xFFFAFAFA};
  for (int i = 0; i < kFontCount; ++i) {
    EXPECT_EQ(std::string(r[i].szFaceName), "ＭＳ ゴシック");
    EXPECT_EQ(r[i].nCharHeight, heights[i]);
    EXPECT_EQ(r[i].nCellWidth, cells[i]);
    EXPECT_EQ(r[i].nCellHeight, cells[i]);
    EXPECT_EQ(r[i].dwColor, colors[i]);
    // Character width is 0 in every record, whatever its height.
    EXPECT_EQ(r[i].nCharWidth, 0);
    EXPECT_EQ(r[i].nWindowSlot, IMG_WINDOW);
    EXPECT_EQ(r[i].nIconSlot, IMG_SYMBOL);
    EXPECT_EQ(r[i].nBorderWidth, 1);
    EXPECT_EQ(r[i].dwBorderColor, 0xFFFAFAFAu);
  }
}

}  // namespace
