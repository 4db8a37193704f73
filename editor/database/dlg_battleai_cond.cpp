/*
 * Edits one battle-AI condition: the constructor binds the value, the percent check and the who,
 * stat and comparison combos to the condition at the anchor list's current row, or to m_Spare when
 * there is none. OnInitDialog then attaches the wrappers and loads them from those fields.
 */
#include "editor/database/dlg_battleai_cond.h"

#include "datamodel/label_tables.h"
#include "editor/database/list_current.h"
#include "framework/ctrl_ops.h"

DLG_BATTLEAI_COND::DLG_BATTLEAI_COND(int resourceId, DLG_CLASS* parent, int kind, WindowList* list,
                                     CTRL_CLASS* anchor, int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  cBattleAICond* cond = ListCurrentRecord<cBattleAICond>(anchor);
  if (!cond) cond = &m_Spare;
  m_Vals.resize(1);
  // The compared value is held to 0..999999.
  m_Vals[0].m_Setup = {IDC_COND_VALUE, &cond->m_nValue, 0, 999999, IDC_COND_SPIN, 1};
  m_Checks.resize(1);
  m_Checks[0].m_Setup = {IDC_COND_PERCENT, &cond->m_bPercent};
  // These are the same label tables that BattleAICondRowText uses, so a stored value shows the
  // same words in the combo and in the list row.
  const struct {
    int nId;
    int* lpField;
    const char* const* lpNames;
  } combos[] = {{IDC_COND_WHO, &cond->m_nWho, g_aAICondSide},
                {IDC_COND_STAT, &cond->m_nStat, g_aCondStat},
                {IDC_COND_OP, &cond->m_nOp, g_aCompareOp}};
  m_Combos.resize(3);
  for (size_t i = 0; i < 3; ++i) {
    m_Combos[i].m_Setup.nId = combos[i].nId;
    m_Combos[i].m_Setup.lpField = combos[i].lpField;
    m_Combos[i].m_Setup.lpNames = combos[i].lpNames;
  }
}

void DLG_BATTLEAI_COND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  DataToCtrlAll();
  m_bReady = 1;
}
