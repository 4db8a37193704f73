/*
 * Sets up the element dialog. The constructor binds one name edit to the element at the anchor
 * list's current row, and OnInitDialog registers the edit and fills it from that element.
 */
#include "editor/database/dlg_elem.h"

#include "editor/database/list_current.h"
#include "framework/ctrl_ops.h"

DLG_ELEM::DLG_ELEM(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                   int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  cElem* elem = ListCurrentRecord<cElem>(anchor);
  // With no current row, edits go to a spare element that nothing else reads.
  if (!elem) elem = &m_Spare;
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_ELEM_NAME;
  m_Strs[0].m_Setup.lpField = &elem->m_strName;
  // A name takes at most 2 characters, shown on one line.
  m_Strs[0].m_Setup.nMaxLength = 2;
  m_Strs[0].m_Setup.nLineChars = 1;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
}

void DLG_ELEM::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Strs);
  DataToCtrlAll();
  m_bReady = 1;
}
