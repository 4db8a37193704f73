/*
 * Runs the learnable-skill dialog and the row text of the learnable-skill list. Both constructors
 * go through SetUp, which fills the skill-list and skill name lists and binds the level edit and
 * two combos to the entry. OnInitDialog registers the controls and loads them. When the skill-list
 * combo changes, the skill combo is checked against the new list and refilled before the modal
 * handler sees the command.
 */
#include "editor/database/dlg_learnskill.h"

#include <cstdio>

#include "datamodel/skill_list.h"
#include "editor/database/list_current.h"
#include "editor/database/skill_names.h"
#include "framework/ctrl_ops.h"

void LearnSkillRowText(std::string* text, int, cLearnSkill* entry) {
  char buffer[512];
  // For level 5 the text reads "LV5 ", then the category name, a dash and the skill name, each
  // looked up from the entry's list and skill numbers.
  snprintf(buffer, sizeof buffer, "LV%d %s-%s", entry->m_nLevel,
           SkillCategNameAt(entry->m_nList, entry->m_nSkill), SkillNameAt(entry->m_nList, entry->m_nSkill));
  *text = buffer;
}

DLG_LEARNSKILL::DLG_LEARNSKILL(int resourceId, DLG_CLASS* parent, int kind, WindowList* list,
                               CTRL_CLASS* anchor, int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  cLearnSkill* entry = ListCurrentRecord<cLearnSkill>(anchor);
  // A missing current row binds the spare entry, so the controls always have a field.
  SetUp(entry ? entry : &m_Spare);
}

DLG_LEARNSKILL::DLG_LEARNSKILL(cLearnSkill* entry, DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(IDD_LEARNSKILL, parent, 1, list) {
  // This constructor has no anchor list. SetUp reads the entry at once, so it must not be null.
  SetUp(entry);
}

void DLG_LEARNSKILL::SetUp(cLearnSkill* entry) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_lpEntry = entry;
  MakeSkillListNames(m_vListNames);
  // The skill names depend on the entry's current list, so they are built from m_nList as stored.
  MakeSkillNames(m_vSkillNames, m_lpEntry->m_nList);
  m_Vals.resize(1);
  // Levels run from 1 to 99.
  m_Vals[0].m_Setup = {IDC_LEARN_LEVEL, &m_lpEntry->m_nLevel, 1, 99, IDC_LEARN_LEVEL_SPIN, 1};
  m_Combos.resize(2);
  m_Combos[0].m_Setup.nId = IDC_LEARN_SKILL_LIST;
  m_Combos[0].m_Setup.lpField = &m_lpEntry->m_nList;
  m_Combos[0].m_Setup.lpNameVector = &m_vListNames;
  m_Combos[1].m_Setup.nId = IDC_LEARN_SKILL;
  m_Combos[1].m_Setup.lpField = &m_lpEntry->m_nSkill;
  m_Combos[1].m_Setup.lpNameVector = &m_vSkillNames;
  m_Combos[1].m_Setup.nBase = 1;
}

void DLG_LEARNSKILL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Combos);
  DataToCtrlAll();
  m_bReady = 1;
}

void DLG_LEARNSKILL::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Gated on m_bReady so that a selection change during set-up does not refill the list.
  if (LOWORD(wParam) == IDC_LEARN_SKILL_LIST && HIWORD(wParam) == CBN_SELCHANGE && m_bReady)
    OnSkillListChange();
  ModalOnCommand(wParam, lParam);
}

void DLG_LEARNSKILL::OnSkillListChange() {
  const int list = m_Combos[0].GetSelValue();
  const cSkillList* skills = SkillListAt(list);
  const int count = skills ? static_cast<int>(skills->m_vSkill.size()) : 0;
  // A chosen value at or past the new list's skill count resets the selection to the first entry.
  // A list number with no list counts as zero skills, so the selection always resets in that case.
  if (m_Combos[1].GetSelValue() >= count) m_Combos[1].SetCurSel(0);
  MakeSkillNames(m_vSkillNames, list);
  m_Combos[1].SetList(&m_vSkillNames, nullptr);
}
