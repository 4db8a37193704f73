// The window system's picture decoder (icons and loaded bitmaps), on whole
// files and on bitmaps without their file header.
#include "platform/ui/picture_decoder.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ui::IconImage image;
  if (ui::DecodePicture(data, size, image)) ui::ScalePicture(image, 5, 3);
  if (size > 14) ui::DecodePicture(data + 14, size - 14, image);
  return 0;
}
