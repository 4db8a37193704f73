/*
 * Defines three records, the skill, the skill category and the menu command, each of whose
 * constructors clears through Reset and then sets its non-zero defaults. Each Serialize lists the
 * fields in file order with version gates, and the gates decide which fields an older file holds.
 * The Load overrides call the base read first and then fill in the fields that older files lack,
 * based on g_ReadVersion. cSkill also clamps its database references after loading and before
 * saving.
 */
#include "datamodel/skill.h"

#include "datamodel/clamp_limits.h"

cSkill::cSkill() {
  // Reset comes first because it clears every walked field; the defaults below would be wiped if
  // they were set before it.
  Reset();
  ClampRefs();
  m_nHitRate = 100;
  m_nDamageRate = 100;
  m_nStockMax = 99;
  m_nUseLimit = 50;
  m_bVanish = 1;
  m_nSense = 1;
  m_bBattleSkill = 1;
  m_nScale = 200;
  m_nOpacity = 255;
  m_nEffect = 1;
  m_nCharaAnim = 1;
  m_nEffectAnim = 1;
  m_nSound = 1;
}

// The call order is the file layout, so moving, adding or ungating a line changes the format. A
// gated-out field keeps the value the target held before the read: a version-100 file skips
// m_bShopSort, for example, which keeps its previous value.
int cSkill::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cSkill;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nSpare1", &S::m_nSpare1);
  w.Int("m_nIndex", &S::m_nIndex);
  if (version >= 109) w.Int("m_bUnused", &S::m_bUnused);
  w.Int("m_nPrice", &S::m_nPrice);
  w.Int("m_nStockMax", &S::m_nStockMax);
  w.Int("m_nCostType", &S::m_nCostType);
  w.Int("m_nSpCost", &S::m_nSpCost);
  w.Int("m_nUseLimit", &S::m_nUseLimit);
  w.Int("m_bUnlimited", &S::m_bUnlimited);
  w.Int("m_bVanish", &S::m_bVanish);
  w.Int("m_nCateg", &S::m_nCateg);
  w.Int("m_nSense", &S::m_nSense);
  w.Int("m_nLearnClass", &S::m_nLearnClass);
  if (version >= 30) w.Int("m_bNoForget", &S::m_bNoForget);
  w.Int("m_nKind", &S::m_nKind);
  w.Int("m_bMapSkill", &S::m_bMapSkill);
  w.Int("m_bMapStock", &S::m_bMapStock);
  w.Int("m_bBattleSkill", &S::m_bBattleSkill);
  w.Int("m_bBattleQuick", &S::m_bBattleQuick);
  w.Int("m_bBattleStock", &S::m_bBattleStock);
  w.Int("m_nSubject", &S::m_nSubject);
  if (version >= 99) {
    w.Int("m_nCompatiType", &S::m_nCompatiType);
    w.Int("m_bFollowWeaponCompati", &S::m_bFollowWeaponCompati);
  }
  w.Int("m_nElement", &S::m_nElement);
  if (version >= 18) {
    w.Int("m_nElementValue", &S::m_nElementValue);
    w.Int("m_bFollowWeaponElement", &S::m_bFollowWeaponElement);
  }
  w.Int("m_nHitRate", &S::m_nHitRate);
  if (version >= 17) w.Int("m_bFollowWeaponHit", &S::m_bFollowWeaponHit);
  w.Int("m_nEffectValue", &S::m_nEffectValue);
  if (version >= 79) w.Int("m_nDamageRate", &S::m_nDamageRate);
  w.Int("m_nCritRate", &S::m_nCritRate);
  w.Int("m_bAddWeaponCrit", &S::m_bAddWeaponCrit);
  w.Int("m_bNoStatEffect", &S::m_bNoStatEffect);
  w.IntArray("m_aSubA", &S::m_aSubA);
  w.Int("m_bSubAPercent", &S::m_bSubAPercent);
  if (version >= 80) {
    w.IntArray("m_aSubB", &S::m_aSubB);
    w.Int("m_bSubBPercent", &S::m_bSubBPercent);
  }
  w.Int("m_nSpecial", &S::m_nSpecial);
  w.Int("m_nSpecialValue", &S::m_nSpecialValue);
  if (version >= 102) {
    w.Int("m_bShopSort", &S::m_bShopSort);
    w.Double("m_dShopSort", &S::m_dShopSort);
  }
  if (version >= 17) w.Int("m_bFollowWeaponEffect", &S::m_bFollowWeaponEffect);
  w.Int("m_nEffect", &S::m_nEffect);
  if (version >= 14) {
    w.Int("m_nCharaAnim", &S::m_nCharaAnim);
    w.Int("m_nEffectAnim", &S::m_nEffectAnim);
  }
  if (version >= 36) w.Int("m_nScale", &S::m_nScale);
  // Stored as one byte, unlike the surrounding 4-byte ints.
  w.Char("m_nOpacity", &S::m_nOpacity);
  if (version >= 38) {
    w.Short("m_nHue", &S::m_nHue);
    w.Short("m_nSaturation", &S::m_nSaturation);
    w.Short("m_nBrightness", &S::m_nBrightness);
  }
  // Files below version 39 hold two values here that are read and thrown away.
  if (version < 39) {
    w.Dropped("m_nOldValue1");
    w.Dropped("m_nOldValue2");
  }
  w.Int("m_nLearnRate", &S::m_nLearnRate);
  w.Int("m_nLearnSenseOld", &S::m_nLearnSenseOld);
  if (version >= 122) w.Double("m_dLearnSense", &S::m_dLearnSense);
  w.Int("m_nLearnLvMin", &S::m_nLearnLvMin);
  w.Int("m_nLearnLvMax", &S::m_nLearnLvMax);
  w.Int("m_nSpare3", &S::m_nSpare3);
  w.Double("m_dLearnLvSense", &S::m_dLearnLvSense);
  if (version >= 103) {
    w.Int("m_nRankMin", &S::m_nRankMin);
    w.Int("m_nRankMax", &S::m_nRankMax);
    w.Int("m_nRarity", &S::m_nRarity);
  }
  w.Str("m_strName", &S::m_strName);
  w.Str("m_strComment", &S::m_strComment);
  // The pre-version-5 text is skipped only while reading and only while the walk and the file are
  // still sound; in other modes, version-4 records have nothing at this point.
  if (version >= 5) {
    w.Int("m_nSound", &S::m_nSound);
  } else if (mode == SERIAL_READ && w.Result() && DataFileIntact(file)) {
    // Before version 5 a text stood here; it is read and thrown away.
    std::string dropped;
    StrRead(dropped, file);
  }
  w.Str("m_strExtra", &S::m_strExtra);
  return w.Result();
}

