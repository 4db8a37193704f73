// "System.ini" as the game reads it over the defaults, then the frame-rate
// rules and the display-mode check it feeds.
#include "game/engine/system_ini.h"

#include "datamodel/system.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ScratchFile::Write("System.ini", data, size);
  if (path.empty()) return 0;
  IniSettings settings;
  SetSystemIniDefaults(&settings, g_System.m_vIni);
  if (!ReadSystemIni(path.c_str(), &settings, g_System.m_vIni))
    SetSystemIniDefaults(&settings, g_System.m_vIni);
  ApplyFrameRateRules(&settings);
  for (int bits : {16, 32}) CheckDisplayMode(&settings, bits);
  return 0;
}
