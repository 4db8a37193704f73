// Characters: the common record cChara and the ally and enemy records
// ("data\database\Friend.dat", "data\database\Enemy.dat").
#pragma once

#include <string>

#include "datamodel/ai.h"
#include "datamodel/containers.h"
#include "datamodel/serial.h"
#include "datamodel/skill.h"
#include "datamodel/slot.h"

// Stat indexes with a meaning of their own.
enum StatIndex { STAT_HP = 0, STAT_SP = 1, STAT_ATTACK = 2 };

// Number of play-state ints of a character.
constexpr int kPlayStateCount = 15;

class cSkillList;

// The persistent record of one character; never stored alone.
class cChara : public cSerial {
 public:
  cChara();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // The common part of a new character (after a clear).
  virtual void SetDefault();

  // --- Character rules (chara_rules.cpp) ---
  // Growth remainders: 50 each, the stored start values (flag B), or drawn.
  void InitGrowthRates(int flagA, int flagB);
  // Stats, level cap and senses from the class; growth tables sized.
  void ApplyClassStats(int flag);
  // Value and current value of every stat from the base and spread entry 0.
  void CopyBaseStats();
  // Raises the level while the experience allows it.
  void GainLevels(int flag);
  // Sets a level from level 1 up.
  void SetLevel(int level, int rest, int flagA, int flagB);
  // Current stat values from the equipped weapons, armour and battle skill.
  void RecalcEquipBonus();
  // In battle mode 1, clears a battle-skill mark that no longer fits.
  void CheckBattleSkill();
  int CanLearnSkill(int list, int skill, int checkSense);
  int SenseAtLeast(int list, int categ, int value);
  int CanPutSkill(int list, const cSlot& slot, int skill, int checkSense, int refuseDup);
  int CanPutCategoryInSlot(int list, const cSlot& slot, int categ, int sense);
  int CanPutSkillInSlot(int list, int slotIndex, int skill, int checkSense, int refuseDup);
  // 1 when the skill went into a slot or the reserve.
  int LearnSkill(int list, int skill, int refuseDup);
  // Learns (and drops) every learnable skill whose level is reached.
  void LearnSkillsByLevel(int level);
  // Slot and reserve vectors built from the skill lists and the class.
  void SetupSkillSlots(int clear);
  // Repairs a loaded character against the current database.
  void UpdateSkillSlots();

  // --- Character generation (chara_gen.cpp) ---
  // Builds the growth, senses, skills and slots from a template record.
  void Generate(int random, int scoutPower, int average, int planOnly, const cChara& tmpl);

  int m_nId = 0;
  std::string m_strName;
  int m_bRandomName = 0;
  int m_nRandomNameList = 0;
  std::string m_strComment;
  int m_bEnemy = 0;
  int m_bLeader = 0;
  int m_nClass = 0;
  int m_nLevel = 0;
  int m_nMaxLevel = 0;
  int m_nExp = 0;
  int m_aInitStat[kStatCount] = {};
  int m_aLastStat[kStatCount] = {};
  int m_aBaseStat[kStatCount] = {};
  int m_aTopStat[kStatCount] = {};
  int m_aGrowthFrac[kStatCount] = {};
  int m_aGrowthStart[kStatCount] = {};
  VECTOR_CLASS<int> m_aGrowthPlan[kStatCount];
  VECTOR_CLASS<int> m_aGrowthSpread[kStatCount];
  int m_aGrows[kStatCount] = {};
  int m_bRandomGrowth = 0;
  int m_bRandomSense = 0;
  int m_bRandomSkill = 0;
  int m_nGrowthTiming = 0;
  cParam m_aParam[kStatCount];
  int m_bFixedExp = 0;
  int m_nFixedExp = 0;
  int m_nRewardVar = 0;
  int m_nReward = 0;
  int m_aPlay[kPlayStateCount] = {};
  int m_nCompatiType = 0;
  // Three (list, slot) pairs remembered by the game's skill commands.
  int m_aSkillCursor[6] = {};
  VECTOR_CLASS<VECTOR_CLASS<int>> m_aSense;
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> m_aEquipSkill;
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> m_aReserveSkill;
  VECTOR_CLASS<cLearnSkill> m_aLearnSkill;

 private:
  void GrowOneLevel();
  void AddStatBonus(int stat, const int* values, int percent);
  void SetupListSlots(int list, int clear);
  void SetGameCompatiType();
  int HoldsSkill(int list, int skill);
  void RandomBonusGrowth(int scoutPower);
  void RandomSenseRise(int scoutPower);
  void RandomSkillLearning();
};

// An ally of the database, or a character of the game's party.
class cFriend : public cChara {
 public:
  cFriend();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, migrates, Recalc (the game then regenerates party characters).
  int Load(HANDLE file) override;
  // Recalc, then writes.
  int Save(HANDLE file) override;
  void SetDefault() override;
  // Derived fields brought in line with the current database.
  void Recalc();

  int m_nSpare1 = 0;
  int m_nSpare2 = 0;
  int m_bInShop = 0;
  int m_bHireAgain = 0;
  int m_bNoRelease = 0;
  int m_bRegenerate = 0;

 private:
  void TakeOutUnfitSkills();
  void RegenerateFromAllyTable();
};

// An enemy of the database.
class cEnemy : public cChara {
 public:
  cEnemy();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  int Load(HANDLE file) override;
  int Save(HANDLE file) override;
  void SetDefault() override;
  void Recalc();
  // Appends a default attack entry, in battle mode 0 only.
  void AddDefaultBattleAI();
  // Reference values: stats scaled by percentages (all, or those taken from
  // the class), clamped, then the equipment recomputation.
  void ApplyStatCorrections(const int* percent, int all);

  VECTOR_CLASS<cMoveAI> m_aMoveAI;
  VECTOR_CLASS<cBattleAI> m_aBattleAI;
  int m_nEnemySpare = 0;
  int m_nTraining = 0;
};
