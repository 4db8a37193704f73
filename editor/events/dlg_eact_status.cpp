/*
 * Edits the status action's int parameters: a target (a status of a chosen character, or a
 * variable), an operator, and an operand (constant, random range, status or variable) with a
 * percent flag. The constructor binds one combo, edit, check or button per parameter. OnInitDialog
 * attaches and loads them, applies the chosen statuses' ranges and runs Refresh. Refresh and the
 * variable helpers set what is enabled from the live selections. OnStatChanged narrows the numeric
 * edits to the target status's range, and OnCommand adds the initial-event check and the rename
 * buttons to the base handling.
 */
#include "editor/events/dlg_eact_status.h"

#include <iterator>

#include "datamodel/label_tables.h"
#include "editor/events/eact_controls.h"
#include "editor/events/gval_rename.h"
#include "framework/ctrl_ops.h"
#include "platform/core/process_reset.h"
#include "reportlog/report_log.h"

namespace {

enum StatusControl {
  IDC_TARGET = 1602,
  IDC_TARGET_VAR_KIND = 1604,
  IDC_TARGET_VAR = 1608,
  IDC_TARGET_WHO = 1603,
  IDC_TARGET_STAT = 1607,
  IDC_OP = 1308,
  IDC_OPERAND = 1610,
  IDC_CONSTANT = 1605,
  IDC_RANDOM_LOW = 1611,
  IDC_RANDOM_HIGH = 1613,
  IDC_OPERAND_VAR_KIND = 1616,
  IDC_OPERAND_VAR = 1618,
  IDC_OPERAND_WHO = 1615,
  IDC_OPERAND_STAT = 1617,
  IDC_PERCENT = 1035,
  IDC_TARGET_RENAME = 1619,
  IDC_OPERAND_RENAME = 1251,
  IDC_INITIAL_NOTE = 1039,
};

// Rows of the subject, operand-kind and variable-kind lists.
enum { SUBJECT_STATUS = 0, SUBJECT_VARIABLE = 1 };
enum { OPERAND_CONSTANT = 0, OPERAND_RANDOM = 1, OPERAND_STATUS = 2, OPERAND_VARIABLE = 3 };
enum { VAR_COMMON = 0, VAR_EVENT = 1 };
// Row 0 of the who lists is the character, whose statuses the initial event refuses.
constexpr int kChara = 0;

// The operand controls, one set on per operand kind.
constexpr int kOperandIds[] = {IDC_CONSTANT,    IDC_RANDOM_LOW,   IDC_RANDOM_HIGH,
                               IDC_OPERAND_WHO, IDC_OPERAND_STAT, IDC_OPERAND_VAR_KIND};
// Rows are indexed by operand kind; unused slots are zero, which no control id equals.
constexpr int kOperandOn[][6] = {{IDC_CONSTANT},
                                 {IDC_RANDOM_LOW, IDC_RANDOM_HIGH},
                                 {IDC_OPERAND_WHO, IDC_OPERAND_STAT},
                                 {IDC_OPERAND_VAR_KIND}};

// The status last chosen in the target's list, for the whole editor run.
int g_nLastStat = -1;
// Puts g_nLastStat back to -1 whenever a RESET_PROGRAMS reset runs.
const ProcessResetPart kResetLastStat(RESET_PROGRAMS, [] { g_nLastStat = -1; });

// True when id is in the row; for example IDC_RANDOM_HIGH appears only in row 1.
bool Contains(const int (&ids)[6], int id) {
  for (int on : ids)
    if (on == id) return true;
  return false;
}

}  // namespace

