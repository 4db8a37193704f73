/*
 * Picks the limits in force: an installed ClampLimits if there is one, otherwise a single
 * ProgramLimits over the global tables and the outer values set through SetOuterLimits. Each
 * FixtureLimits installs itself and puts back the one before it when destroyed, so fixtures must
 * end in reverse order of creation. A data-model reset uninstalls everything and restores the
 * default outer values.
 */
#include "datamodel/clamp_limits.h"

#include <cstdint>

#include "datamodel/tables.h"
#include "platform/core/process_reset.h"

namespace {

OuterLimits& ProgramOuter() {
  static OuterLimits outer;
  return outer;
}

ClampLimits*& Installed() {
  static ClampLimits* installed = nullptr;
  return installed;
}

ProgramLimits& Program() {
  static ProgramLimits program;
  return program;
}

}  // namespace

int ClampLimits::SkillCount(int list) {
  VECTOR_CLASS<cSkillList>& lists = SkillLists();
  // The unsigned compare makes a negative list count as absent.
  if (static_cast<uint32_t>(list) >= lists.size()) return 0;
  return static_cast<int>(lists[list].m_vSkill.size());
}

int ClampLimits::CategCount(int list) {
  VECTOR_CLASS<cSkillList>& lists = SkillLists();
  if (static_cast<uint32_t>(list) >= lists.size()) return 0;
  return static_cast<int>(lists[list].m_vCateg.size());
}

VECTOR_CLASS<cSkillList>& ProgramLimits::SkillLists() { return g_SkillListTable; }
VECTOR_CLASS<cClass>& ProgramLimits::Classes() { return g_ClassTable; }
const OuterLimits& ProgramLimits::Outer() { return ProgramOuter(); }

void SetOuterLimits(const OuterLimits& outer) { ProgramOuter() = outer; }

ClampLimits& Limits() {
  ClampLimits* installed = Installed();
  return installed ? *installed : Program();
}

FixtureLimits::FixtureLimits() : previous_(Installed()) { Installed() = this; }

FixtureLimits::~FixtureLimits() { Installed() = previous_; }

namespace {
const ProcessResetPart kResetLimits(RESET_DATAMODEL, [] {
  Installed() = nullptr;
  ProgramOuter() = OuterLimits();
});
}  // namespace
