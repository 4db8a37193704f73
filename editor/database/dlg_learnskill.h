// The learnable-skill dialog of the ally page: which skill of which skill
// list an ally learns, and at which level. It edits the entry at the
// anchor list's current row; only OK writes it.
#pragma once

#include <string>

#include "datamodel/slot.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

// Ids of the learnable-skill dialog.
enum DlgLearnSkillId {
  IDD_LEARNSKILL = 126,
  IDC_LEARN_LEVEL = 1116,
  IDC_LEARN_LEVEL_SPIN = 1064,
  IDC_LEARN_SKILL_LIST = 1127,
  IDC_LEARN_SKILL = 1125,
};

class DLG_LEARNSKILL : public DLG_BASE<DLG_LEARNSKILL> {
 public:
  // Edits the entry at the anchor learnable-skill list's current row (the
  // shape a list's EditWithDialog builds).
  DLG_LEARNSKILL(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                 int centre);
  // Edits entry.
  DLG_LEARNSKILL(cLearnSkill* entry, DLG_CLASS* parent, WindowList* list);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  cLearnSkill* m_lpEntry = nullptr;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<std::string> m_vListNames;
  VECTOR_CLASS<std::string> m_vSkillNames;

 private:
  // The skill combo refilled for the chosen list; a skill the list does
  // not have becomes its first.
  void OnSkillListChange();
  void SetUp(cLearnSkill* entry);
  cLearnSkill m_Spare;  // bound when the anchor names no entry
};

// Row text of a learnable skill: "LV%d %s-%s" (level, category, skill),
// looked up with a bound ("？" for what is missing).
void LearnSkillRowText(std::string* text, int index, cLearnSkill* entry);
