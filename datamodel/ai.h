// Movement-AI and battle-AI records, and the movement-AI templates of the
// editor ("data\MoveAITemplate.dat").
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "datamodel/serial.h"

// Where and how a computer-controlled character moves, and when.
class cMoveAI : public cSerial {
 public:
  cMoveAI();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, renumbers old targets, derives the condition switch, clamps.
  int Load(HANDLE file) override;
  // Clamps, then writes.
  int Save(HANDLE file) override;
  // Clear, then the defaults of a new entry.
  int Reset();
  // 1 when any condition is switched on.
  int HasCondition() const;
  // Target, skill and destination put back in range (of the list of
  // targets, the database and the stage).
  void ClampRefs();

  int m_nRange = 0;
  int m_nTarget = 0;
  int m_nAction = 0;
  int m_nSkillList = 0;
  int m_nSkill = 0;
  int m_nGoal = 0;
  int m_nWork = 0;  // game working value, never stored
  int m_bHasCond = 0;
  int m_bCondNearGroup = 0;
  int m_bCondStatus = 0;
  int m_nCondStat = 0;
  int m_nCondStatValue = 0;
  int m_bCondStatPercent = 0;
  int m_nCondStatOp = 0;
  int m_bCondVar = 0;
  int m_nCondVar = 0;
  int m_nCondVarValue = 0;
  int m_nCondVarOp = 0;
  int m_bCondActed = 0;
  int m_nJudge = 0;
  int m_bLatch = 0;
  int m_bHeld = 0;
};

// A named list of movement-AI entries.
class cMoveAITemplate : public cSerial {
 public:
  cMoveAITemplate();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  std::string m_strName;
  std::string m_strComment;
  VECTOR_CLASS<cMoveAI> m_aMoveAI;
};

// One condition of a battle-AI entry.
class cBattleAICond : public cSerial {
 public:
  cBattleAICond();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear (every value 0).
  int Reset();

  int m_nWho = 0;
  int m_nStat = 0;
  int m_nValue = 0;
  int m_nOp = 0;
  int m_bPercent = 0;
};

// Which action a fighter chooses in battle, and when.
class cBattleAI : public cSerial {
 public:
  cBattleAI();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clear, then the defaults of a new entry.
  int Reset();
  // For skill and quick actions, the skill put back in range (unsigned).
  void ClampRefs();

  int m_nAction = 0;  // 0 attack, 1 skill, 2 quick
  int m_nSkillList = 0;
  int m_nSpare = 0;
  int m_nSkill = 0;
  int m_nPriority = 0;
  int m_nWeight = 0;
  VECTOR_CLASS<cBattleAICond> m_aCond;
};