// m_nEditMode is taken from the chooser; 1 marks the initial event.
DLG_EACT_STATUS::DLG_EACT_STATUS(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser), m_nEditMode(chooser->m_nEditMode) {
  ActInts& ip = m_lpCurAction->m_vInt;
  // Only the two variable parameters (2 and 11) get a default, 1, matching the base-1 variable
  // combos below.
  if (m_bNewAction) ip.At(2) = ip.At(11) = 1;
  BuildVariableNames(m_vVarNames);
  for (const StatRangeInfo& stat : g_aStatRange) m_vStatNames.push_back(stat.name);
  // Each row pairs a control id with the index of the int parameter it edits; names[] holds the
  // word list for the row at the same position, and row r stands for value r.
  const int lists[][3] = {{IDC_TARGET, 0, 0},      {IDC_TARGET_VAR_KIND, 1, 0}, {IDC_TARGET_WHO, 3, 0},
                          {IDC_OP, 5, 0},          {IDC_OPERAND, 6, 0},         {IDC_OPERAND_VAR_KIND, 10, 0},
                          {IDC_OPERAND_WHO, 12, 0}};
  const char* const* names[] = {g_aStatusSource, g_aVarKind, g_aStatusTarget, g_aCalcOp,
                                g_aOperandKind,  g_aVarKind, g_aStatusTarget};
  for (size_t i = 0; i < std::size(lists); ++i)
    AddCombo(m_vCombo, lists[i][0], &ip.At(lists[i][1]), names[i], nullptr, 0);
  // Variable combos use base 1, so list row 0 stores variable 1; the status combos below use base
  // 0 and share m_vStatNames.
  AddCombo(m_vCombo, IDC_TARGET_VAR, &ip.At(2), nullptr, &m_vVarNames, 1);
  AddCombo(m_vCombo, IDC_OPERAND_VAR, &ip.At(11), nullptr, &m_vVarNames, 1);
  AddCombo(m_vCombo, IDC_TARGET_STAT, &ip.At(4), nullptr, &m_vStatNames, 0);
  AddCombo(m_vCombo, IDC_OPERAND_STAT, &ip.At(13), nullptr, &m_vStatNames, 0);
  // The edits start with the first status's range; OnStatChanged replaces it with the chosen
  // target status's range.
  const StatRangeInfo& range = g_aStatRange[0];
  AddEditVal(m_vEditVal, IDC_CONSTANT, &ip.At(7), range.nMin, range.nMax, 1606);
  AddEditVal(m_vEditVal, IDC_RANDOM_LOW, &ip.At(8), range.nMin, range.nMax, 1612);
  AddEditVal(m_vEditVal, IDC_RANDOM_HIGH, &ip.At(9), range.nMin, range.nMax, 1614);
  AddCheck(m_vCheck, IDC_PERCENT, &ip.At(14));
  AddButton(m_vButton, IDC_TARGET_RENAME);
  AddButton(m_vButton, IDC_OPERAND_RENAME);
}

void DLG_EACT_STATUS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vCombo);
  AddCtrls(this, m_vCheck);
  AddCtrls(this, m_vButton);
  DataToCtrlAll();
  KeepCombosInRange(m_vCombo);
  // Both handlers run before m_bReady is set, so they apply ranges and record g_nLastStat but do
  // not re-set any edit value.
  OnStatChanged(IDC_TARGET_STAT);
  OnStatChanged(IDC_OPERAND_STAT);
  Refresh();
  m_bReady = 1;
}

int DLG_EACT_STATUS::Sel(int id) { return SelValue(m_vCombo, id); }

void DLG_EACT_STATUS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // In the initial event, OK (1006) is stopped with an error box when InitialEventObjection finds
  // something; otherwise it falls through to the base handling.
  if (id == 1006 && m_nEditMode == 1) {
    if (const char* objection = InitialEventObjection()) {
      ErrorBoxPrintf("%s", objection);
      return;
    }
  }
  // Status-list changes and rename clicks are handled only once the dialog is ready, after
  // ModalOnCommand, and return without reaching DLG_EACT_BASE::OnCommand.
  if ((id == IDC_TARGET_STAT || id == IDC_OPERAND_STAT) && code == CBN_SELCHANGE && m_bReady) {
    ModalOnCommand(wParam, lParam);
    OnStatChanged(id);
    return;
  }
  if ((id == IDC_TARGET_RENAME || id == IDC_OPERAND_RENAME) && code == BN_CLICKED && m_bReady) {
    ModalOnCommand(wParam, lParam);
    // A rename applies only when that side is a common variable; on any other choice the click
    // does nothing further.
    if (id == IDC_TARGET_RENAME) {
      if (Sel(IDC_TARGET) == SUBJECT_VARIABLE && Sel(IDC_TARGET_VAR_KIND) == VAR_COMMON)
        RenameVariable(IDC_TARGET_VAR, id);
    } else if (Sel(IDC_OPERAND) == OPERAND_VARIABLE && Sel(IDC_OPERAND_VAR_KIND) == VAR_COMMON) {
      RenameVariable(IDC_OPERAND_VAR, id);
    }
    return;
  }
  DLG_EACT_BASE::OnCommand(wParam, lParam);
}

// The character-status check comes first, so a target using the character's status together with
// an operand using an event variable gets the status message.
const char* DLG_EACT_STATUS::InitialEventObjection() {
  const int target = Sel(IDC_TARGET);
  const int operand = Sel(IDC_OPERAND);
  if ((target == SUBJECT_STATUS && Sel(IDC_TARGET_WHO) == kChara) ||
      (operand == OPERAND_STATUS && Sel(IDC_OPERAND_WHO) == kChara))
    return "初期イベントではキャラのステータスは利用できません！";
  if ((target == SUBJECT_VARIABLE && Sel(IDC_TARGET_VAR_KIND) == VAR_EVENT) ||
      (operand == OPERAND_VARIABLE && Sel(IDC_OPERAND_VAR_KIND) == VAR_EVENT))
    return "初期イベントではイベント変数は利用できません！";
  return nullptr;
}

