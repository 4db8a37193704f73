// The small records through which characters, classes and skill lists refer
// to skills: slots, their accepted categories, a class's slot layout, held
// skills, skills learnt by level, old shop entries and three-int parameters.
#pragma once

#include "datamodel/containers.h"
#include "datamodel/serial.h"

// One category that a slot accepts.
class cAcqCond : public cSerial {
 public:
  cAcqCond();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nCateg = 0;  // index into the skill list's categories
};

// One skill slot. Reset gives a plain clear; the constructor adds the
// defaults (every class category, every class symbol shown).
class cSlot : public cSerial {
 public:
  cSlot();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Clears the slot and gives it the defaults of an empty slot entry.
  void MakeOpen();

  int m_bAllClassCateg = 0;  // takes every category the class can learn
  int m_bShowAllSymbols = 0;
  int m_nEmptySymbol = 0;  // symbol shown while the slot is empty
  VECTOR_CLASS<cAcqCond> m_vCateg;
};

// The slots of a class for one skill list.
class cOrgSlotList : public cSerial {
 public:
  cOrgSlotList();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_bOwnSlots = 0;  // characters of the class take these slots
  VECTOR_CLASS<cSlot> m_vSlot;
};

// A skill set into a character's slot (or reserve), with that slot.
class cAcqSkill : public cSerial {
 public:
  cAcqSkill();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Makes this an empty entry: skill 0, nothing marked, an open slot.
  void MakeEmpty();

  int m_nList = 0;
  int m_nSkill = 0;        // 0: the slot is empty
  int m_nUses = 0;         // remaining uses of a use-limited skill
  int m_bBattleSkill = 0;  // the battle skill of automatic battle
  cSlot m_Slot;
};

// A skill a character learns at a level.
class cLearnSkill : public cSerial {
 public:
  cLearnSkill();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nList = 0;
  int m_nSkill = 1;
  int m_nLevel = 0;
};

// A shop's skill entry of old event actions.
class cShopSkill : public cSerial {
 public:
  cShopSkill();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // Skill list and skill put back in range of the skill-list table.
  void ClampRefs();

  int m_nList = 0;
  int m_nSkill = 1;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
};

// Three ints; a character holds nine (stat index, value, current value).
class cParam : public cSerial {
 public:
  cParam();
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;

  int m_nIndex = 0;
  int m_nValue = 0;
  int m_nCurrent = 0;
};
