/*
 * Constructors, serialisation and resets for the small skill records. Each constructor starts from
 * Reset and then sets the defaults that differ from zero. MakeOpen and MakeEmpty repeat that on
 * existing objects. Each Serialize is a field walk whose order is the stored layout, with
 * cShopSkill's list and values gated by version. cShopSkill fits its list and skill to the
 * skill-list table through Limits.
 */
#include "datamodel/slot.h"

#include "datamodel/clamp_limits.h"

cAcqCond::cAcqCond() { Reset(); }

int cAcqCond::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cAcqCond> w(this, mode, other, file, version);
  w.Int("m_nCateg", &cAcqCond::m_nCateg);
  return w.Result();
}

// The constructor and MakeOpen set the same two flags after Reset; a changed default has to go in
// both.
cSlot::cSlot() {
  Reset();
  m_bAllClassCateg = 1;
  m_bShowAllSymbols = 1;
}

int cSlot::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cSlot> w(this, mode, other, file, version);
  w.Int("m_bAllClassCateg", &cSlot::m_bAllClassCateg);
  w.Int("m_bShowAllSymbols", &cSlot::m_bShowAllSymbols);
  w.Int("m_nEmptySymbol", &cSlot::m_nEmptySymbol);
  w.Vec("m_vCateg", &cSlot::m_vCateg);
  return w.Result();
}

void cSlot::MakeOpen() {
  Reset();
  m_bAllClassCateg = 1;
  m_bShowAllSymbols = 1;
}

cOrgSlotList::cOrgSlotList() {
  Reset();
  // A new class slot layout starts with one default slot.
  m_vSlot.push_back(cSlot());
}

int cOrgSlotList::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cOrgSlotList> w(this, mode, other, file, version);
  w.Int("m_bOwnSlots", &cOrgSlotList::m_bOwnSlots);
  w.Vec("m_vSlot", &cOrgSlotList::m_vSlot);
  return w.Result();
}

cAcqSkill::cAcqSkill() { Reset(); }

int cAcqSkill::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cAcqSkill> w(this, mode, other, file, version);
  w.Int("m_nList", &cAcqSkill::m_nList);
  w.Int("m_nSkill", &cAcqSkill::m_nSkill);
  w.Int("m_nUses", &cAcqSkill::m_nUses);
  w.Int("m_bBattleSkill", &cAcqSkill::m_bBattleSkill);
  w.Object("m_Slot", &cAcqSkill::m_Slot);
  return w.Result();
}

void cAcqSkill::MakeEmpty() {
  Reset();
  // Runs after Reset, so the embedded slot ends with both flags at 1 and with what its own Reset
  // gives for the rest.
  m_Slot.MakeOpen();
}

cLearnSkill::cLearnSkill() {
  Reset();
  m_nSkill = 1;
}

int cLearnSkill::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cLearnSkill> w(this, mode, other, file, version);
  w.Int("m_nList", &cLearnSkill::m_nList);
  w.Int("m_nSkill", &cLearnSkill::m_nSkill);
  w.Int("m_nLevel", &cLearnSkill::m_nLevel);
  return w.Result();
}

cShopSkill::cShopSkill() {
  Reset();
  m_nSkill = 1;
  // The defaults are checked against the table at once; see ClampRefs for what they become.
  ClampRefs();
}

int cShopSkill::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cShopSkill> w(this, mode, other, file, version);
  // Files before 55 hold only the skill; the list and both values keep what the object held.
  if (version >= 55) w.Int("m_nList", &cShopSkill::m_nList);
  w.Int("m_nSkill", &cShopSkill::m_nSkill);
  if (version >= 55) {
    w.Int("m_nValue1", &cShopSkill::m_nValue1);
    w.Int("m_nValue2", &cShopSkill::m_nValue2);
  }
  return w.Result();
}

void cShopSkill::ClampRefs() {
  ClampLimits& limits = Limits();
  // A list out of range sends the list to 0 and the skill to 1, and the skill is then checked
  // against list 0. Example: with 4 lists, list 7 becomes list 0 with skill 1. A skill of -3 or
  // one at least the list's skill count becomes 1.
  if (m_nList < 0 || m_nList >= limits.SkillListCount()) {
    m_nList = 0;
    m_nSkill = 1;
  }
  if (m_nSkill < 0 || m_nSkill >= limits.SkillCount(m_nList)) m_nSkill = 1;
}

cParam::cParam() { Reset(); }

int cParam::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cParam> w(this, mode, other, file, version);
  w.Int("m_nIndex", &cParam::m_nIndex);
  w.Int("m_nValue", &cParam::m_nValue);
  w.Int("m_nCurrent", &cParam::m_nCurrent);
  return w.Result();
}