// The operand's list only refreshes the operand variable controls. The target's list, when the
// target is a status, narrows the edits that the current operand kind uses to the chosen status's
// range.
void DLG_EACT_STATUS::OnStatChanged(int id) {
  if (id == IDC_OPERAND_STAT) {
    if (Sel(IDC_OPERAND) == OPERAND_STATUS) UpdateOperandVariable();
    return;
  }
  if (Sel(IDC_TARGET) != SUBJECT_STATUS) return;
  UpdateTargetVariable();
  const int stat = Sel(IDC_TARGET_STAT);
  // A selection outside g_aStatRange, such as -1 with no row, leaves the ranges and g_nLastStat
  // unchanged.
  if (stat < 0 || stat >= static_cast<int>(std::size(g_aStatRange))) return;
  const StatRangeInfo& range = g_aStatRange[stat];
  const int operand = Sel(IDC_OPERAND);
  for (int edit : {IDC_CONSTANT, IDC_RANDOM_LOW, IDC_RANDOM_HIGH}) {
    // Example: with a random operand (1) the low and high edits get the new range and the constant
    // edit keeps its old one.
    bool ranged = edit == IDC_CONSTANT ? operand == OPERAND_CONSTANT : operand == OPERAND_RANDOM;
    if (ranged)
      if (auto* ctrl = FindCtrl(m_vEditVal, edit)) ctrl->SetRange(range.nMin, range.nMax);
  }
  // Only a change to a status other than the last one recorded re-sets every edit to its own
  // value. g_nLastStat is shared by every dialog of this kind during the run, so reopening on the
  // same status skips this.
  if (m_bReady && stat != g_nLastStat)
    for (CTRL_EDITVAL_CLASS<int>& edit : m_vEditVal) edit.SetValue(edit.GetValue(), 0);
  g_nLastStat = stat;
}

// The target's who, stat and variable-kind controls change only for a known subject. When the
// character (kChara) is chosen, the matching stat list is given its rows again.
void DLG_EACT_STATUS::Refresh() {
  EnableId(this, IDC_INITIAL_NOTE, m_nEditMode == 1);
  const int target = Sel(IDC_TARGET);
  if (target == SUBJECT_STATUS || target == SUBJECT_VARIABLE) {
    EnableId(this, IDC_TARGET_WHO, target == SUBJECT_STATUS);
    EnableId(this, IDC_TARGET_STAT, target == SUBJECT_STATUS);
    EnableId(this, IDC_TARGET_VAR_KIND, target == SUBJECT_VARIABLE);
  }
  UpdateTargetVariable();
  if (target == SUBJECT_STATUS && Sel(IDC_TARGET_WHO) == kChara)
    FindCtrl(m_vCombo, IDC_TARGET_STAT)->SetList(&m_vStatNames, nullptr);
  const int operand = Sel(IDC_OPERAND);
  if (operand == OPERAND_STATUS && Sel(IDC_OPERAND_WHO) == kChara)
    FindCtrl(m_vCombo, IDC_OPERAND_STAT)->SetList(&m_vStatNames, nullptr);
  // Each operand kind enables just its row of kOperandOn and disables the rest of kOperandIds; a
  // status operand (2), for example, enables only the operand's who and stat combos. An
  // out-of-range kind leaves them as they were.
  if (operand >= OPERAND_CONSTANT && operand <= OPERAND_VARIABLE)
    for (int id : kOperandIds) EnableId(this, id, Contains(kOperandOn[operand], id));
  UpdateOperandVariable();
}

void DLG_EACT_STATUS::UpdateTargetVariable() {
  UpdateVariable(Sel(IDC_TARGET) == SUBJECT_VARIABLE, IDC_TARGET_VAR_KIND, IDC_TARGET_VAR, IDC_TARGET_RENAME);
}

void DLG_EACT_STATUS::UpdateOperandVariable() {
  UpdateVariable(Sel(IDC_OPERAND) == OPERAND_VARIABLE, IDC_OPERAND_VAR_KIND, IDC_OPERAND_VAR,
                 IDC_OPERAND_RENAME);
}

// The list and rename button are enabled only when that side uses a variable of the common kind;
// event variables leave both disabled. The names are loaded into the list again each time it is
// enabled.
void DLG_EACT_STATUS::UpdateVariable(int onSide, int kindId, int listId, int buttonId) {
  const int on = onSide && Sel(kindId) == VAR_COMMON;
  EnableId(this, listId, on);
  EnableId(this, buttonId, on);
  if (on) FindCtrl(m_vCombo, listId)->SetList(&m_vVarNames, nullptr);
}

// Sel(listId) is the variable number, row plus 1. When RenameCommonVar returns false nothing else
// happens; otherwise the names are rebuilt and the list refilled.
void DLG_EACT_STATUS::RenameVariable(int listId, int buttonId) {
  if (!RenameCommonVar(this, Sel(listId), FindCtrl(m_vButton, buttonId), 0)) return;
  BuildVariableNames(m_vVarNames);
  FindCtrl(m_vCombo, listId)->SetList(&m_vVarNames, nullptr);
}
