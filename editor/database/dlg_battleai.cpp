/*
 * Builds the battle-AI entry dialog and the row texts shown for entries and conditions. The
 * constructors pass the entry to SetUp, which binds the action, skill list, skill, priority and
 * weight controls straight to its fields. The conditions are copied into m_vCond, and the
 * condition list edits that copy with the entry's own vector set as its source. OnInitDialog
 * attaches the wrappers, loads them and only then runs UpdateEnable. Each command first rebuilds
 * the skill names on a skill-list change, then runs the condition commands and the modal step, and
 * finally refreshes the enabled states.
 */
#include "editor/database/dlg_battleai.h"

#include <cstdio>

#include "datamodel/label_tables.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "editor/database/list_current.h"
#include "editor/database/skill_names.h"
#include "framework/ctrl_ops.h"

namespace {

// An index outside 0..rows-1 yields kMissingName instead of reading past the table; for example,
// value 2 with rows 2 gives the missing name.
const char* Label(const char* const* table, int rows, int value) {
  return value >= 0 && value < rows ? table[value] : kMissingName;
}

}  // namespace

// The index is unused. Action 0 shows only the priority pair. Actions 1 and 2 share one format
// that differs only in its label, so action 1 with priority 5 and weight 30 reads "スキル
// <category>-<skill> (優先5-30)". Any other action gives an empty text.
void BattleAIRowText(std::string* text, int, cBattleAI* entry) {
  char buffer[512];
  const int list = entry->m_nSkillList, skill = entry->m_nSkill;
  switch (entry->m_nAction) {
    case 0:
      snprintf(buffer, sizeof buffer, "攻撃 (優先%d-%d)", entry->m_nPriority, entry->m_nWeight);
      break;
    case 1:
    case 2:
      snprintf(buffer, sizeof buffer, "%s %s-%s (優先%d-%d)", entry->m_nAction == 1 ? "スキル" : "クイック",
               SkillCategNameAt(list, skill), SkillNameAt(list, skill), entry->m_nPriority, entry->m_nWeight);
      break;
    default:
      buffer[0] = '\0';
      break;
  }
  *text = buffer;
}

// The percent flag only picks which format is used; with it set, value 50 prints as "50％". The row
// counts 2, 15 and 8 bound the three label lookups.
void BattleAICondRowText(std::string* text, int, cBattleAICond* cond) {
  char buffer[512];
  snprintf(buffer, sizeof buffer, cond->m_bPercent ? "%s の %s が %d％ %s" : "%s の %s が %d %s",
           Label(g_aAICondSide, 2, cond->m_nWho), Label(g_aCondStat, 15, cond->m_nStat), cond->m_nValue,
           Label(g_aCompareOp, 8, cond->m_nOp));
  *text = buffer;
}

// When the anchor has no current record, the controls bind to m_Spare, so no setup ever holds a
// null field pointer.
DLG_BATTLEAI::DLG_BATTLEAI(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                           int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  cBattleAI* entry = ListCurrentRecord<cBattleAI>(anchor);
  SetUp(entry ? entry : &m_Spare);
}

DLG_BATTLEAI::DLG_BATTLEAI(cBattleAI* entry, DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(IDD_BATTLEAI, parent, 1, list) {
  SetUp(entry);
}

// Must run before OnInitDialog, which attaches the wrappers these setups describe.
void DLG_BATTLEAI::SetUp(cBattleAI* entry) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_lpEntry = entry;
  m_vCond = entry->m_aCond;
  ListSetup<cBattleAICond>& setup = m_CondList.m_Setup;
  setup.nID = IDC_BAI_COND_LIST;
  setup.lpSrcVector = &entry->m_aCond;
  setup.lpVector = &m_vCond;
  setup.nMin = 0;
  setup.nMax = 99;
  setup.lpfnRowText = BattleAICondRowText;
  // Priority is held to 1..9 and weight to 0..100.
  m_Vals.resize(2);
  m_Vals[0].m_Setup = {IDC_BAI_PRIORITY, &entry->m_nPriority, 1, 9, 1184, 1};
  m_Vals[1].m_Setup = {IDC_BAI_WEIGHT, &entry->m_nWeight, 0, 100, 1185, 1};
  MakeSkillListNames(m_vListNames);
  // The skill names come from the entry's stored list, so the skill combo can show the stored
  // skill before any list change.
  MakeSkillNames(m_vSkillNames, entry->m_nSkillList);
  m_Combos.resize(3);
  m_Combos[0].m_Setup.nId = IDC_BAI_ACTION;
  m_Combos[0].m_Setup.lpField = &entry->m_nAction;
  m_Combos[0].m_Setup.lpNames = g_aBattleAIAction;
  m_Combos[1].m_Setup.nId = IDC_BAI_SKILL_LIST;
  m_Combos[1].m_Setup.lpField = &entry->m_nSkillList;
  m_Combos[1].m_Setup.lpNameVector = &m_vListNames;
  m_Combos[2].m_Setup.nId = IDC_BAI_SKILL;
  m_Combos[2].m_Setup.lpField = &entry->m_nSkill;
  m_Combos[2].m_Setup.lpNameVector = &m_vSkillNames;
  // A base of 1 matches the 1-based skill numbers that OnSkillListChange turns into rows.
  m_Combos[2].m_Setup.nBase = 1;
}

