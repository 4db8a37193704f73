// Writes a parsed script as the C++ source of the program's resource table.
#pragma once

#include <string>

#include "tools/rc/rc_script.h"

namespace rc {

// The generated source text. Throws std::runtime_error on duplicate ids.
std::string GenerateSource(const Script& script, const std::string& origin);

}  // namespace rc
