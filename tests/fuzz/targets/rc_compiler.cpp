// The resource compiler: a script parsed (it may include itself by name)
// and, when it parsed, turned into the generated source.
#include <stdexcept>
#include <string>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"
#include "tools/rc/rc_output.h"
#include "tools/rc/rc_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("input.rc", data, size);
  if (path.empty()) return 0;
  try {
    rc::Script script;
    rc::RcParser().ParseFile(path, script);
    rc::GenerateSource(script, "input.rc");
  } catch (const std::runtime_error&) {
    // A refused script: what the compiler reports as file:line.
  }
  return 0;
}
