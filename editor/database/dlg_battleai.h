// The battle-AI entry dialog: an enemy's action (attack, skill or quick
// skill), its skill, priority pair and conditions. The fields are bound to
// the entry; the conditions are edited on a copy. OK writes both.
#pragma once

#include <string>

#include "datamodel/ai.h"
#include "editor/database/dlg_battleai_cond.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

// Ids of the battle-AI dialog.
enum DlgBattleAIId {
  IDD_BATTLEAI = 132,
  IDC_BAI_ACTION = 1180,
  IDC_BAI_SKILL_LIST = 1127,
  IDC_BAI_SKILL = 1181,
  IDC_BAI_PRIORITY = 1182,
  IDC_BAI_WEIGHT = 1183,
  IDC_BAI_COND_LIST = 1186,
  IDC_BAI_COND_INSERT = 1192,
  IDC_BAI_COND_EDIT = 1193,
  IDC_BAI_COND_DELETE = 1194,
  IDA_BAI_COND_LIST = 117,
  IDM_BAI_COND_LIST = 116,
};

class DLG_BATTLEAI : public DLG_BASE<DLG_BATTLEAI> {
 public:
  // Edits the entry at the anchor battle-AI list's current row (the shape
  // a list's EditWithDialog builds).
  DLG_BATTLEAI(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);
  // Edits entry.
  DLG_BATTLEAI(cBattleAI* entry, DLG_CLASS* parent, WindowList* list);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The skill combos are off for a normal attack (their values are kept).
  void UpdateEnable();

  cBattleAI* m_lpEntry = nullptr;
  VECTOR_CLASS<cBattleAICond> m_vCond;
  CTRL_LIST_CLASS<cBattleAICond> m_CondList;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<std::string> m_vListNames;
  VECTOR_CLASS<std::string> m_vSkillNames;
  // The running condition dialog, if any.
  DLG_BATTLEAI_COND* m_lpCond = nullptr;

 private:
  void SetUp(cBattleAI* entry);
  void OnSkillListChange();
  int RunCondCommand(WORD id, WORD code);
  cBattleAI m_Spare;  // bound when the anchor names no entry
};

// Row texts: an entry by action kind (the skill looked up only for skill
// and quick entries, with a bound: "？" for a missing list or skill), and a
// condition as one sentence.
void BattleAIRowText(std::string* text, int index, cBattleAI* entry);
void BattleAICondRowText(std::string* text, int index, cBattleAICond* cond);
