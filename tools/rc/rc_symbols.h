// The names a script may use without defining them: window, dialog and
// control styles, virtual keys and standard ids, with their Win32 values.
#pragma once

#include <map>
#include <string>

namespace rc {

const std::map<std::string, long long>& BuiltinSymbols();

}  // namespace rc
