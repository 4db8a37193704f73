/*
 * Holds the global options record, its defaults and its two serialised fields; the process reset
 * returns it to the defaults.
 */
#include "datamodel/option.h"

#include "platform/core/process_reset.h"

cOption g_Option;

void cOption::SetDefault() {
  Reset();
  m_bMusic = 1;
  m_nSoundVolume = 7;
}

// For example 12 or -1 give 7, while 4 stays 4.
int cOption::VolumeStep() const { return m_nSoundVolume >= 0 && m_nSoundVolume <= 10 ? m_nSoundVolume : 7; }

int cOption::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cOption> w(this, mode, other, file, version);
  w.Int("m_bMusic", &cOption::m_bMusic);
  w.Int("m_nSoundVolume", &cOption::m_nSoundVolume);
  return w.Result();
}

namespace {
const ProcessResetPart kResetOption(RESET_DATAMODEL, [] { g_Option.SetDefault(); });
}  // namespace
