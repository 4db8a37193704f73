// The skill-list and skill combo rows of the action dialogs that name one
// skill, and the refill of the skill combo when another list is chosen.
// Every lookup is bounded: a list or category past its table gives no rows
// or kMissingName.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "framework/ctrl_combo_class.h"
#include "framework/name_lists.h"  // kMissingName

class DLG_CLASS;

// Control ids of the skill-list combo and the skill combo.
constexpr int kSkillListCombo = 1127;
constexpr int kSkillCombo = 1423;

// Every skill list from index 0 as "%s %s": index + 1 to two digits, name.
void MakeSkillListRows(VECTOR_CLASS<std::string>& rows);
// Skills 1 .. n - 1 of skill list `list` as "%s %s-%s": the number to three
// digits, the category name, the skill name; none for an unknown list.
void MakeSkillRowsOf(VECTOR_CLASS<std::string>& rows, int list);
// The number of skills of list `list`, skill 0 counted; 0 when unknown.
int SkillCountOf(int list);
// Once the dialog is ready: the skill combo goes to its first row when its
// skill does not exist in the list chosen in the skill-list combo, then
// takes that list's rows, keeping the chosen skill number.
void RefillSkillCombo(DLG_CLASS* dialog, VECTOR_CLASS<CTRL_COMBO_CLASS<int>>& combos,
                      VECTOR_CLASS<std::string>& rows);
