/*
 * Builds the text rows that the editor's combo boxes show for party variables, backgrounds,
 * symbol-sheet cells, skill lists and the skills of one list. The simple builders hand off to
 * MakeNameList with fixed numbering arguments, while the skill builders read g_SkillListTable
 * directly. FillSkillCombo and FillSkillListCombos choose a list by number, first move the skill
 * combo back to row 0 when its selected value does not fit that list, and only then rebuild the
 * skill rows.
 */
#include "editor/app/name_list_builders.h"

#include "datamodel/tables.h"
#include "editor/app/project_load.h"
#include "datamodel/value_functions.h"
#include "framework/name_lists.h"

namespace {

// Linear search by control id. Null entries in the list are skipped, and nullptr comes back when
// no combo has the id; both callers check for that.
CTRL_COMBO_CLASS<int>* FindCombo(ComboList& combos, int id) {
  for (CTRL_COMBO_CLASS<int>* combo : combos)
    if (combo && combo->Id() == id) return combo;
  return nullptr;
}

// An initialised dialog's skill combo goes to its first row when its skill
// does not exist in the list.
void KeepSkillInList(DLG_CLASS* dialog, CTRL_COMBO_CLASS<int>* skillCombo, cSkillList& list) {
  if (!dialog || !dialog->IsReady() || !skillCombo) return;
  // The cast to unsigned turns a negative selection value into a huge one, so it resets to row 0
  // too. With a list of 5 skills, any value outside 0..4 resets.
  if (static_cast<unsigned>(skillCombo->GetSelValue()) >= list.m_vSkill.size()) skillCombo->SetCurSel(0);
}

}  // namespace

void MakePtValNameList(VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<cPtVal>& table) {
  // Numbering is fixed here; only the table varies.
  MakeNameList(rows, table, nullptr, 1, 1, 3, 0);
}

void MakeBackNameList(VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<cEdBack>& table, const char* firstText,
                      int start, int numbered, int digits, int base) {
  MakeNameList(rows, table, firstText, start, numbered, digits, base);
}

void MakeCellNumberList(VECTOR_CLASS<std::string>& rows) {
  const DibImage& sheet = g_aImageSheet[kSymbolSheet];
  // One row per whole 16 x 16 cell; partial cells at the right or bottom edge are dropped by
  // integer division. A 100 x 40 sheet gives 6 x 2 = 12 rows.
  int count = (sheet.Width() / 16) * (sheet.Height() / 16);
  rows.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rows[i] = std::to_string(i);
}

void MakeSkillRows(VECTOR_CLASS<std::string>& rows, cSkillList& list) {
  int count = static_cast<int>(list.m_vSkill.size());
  // Entry 0 gets no row, so row i - 1 holds skill i. A list with zero or one entry gives no rows.
  rows.resize(static_cast<size_t>(count > 1 ? count - 1 : 0));
  std::string number;
  for (int i = 1; i < count; ++i) {
    cSkill& skill = list.m_vSkill.At(i);
    const std::string& category = list.m_vCateg.At(skill.m_nCateg).m_strName;
    // Skill 7 named Fire in category Magic gives "007 Magic-Fire".
    StrFormat(rows.At(i - 1), "%s %s-%s", NumberToZeroPadded(number, i, 3).c_str(), category.c_str(),
              skill.m_strName.c_str());
  }
}

void FillSkillCombo(VECTOR_CLASS<std::string>& rows, DLG_CLASS* dialog, ComboList& combos, int listComboId,
                    int skillComboId) {
  bool ready = dialog && dialog->IsReady();
  CTRL_COMBO_CLASS<int>* listCombo = FindCombo(combos, listComboId);
  CTRL_COMBO_CLASS<int>* skillCombo = FindCombo(combos, skillComboId);
  // Before the dialog is ready, the list combo's selection is not read and list 0 is used.
  int listNumber = ready && listCombo ? listCombo->GetSelValue() : 0;
  cSkillList& list = g_SkillListTable.At(listNumber);
  // The reset is checked against the size of the newly chosen list, before its rows replace the
  // old ones.
  KeepSkillInList(dialog, skillCombo, list);
  MakeSkillRows(rows, list);
  // The combo is given the address of rows, not a copy made here.
  if (ready && skillCombo) skillCombo->SetList(&rows, nullptr);
}

void FillSkillListCombos(VECTOR_CLASS<std::string>& listRows, VECTOR_CLASS<std::string>& skillRows,
                         int listNumber, DLG_CLASS* dialog, ComboList& combos, int skillComboId) {
  // Only the skill combo's selection is checked here; no combo is handed new rows.
  MakeNameList(listRows, g_SkillListTable, nullptr, 0, 1, 2, 1);
  cSkillList& list = g_SkillListTable.At(listNumber);
  KeepSkillInList(dialog, FindCombo(combos, skillComboId), list);
  MakeSkillRows(skillRows, list);
}
