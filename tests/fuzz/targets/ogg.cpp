// The Ogg Vorbis stream: opened from the bytes, then mixed to the end (a
// bounded number of blocks), looping once.
#include <vector>

#include "platform/audio/ogg_stream.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OggStream stream;
  if (!stream.Open(std::vector<uint8_t>(data, data + size))) return 0;
  stream.SetLoops(1);
  stream.Start();
  std::vector<float> out(2 * 1024);
  for (int block = 0; block < 64 && stream.Playing(); ++block) stream.Mix(out.data(), 1024);
  stream.Seek(0.05);
  stream.Mix(out.data(), 1024);
  return 0;
}
