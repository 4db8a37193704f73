// The editor's image reader on a .bmp file, loaded as a 24-bit and as a
// 32-bit image (the mask and cell steps after the read are left out: they
// only cost time on large pictures).
#include <string>

#include "framework/image/dib_image.h"
#include "platform/core/services.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("input.bmp", data, size);
  if (path.empty()) return 0;
  {
    DibImage image;
    image.Load(path.c_str(), 24, 0, 0, 0);
  }
  {
    DibImage image;
    image.Load(path.c_str(), 32, 0, 0, 0);
  }
  headless::ResetServices();
  return 0;
}
