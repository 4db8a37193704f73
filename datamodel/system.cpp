/*
 * Serialises the system settings, their parameter rows and their ini keys field by field through
 * FieldWalk, and holds the global g_System with load and save helpers for the fixed settings file.
 * Each Serialize names its fields in file order and gates later additions on the file version, so
 * an older file is read with the layout it had. LoadSystemSettings passes the loaded values on
 * through UpdateOuterLimits, and a process reset part rebuilds g_System from the defaults.
 */
#include "datamodel/system.h"

#include "datamodel/database.h"
#include "platform/core/process_reset.h"

// Built by the constructor, which calls SetDefaults; the default tables it reads are constinit, so
// they are ready before this dynamic initialisation runs.
cSystem g_System;

// Reset runs first; the values after it give a shown parameter with limit 999, whose digit count
// is 3 to match.
cParamInfo::cParamInfo() {
  Reset();
  m_bShow = 1;
  m_nDigits = 3;
  m_nMax = 999;
}

// Fields are walked in file order; m_nMax exists only in files of version 9 or later, so for older
// files it is left as the object already had it.
int cParamInfo::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cParamInfo;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Str("m_strName", &S::m_strName);
  w.Int("m_bShow", &S::m_bShow);
  w.Int("m_nDigits", &S::m_nDigits);
  if (version >= 9) w.Int("m_nMax", &S::m_nMax);
  return w.Result();
}

// No field is version gated, so every version reads the same four fields in this order.
int cIni::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cIni;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_nKind", &S::m_nKind);
  w.Str("m_strKey", &S::m_strKey);
  w.Int("m_nDefault", &S::m_nDefault);
  w.Str("m_strDefault", &S::m_strDefault);
  return w.Result();
}

void cIni::Set(const char* key, int value) {
  // A null key is stored as an empty string rather than handed to std::string.
  m_strKey = key ? key : "";
  m_nKind = 0;
  m_nDefault = value;
}

