/*
 * Edits one movement-AI entry through controls bound straight to its fields. BindControls builds
 * the row lists (the healing skills of the chosen skill list, the goal groups, the variable names)
 * and attaches each control to a field, and OnInitDialog then copies the entry into the controls.
 * OK (1006) copies every control back into the entry and closes, while Cancel (1007) closes
 * without copying. After other commands, EnableControls greys out the controls whose choices don't
 * apply, and a skill-list change refills the skill combo. m_bReady stays 0 until the controls are
 * filled, so OnCommand neither refills skills nor re-enables controls for notifications sent while
 * filling.
 */
#include "editor/app/dlg_moveai.h"

#include "datamodel/g_val_info.h"
#include "datamodel/label_tables.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "framework/input_dialogs.h"
#include "framework/name_lists.h"
#include "platform/core/services.h"

namespace {

constexpr int kMoveAIDialog = 142;
// Only skills of this kind reach the skill combo.
constexpr int kHealingKind = 2;
// The goal combo is enabled only while the target combo holds this value.
constexpr int kGoalTarget = 10;
// The skill-list and skill combos are enabled only while the action combo holds this value.
constexpr int kHealAction = 2;
// Groups with this many cells or more are left out of the goal rows: a group of 5 cells is
// skipped, one of 4 is listed.
constexpr size_t kGoalCellLimit = 5;

enum MoveAIControl {
  IDC_MA_SKILLLIST = 1127,
  IDC_MA_ACTION = 1180,
  IDC_MA_SKILL = 1181,
  IDC_MA_GOAL = 1182,
  IDC_MA_RANGE = 1202,
  IDC_MA_TARGET = 1203,
  IDC_MA_RENAME = 1250,
  IDC_MA_VARVALUE_SPIN = 1306,
  IDC_MA_STAT = 1554,
  IDC_MA_STATVALUE = 1555,
  IDC_MA_STATOP = 1556,
  IDC_MA_PERCENT = 1557,
  IDC_MA_VAR = 1558,
  IDC_MA_VARVALUE = 1559,
  IDC_MA_VAROP = 1560,
  IDC_MA_STATUS = 1561,
  IDC_MA_VARCOND = 1562,
  IDC_MA_LATCH = 1563,
  IDC_MA_NEARGROUP = 1564,
  IDC_MA_STATVALUE_SPIN = 1565,
  IDC_MA_ACTED = 1566,
  IDC_MA_JUDGE = 1567,
  IDC_MA_HASCOND = 1568,
};

// Each control needs both steps: Attach ties the wrapper to its field, and AddCtrl adds it to the
// dialog.
template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

// A combo filled from a fixed name table and bound to field.
ComboSetup<int> Words(int id, int* field, const char* const* names) { return ComboSetup<int>{id, field, names}; }

// A combo filled from a row list built at run time; a non-null values vector pairs each row with
// the number it stands for, such as a skill or group number.
ComboSetup<int> Rows(int id, int* field, VECTOR_CLASS<std::string>* rows, int base, VECTOR_CLASS<int>* values) {
  return ComboSetup<int>{id, field, nullptr, rows, base, values};
}

}  // namespace

// Only the pointer is kept here; the entry is first read when OnInitDialog binds and fills the
// controls.
DLG_MOVEAI::DLG_MOVEAI(DLG_CLASS* parent, WindowList* list, cMoveAI* entry)
    : DLG_BASE(kMoveAIDialog, parent, 1, list), m_lpEntry(entry) {
  if (parent) m_hParent = parent->GetHwnd();
}

void DLG_MOVEAI::MakeHealingSkillRows(cSkillList& list, VECTOR_CLASS<std::string>& rows,
                                      VECTOR_CLASS<int>& values) {
  rows.clear();
  values.clear();
  std::string row;
  // Starts at 1, so skill 0 is never offered. For example, skills 1 to 4 with kinds 2, 0, 2, 1
  // give two rows, for skills 1 and 3, with values {1, 3}.
  for (size_t i = 1; i < list.m_vSkill.size(); ++i) {
    if (list.m_vSkill[i].m_nKind != kHealingKind) continue;
    rows.push_back(StrFormat(row, "%d %s", static_cast<int>(i), list.m_vSkill[i].m_strName.c_str()));
    values.push_back(static_cast<int>(i));
  }
}

