// One fighter of a battle: a copy of a map character (an ally or an enemy)
// made when the fight starts, changed by the fight and written back to its
// character when an ordinary battle ends. The map's forecast and enemy AI
// make fighters the same way without a battle.
#pragma once

#include <string>

#include "datamodel/ai.h"
#include "datamodel/chara.h"
#include "game/rules/act_time_order.h"
#include "game/rules/battle_formulas.h"

class cLand;

// Knocked-out states of a fighter.
enum KnockOut { kStanding = 0, kJustDown = 1, kDownShown = 2 };

// Result kinds of a damage pop-up.
enum PopKind { kPopMiss = 0, kPopHit = 1, kPopCritical = 2, kPopRecovery = 3 };

// The number shown over a fighter after an action.
struct DamagePop {
  int armed = 0;
  int value = 0;
  int kind = kPopMiss;
};

class cBattleChara {
 public:
  // Plain fields cleared, guard rate 100: a fighter before its set-up.
  void ResetForBattle();
  // Copies an ally; in automatic battle its battle-AI list is its selected
  // battle skill, if any.
  void SetupFromChara(cChara& chara);
  // Copies an enemy with its own battle-AI list.
  void SetupFromEnemy(cEnemy& enemy);
  // At the start of each of the fighter's actions: no quick use, no guard,
  // one more action.
  void StartAction();
  // Takes old's parameter bonuses away (when given) and adds land's.
  void ApplyTerrain(const cLand* land, const cLand* old);
  // HP and SP back to their maxima.
  void RestoreHpSp();

  // Current value and maximum of parameter i (0 HP .. 8 agility).
  int Cur(int i) const { return m_aParam[i].m_nCurrent; }
  int Max(int i) const { return m_aParam[i].m_nValue; }
  FighterSide Side() const { return m_Time.side; }
  // The equipped-skill entry at (list, slot), or null.
  cAcqSkill* SlotEntry(int list, int slot);
  // The entry of the character's selected battle skill, or null.
  cAcqSkill* BattleSkillEntry();
  // The action-time part with the agility brought up to date.
  ActTimeFighter& Time();

  // --- Queries of the calculation, under the character's weapon rules ---
  int HitBase(const cSkill& skill) const;
  int CritBase(const cSkill& skill) const;
  // 999 against a guarded target when guards never evade.
  int HitRate(int base, int targetReaction, const cSkill& skill, const cBattleChara& target) const;
  int CritRate(int base, int targetReaction, const cSkill& skill) const;
  int AttackCompatiType(const cSkill& skill) const;
  int SkillElement(const cSkill& skill) const;
  int ElementResist(int element) const;

  cChara* m_pChara = nullptr;
  std::string m_strName;
  int m_bComputer = 0;
  int m_bLeader = 0;
  int m_nClass = 0;
  cParam m_aParam[kStatCount];
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> m_aEquipSkill;
  VECTOR_CLASS<cBattleAI> m_aBattleAI;
  int m_nActCount = 0;
  ActTimeFighter m_Time;  // action value, action-time list, attacker and has-acted flags
  int m_bQuickUsed = 0;
  GuardState m_Guard;
  int m_nDown = kStanding;
  int m_nCompatiType = 0;
  DamagePop m_Pop;
  int m_nHitFlash = 0;
  int m_bCritShown = 0;

 private:
  void CopyChara(cChara& chara);
  void MoveTerrainBonus(const cLand& land, int sign);
};

// The map's enemy AI applies a terrain to a map character itself (percent
// bonuses of the current value).
void ApplyTerrainToChara(cChara& chara, const cLand& land);

// Writes a fighter back to its map character after an ordinary battle:
// dead flag, HP, SP, uses left; a fallen ally leaves the roster for the
// party's fallen list unless the system revives after a clear or the
// fallen filter refuses it.
void RenewMapChara(cBattleChara& f, int training);

// Whether a fallen ally may be recorded as fallen: the map refuses a guest
// its events placed without joining the party after a clear. None: every
// ally may.
using FallenFilter = int (*)(const cChara& chara);
void SetFallenFilter(FallenFilter filter);
