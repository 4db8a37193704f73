/*
 * Reads and writes one terrain record field by field and keeps it in shape: Load normalises after
 * reading, Save normalises before writing, and Reset clears, normalises, then sets the defaults of
 * a new terrain. Normalise ties the element rates and the background index to the system limits.
 * An empty table file still yields one terrain, and the process reset empties g_LandTable.
 */
#include "datamodel/land.h"

#include "datamodel/clamp_stage.h"
#include "platform/core/process_reset.h"

VECTOR_CLASS<cLand> g_LandTable;

int cLand::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cLand;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nId", &S::m_nId);
  w.Int("m_nMoveCost", &S::m_nMoveCost);
  w.Int("m_bNoEntry", &S::m_bNoEntry);
  w.Int("m_nGraphic", &S::m_nGraphic);
  w.Int("m_bCorrectPercent", &S::m_bCorrectPercent);
  w.IntArray("m_anCorrect", &S::m_anCorrect);
  // Element rates exist only from version 94; an older file leaves the vector for Normalise to
  // size.
  if (version >= 94) w.Vec("m_vElemRate", &S::m_vElemRate);
  w.Int("m_nEffect", &S::m_nEffect);
  w.Int("m_nEffectValue", &S::m_nEffectValue);
  w.Int("m_bTraining", &S::m_bTraining);
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strHelp", &S::m_strHelp);
  // Before version 66 this slot holds a string, which is read and discarded so the reader stays in
  // step with the next record.
  if (version >= 66) {
    w.Int("m_nBattleBack", &S::m_nBattleBack);
  } else if (mode == SERIAL_READ && DataFileIntact(file)) {
    // Older files kept a background file name here.
    std::string dropped;
    StrRead(dropped, file);
  }
  return w.Result();
}

int cLand::Load(HANDLE file) {
  int result = cSerial::Load(file);
  Normalise();
  return result;
}

int cLand::Save(HANDLE file) {
  Normalise();
  return cSerial::Save(file);
}

int cLand::Reset() {
  int result = cSerial::Reset();
  Normalise();
  m_nBattleBack = 1;
  m_nMoveCost = 1;
  m_bTraining = 1;
  // Normalise has already sized the vector, so every element rate becomes 100.
  m_vElemRate.SetAll(100);
  return result;
}

void cLand::Normalise() {
  if (m_nMoveCost <= 0) m_nMoveCost = 1;
  FitIndex(&m_nBattleBack, Limits().Outer().nBacks, 1);
  int elements = Limits().Outer().nElements;
  if (elements < 0) elements = 0;
  m_vElemRate.resize(static_cast<size_t>(elements), 100);
}

int LoadLandTable(VECTOR_CLASS<cLand>& table, const char* path) {
  if (!LoadTableFile(table, path)) return 0;
  if (table.empty()) table.emplace_back();
  return 1;
}

namespace {
const ProcessResetPart kResetLands(RESET_DATAMODEL, [] { g_LandTable.clear(); });
}  // namespace
