// The game's sound-effect reader: a PCM WAV file through the mmio functions.
#include <string>
#include <vector>

#include "platform/audio/wave_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("input.wav", data, size);
  if (path.empty()) return 0;
  PcmFormat format{};
  std::vector<uint8_t> samples;
  LoadPcmWaveFile(path.c_str(), format, samples);
  return 0;
}
