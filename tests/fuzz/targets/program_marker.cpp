// The reader of another program file's string table (the marker a program
// is known by), on a file that is never run.
#include <string>

#include "platform/res/resource.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("program", data, size);
  if (path.empty()) return 0;
  std::string text;
  for (UINT id : {1u, 2u, 7u}) res::LoadStringFromProgramFile(path, id, text);
  return 0;
}
