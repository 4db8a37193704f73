// The standard MIDI file reader: tracks merged into one format-0 image.
#include "framework/music/midi_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SmfFormat smf(nullptr);
  smf.LoadBytes(data, size);
  return 0;
}
