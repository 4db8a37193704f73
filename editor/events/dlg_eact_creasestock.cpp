/*
 * Adds edit 1307 on p[2], limited to -99..99; a new action sets it to 1.
 */
#include "editor/events/dlg_eact_creasestock.h"

DLG_EACT_CREASESTOCK::DLG_EACT_CREASESTOCK(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_SKILL(resourceId, chooser) {
  if (m_bNewAction) Param(2) = 1;
  AddEdit(1307, 1305, 2, -99, 99);
}
