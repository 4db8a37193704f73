/*
 * Binds the random-skill action's five ints: p[0] the skill list, p[1] and p[2] two edits in
 * 0..999, p[3] the stock-mode combo and p[4] a count in 1..999.
 */
#include "editor/events/dlg_eact_getrandomskill.h"

#include "datamodel/label_tables.h"
#include "editor/events/skill_rows.h"

DLG_EACT_GETRANDOMSKILL::DLG_EACT_GETRANDOMSKILL(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_SHARED(resourceId, chooser) {
  if (m_bNewAction) {
    for (int k = 0; k < 4; ++k) Param(k) = 0;
    Param(4) = 1;
  }
  MakeSkillListRows(m_vSkillListNames);
  AddEdit(1167, 1168, 1, 0, 999);
  AddEdit(1169, 1172, 2, 0, 999);
  AddEdit(1643, 1644, 4, 1, 999);
  AddCombo(kSkillListCombo, 0, nullptr, &m_vSkillListNames, 0);
  AddCombo(1645, 3, g_aStockMode, nullptr, 0);
}
