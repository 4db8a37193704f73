// The binary forms of resources, as tools/rc writes them into programs and
// the window system reads them. All numbers are little-endian; a text is a
// uint16 byte count followed by that many CP932 bytes (no terminator).
//
// Dialog ("CVDT"): magic, uint32 total size, uint32 style, uint32 exStyle,
//   int16 x, y, cx, cy (dialog units), uint16 font size, uint16 font weight,
//   uint8 italic, uint8 charset, texts menu, class, caption, font face,
//   uint16 item count, then per item: uint32 style, uint32 exStyle, int16 x,
//   y, cx, cy, uint32 id, texts class, text.
// Menu ("CVMN"): magic, uint32 total size, then an item list: uint16 count
//   and per item uint16 flags (MF_*), uint32 id, text; an MF_POPUP item is
//   followed by its own item list.
// Accelerators ("CVAC"): magic, uint32 total size, uint32 count, then per
//   entry uint16 flags (FVIRTKEY...), uint16 key, uint16 command.
// String table ("CVST"): magic, uint32 total size, uint32 count, then per
//   entry uint32 id, uint32 offset (from the block start), uint32 length;
//   the texts follow. Ids ascend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace res {

struct DialogItem {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t id = 0;
  std::string className;  // "BUTTON", "EDIT", "STATIC", ... or any registered class
  std::string text;
};

struct DialogTemplateData {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint16_t fontSize = 0;
  uint16_t fontWeight = 0;
  uint8_t italic = 0;
  uint8_t charset = 0;
  std::string menu;
  std::string className;
  std::string caption;
  std::string fontFace;
  std::vector<DialogItem> items;
};

struct MenuItemData {
  uint16_t flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, ...
  uint32_t id = 0;
  std::string text;
  std::vector<MenuItemData> children;  // MF_POPUP only
};

struct AccelData {
  uint16_t flags = 0;
  uint16_t key = 0;
  uint16_t command = 0;
};

struct StringEntry {
  uint32_t id = 0;
  std::string text;
};

std::vector<uint8_t> EncodeDialog(const DialogTemplateData& d);
// False for a damaged block (wrong magic, sizes past the end). size may be
// the exact block size or larger (the size field bounds the read).
bool DecodeDialog(const void* block, size_t size, DialogTemplateData& out);
// The total size a dialog block declares (0 when the magic is wrong).
uint32_t DialogBlockSize(const void* block);

std::vector<uint8_t> EncodeMenu(const std::vector<MenuItemData>& items);
bool DecodeMenu(const void* block, size_t size, std::vector<MenuItemData>& out);

std::vector<uint8_t> EncodeAccelerators(const std::vector<AccelData>& entries);
bool DecodeAccelerators(const void* block, size_t size, std::vector<AccelData>& out);

std::vector<uint8_t> EncodeStringTable(std::vector<StringEntry> entries);

}  // namespace res
