// Numbered rows of database entries for the editor's combo boxes: party
// variables, backgrounds, the cells of the symbol sheet, skill lists and
// the skills of a list.
#pragma once

#include <string>
#include <vector>

#include "datamodel/containers.h"
#include "datamodel/media.h"
#include "datamodel/skill_list.h"
#include "framework/ctrl_combo_class.h"
#include "framework/dlg_class.h"

using ComboList = std::vector<CTRL_COMBO_CLASS<int>*>;

// Party variables 1..count - 1 as "%s %s" (three-digit number, name).
void MakePtValNameList(VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<cPtVal>& table);
// Backgrounds from start on, as MakeNameList numbers them.
void MakeBackNameList(VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<cEdBack>& table, const char* firstText,
                      int start, int numbered, int digits, int base);
// "0", "1", ... for each 16 x 16 cell of the symbol sheet.
void MakeCellNumberList(VECTOR_CLASS<std::string>& rows);
// Skills 1..count - 1 of a list as "%s %s-%s" (three-digit number,
// category name, skill name).
void MakeSkillRows(VECTOR_CLASS<std::string>& rows, cSkillList& list);
// The skill rows of the list chosen in the skill-list combo (list 0 while
// the dialog is not initialised); once it is, they become the skill
// combo's rows, on its first row when the old skill does not exist.
void FillSkillCombo(VECTOR_CLASS<std::string>& rows, DLG_CLASS* dialog, ComboList& combos, int listComboId,
                    int skillComboId);
// Every skill list numbered from 01, and the skill rows of listNumber.
void FillSkillListCombos(VECTOR_CLASS<std::string>& listRows, VECTOR_CLASS<std::string>& skillRows,
                         int listNumber, DLG_CLASS* dialog, ComboList& combos, int skillComboId);
