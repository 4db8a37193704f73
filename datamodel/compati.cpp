/*
 * Serialises compatibility types, their influences and elements through FieldWalk, and keeps each
 * type's influence list limited to targets that exist. DropInvalidEntries runs after every Load
 * and before every Save. It checks targets against CompatiTypeCount, which gives the database's
 * type count unless a CompatiTypeCountScope on this thread has set an override. Scopes nest by
 * restoring the previous override, and the process reset clears it.
 */
#include "datamodel/compati.h"

#include <cstdint>

#include "datamodel/database.h"
#include "platform/core/process_reset.h"

namespace {

// -1: no scope, the database's count is in force.
thread_local int t_countOverride = -1;

}  // namespace

int cInfl::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cInfl;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nTarget", &S::m_nTarget);
  w.Int("m_nKind", &S::m_nKind);
  w.Int("m_nOp", &S::m_nOp);
  w.Int("m_nValue", &S::m_nValue);
  return w.Result();
}

int cInfl::Reset() {
  int result = cSerial::Reset();
  m_nTarget = 1;
  return result;
}

int cCompatiType::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cCompatiType;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Vec("m_vInfl", &S::m_vInfl);
  return w.Result();
}

int cCompatiType::Load(HANDLE file) {
  int result = cSerial::Load(file);
  DropInvalidEntries();
  return result;
}

int cCompatiType::Save(HANDLE file) {
  DropInvalidEntries();
  return cSerial::Save(file);
}

void cCompatiType::DropInvalidEntries() {
  uint32_t count = static_cast<uint32_t>(CompatiTypeCount());
  for (size_t i = 0; i < m_vInfl.size();) {
    // The unsigned cast makes a negative target fail as well: -1 becomes 4294967295, above any
    // count. With a count of 0 every influence is dropped.
    if (static_cast<uint32_t>(m_vInfl[i].m_nTarget) >= count) {
      // i is not advanced after an erase, because the next influence has moved into slot i.
      m_vInfl.EraseAt(static_cast<int>(i));
    } else {
      ++i;
    }
  }
}

int CompatiTypeCount() {
  if (t_countOverride >= 0) return t_countOverride;
  return static_cast<int>(g_Database.m_vCompatiType.size());
}

CompatiTypeCountScope::CompatiTypeCountScope(int count) : previous_(t_countOverride) {
  // A negative count is stored as 0, so -1 keeps meaning that no scope is in force.
  t_countOverride = count < 0 ? 0 : count;
}

CompatiTypeCountScope::~CompatiTypeCountScope() { t_countOverride = previous_; }

int cElem::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cElem;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nValue", &S::m_nValue);
  w.Str("m_strName", &S::m_strName);
  return w.Result();
}

namespace {
const ProcessResetPart kResetCountScope(RESET_DATAMODEL, [] { t_countOverride = -1; });
}  // namespace
