/*
 * Serializes a save as the party object followed by the roster vector, in that order.
 */
#include "game/rules/save_data.h"

int cSaveData::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cSaveData> w(this, mode, other, file, version);
  w.Object("m_Party", &cSaveData::m_Party);
  w.Vec("m_vRoster", &cSaveData::m_vRoster);
  return w.Result();
}