void DLG_BATTLEAI::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, 1075), SW_HIDE);
  m_CondList.Attach(this, m_CondList.m_Setup);
  AddCtrl(&m_CondList);
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Combos);
  AddAccelerators(m_CondList.Window(), IDA_BAI_COND_LIST);
  m_CondList.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
  m_CondList.SetMenu(IDM_BAI_COND_LIST, 40027, 40024, 40025, 0, 40070, 0, 40029);
  // The first condition row is selected before DataToCtrlAll loads the controls.
  m_CondList.SetCurSel(0, 1);
  DataToCtrlAll();
  UpdateEnable();
  m_bReady = 1;
}

void DLG_BATTLEAI::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // The m_bReady check keeps selection changes made while the dialog is being filled from
  // rebuilding the skill names.
  if (id == IDC_BAI_SKILL_LIST && code == CBN_SELCHANGE && m_bReady) OnSkillListChange();
  RunCondCommand(id, code);
  ModalOnCommand(wParam, lParam);
  if (m_bReady && m_hWnd) UpdateEnable();
}

// A skill index the new list still has stays chosen; otherwise its first.
void DLG_BATTLEAI::OnSkillListChange() {
  // This is read before SetList replaces the rows. For example, skill 4 with a new list of 3 names
  // falls to row 0, skill 2 keeps row 1, and an empty list leaves no selection.
  const int skill = m_Combos[2].GetSelValue();
  MakeSkillNames(m_vSkillNames, m_Combos[1].GetSelValue());
  m_Combos[2].SetList(&m_vSkillNames, nullptr);
  const int row = skill >= 1 && skill <= static_cast<int>(m_vSkillNames.size()) ? skill - 1 : 0;
  m_Combos[2].SetCurSel(m_vSkillNames.empty() ? -1 : row);
}

// Returns nonzero when a condition command was handled. A double click and the edit button both
// open the condition dialog on the current row, with m_lpCond tracking it.
int DLG_BATTLEAI::RunCondCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_BAI_COND_LIST:
      if (code == LBN_SELCHANGE) return m_CondList.OnSelChange();
      if (code == LBN_DBLCLK)
        return static_cast<int>(m_CondList.EditWithDialog(m_lpCond, IDD_BATTLEAI_COND, m_lpWindowList, 0, 1));
      return 0;
    case IDC_BAI_COND_EDIT:
      return static_cast<int>(m_CondList.EditWithDialog(m_lpCond, IDD_BATTLEAI_COND, m_lpWindowList, 0, 1));
    case IDC_BAI_COND_INSERT:
      return m_CondList.InsertWithDialog(m_lpCond, IDD_BATTLEAI_COND, m_lpWindowList, 0, 1);
    case IDC_BAI_COND_DELETE:
      return m_CondList.Delete(-1, 0);
    default:
      return m_CondList.OnKeyCommand(id) || m_CondList.OnMenuCommand(id);
  }
}

void DLG_BATTLEAI::UpdateEnable() {
  // Only row 0 of the action combo turns both skill combos off.
  const BOOL on = m_Combos[0].GetCurSel() != 0;
  m_Combos[1].Enable(on);
  m_Combos[2].Enable(on);
}

INT_PTR DLG_BATTLEAI::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // The popup menu appears only when a condition row lies under the cursor.
  if (IsRightClicked()) {
    POINT point{};
    GetCursorPos(&point);
    if (m_CondList.SelectAtPoint(point)) ShowPopupMenu(m_CondList.PopupMenu());
  }
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}
