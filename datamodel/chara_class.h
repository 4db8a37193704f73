// A character class ("data\database\Class.dat").
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "datamodel/serial.h"
#include "datamodel/skill.h"
#include "datamodel/slot.h"

class cClass : public cSerial {
 public:
  cClass();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Reads, migrates old versions, then fits the class to the database.
  int Load(HANDLE file) override;
  // Fits the class to the database, then writes.
  int Save(HANDLE file) override;
  // Clear, fit to the database, then the defaults of a new class.
  int Reset();
  // Senses, element resistances and slot layouts sized to the skill lists
  // and elements of the moment.
  void ClampOrgSlots();

  int m_nId = 0;
  int m_nGraphic = 0;
  short m_nHue = 0;
  short m_nSaturation = 0;
  short m_nBrightness = 0;
  int m_nScale = 0;
  int m_nMove = 0;
  int m_bFly = 0;
  int m_nExpRate = 0;
  int m_nMaxLevel = 0;
  int m_aInitStat[kStatCount] = {};
  int m_aLastStat[kStatCount] = {};
  VECTOR_CLASS<VECTOR_CLASS<int>> m_aSense;
  VECTOR_CLASS<int> m_aElemResist;
  int m_nAttackList = 0;
  int m_nAttackSkill = 0;
  int m_bNoAttack = 0;
  VECTOR_CLASS<cOrgSlotList> m_aOrgSlot;
  std::string m_strName;
};
