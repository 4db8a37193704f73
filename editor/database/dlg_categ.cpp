#include "editor/database/dlg_categ.h"

#include "framework/ctrl_ops.h"

DLG_CATEG::DLG_CATEG(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cCateg* categ,
                     int symbolCells)
    : DLG_BASE(IDD_CATEG, parent, 1, windows, anchor, 1) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_Reals.resize(1);
  m_Reals[0].m_Setup = {IDC_CATEG_RATE, &categ->m_dRate, 0.0, 99.9, 1650, 0.1};
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_CATEG_NAME;
  m_Strs[0].m_Setup.lpField = &categ->m_strName;
  m_Strs[0].m_Setup.nMaxLength = 2;
  m_Strs[0].m_Setup.nLineChars = 1;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  // Reaches the stored symbol, so OK never stores "no selection".
  const int symbols = symbolCells > categ->m_nSymbol ? symbolCells : categ->m_nSymbol + 1;
  for (int i = 0; i < symbols; ++i) m_vSymbols.push_back(std::to_string(i));
  m_Combos.resize(1);
  m_Combos[0].m_Setup.nId = IDC_CATEG_SYMBOL;
  m_Combos[0].m_Setup.lpField = &categ->m_nSymbol;
  m_Combos[0].m_Setup.lpNameVector = &m_vSymbols;
}

void DLG_CATEG::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Reals);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Combos);
  DataToCtrlAll();
  m_bReady = 1;
}
