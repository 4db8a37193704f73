/*
 * Binds an explanation-entry dialog's controls to a cEndCond record: the stage dialog's edited
 * entry when it has one, else the spare member record. OnInitDialog attaches the text, target,
 * character, group, cell and shown-group controls to the record's fields, fills them with
 * DataToCtrlAll, and enables fields by target. Command 1006 writes the controls back and closes
 * with 1, while 1007 closes with 0 and leaves the record untouched. Any other command re-enables
 * the fields by target once the dialog is ready.
 */
#include "editor/app/dlg_endcond.h"

#include "datamodel/label_tables.h"
#include "datamodel/stage.h"
#include "editor/app/dlg_stage.h"
#include "framework/name_lists.h"

namespace {

constexpr int kTextChars = 30;

enum EndCondControl {
  IDC_EC_Y = 1201,
  IDC_EC_Y_SPIN = 1202,
  IDC_EC_TEXT = 1223,
  IDC_EC_SHOWN = 1225,
  IDC_EC_TARGET = 1226,
  IDC_EC_GROUP = 1227,
  IDC_EC_X = 1297,
  IDC_EC_X_SPIN = 1298,
  IDC_EC_CHARA = 1299,
  IDC_EC_CHARA_SPIN = 1300,
};

enum EndCondTarget { TARGET_ENEMY = 2, TARGET_GROUP = 3, TARGET_CELL = 4 };

}  // namespace

DLG_ENDCOND::DLG_ENDCOND(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                         int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  if (parent) m_hParent = parent->GetHwnd();
  // The parent is taken to be the stage dialog. With no parent or no edited entry, m_Spare is
  // bound, so m_lpEntry is never null.
  cEndCond* entry = parent ? static_cast<DLG_STAGE*>(parent)->EditedEntry() : nullptr;
  m_lpEntry = entry ? entry : &m_Spare;
  // Both name lists are built from the stage's position groups; the shown list has an extra label
  // entry.
  MakeNameList(m_vGroupNames, g_Stage.m_vGroupPos, nullptr, 1, 1, 2, 0);
  MakeNameList(m_vShownNames, g_Stage.m_vGroupPos, "表示しない", 0, 1, 2, 0);
}

void DLG_ENDCOND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  cEndCond& e = *m_lpEntry;
  // The buffer is 30 * 2 + 1 = 61 bytes for 30 characters.
  m_Text.Attach(this, EditStrSetup{IDC_EC_TEXT, &e.m_strText, kTextChars * 2 + 1, kTextChars, 1, 1});
  AddCtrl(&m_Text);
  m_Target.Attach(this, ComboSetup<int>{IDC_EC_TARGET, &e.m_nTarget, g_aEndCondTarget});
  AddCtrl(&m_Target);
  // The character id runs from 1 to 999 and the cell coordinates from 0 to 64, each with its own
  // spin control.
  m_CharaId.Attach(this, EditValSetup<int>{IDC_EC_CHARA, &e.m_nCharaId, 1, 999, IDC_EC_CHARA_SPIN, 1});
  AddCtrl(&m_CharaId);
  m_Group.Attach(this, ComboSetup<int>{IDC_EC_GROUP, &e.m_nGroupPos, nullptr, &m_vGroupNames, 1, nullptr});
  AddCtrl(&m_Group);
  m_X.Attach(this, EditValSetup<int>{IDC_EC_X, &e.m_nX, 0, 64, IDC_EC_X_SPIN, 1});
  AddCtrl(&m_X);
  m_Y.Attach(this, EditValSetup<int>{IDC_EC_Y, &e.m_nY, 0, 64, IDC_EC_Y_SPIN, 1});
  AddCtrl(&m_Y);
  m_Shown.Attach(this,
                 ComboSetup<int>{IDC_EC_SHOWN, &e.m_nShowGroupPosNum, nullptr, &m_vShownNames, 0, nullptr});
  AddCtrl(&m_Shown);
  // The fields are filled before EnableByTarget reads the target combo's selection.
  DataToCtrlAll();
  EnableByTarget();
  m_bReady = 1;
}

void DLG_ENDCOND::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1006:
      CtrlToDataAll();
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    default:
      break;
  }
  // Fields are re-enabled only after OnInitDialog has finished binding the controls.
  if (m_bReady) EnableByTarget();
  RedrawList();
}

void DLG_ENDCOND::EnableByTarget() {
  // Target 2 enables the character id, 3 the group, and 4 both cell coordinates; any other kind
  // disables all four.
  const int kind = m_Target.GetSelValue();
  m_Group.Enable(kind == TARGET_GROUP);
  m_CharaId.Enable(kind == TARGET_ENEMY);
  m_X.Enable(kind == TARGET_CELL);
  m_Y.Enable(kind == TARGET_CELL);
}