void DLG_MOVEAI::MakeGoalRows(cStage& stage, VECTOR_CLASS<std::string>& rows, VECTOR_CLASS<int>& values) {
  rows.clear();
  values.clear();
  std::string row;
  // Group 0 is skipped, and each value keeps the group's own index, so a selection still maps back
  // to the right group when rows are left out.
  for (size_t i = 1; i < stage.m_vGroupPos.size(); ++i) {
    if (stage.m_vGroupPos[i].m_vPos.size() >= kGoalCellLimit) continue;
    rows.push_back(StrFormat(row, "%d %s", static_cast<int>(i), stage.m_vGroupPos[i].m_strName.c_str()));
    values.push_back(static_cast<int>(i));
  }
}

// Order matters here: the controls are bound before DataToCtrlAll fills them, and m_bReady is set
// only afterwards.
void DLG_MOVEAI::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  BindControls();
  DataToCtrlAll();
  m_bReady = 1;
  // When the entry's skill is not among the listed healing skills, the combo has no selection, so
  // the first row is selected instead.
  if (m_Skill.GetCurSel() == -1 && !m_vSkillRows.empty()) m_Skill.SetCurSel(0);
  EnableControls();
}

void DLG_MOVEAI::BindControls() {
  cMoveAI& e = *m_lpEntry;
  MakeNameList(m_vSkillListRows, g_SkillListTable, nullptr, 0, 1, 2, 1);
  // The unsigned cast also turns a negative index into a large one. Any list index outside the
  // table therefore falls back to list 0.
  const int list = static_cast<unsigned>(e.m_nSkillList) < g_SkillListTable.size() ? e.m_nSkillList : 0;
  // With an empty skill-list table, the skill rows stay empty.
  if (!g_SkillListTable.empty()) MakeHealingSkillRows(g_SkillListTable[list], m_vSkillRows, m_vSkillValues);
  MakeGoalRows(g_Stage, m_vGoalRows, m_vGoalValues);
  MakeVarNameList(m_vVarRows, g_GValInfoTable);
  BindCtrl(this, m_Range, Words(IDC_MA_RANGE, &e.m_nRange, g_aMoveAIRange));
  BindCtrl(this, m_Target, Words(IDC_MA_TARGET, &e.m_nTarget, g_aMoveAITarget));
  BindCtrl(this, m_Action, Words(IDC_MA_ACTION, &e.m_nAction, g_aMoveAIAction));
  BindCtrl(this, m_SkillList, Rows(IDC_MA_SKILLLIST, &e.m_nSkillList, &m_vSkillListRows, 0, nullptr));
  BindCtrl(this, m_Skill, Rows(IDC_MA_SKILL, &e.m_nSkill, &m_vSkillRows, 0, &m_vSkillValues));
  BindCtrl(this, m_Goal, Rows(IDC_MA_GOAL, &e.m_nGoal, &m_vGoalRows, 0, &m_vGoalValues));
  BindCtrl(this, m_HasCond, CheckSetup<int>{IDC_MA_HASCOND, &e.m_bHasCond});
  BindCtrl(this, m_Acted, CheckSetup<int>{IDC_MA_ACTED, &e.m_bCondActed});
  BindCtrl(this, m_NearGroup, CheckSetup<int>{IDC_MA_NEARGROUP, &e.m_bCondNearGroup});
  BindCtrl(this, m_Status, CheckSetup<int>{IDC_MA_STATUS, &e.m_bCondStatus});
  BindCtrl(this, m_Stat, Words(IDC_MA_STAT, &e.m_nCondStat, g_aMoveAIStat));
  BindCtrl(this, m_StatValue,
           EditValSetup<int>{IDC_MA_STATVALUE, &e.m_nCondStatValue, 0, 999999, IDC_MA_STATVALUE_SPIN, 1});
  BindCtrl(this, m_StatOp, Words(IDC_MA_STATOP, &e.m_nCondStatOp, g_aCompareOp));
  BindCtrl(this, m_Percent, CheckSetup<int>{IDC_MA_PERCENT, &e.m_bCondStatPercent});
  BindCtrl(this, m_VarCond, CheckSetup<int>{IDC_MA_VARCOND, &e.m_bCondVar});
  BindCtrl(this, m_Var, Rows(IDC_MA_VAR, &e.m_nCondVar, &m_vVarRows, 1, nullptr));
  // Unlike the stat value, the variable value may be negative: from -999999 to 999999.
  BindCtrl(this, m_VarValue,
           EditValSetup<int>{IDC_MA_VARVALUE, &e.m_nCondVarValue, -999999, 999999, IDC_MA_VARVALUE_SPIN, 1});
  BindCtrl(this, m_VarOp, Words(IDC_MA_VAROP, &e.m_nCondVarOp, g_aCompareOp));
  BindCtrl(this, m_Judge, Words(IDC_MA_JUDGE, &e.m_nJudge, g_aMoveAIJudge));
  BindCtrl(this, m_Latch, CheckSetup<int>{IDC_MA_LATCH, &e.m_bLatch});
}

