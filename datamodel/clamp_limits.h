// The one place that gives reference clamps and character rules their
// limits: the tables loaded at the moment, and the few values of other
// records (database, system settings, stage) that they read. The programs
// use ProgramLimits over their global tables; tests install a FixtureLimits.
#pragma once

#include "datamodel/chara_class.h"
#include "datamodel/containers.h"
#include "datamodel/skill.h"
#include "datamodel/skill_list.h"

// System settings read by the character generation.
struct GenerationSettings {
  int m_nRandGrowMin = 0;
  int m_nRandGrowMax = 0;
  double m_dRandGrowScout = 0.0;
  int m_bRandGrowScoutCap = 0;
  int m_nRandSenseMin = 0;
  int m_nRandSenseMax = 0;
  double m_dRandSenseScout = 0.0;
  int m_bRandSenseScoutCap = 0;
  int m_bScoutPower = 0;
  int m_nGrowTimeMin = 0;
  int m_nGrowTimeMax = 0;
  int m_nGrowDistUnit = 1;
  int m_nSenseDistUnit = 1;
  int m_bRandChange = 0;
  int m_nRandChangeValue = 0;
  int m_nRandChangeCount = 0;
  double m_adStatRate[kStatCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// Values that come from records outside this part of the data model.
struct OuterLimits {
  int nCompatiTypes = 0;  // compatibility types of the database
  int nElements = 0;      // elements of the system settings
  int nPartyVars = 0;     // party variables of the database
  int nStageGroups = 0;   // position groups of the current stage
  int nBacks = 0;         // backgrounds of the database
  int nBgms = 0;          // music entries of the database
  int nSounds = 0;        // sound effects of the database
  int nPictures = 0;      // pictures of the database
  int nBattleMode = 0;    // system battle mode (0 manual, 1 automatic)
  int aStatLimit[kStatCount] = {999999, 999999, 999999, 999999, 999999, 999999, 999999, 999999, 999999};
  GenerationSettings gen;
};

// Source of every limit the records clamp against.
class ClampLimits {
 public:
  virtual ~ClampLimits() = default;
  virtual VECTOR_CLASS<cSkillList>& SkillLists() = 0;
  virtual VECTOR_CLASS<cClass>& Classes() = 0;
  virtual const OuterLimits& Outer() = 0;

  int SkillListCount() { return static_cast<int>(SkillLists().size()); }
  // Skills of list i; 0 when i is not a list.
  int SkillCount(int list);
  // Categories of list i; 0 when i is not a list.
  int CategCount(int list);
  int ClassCount() { return static_cast<int>(Classes().size()); }
  int StatLimit(int stat) { return Outer().aStatLimit[stat]; }
  int BattleMode() { return Outer().nBattleMode; }
};

// The program's own limits: its global tables, and outer values that the
// layers owning those records keep up to date (SetOuterLimits).
class ProgramLimits : public ClampLimits {
 public:
  VECTOR_CLASS<cSkillList>& SkillLists() override;
  VECTOR_CLASS<cClass>& Classes() override;
  const OuterLimits& Outer() override;
};

// Replaces the outer values that ProgramLimits gives.
void SetOuterLimits(const OuterLimits& outer);

// The limits in force.
ClampLimits& Limits();

// A small world of its own for tests: installs itself on construction and
// puts back the previous limits when it ends.
class FixtureLimits : public ClampLimits {
 public:
  FixtureLimits();
  ~FixtureLimits() override;
  FixtureLimits(const FixtureLimits&) = delete;
  FixtureLimits& operator=(const FixtureLimits&) = delete;

  VECTOR_CLASS<cSkillList>& SkillLists() override { return skillLists; }
  VECTOR_CLASS<cClass>& Classes() override { return classes; }
  const OuterLimits& Outer() override { return outer; }

  VECTOR_CLASS<cSkillList> skillLists;
  VECTOR_CLASS<cClass> classes;
  OuterLimits outer;

 private:
  ClampLimits* previous_;
};
