// The renderer's image decoder on BMP bytes.
#include <vector>

#include "platform/d3d/image_decoder.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  DecodedImage image;
  ImageDecoder::DecodeBmp(bytes, image);
  ImageDecoder::Decode(bytes, image);
  return 0;
}
