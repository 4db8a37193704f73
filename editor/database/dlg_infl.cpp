/*
 * Builds the influence dialog. The constructor binds the value edit and three combos to the
 * influence at the anchor list's current row, or to a spare one. The target combo lists
 * compatibility types from BuildTypeNames. OnInitDialog registers the controls, loads them from
 * the record, and falls back to the first type when the stored target has no entry.
 */
#include "editor/database/dlg_infl.h"

#include <cstdio>

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "editor/database/list_current.h"
#include "framework/ctrl_ops.h"

DLG_INFL::DLG_INFL(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  cInfl* infl = ListCurrentRecord<cInfl>(anchor);
  if (!infl) infl = &m_Spare;
  BuildTypeNames();
  m_Vals.resize(1);
  // The value is kept between -999999 and 999999.
  m_Vals[0].m_Setup = {IDC_INFL_VALUE, &infl->m_nValue, -999999, 999999, IDC_INFL_SPIN, 1};
  m_Combos.resize(3);
  m_Combos[0].m_Setup.nId = IDC_INFL_TARGET;
  m_Combos[0].m_Setup.lpField = &infl->m_nTarget;
  m_Combos[0].m_Setup.lpNameVector = &m_vTypeNames;
  // Base 1 because the name list starts at type 1, so its first entry stands for type 1.
  m_Combos[0].m_Setup.nBase = 1;
  m_Combos[1].m_Setup.nId = IDC_INFL_KIND;
  m_Combos[1].m_Setup.lpField = &infl->m_nKind;
  m_Combos[1].m_Setup.lpNames = g_aInflName;
  m_Combos[2].m_Setup.nId = IDC_INFL_OP;
  m_Combos[2].m_Setup.lpField = &infl->m_nOp;
  m_Combos[2].m_Setup.lpNames = g_aCalcOp;
}

void DLG_INFL::BuildTypeNames() {
  m_vTypeNames.clear();
  const VECTOR_CLASS<cCompatiType>& types = g_Database.m_vCompatiType;
  char number[16];
  // Entry 0 is skipped. Type 3 named, say, Fire becomes "003 Fire".
  for (size_t i = 1; i < types.size(); ++i) {
    snprintf(number, sizeof number, "%03d", static_cast<int>(i));
    m_vTypeNames.push_back(std::string(number) + " " + types[i].m_strName);
  }
}

void DLG_INFL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Combos);
  DataToCtrlAll();
  // A target past the table (the table shrank after the influence was
  // made) shows, and stores on OK, the first type.
  if (m_Combos[0].GetCurSel() < 0) m_Combos[0].SetCurSel(0);
  m_bReady = 1;
}