// The order of the calls is the file layout, and one sequence serves every mode, so a new field
// goes behind a new version gate; moving a line shifts every field after it.
int cSystem::Serialize(int mode, cSerial* other, HANDLE file, DWORD version) {
  using S = cSystem;
  FieldWalk<S> w(this, mode, other, file, version);
  w.Int("m_bAIMoveSwitch", &S::m_bAIMoveSwitch);
  w.Int("m_nRandGrowMin", &S::m_nRandGrowMin);
  w.Int("m_nRandGrowMax", &S::m_nRandGrowMax);
  w.Double("m_dRandGrowScout", &S::m_dRandGrowScout);
  w.Int("m_bRandGrowScoutCap", &S::m_bRandGrowScoutCap);
  w.Int("m_nRandSenseMin", &S::m_nRandSenseMin);
  w.Int("m_nRandSenseMax", &S::m_nRandSenseMax);
  w.Double("m_dRandSenseScout", &S::m_dRandSenseScout);
  w.Int("m_bRandSenseScoutCap", &S::m_bRandSenseScoutCap);
  w.Int("m_bScoutPower", &S::m_bScoutPower);
  w.Int("m_nScoutPowerVal", &S::m_nScoutPowerVal);
  // Gates sit where the fields sit in the file, not grouped by version: the version 70 fields are
  // split by m_nSenseDistUnit (122), so the three random change fields come after it.
  if (version >= 70) {
    w.Int("m_nGrowTimeMin", &S::m_nGrowTimeMin);
    w.Int("m_nGrowTimeMax", &S::m_nGrowTimeMax);
    w.Int("m_nGrowDistUnit", &S::m_nGrowDistUnit);
  }
  if (version >= 122) w.Int("m_nSenseDistUnit", &S::m_nSenseDistUnit);
  if (version >= 70) {
    w.Int("m_bRandChange", &S::m_bRandChange);
    w.Int("m_nRandChangeValue", &S::m_nRandChangeValue);
    w.Int("m_nRandChangeCount", &S::m_nRandChangeCount);
  }
  // Fixed-size arrays of kStatCount entries each.
  w.DoubleArray("m_adStatRate", &S::m_adStatRate);
  w.IntArray("m_anEnemyStatRate", &S::m_anEnemyStatRate);
  w.Int("m_nExpBase", &S::m_nExpBase);
  w.Double("m_dExpLevelRate", &S::m_dExpLevelRate);
  if (version >= 89) w.Double("m_dExpDifficultyRate", &S::m_dExpDifficultyRate);
  w.Double("m_dExpFinishRate", &S::m_dExpFinishRate);
  if (version >= 33) {
    w.Int("m_nExpMin", &S::m_nExpMin);
    w.Int("m_nExpMax", &S::m_nExpMax);
  }
  w.Int("m_bActAgainOnKill", &S::m_bActAgainOnKill);
  w.Int("m_bAutoTurnEnd", &S::m_bAutoTurnEnd);
  w.Int("m_nMoneyVal", &S::m_nMoneyVal);
  w.Int("m_nHireCostVal", &S::m_nHireCostVal);
  w.Int("m_nHireCostBase", &S::m_nHireCostBase);
  w.Int("m_nHireCostPerLv", &S::m_nHireCostPerLv);
  w.Int("m_bReviveAfterClear", &S::m_bReviveAfterClear);
  w.Int("m_nReviveCostVal", &S::m_nReviveCostVal);
  w.Int("m_nReviveCostBase", &S::m_nReviveCostBase);
  w.Int("m_nReviveCostPerLv", &S::m_nReviveCostPerLv);
  w.Int("m_nReleasePriceVal", &S::m_nReleasePriceVal);
  w.Int("m_nReleasePriceBase", &S::m_nReleasePriceBase);
  w.Int("m_nReleasePricePerLv", &S::m_nReleasePricePerLv);
  w.Int("m_nSkillSellRate", &S::m_nSkillSellRate);
  w.Int("m_nBattleMode", &S::m_nBattleMode);
  // Files before version 101 leave m_nTurnMode as it was before the read.
  if (version >= 101) w.Int("m_nTurnMode", &S::m_nTurnMode);
  w.Int("m_nBattleTime", &S::m_nBattleTime);
  w.IntArray("m_anInitActValue", &S::m_anInitActValue);
  w.IntArray("m_anAgiRate", &S::m_anAgiRate);
  w.Int("m_bWaitAttackerFirst", &S::m_bWaitAttackerFirst);
  w.Int("m_nAgiBase", &S::m_nAgiBase);
  if (version >= 101) {
    w.Int("m_nActOrderType", &S::m_nActOrderType);
    w.IntArray("m_anBaseActCount", &S::m_anBaseActCount);
    w.IntArray("m_anAgiPerAct", &S::m_anAgiPerAct);
    w.IntArray("m_anActCountMax", &S::m_anActCountMax);
  }
  w.DoubleArray("m_adRefActCount", &S::m_adRefActCount);
  if (version >= 123) w.Int("m_bShowActOrder", &S::m_bShowActOrder);
  w.Double("m_dHitRate", &S::m_dHitRate);
  w.Double("m_dCritRate", &S::m_dCritRate);
  w.Double("m_dAtkRate", &S::m_dAtkRate);
  w.Double("m_dDefRate", &S::m_dDefRate);
  w.Int("m_nDamageRateMin", &S::m_nDamageRateMin);
  w.Int("m_nDamageRateMax", &S::m_nDamageRateMax);
  w.Int("m_nBattleHealRate", &S::m_nBattleHealRate);
  w.Int("m_bNoCostOnMiss", &S::m_bNoCostOnMiss);
  if (version >= 81) w.Int("m_bGuardNoEvade", &S::m_bGuardNoEvade);
  if (version >= 9) w.Int("m_nMaxDamage", &S::m_nMaxDamage);
  w.Int("m_nDifficultyVal", &S::m_nDifficultyVal);
  w.Int("m_nDifficultyInit", &S::m_nDifficultyInit);
  w.Int("m_bDifficultyPercent", &S::m_bDifficultyPercent);
  w.IntArray("m_anDifficultyStat", &S::m_anDifficultyStat);
  if (version >= 104) w.Int("m_nSpare", &S::m_nSpare);
  w.Char("m_cTransR", &S::m_cTransR);
  w.Char("m_cTransG", &S::m_cTransG);
  w.Char("m_cTransB", &S::m_cTransB);
  if (version >= 85) {
    w.Short("m_sInitWindowColor", &S::m_sInitWindowColor);
    w.Short("m_sInitWindowBright", &S::m_sInitWindowBright);
    w.Short("m_sInitWindowAlpha", &S::m_sInitWindowAlpha);
  }
  w.Str("m_strGameName", &S::m_strGameName);
  w.Vec("m_vSoundFile", &S::m_vSoundFile);
  w.Vec("m_vSceneBgm", &S::m_vSceneBgm);
  // Loop flags arrive with version 23; for older files Migrate sizes the list and sets every flag
  // to 1.
  if (version >= 23) w.Vec("m_vSceneBgmLoop", &S::m_vSceneBgmLoop);
  if (version >= 10) w.Int("m_bShowForecast", &S::m_bShowForecast);
  if (version >= 125) w.Vec("m_vForecastRow", &S::m_vForecastRow);
  // Files of versions 90 to 123 hold one more value here; it goes to Dropped and no member
  // receives it, so the fields after it stay in step.
  if (version >= 90 && version <= 123) w.Dropped("m_nOldForecast");
  if (version >= 119) w.Int("m_bTwoSkillLists", &S::m_bTwoSkillLists);
  if (version >= 91) {
    w.Int("m_nFont", &S::m_nFont);
    w.Int("m_bEvenSpacing", &S::m_bEvenSpacing);
  }
  w.Vec("m_vText", &S::m_vText);
  if (version >= 8) w.Vec("m_vParamInfo", &S::m_vParamInfo);
  if (version >= 11) {
    w.Int("m_bTitleImage", &S::m_bTitleImage);
    w.Vec("m_vTitleCmd", &S::m_vTitleCmd);
    w.Vec("m_vOptionCmd", &S::m_vOptionCmd);
  }
  w.Vec("m_vPrepCmd", &S::m_vPrepCmd);
  if (version >= 12) {
    w.Vec("m_vScoutCmd", &S::m_vScoutCmd);
    w.Vec("m_vReviveCmd", &S::m_vReviveCmd);
    w.Vec("m_vReleaseCmd", &S::m_vReleaseCmd);
  }
  if (version >= 63) w.Vec("m_vConfigCmd", &S::m_vConfigCmd);
  if (version >= 11) {
    w.Vec("m_vShopCmd", &S::m_vShopCmd);
    w.Vec("m_vTrainingCmd", &S::m_vTrainingCmd);
    w.Vec("m_vEntryCmd", &S::m_vEntryCmd);
    w.Vec("m_vEntrySideCmd", &S::m_vEntrySideCmd);
  }
  w.Vec("m_vStageReadyCmd", &S::m_vStageReadyCmd);
  w.Vec("m_vUnitCmd", &S::m_vUnitCmd);
  w.Vec("m_vMapCmd", &S::m_vMapCmd);
  if (version >= 43) w.Vec("m_vTestCmd", &S::m_vTestCmd);
  w.Vec("m_vBattleCmd", &S::m_vBattleCmd);
  w.Vec("m_vElem", &S::m_vElem);
  w.Vec("m_vCateg", &S::m_vCateg);
  if (version >= 64) w.Vec("m_vEdBackList", &S::m_vEdBackList);
  if (version >= 66) w.Int("m_nPrepBack", &S::m_nPrepBack);
  // The ini keys come last; Migrate sizes this list for files before version 93.
  w.Vec("m_vIni", &S::m_vIni);
  return w.Result();
}

// UpdateOuterLimits runs only after a successful load, so a failed read leaves the limits that
// other records are clamped to as they were.
int LoadSystemSettings() {
  int ok = g_System.LoadFile(kSystemFilePath);
  if (ok) UpdateOuterLimits();
  return ok;
}

int SaveSystemSettings() { return g_System.SaveFile(kSystemFilePath); }

namespace {
// Registered under RESET_DATAMODEL; on a reset g_System is replaced by a freshly constructed
// object, so every field returns to the new-game values of SetDefaults.
const ProcessResetPart kResetSystem(RESET_DATAMODEL, [] { g_System = cSystem(); });
}  // namespace
