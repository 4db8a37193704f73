/*
 * Gives a character class the defaults of a new entry, reads and writes its fields with version
 * gates, and resizes its per-list and per-element vectors to the current database limits on reset,
 * load and save. ClampOrgSlots must follow the read, so that a class stored with other list or
 * element counts matches the database before use.
 */
#include "datamodel/chara_class.h"

#include <algorithm>

#include "datamodel/clamp_limits.h"

cClass::cClass() { Reset(); }

int cClass::Reset() {
  int result = cSerial::Reset();
  // The clear and single push below leave m_aOrgSlot with one entry after Reset. Load and Save
  // resize it to the list count.
  ClampOrgSlots();
  m_nGraphic = 1;
  m_nScale = 200;
  m_nMove = 4;
  m_nExpRate = 100;
  m_nMaxLevel = 30;
  m_bFly = 0;
  std::fill(std::begin(m_aInitStat), std::end(m_aInitStat), 1);
  std::fill(std::begin(m_aLastStat), std::end(m_aLastStat), 1);
  m_aElemResist.SetAll(100);
  m_nAttackList = 0;
  m_nAttackSkill = 1;
  m_aOrgSlot.clear();
  m_aOrgSlot.push_back(cOrgSlotList());
  return result;
}

int cClass::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cClass;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nId", &S::m_nId);
  w.Int("m_nGraphic", &S::m_nGraphic);
  if (version >= 40) {
    w.Short("m_nHue", &S::m_nHue);
    w.Short("m_nSaturation", &S::m_nSaturation);
    w.Short("m_nBrightness", &S::m_nBrightness);
  }
  if (version >= 36) w.Int("m_nScale", &S::m_nScale);
  w.Int("m_nMove", &S::m_nMove);
  w.Int("m_bFly", &S::m_bFly);
  w.Int("m_nExpRate", &S::m_nExpRate);
  w.Int("m_nMaxLevel", &S::m_nMaxLevel);
  w.IntArray("m_aInitStat", &S::m_aInitStat);
  w.IntArray("m_aLastStat", &S::m_aLastStat);
  if (version < 35) {
    w.Dropped("m_nOld1");
    w.Dropped("m_nOld2");
    w.Dropped("m_nOld3");
  }
  if (version >= 16) {
    w.Int("m_nAttackList", &S::m_nAttackList);
    w.Int("m_nAttackSkill", &S::m_nAttackSkill);
  }
  if (version >= 116) w.Int("m_bNoAttack", &S::m_bNoAttack);
  if (version >= 83) w.Vec("m_aOrgSlot", &S::m_aOrgSlot);
  w.Str("m_strName", &S::m_strName);
  w.Vec("m_aSense", &S::m_aSense);
  w.Vec("m_aElemResist", &S::m_aElemResist);
  return w.Result();
}

int cClass::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Files before version 36 have no scale field, so the default of 200 is set over whatever the
  // read left.
  if (g_ReadVersion < 36) m_nScale = 200;
  ClampOrgSlots();
  return result;
}

int cClass::Save(HANDLE file) {
  ClampOrgSlots();
  return cSerial::Save(file);
}

void cClass::ClampOrgSlots() {
  ClampLimits& limits = Limits();
  int lists = limits.SkillListCount();
  m_aSense.resize(lists);
  // Each list's sense row gets one value per category; new categories start at 0 and surplus ones
  // are cut.
  for (int i = 0; i < lists; ++i) m_aSense[i].resize(limits.CategCount(i), 0);
  // A negative element count from the limits is taken as 0. Existing resistances are kept, new
  // ones get 100, and a count of 0 empties the vector.
  size_t elements = static_cast<size_t>(std::max(limits.Outer().nElements, 0));
  if (m_aElemResist.size() != elements) m_aElemResist.resize(elements, 100);
  m_aOrgSlot.resize(lists);
}
