// Skills, skill categories and menu commands.
#pragma once

#include <string>

#include "datamodel/serial.h"

// Stat count of every per-stat array (HP, SP, 攻撃, 守備, 魔力, 抵抗, 技能, 反応, 敏捷).
constexpr int kStatCount = 9;

// Skill kinds that carry equipment values.
enum SkillKind { SKILL_KIND_WEAPON = 7, SKILL_KIND_ARMOUR = 8 };

// One skill of a skill list. Reset is a plain clear; the constructor adds
// the defaults of a new skill.
class cSkill : public cSerial {
 public:
  cSkill();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, then migrates old versions and clamps references.
  int Load(HANDLE file) override;
  // Clamps references, then writes.
  int Save(HANDLE file) override;

  // Compatibility type and element put back in range of the database.
  void ClampRefs();
  // Learning class put back in range of the class table.
  void ClampClassRef();
  // 1 for a real skill (not entry 0) usable by the battle skill command.
  int IsCommandSkill() const;

  int m_nSpare1 = 0;
  int m_nIndex = 0;
  int m_bUnused = 0;
  int m_nPrice = 0;
  int m_nStockMax = 0;
  int m_nCostType = 0;  // 0 SP, 1 limited uses
  int m_nSpCost = 0;
  int m_nUseLimit = 0;
  int m_bUnlimited = 0;
  int m_bVanish = 0;
  int m_nCateg = 0;
  int m_nSense = 0;  // required sense
  int m_nLearnClass = 0;
  int m_bNoForget = 0;
  int m_nKind = 0;
  int m_bMapSkill = 0;
  int m_bMapStock = 0;
  int m_bBattleSkill = 0;
  int m_bBattleQuick = 0;
  int m_bBattleStock = 0;
  int m_nSubject = 0;
  int m_nCompatiType = 0;
  int m_bFollowWeaponCompati = 0;
  int m_nElement = 0;
  int m_nElementValue = 0;
  int m_bFollowWeaponElement = 0;
  int m_nHitRate = 0;
  int m_bFollowWeaponHit = 0;
  int m_nEffectValue = 0;
  int m_nDamageRate = 0;
  int m_nCritRate = 0;
  int m_bAddWeaponCrit = 0;
  int m_bNoStatEffect = 0;
  int m_aSubA[kStatCount] = {};
  int m_bSubAPercent = 0;
  int m_aSubB[kStatCount] = {};
  int m_bSubBPercent = 0;
  int m_nSpecial = 0;
  int m_nSpecialValue = 0;
  int m_bShopSort = 0;
  double m_dShopSort = 0.0;
  int m_bFollowWeaponEffect = 0;
  int m_nEffect = 0;
  int m_nCharaAnim = 0;
  int m_nEffectAnim = 0;
  int m_nScale = 0;
  unsigned char m_nOpacity = 0;
  short m_nHue = 0;
  short m_nSaturation = 0;
  short m_nBrightness = 0;
  int m_nLearnRate = 0;
  int m_nLearnSenseOld = 0;
  double m_dLearnSense = 0.0;
  int m_nLearnLvMin = 0;
  int m_nLearnLvMax = 0;
  int m_nSpare3 = 0;
  double m_dLearnLvSense = 0.0;
  int m_nRankMin = 0;
  int m_nRankMax = 0;
  int m_nRarity = 0;
  std::string m_strName;
  std::string m_strComment;
  int m_nSound = 0;
  std::string m_strExtra;
};

// A skill category of a skill list.
class cCateg : public cSerial {
 public:
  cCateg();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads; files before the rate became meaningful get rate 1.0.
  int Load(HANDLE file) override;

  int m_nSymbol = 0;
  std::string m_strName;
  double m_dRate = 0.0;  // weight in the random sense rise; 0 keeps it out
};

// A menu command text with its switch.
class cCmd : public cSerial {
 public:
  cCmd();
  explicit cCmd(const char* text);
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strText;
  int m_bEnabled = 0;
};
