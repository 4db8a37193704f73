/*
 * Builds skill-list and skill combo rows from g_SkillListTable, with ListAt and CategName bounding
 * every index. RefillSkillCombo reads the list chosen in one combo and resets the skill combo when
 * its skill lies past that list's count. It then rebuilds the skill combo's rows through
 * MakeSkillRowsOf.
 */
#include "editor/events/skill_rows.h"

#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "framework/ctrl_ops.h"
#include "framework/dlg_class.h"

namespace {

const cSkillList* ListAt(int list) {
  return list >= 0 && list < static_cast<int>(g_SkillListTable.size()) ? &g_SkillListTable[list] : nullptr;
}

const char* CategName(const cSkillList& list, int categ) {
  return categ >= 0 && categ < static_cast<int>(list.m_vCateg.size()) ? list.m_vCateg[categ].m_strName.c_str()
                                                                      : kMissingName;
}

}  // namespace

void MakeSkillListRows(VECTOR_CLASS<std::string>& rows) {
  MakeNameList(rows, g_SkillListTable, nullptr, 0, 1, 2, 1);
}

void MakeSkillRowsOf(VECTOR_CLASS<std::string>& rows, int list) {
  const cSkillList* skills = ListAt(list);
  int count = SkillCountOf(list);
  // Skill 0 gets no row, so a list of n skills gives n - 1 rows, with row i - 1 for skill i. An
  // unknown list has count 0, so the loop does not run and the list pointer is not read.
  rows.resize(static_cast<size_t>(count > 1 ? count - 1 : 0));
  std::string number;
  for (int i = 1; i < count; ++i) {
    const cSkill& skill = skills->m_vSkill[i];
    StrFormat(rows[i - 1], "%s %s-%s", NumberToZeroPadded(number, i, 3).c_str(),
              CategName(*skills, skill.m_nCateg), skill.m_strName.c_str());
  }
}

int SkillCountOf(int list) {
  const cSkillList* skills = ListAt(list);
  return skills ? static_cast<int>(skills->m_vSkill.size()) : 0;
}

void RefillSkillCombo(DLG_CLASS* dialog, VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos,
                      VECTOR_CLASS<std::string>& rows) {
  // Nothing happens until IsReady reports true, or when either combo is missing.
  if (!dialog || !dialog->IsReady()) return;
  CTRL_COMBO_CLASS<int>* listCombo = FindCtrl(combos, kSkillListCombo);
  CTRL_COMBO_CLASS<int>* skillCombo = FindCtrl(combos, kSkillCombo);
  if (!listCombo || !skillCombo) return;
  int list = listCombo->GetSelValue();
  // The chosen skill is checked against the new list's count before the rows are replaced. Skill 7
  // in a list of 5 skills falls back to row 0.
  if (skillCombo->GetSelValue() >= SkillCountOf(list)) skillCombo->SetCurSel(0);
  MakeSkillRowsOf(rows, list);
  skillCombo->SetList(&rows, nullptr);
}
