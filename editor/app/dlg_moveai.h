// The movement-AI entry dialog (resource 142): range, target, action, the
// healing skill, the destination group and the conditions of one entry of
// a placed enemy's movement AI.
#pragma once

#include <string>

#include "datamodel/ai.h"
#include "datamodel/skill_list.h"
#include "datamodel/stage.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

class DLG_MOVEAI : public DLG_BASE<DLG_MOVEAI> {
 public:
  // Edits entry: OK stores every control into it, Cancel nothing.
  DLG_MOVEAI(DLG_CLASS* parent, WindowList* list, cMoveAI* entry);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The healing skills (kind 2) of a list, skill 0 left out: "%d %s" rows
  // and their skill numbers.
  static void MakeHealingSkillRows(cSkillList& list, VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<int>& values);
  // The stage's groups from 1 on that hold fewer than 5 cells: "%d %s" rows
  // and their group numbers.
  static void MakeGoalRows(cStage& stage, VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<int>& values);

 private:
  void BindControls();
  void EnableControls();
  void RefillSkills();
  void RenameVariable();
  int Checked(int id) const;
  void EnableId(int id, int flag) const;

  cMoveAI* m_lpEntry;
  CTRL_COMBO_CLASS<int> m_Range, m_Target, m_Action, m_SkillList, m_Skill, m_Goal;
  CTRL_COMBO_CLASS<int> m_Stat, m_StatOp, m_Var, m_VarOp, m_Judge;
  CTRL_CHECK_CLASS<int> m_HasCond, m_Acted, m_NearGroup, m_Status, m_Percent, m_VarCond, m_Latch;
  CTRL_EDITVAL_CLASS<int> m_StatValue, m_VarValue;
  VECTOR_CLASS<std::string> m_vSkillListRows, m_vSkillRows, m_vGoalRows, m_vVarRows;
  VECTOR_CLASS<int> m_vSkillValues, m_vGoalValues;
};
