/*
 * Serializes a common variable's name as its only field, and loads the name table, resizing it to
 * kGValInfoCount whenever GameRules() is false.
 */
#include "datamodel/g_val_info.h"

#include "datamodel/program_profile.h"

cGValInfo::cGValInfo() { Reset(); }

int cGValInfo::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cGValInfo> w(this, mode, other, file, version);
  w.Str("m_strName", &cGValInfo::m_strName);
  return w.Result();
}

int LoadGValInfoTable(VECTOR_CLASS<cGValInfo>& table, const char* path) {
  int result = LoadTableFile(table, path);
  if (!GameRules()) table.resize(kGValInfoCount);
  return result;
}