void DLG_MOVEAI::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base handles the command first. OK and Cancel return before the enabling step below.
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  switch (id) {
    case 1006:
      CtrlToDataAll();
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    case IDC_MA_SKILLLIST:
      // Only a selection change refills the skills, and only once initialization is done.
      if (HIWORD(wParam) == CBN_SELCHANGE && m_bReady) RefillSkills();
      break;
    case IDC_MA_RENAME:
      if (HIWORD(wParam) == BN_CLICKED) RenameVariable();
      break;
    default:
      break;
  }
  if (m_bReady) EnableControls();
  RedrawList();
}

void DLG_MOVEAI::RefillSkills() {
  // Reads the list now selected in the combo, which is not yet stored in the entry. A list index
  // outside the table leaves the skill combo empty.
  const int list = m_SkillList.GetSelValue();
  if (static_cast<unsigned>(list) < g_SkillListTable.size()) {
    MakeHealingSkillRows(g_SkillListTable[list], m_vSkillRows, m_vSkillValues);
  } else {
    m_vSkillRows.clear();
    m_vSkillValues.clear();
  }
  // SetList hands the rebuilt rows and values to the combo so it shows them.
  m_Skill.SetList(&m_vSkillRows, &m_vSkillValues);
  if (m_Skill.GetCurSel() == -1 && !m_vSkillRows.empty()) m_Skill.SetCurSel(0);
}

void DLG_MOVEAI::RenameVariable() {
  const int variable = m_Var.GetSelValue();
  // Variable 0 and indexes past the table are refused with a beep.
  if (variable <= 0 || static_cast<size_t>(variable) >= g_GValInfoTable.size()) {
    MessageBeep(0);
    return;
  }
  // The name is edited in place in g_GValInfoTable. When InputVariableName returns 0, the lists
  // are left as they are.
  if (!InputVariableName(this, m_lpWindowList, &g_GValInfoTable[variable].m_strName, nullptr, 0)) return;
  // The names are rebuilt and passed to the combo so the new name shows.
  MakeVarNameList(m_vVarRows, g_GValInfoTable);
  m_Var.SetList(&m_vVarRows, nullptr);
}

int DLG_MOVEAI::Checked(int id) const {
  // Reads the box's window state rather than the bound field, so enabling follows clicks made
  // before OK stores them. An indeterminate box counts as unchecked.
  return SendMessageA(GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void DLG_MOVEAI::EnableId(int id, int flag) const { EnableWindow(GetDlgItem(m_hWnd, id), flag ? TRUE : FALSE); }

void DLG_MOVEAI::EnableControls() {
  // Enabling follows the current selections, not the entry's stored values.
  m_Goal.Enable(m_Target.GetSelValue() == kGoalTarget);
  const int heal = m_Action.GetSelValue() == kHealAction;
  m_SkillList.Enable(heal);
  m_Skill.Enable(heal);
  const int conditions = Checked(IDC_MA_HASCOND);
  for (int id : {IDC_MA_ACTED, IDC_MA_NEARGROUP, IDC_MA_STATUS, IDC_MA_VARCOND, IDC_MA_JUDGE, IDC_MA_LATCH})
    EnableId(id, conditions);
  // The condition controls form two levels. For example, with has-condition checked and status
  // unchecked, the stat, value, operator and percent controls are disabled while the status box
  // itself stays enabled.
  const int status = conditions && Checked(IDC_MA_STATUS);
  m_Stat.Enable(status);
  m_StatValue.Enable(status);
  m_StatOp.Enable(status);
  m_Percent.Enable(status);
  const int variable = conditions && Checked(IDC_MA_VARCOND);
  m_Var.Enable(variable);
  EnableId(IDC_MA_RENAME, variable);
  m_VarValue.Enable(variable);
  m_VarOp.Enable(variable);
}
