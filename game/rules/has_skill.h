// Held skills: one entry of the party's stock or the shop's goods, and the
// count rules shared by both lists.
#pragma once

#include "datamodel/containers.h"
#include "datamodel/serial.h"
#include "datamodel/skill.h"

// The count that marks an entry as unlimited; such an entry never changes.
constexpr int kUnlimitedCount = 9999;

// One held skill: its skill list (type), skill id (0 = empty entry), count.
class cHasSkill : public cSerial {
 public:
  cHasSkill() = default;
  cHasSkill(int type, int skill, int count) : m_nType(type), m_nSkill(skill), m_nCount(count) {}
  int Serialize(int mode, cSerial* other, HANDLE file, DWORD version) override;
  // 1 when the entry names a skill and holds at least one.
  int IsSet() const;
  // IsSet, and the named skill exists with an id other than 0.
  int HasSkill() const;
  // After a use from the stock: one fewer of a skill that vanishes when
  // used. 1 when the stock changed.
  int ConsumeOne(VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>& stock) const;

  int m_nType = 0;
  int m_nSkill = 0;
  int m_nCount = 0;
};

using HeldSkillList = VECTOR_CLASS<cHasSkill>;
using HeldSkillTable = VECTOR_CLASS<HeldSkillList>;

// Skill `skill` of skill list `list` in the tables in force, or null.
const cSkill* LookupSkill(int list, int skill);
// Index of the first entry holding the skill (any type), or -1.
int FindHeldSkill(const HeldSkillList& list, int skill);
// Count of that entry, 0 when there is none.
int GetHeldSkillCount(const HeldSkillList& list, int skill);
// Adds n (negative: removes) of a skill, clamped into 0..its maximum held
// count; 1 when the list took the change (see the stock rules).
int AddHeldSkillCount(HeldSkillList& list, int type, int skill, int n);
// Exchanges type, skill and count of two entries.
void SwapHeldSkill(cHasSkill& a, cHasSkill& b);
