/*
 * Runs the group list dialog. The constructor points a list setup at the stage's group vector and
 * a working copy. OnInitDialog attaches the list and the count button and fills them. OnCommand
 * routes buttons, list notifications and key or menu ids to the list control, then redraws.
 * Editing a row opens the cell editor modally on that row's entry in the working copy, and
 * AskCount resizes the list through a numeric prompt; the stage's vector is written back only
 * through CtrlToDataAll on command 1006.
 */
#include "editor/app/dlg_grouppos.h"

#include "datamodel/stage.h"
#include "editor/app/dlg_grouppos_set.h"
#include "framework/input_dialogs.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kGroupPosDialog = 146;
constexpr int kMinGroupRecords = 2;

enum GroupPosControl {
  IDC_GP_NEW = 1066,
  IDC_GP_CLEAR = 1067,
  IDC_GP_EDIT = 1226,
  IDC_GP_LIST = 1233,
  IDC_GP_COUNT = 11071,
};

// Popup menu and key command ids, in list-operation order.
constexpr int kGroupPopupMenu = 170;
// A zero entry leaves that list operation without a key or menu command; both arrays are passed
// position by position to SetKeyCommands and SetMenu.
constexpr WORD kKeyIds[7] = {40030, 40031, 40032, 40082, 0, 40083, 0};
constexpr WORD kMenuIds[7] = {40027, 40024, 40025, 0, 0, 40081, 0};

}  // namespace

void GroupPosRowText(std::string* text, int, cGroupPos* group) {
  StrFormat(*text, "%-8s 中心座標(%d,%d)", group->m_strName.c_str(), group->m_nCenterX, group->m_nCenterY);
}

DLG_GROUPPOS::DLG_GROUPPOS(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kGroupPosDialog, parent, 1, list) {
  if (parent) m_hParent = parent->GetHwnd();
  // Entry 0 is never listed: a list needs a group 1 to start from.
  if (g_Stage.m_vGroupPos.size() < kMinGroupRecords) g_Stage.m_vGroupPos.resize(kMinGroupRecords);
  m_ListSetup.nID = IDC_GP_LIST;
  m_ListSetup.lpSrcVector = &g_Stage.m_vGroupPos;
  m_ListSetup.lpVector = &m_vWork;
  m_ListSetup.bNumber = 1;
  // Rows are numbered from 1, and the count bounds are the same 1..99 that AskCount's prompt uses.
  m_ListSetup.nMin = 1;
  m_ListSetup.nMax = 99;
  m_ListSetup.nStart = 1;
  m_ListSetup.lpfnRowText = &GroupPosRowText;
}

DLG_GROUPPOS::~DLG_GROUPPOS() { DeleteDialog(m_lpSet); }

void DLG_GROUPPOS::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_ListSetup);
  AddCtrl(&m_List);
  m_CountButton.Attach(this, CtrlIdSetup{IDC_GP_COUNT});
  AddCtrl(&m_CountButton);
  DataToCtrlAll();
  m_List.SetKeyCommands(kKeyIds[0], kKeyIds[1], kKeyIds[2], kKeyIds[3], kKeyIds[4], kKeyIds[5], kKeyIds[6]);
  m_List.SetMenu(kGroupPopupMenu, kMenuIds[0], kMenuIds[1], kMenuIds[2], kMenuIds[3], kMenuIds[4],
                 kMenuIds[5], kMenuIds[6]);
  m_List.SelectOnly(0, 1);
  m_bReady = 1;
}

INT_PTR DLG_GROUPPOS::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // The popup shows only when SelectAtPoint accepts the cursor position, so a right click away
  // from a row shows nothing.
  if (IsRightClicked()) {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (m_List.SelectAtPoint(cursor)) ShowPopupMenu(m_List.PopupMenu());
  }
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_GROUPPOS::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case 1006:
      CtrlToDataAll();
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    case IDC_GP_NEW:
      m_List.Append();
      break;
    case IDC_GP_CLEAR:
      m_List.Clear();
      break;
    case IDC_GP_COUNT:
      AskCount();
      break;
    case IDC_GP_EDIT:
      EditSelected();
      break;
    case IDC_GP_LIST:
      if (code == LBN_SELCHANGE) m_List.OnSelChange();
      if (code == LBN_DBLCLK) EditSelected();
      break;
    default:
      // Any id not handled above goes first to the key commands, and to the menu commands only if
      // no key command took it.
      if (!m_List.OnKeyCommand(id)) m_List.OnMenuCommand(id);
      break;
  }
  RedrawList();
}

void DLG_GROUPPOS::AskCount() {
  // Entry 0 is not listed, so a working copy of size 5 offers 4 as the starting count.
  int count = static_cast<int>(m_vWork.size()) - 1;
  if (InputValueDialog(this, m_lpWindowList, &count, 1, 99, "データ数", &m_CountButton, 0))
    m_List.SetCount(count);
}

cGroupPos* DLG_GROUPPOS::SelectedGroup() {
  const int index = m_List.GetDataPos();
  // Index 0 is the hidden entry, so it and negative positions both give null.
  return index < 1 ? nullptr : &m_vWork.At(index);
}

INT_PTR DLG_GROUPPOS::EditSelected() {
  cGroupPos* group = SelectedGroup();
  if (!group) return 0;
  m_lpSet = new (std::nothrow) DLG_GROUPPOS_SET(this, m_lpWindowList, group);
  INT_PTR result = 0;
  if (!m_lpSet) {
    OutOfMemoryExit();
  } else {
    result = m_lpSet->DoModal(DLG_HIDE_OTHERS);
    DeleteDialog(m_lpSet);
  }
  // On commit, the row texts are rebuilt so that the edited name and centre appear in the list.
  if (result == 1) {
    m_List.RebuildText();
    m_List.Redraw();
  }
  return result;
}
