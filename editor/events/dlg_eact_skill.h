// A kind dialog that names one skill: the skill-list combo (int parameter
// 0) and the skill combo of that list (int parameter 1), refilled whenever
// another list is chosen. A new action opens on list 0 and skill 1.
#pragma once

#include <string>

#include "editor/events/dlg_eact_shared.h"
#include "editor/events/skill_rows.h"

template <typename T>
class DLG_EACT_SKILL : public DLG_EACT_SHARED<T> {
 public:
  DLG_EACT_SKILL(int resourceId, DLG_EVENTACT* chooser) : DLG_EACT_SHARED<T>(resourceId, chooser) {
    if (this->m_bNewAction) {
      this->Param(0) = 0;
      this->Param(1) = 1;
    }
    MakeSkillListRows(m_vSkillListNames);
    MakeSkillRowsOf(m_vSkillNames, this->Param(0));
    this->AddCombo(kSkillListCombo, 0, nullptr, &m_vSkillListNames, 0);
    this->AddCombo(kSkillCombo, 1, nullptr, &m_vSkillNames, 1);
  }

  // The skill combo follows the chosen list.
  void Refresh() override { RefillSkillCombo(this, this->m_vCombo, m_vSkillNames); }

  VECTOR_CLASS<std::string> m_vSkillListNames;
  VECTOR_CLASS<std::string> m_vSkillNames;
};