int cSkill::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // Fills in fields that older files lack. For example, a version-100 file with m_nLearnSenseOld 3
  // gets m_dLearnSense 3.0, while m_nScale and m_nDamageRate are kept. Clamping runs whether or
  // not the read succeeded.
  if (g_ReadVersion < 230) {
    if (g_ReadVersion < 36) m_nScale = 200;
    if (g_ReadVersion < 79) m_nDamageRate = 100;
    if (g_ReadVersion < 122) m_dLearnSense = m_nLearnSenseOld;
  }
  ClampRefs();
  return result;
}

int cSkill::Save(HANDLE file) {
  ClampRefs();
  return cSerial::Save(file);
}

void cSkill::ClampRefs() {
  OuterLimits const& outer = Limits().Outer();
  // An index outside [0, count) becomes 0: with 12 elements, 12 or -1 becomes 0 and 11 is kept.
  if (m_nCompatiType < 0 || m_nCompatiType >= outer.nCompatiTypes) m_nCompatiType = 0;
  if (m_nElement < 0 || m_nElement >= outer.nElements) m_nElement = 0;
}

void cSkill::ClampClassRef() {
  // Load and Save here do not call this check, which depends on the class table instead of the
  // outer limits.
  if (m_nLearnClass < 0 || m_nLearnClass >= Limits().ClassCount()) m_nLearnClass = 0;
}

int cSkill::IsCommandSkill() const {
  // Entry 0 and the weapon and armour kinds (7 and 8) never count, whatever m_bBattleSkill holds.
  if (m_nIndex == 0) return 0;
  if (m_nKind == SKILL_KIND_WEAPON || m_nKind == SKILL_KIND_ARMOUR) return 0;
  return m_bBattleSkill ? 1 : 0;
}

cCateg::cCateg() {
  Reset();
  m_dRate = 1.0;
}

int cCateg::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cCateg> w(this, mode, other, file, version);
  w.Int("m_nSymbol", &cCateg::m_nSymbol);
  w.Str("m_strName", &cCateg::m_strName);
  if (version >= 70) w.Double("m_dRate", &cCateg::m_dRate);
  return w.Result();
}

int cCateg::Load(HANDLE file) {
  int result = cSerial::Load(file);
  // The rate is walked from version 70, but any file below 122 has it set to 1.0, so rates stored
  // by versions 70 to 121 are replaced.
  if (g_ReadVersion < 122) m_dRate = 1.0;
  return result;
}

cCmd::cCmd() {
  Reset();
  m_bEnabled = 1;
}

// Delegates to the default constructor, so m_bEnabled is already 1 when the text is set.
cCmd::cCmd(const char* text) : cCmd() { m_strText = text; }

int cCmd::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  FieldWalk<cCmd> w(this, mode, other, file, version);
  w.Str("m_strText", &cCmd::m_strText);
  w.Int("m_bEnabled", &cCmd::m_bEnabled);
  return w.Result();
}
