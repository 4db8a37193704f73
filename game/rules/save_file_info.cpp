/*
 * Holds the save-slot headers and turns each one into a list line. Serialize reads or writes the
 * exists flag and, from version 32, the common variables; the time is only cleared or copied,
 * never read from a file.
 */
#include "game/rules/save_file_info.h"

#include <cstdio>
#include <cstdlib>

#include "datamodel/database.h"
#include "datamodel/value_functions.h"
#include "game/rules/party.h"
#include "platform/core/process_reset.h"

VECTOR_CLASS<cSaveFileInfo> g_SaveFileInfo;

int cSaveFileInfo::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cSaveFileInfo> w(this, mode, other, file, version);
  w.Int("m_bExists", &cSaveFileInfo::m_bExists);
  if (version >= 32) {
    w.Vec("m_vCommon", &cSaveFileInfo::m_vCommon);
  } else {
    w.Dropped("m_nOld1");
    w.Dropped("m_nOld2");
  }
  if (mode == SERIAL_CLEAR) m_Time = SYSTEMTIME{};
  if (mode == SERIAL_COPY && w.other()) m_Time = w.other()->m_Time;
  return w.Result();
}

void cSaveFileInfo::SetFromParty(const cParty& party) {
  m_bExists = 1;
  m_Time = party.m_SaveTime.ToSystemTime();
  m_vCommon = party.m_vCommon;
}

std::string cSaveFileInfo::LineText() const {
  if (!m_bExists) return std::string();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", m_Time.wYear, m_Time.wMonth, m_Time.wDay,
                m_Time.wHour, m_Time.wMinute);
  std::string line = buf;
  for (const cPtVal& v : g_Database.m_vPtVal) {
    if (!v.m_bShowInSave) continue;
    char format[16];
    // Builds a per-variable format such as " %3d%s" when CountDigits gives 3 for the upper bound,
    // so the values line up right-aligned before their units.
    std::snprintf(format, sizeof format, " %%%dd%%s", CountDigits(v.m_nMax));
    bool known = v.m_nGVal >= 0 && static_cast<size_t>(v.m_nGVal) < m_vCommon.size();
    int value = known ? m_vCommon[v.m_nGVal] : 0;
    // The buffer is sized 32 beyond the unit, then cut to the length snprintf reports, or to empty
    // when it reports an error.
    std::string field(32 + v.m_strUnit.size(), '\0');
    int n = std::snprintf(field.data(), field.size(), format, value, v.m_strUnit.c_str());
    field.resize(n > 0 ? static_cast<size_t>(n) : 0);
    line += field;
  }
  return line;
}

void InitSaveSlotHeaders() {
  g_SaveFileInfo.clear();
  g_SaveFileInfo.resize(kSaveSlotCount);
}

namespace {
const ProcessResetPart kResetSaveHeaders(RESET_PROGRAMS, [] { InitSaveSlotHeaders(); });
}  // namespace
