// Resource blocks as the window system reads them: dialog templates, menus,
// accelerator tables and string tables.
#include <string>
#include <vector>

#include "platform/res/resource.h"
#include "platform/res/resource_formats.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  res::DialogTemplateData dialog;
  res::DecodeDialog(data, size, dialog);
  if (size >= 8) res::DialogBlockSize(data);
  std::vector<res::MenuItemData> menu;
  res::DecodeMenu(data, size, menu);
  std::vector<res::AccelData> keys;
  res::DecodeAccelerators(data, size, keys);
  std::string text;
  for (UINT id : {0u, 1u, 2u, 40000u}) res::FindStringInTable(data, size, id, text);
  return 0;
}
