// The system settings of a game ("data\database\System.dat"): growth and
// battle rules, formulas, parameter names and limits, system sounds and
// music, menus, fixed texts, elements, skill categories and the keys of
// "System.ini". Defaults and migrations are in system_defaults.cpp, the
// derived values and clamps in system_calc.cpp.
#pragma once

#include <string>

#include "datamodel/compati.h"
#include "datamodel/containers.h"
#include "datamodel/media.h"
#include "datamodel/skill.h"

struct OuterLimits;

// One character parameter: its name, whether it is shown, its upper limit.
class cParamInfo : public cSerial {
 public:
  cParamInfo();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
  int m_bShow = 0;
  int m_nDigits = 0;  // decimal digits of m_nMax (derived)
  int m_nMax = 0;
};

// One key of "System.ini" with its default.
class cIni : public cSerial {
 public:
  cIni() { Reset(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Key and number default (kind 0); the text default is kept.
  void Set(const char* key, int value);

  int m_nKind = 0;  // 0: a number
  std::string m_strKey;
  int m_nDefault = 0;
  std::string m_strDefault;
};

// Sizes of the fixed lists.
constexpr int kSystemSoundCount = 18;
constexpr int kSceneCount = 5;
constexpr int kForecastRowCount = 4;
constexpr int kSystemTextCount = 55;
constexpr int kParamInfoCount = 12;
constexpr int kIniCount = 6;

class cSystem : public cSerial {
 public:
  cSystem() { SetDefaults(); }
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, migrates older files, then Normalise.
  int Load(HANDLE file) override;
  // Normalise, then writes.
  int Save(HANDLE file) override;

  // The settings of a new game.
  void SetDefaults();
  // Fixed lists at their sizes, derived values recomputed, references into
  // the database put back in range.
  void Normalise();
  // Digit counts of the parameters and the highest damage (HP's limit).
  void UpdateParamInfo();
  // Actions per battle of attacker and defender of equal agility, time mode:
  // battle time, initial action values, agility percentages, wait flag.
  static void CalcActionCounts(double out[2], int battleTime, const int initAct[2], const int agiRate[2],
                               int waitAttackerFirst);
  // The same in simple mode: the base action counts.
  static void CalcActionCountsFixed(double out[2], const int baseActCount[2]);
  // The values of these settings that other records' clamps and the
  // character rules read.
  void FillOuterLimits(OuterLimits& outer) const;

  int m_bAIMoveSwitch = 0;
  int m_nRandGrowMin = 0;
  int m_nRandGrowMax = 0;
  double m_dRandGrowScout = 0.0;
  int m_bRandGrowScoutCap = 0;
  int m_nRandSenseMin = 0;
  int m_nRandSenseMax = 0;
  double m_dRandSenseScout = 0.0;
  int m_bRandSenseScoutCap = 0;
  int m_bScoutPower = 0;
  int m_nScoutPowerVal = 0;
  int m_nGrowTimeMin = 0;
  int m_nGrowTimeMax = 0;
  int m_nGrowDistUnit = 0;
  int m_nSenseDistUnit = 0;
  int m_bRandChange = 0;
  int m_nRandChangeValue = 0;
  int m_nRandChangeCount = 0;
  double m_adStatRate[kStatCount] = {};
  int m_anEnemyStatRate[kStatCount] = {};
  int m_nExpBase = 0;
  double m_dExpLevelRate = 0.0;
  double m_dExpDifficultyRate = 0.0;
  double m_dExpFinishRate = 0.0;
  int m_nExpMin = 0;
  int m_nExpMax = 0;
  int m_bActAgainOnKill = 0;
  int m_bAutoTurnEnd = 0;
  int m_nMoneyVal = 0;
  int m_nHireCostVal = 0;
  int m_nHireCostBase = 0;
  int m_nHireCostPerLv = 0;
  int m_bReviveAfterClear = 0;
  int m_nReviveCostVal = 0;
  int m_nReviveCostBase = 0;
  int m_nReviveCostPerLv = 0;
  int m_nReleasePriceVal = 0;
  int m_nReleasePriceBase = 0;
  int m_nReleasePricePerLv = 0;
  int m_nSkillSellRate = 0;
  int m_nBattleMode = 0;  // 0 manual, 1 automatic
  int m_nTurnMode = 0;    // 0 time, 1 simple
  int m_nBattleTime = 0;
  int m_anInitActValue[2] = {};  // attacker, defender
  int m_anAgiRate[2] = {};
  int m_bWaitAttackerFirst = 0;
  int m_nAgiBase = 0;
  int m_nActOrderType = 0;
  int m_anBaseActCount[2] = {};
  int m_anAgiPerAct[2] = {};
  int m_anActCountMax[2] = {};
  double m_adRefActCount[2] = {};  // derived
  int m_bShowActOrder = 0;
  double m_dHitRate = 0.0;
  double m_dCritRate = 0.0;
  double m_dAtkRate = 0.0;
  double m_dDefRate = 0.0;
  int m_nDamageRateMin = 0;
  int m_nDamageRateMax = 0;
  int m_nBattleHealRate = 0;
  int m_bNoCostOnMiss = 0;
  int m_bGuardNoEvade = 0;
  int m_nMaxDamage = 0;  // derived: HP's upper limit
  int m_nDifficultyVal = 0;
  int m_nDifficultyInit = 0;
  int m_bDifficultyPercent = 0;
  int m_anDifficultyStat[kStatCount] = {};
  int m_nSpare = 0;
  unsigned char m_cTransR = 0;
  unsigned char m_cTransG = 0;
  unsigned char m_cTransB = 0;
  short m_sInitWindowColor = 0;
  short m_sInitWindowBright = 0;
  short m_sInitWindowAlpha = 0;
  std::string m_strGameName;
  VECTOR_CLASS<std::string> m_vSoundFile;
  VECTOR_CLASS<int> m_vSceneBgm;       // music table index per scene
  VECTOR_CLASS<char> m_vSceneBgmLoop;  // 1: that scene's music loops
  int m_bShowForecast = 0;
  VECTOR_CLASS<int> m_vForecastRow;
  int m_bTwoSkillLists = 0;
  int m_nFont = 0;  // row of g_aFontName
  int m_bEvenSpacing = 0;
  VECTOR_CLASS<std::string> m_vText;
  VECTOR_CLASS<cParamInfo> m_vParamInfo;
  int m_bTitleImage = 0;
  VECTOR_CLASS<cCmd> m_vTitleCmd;
  VECTOR_CLASS<cCmd> m_vOptionCmd;
  VECTOR_CLASS<cCmd> m_vPrepCmd;
  VECTOR_CLASS<cCmd> m_vScoutCmd;
  VECTOR_CLASS<cCmd> m_vReviveCmd;
  VECTOR_CLASS<cCmd> m_vReleaseCmd;
  VECTOR_CLASS<cCmd> m_vConfigCmd;
  VECTOR_CLASS<cCmd> m_vShopCmd;
  VECTOR_CLASS<cCmd> m_vTrainingCmd;
  VECTOR_CLASS<cCmd> m_vEntryCmd;
  VECTOR_CLASS<cCmd> m_vEntrySideCmd;
  VECTOR_CLASS<cCmd> m_vStageReadyCmd;
  VECTOR_CLASS<cCmd> m_vUnitCmd;
  VECTOR_CLASS<cCmd> m_vMapCmd;
  VECTOR_CLASS<cCmd> m_vTestCmd;
  VECTOR_CLASS<cCmd> m_vBattleCmd;
  VECTOR_CLASS<cElem> m_vElem;
  VECTOR_CLASS<cCateg> m_vCateg;
  VECTOR_CLASS<cEdBack_Unused> m_vEdBackList;
  int m_nPrepBack = 0;  // background table index of the preparation menu
  VECTOR_CLASS<cIni> m_vIni;

 private:
  void Migrate(DWORD version);
  void FitFixedLists();
};

// The program's system settings (built with the defaults).
extern cSystem g_System;

// Path of the system settings file.
constexpr const char* kSystemFilePath = "data\\database\\System.dat";

// Loads the system settings file into g_System and hands its values to the
// reference clamps (UpdateOuterLimits). 1 on success; on failure g_System is
// unchanged and the caller reports it.
int LoadSystemSettings();
// Writes g_System to the system settings file. 1 on success.
int SaveSystemSettings();
