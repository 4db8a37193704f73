/*
 * Runs the modal event settings dialog on a working copy of *g_lpTargetEvent: a page list over the
 * event's pages, an action list for the current page, and controls bound to the page buffer
 * m_Page. Selecting a page reloads the controls from that buffer. A value change stores the
 * controls into it and then back into the page vector, and actions are edited through the
 * DLG_EVENTACT chooser on a copy. On OK the working event is assembled, saved to the start-event
 * file in initial-event mode, and copied back to g_lpTargetEvent.
 */
#include "editor/events/dlg_event_set.h"

#include "datamodel/chara.h"
#include "datamodel/database_save.h"
#include "datamodel/g_val_info.h"
#include "datamodel/label_tables.h"
#include "datamodel/stage.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "editor/events/action_text.h"
#include "editor/events/dlg_eventact.h"
#include "editor/events/sound_preview.h"
#include "framework/ctrl_ops.h"
#include "framework/input_dialogs.h"
#include "framework/name_lists.h"
#include "framework/select_graphic.h"
#include "reportlog/report_log.h"

// Set by the caller for the modal run; the constructor copies it and OnOk writes the result back.
// When null the dialog edits a default-constructed cEvent and OK stores nothing back.
cEvent* g_lpTargetEvent = nullptr;

namespace {

constexpr int kEventSetDialog = 167;
// Relative path written by OK in initial-event mode.
constexpr const char* kStartEventPath = "data\\database\\StartEvent.dat";

enum EventSetControl {
  IDC_PAGE_LIST = 1254,
  IDC_ACT_LIST = 1266,
  IDC_PAGE_INSERT = 1066,
  IDC_PAGE_DELETE = 1067,
  IDC_ACT_INSERT = 1068,
  IDC_ACT_EDIT = 1265,
  IDC_ACT_DELETE = 1069,
  IDC_GVAL_RENAME = 1250,
  IDC_GRAPHIC_PICK = 1510,
  IDC_GRAPHIC = 1511,
  IDC_PREVIEW = 1070,
  IDM_ACT_NEW = 40078,
};

// Clears the target pointer whenever a RESET_PROGRAMS reset runs.
const ProcessResetPart kResetTarget(RESET_PROGRAMS, [] { g_lpTargetEvent = nullptr; });

}  // namespace

// Page rows show the page's action count.
void PageRowText(std::string* text, int, cEventPage* page) {
  StrFormat(*text, "ｱｸｼｮﾝ×%d", static_cast<int>(page->m_vAct.size()));
}

// mode 1 is the initial event and 0 an ordinary one; beforeOk is called only on OK in mode 0.
DLG_EVENT_SET::DLG_EVENT_SET(DLG_CLASS* parent, WindowList* list, int mode, void (*beforeOk)())
    : DLG_BASE(kEventSetDialog, parent, 1, list), m_nEventEditMode(mode), m_lpfnBeforeOk(beforeOk) {
  if (g_lpTargetEvent) m_Event = *g_lpTargetEvent;
  SetupLists();
  SetupControls();
}

// The page list takes m_Event.m_vPage as its source, m_vPage as its working vector and m_Page as
// the buffer for the selected page. The action list works directly on m_Page.m_vAct, so action
// edits reach m_vPage only through StorePage. An event keeps 1 to 999 pages and a page 0 to 999
// actions.
void DLG_EVENT_SET::SetupLists() {
  ListSetup<cEventPage>& p = m_PageSetup;
  p.nID = IDC_PAGE_LIST;
  p.lpSrcVector = &m_Event.m_vPage;
  p.lpVector = &m_vPage;
  p.lpCurrent = &m_Page;
  p.bNumber = 1;
  p.nMin = 1;
  p.nMax = 999;
  p.lpfnRowText = PageRowText;
  ListSetup<cEventAct>& a = m_ActSetup;
  a.nID = IDC_ACT_LIST;
  a.lpVector = &m_Page.m_vAct;
  a.nMin = 0;
  a.nMax = 999;
  a.lpfnRowText = MakeActionText;
}

// Every page control points into m_Page, so the controls show whichever page was last loaded into
// the buffer.
void DLG_EVENT_SET::SetupControls() {
  cEventPage& g = m_Page;
  const EditValSetup<int> values[] = {
      {IDC_GRAPHIC, &g.m_nGraphic, 0, 511, 1512},   {1260, &g.m_nTurnA, 0, 999, 1261},
      {1269, &g.m_nTurnAStep, 0, 999, 1270},        {1271, &g.m_nTurnBFrom, 0, 999, 1272},
      {1273, &g.m_nTurnBTo, 0, 999, 1274},          {1255, &g.m_nEventVal, -999999, 999999, 1256},
      {1251, &g.m_nGValValue, -999999, 999999, 1252}, {1046, &g.m_nEnemyGroup, 1, 100, 1276},
      {1647, &g.m_nEnemyCharaId, 1, 999, 1648},
  };
  for (const auto& s : values) m_vEditVal.emplace_back().m_Setup = s;
  m_vEditStr.resize(2);
  m_vEditStr[0].m_Setup = EditStrSetup{1044, &m_Event.m_strName, 41, 40, 1, 1};
  m_vEditStr[1].m_Setup = EditStrSetup{1045, &g.m_strCommand, 5, 4, 1, 1};
  const CheckSetup<int> checks[] = {
      {1037, &m_Event.m_bHeld}, {1038, &g.m_bTurnA},      {1039, &g.m_bTurnB},        {1036, &g.m_bEventVal},
      {1035, &g.m_bFirstTry},   {1041, &g.m_bEnemyGroup}, {1042, &g.m_bEnemyCharaId}, {1040, &g.m_bChain},
  };
  for (const auto& s : checks) m_vCheck.emplace_back().m_Setup = s;
  // The condition lists are built before the combos that point at them are set up.
  BuildConditionLists();
  const ComboSetup<int> combos[] = {
      {1257, &g.m_nEventValCmp, g_aCompareOp},
      {1249, &g.m_nGVal, nullptr, &m_vGValNames},
      {1253, &g.m_nGValCmp, g_aCompareOp},
      {1263, &g.m_nCharaWhere, g_aTriggerArea},
      {1264, &g.m_nCharaWho, g_aTriggerUnit},
      {1268, &g.m_nCharaIs, g_aTriggerPresence},
      {1275, &g.m_nFriend, nullptr, &m_vFriendNames},
      {1267, &g.m_nGroupPos, nullptr, &m_vGroupNames, 1},
      {1262, &g.m_nTrigger, g_aEventTrigger},
  };
  for (const auto& s : combos) m_vCombo.emplace_back().m_Setup = s;
  m_Preview.m_Setup = PictureSetup{IDC_PREVIEW, 32, 32, 390, 52};
  for (int id : {IDC_GVAL_RENAME, IDC_PAGE_INSERT, IDC_PAGE_DELETE, IDC_GRAPHIC_PICK})
    m_vButton.emplace_back().m_Setup.nId = id;
  for (int id : {1544, 1545, 1546}) m_vLabel.emplace_back().m_Setup.nId = id;
}

// Row 0 holds the no-condition text and entry 0's name is never shown; each later entry i gets i
// padded by NumberToZeroPadded to 3 places, then its name. An empty table still yields the single
// no-condition row.
void DLG_EVENT_SET::BuildCommonVarList() {
  m_vGValNames.clear();
  std::string number;
  for (int i = 0; i < static_cast<int>(g_GValInfoTable.size()); ++i) {
    std::string& entry = m_vGValNames.emplace_back();
    if (i == 0)
      entry = "コモン変数条件なし";
    else
      StrFormat(entry, "%s %s", NumberToZeroPadded(number, i, 3).c_str(), g_GValInfoTable[i].m_strName.c_str());
  }
  if (m_vGValNames.empty()) m_vGValNames.push_back("コモン変数条件なし");
}

void DLG_EVENT_SET::BuildConditionLists() {
  MakeNameList(m_vGroupNames, g_Stage.m_vGroupPos, nullptr, 1, 1, 2, 0);
  MakeNameList(m_vFriendNames, g_FriendTable, "条件なし", 0, 1, 3, 0);
  if (m_vFriendNames.empty()) m_vFriendNames.push_back("条件なし");
  BuildCommonVarList();
}

// Every control is attached before any loading; both lists then select their first row before
// DataToCtrlAll loads all controls.
void DLG_EVENT_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, 1075), SW_HIDE);
  m_PageList.Attach(this, m_PageSetup);
  AddCtrl(&m_PageList);
  m_ActList.Attach(this, m_ActSetup);
  AddCtrl(&m_ActList);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vEditStr);
  AddCtrls(this, m_vCheck);
  AddCtrls(this, m_vCombo);
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
  AddCtrls(this, m_vLabel);
  AddCtrls(this, m_vButton);
  // Keys reach the lists through their OnKeyDown in this modal dialog.
  m_PageList.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
  m_PageList.SetMenu(116, 40027, 40024, 40025, 0, 40070, 0, 40029);
  m_ActList.SetKeyCommands(40040, 40035, 40038, 0, 0, 0, 40039);
  m_ActList.SetMenu(176, 40075, 40076, 40077, 0, 0, 0, 40079);
  BuildPaletteMenu();
  m_PageList.SelectOnly(0, 0);
  m_ActList.SelectOnly(0, 0);
  DataToCtrlAll();
  if (m_nEventEditMode == 1) {
    // The initial event has no page conditions: only its actions are edited.
    EnableAllControls(FALSE);
  } else {
    UpdateEnable();
  }
  m_bReady = 1;
}

void DLG_EVENT_SET::EnableAllControls(BOOL flag) {
  m_PageList.Enable(flag);
  EnableCtrls(m_vEditVal, flag);
  EnableCtrls(m_vEditStr, flag);
  EnableCtrls(m_vCheck, flag);
  EnableCtrls(m_vCombo, flag);
  m_Preview.Enable(flag);
  EnableCtrls(m_vLabel, flag);
  EnableCtrls(m_vButton, flag);
}

// Check boxes are looked up first and read from the window, 1 when checked; otherwise the combo's
// selected value, and 0 for an unknown id. It reads the live controls, not the page buffer.
int DLG_EVENT_SET::Value(int id) {
  for (auto& check : m_vCheck)
    if (check.Id() == id) return SendMessageA(check.Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_vCombo, id);
  return combo ? combo->GetSelValue() : 0;
}

// Area 0 disables every character condition and returns early. Otherwise the who combo decides:
// who 3, for example, enables the friend combo and both enemy checks, and each enemy edit then
// follows its own check. The group-position combo is enabled only for area 3 and the command text
// only for trigger 3 or 16.
void DLG_EVENT_SET::UpdateEnable() {
  auto edit = [this](int id, int on) { EnableCtrl(m_vEditVal, id, on); };
  auto combo = [this](int id, int on) { EnableCtrl(m_vCombo, id, on); };
  auto check = [this](int id, int on) { EnableCtrl(m_vCheck, id, on); };
  int turnA = Value(1038), turnB = Value(1039), eventVal = Value(1036), gVal = Value(1249) != 0;
  edit(1260, turnA), edit(1269, turnA);
  EnableCtrl(m_vLabel, 1544, turnA), EnableCtrl(m_vLabel, 1545, turnA);
  edit(1271, turnB), edit(1273, turnB);
  EnableCtrl(m_vLabel, 1546, turnB);
  edit(1255, eventVal), combo(1257, eventVal);
  edit(1251, gVal), combo(1253, gVal);
  int trigger = Value(1262);
  EnableCtrl(m_vEditStr, 1045, trigger == 3 || trigger == 16);
  int area = Value(1263);
  if (area == 0) {
    for (int id : {1264, 1268, 1267, 1275}) combo(id, 0);
    check(1041, 0), check(1042, 0), edit(1046, 0), edit(1647, 0);
    return;
  }
  combo(1264, 1), combo(1268, 1), combo(1267, area == 3);
  int who = Value(1264);
  int ally = who == 1 || who == 3 || who == 4 || who == 5;
  int enemy = who == 2 || who == 3 || who == 5;
  combo(1275, ally);
  check(1041, enemy), check(1042, enemy);
  edit(1046, enemy && Value(1041)), edit(1647, enemy && Value(1042));
}

// OK and Cancel return at once; every other command goes on to the list key and menu handling, the
// enable rules, storing and the redraw.
void DLG_EVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case 1006:
      OnOk();
      return;
    case 1007:
      Close(0);
      return;
    case IDC_PAGE_INSERT:
      if (m_PageList.Insert()) ReloadPage();
      break;
    case IDC_PAGE_DELETE:
      if (m_PageList.Delete(-1, 0)) ReloadPage();
      break;
    case IDC_PAGE_LIST:
      if (code == LBN_SELCHANGE) {
        m_PageList.OnSelChange();
        ReloadPage();
      }
      break;
    case IDC_ACT_INSERT:
    case IDM_ACT_NEW:
      InsertAction();
      EditorMusic().Stop();
      break;
    case IDC_ACT_EDIT:
      EditAction();
      EditorMusic().Stop();
      break;
    case IDC_ACT_LIST:
      if (code == LBN_SELCHANGE) m_ActList.OnSelChange();
      if (code == LBN_DBLCLK) {
        EditAction();
        EditorMusic().Stop();
      }
      break;
    case IDC_ACT_DELETE:
      if (m_ActList.Delete(-1, 0)) StorePage();
      break;
    case IDC_GVAL_RENAME:
      RenameCommonVar();
      break;
    case IDC_GRAPHIC_PICK:
      PickGraphic();
      break;
    default:
      RunPaletteCommand(id);
      break;
  }
  // A command the page list takes changes which page is shown, so the controls are reloaded; one
  // the action list takes changes m_Page.m_vAct, so the page is stored back.
  if (m_PageList.OnKeyCommand(id) || m_PageList.OnMenuCommand(id)) {
    ReloadPage();
  } else if (m_ActList.OnKeyCommand(id) || m_ActList.OnMenuCommand(id)) {
    StorePage();
  }
  // The enable rules run only for ordinary events; in initial-event mode the controls stay
  // disabled.
  if (m_bReady && m_nEventEditMode == 0) UpdateEnable();
  // What a button's command puts in a control comes with that control's
  // own notice; storing on the press would only reshape untouched values.
  if (m_bReady && !IsFilling() && GetValueChangeCtrlId(wParam)) {
    StoreControls();
    StorePage();
  }
  RedrawList();
}

// Every control except the page list reloads from its bound data, m_Page included.
void DLG_EVENT_SET::ReloadPage() { DataToCtrlExcept(&m_PageList); }

// The lists are left out; the page and action lists are kept current through StorePage instead.
void DLG_EVENT_SET::StoreControls() {
  for (CTRL_CLASS* ctrl : Ctrls())
    if (ctrl->Kind() != CTRL_KIND_LIST) ctrl->CtrlToData();
}

// Row texts are rebuilt first so the action list shows the edited actions; StoreCurrent then puts
// m_Page back into its row of m_vPage.
void DLG_EVENT_SET::StorePage() {
  m_ActList.RebuildText();
  m_PageList.StoreCurrent();
}

// The chooser edits a copy, and only a result of 1 writes it into action, so any other result
// leaves the caller's action unchanged.
int DLG_EVENT_SET::RunChooser(cEventAct& action, int isNew) {
  m_bNewAction = isNew;
  cEventAct copy = action;
  INT_PTR result = DLG_EVENTACT::RunModal(0, this, m_lpWindowList, &m_ActList, &copy, isNew, m_nEventEditMode);
  if (result != 1) return 0;
  action = copy;
  return 1;
}

// At 999 actions a beep replaces the chooser. The action is built first and inserted afterwards at
// the caret row, so a caret on row 2 puts it at index 2; with no caret it goes to row 0.
void DLG_EVENT_SET::InsertAction() {
  if (static_cast<int>(m_Page.m_vAct.size()) >= m_ActSetup.nMax) {
    MessageBeep(0);
    return;
  }
  int row = m_ActList.GetCurSel();
  if (row < 0) row = 0;
  cEventAct action;
  if (!RunChooser(action, 1)) return;
  // The chooser took the focus; the new action goes where the caret was.
  m_ActList.SelectOnly(row, 0);
  // If the insert fails, the chosen action is dropped.
  if (!m_ActList.Insert()) return;
  m_Page.m_vAct.At(row) = action;
  StorePage();
}

void DLG_EVENT_SET::EditAction() {
  int pos = m_ActList.GetDataPos();
  if (pos < 0) return;
  if (!RunChooser(m_Page.m_vAct.At(pos), 0)) return;
  StorePage();
}

// Row 0 of the combo is the no-condition entry, so var 0 or any number outside the table beeps.
// After a rename the name list is rebuilt and set on the combo again.
void DLG_EVENT_SET::RenameCommonVar() {
  int var = Value(1249);
  if (var <= 0 || var >= static_cast<int>(g_GValInfoTable.size())) {
    MessageBeep(0);
    return;
  }
  std::string name = g_GValInfoTable[var].m_strName;
  if (!InputVariableName(this, m_lpWindowList, &name, FindCtrl(m_vButton, IDC_GVAL_RENAME), 1)) return;
  g_GValInfoTable[var].m_strName = name;
  BuildCommonVarList();
  if (auto* combo = FindCtrl(m_vCombo, 1249)) combo->SetList(&m_vGValNames, nullptr);
}

// The picked cell is written into the graphic edit; a failed pick leaves the edit as it was.
void DLG_EVENT_SET::PickGraphic() {
  int cell = 0;
  if (!SelectGraphicIcon(&cell, this, FindCtrl(m_vButton, IDC_GRAPHIC_PICK))) return;
  if (auto* edit = FindCtrl(m_vEditVal, IDC_GRAPHIC)) edit->SetValueForce(cell);
}

// The order matters: controls into m_Page, m_Page into m_vPage, then the page list's CtrlToData,
// so the event saved and copied below holds the last edits.
void DLG_EVENT_SET::OnOk() {
  StoreControls();
  m_PageList.StoreCurrent();
  m_PageList.CtrlToData();
  if (m_nEventEditMode == 1) {
    // The file first: a failed save keeps the dialog open and the target
    // as it was.
    cEvent saved = m_Event;
    if (!saved.SaveFile(kStartEventPath)) {
      TellSaveFailure(kStartEventPath);
      return;
    }
  } else if (m_nEventEditMode == 0 && m_lpfnBeforeOk) {
    // beforeOk runs only in mode 0, before the target is overwritten.
    m_lpfnBeforeOk();
  }
  if (g_lpTargetEvent) *g_lpTargetEvent = m_Event;
  Close(1);
}

// Builds the event OK would store, the working event with m_vPage and the buffer in its row, and
// compares it with the target. With no target only the base's answer counts.
bool DLG_EVENT_SET::HoldsEdits() {
  if (DLG_CLASS::HoldsEdits()) return true;
  if (!g_lpTargetEvent) return false;
  cEvent stored = m_Event;
  stored.m_vPage = m_vPage;
  // Where StoreCurrent puts the page buffer (the list shows from entry 0).
  const int row = m_PageList.m_nCurSel;
  if (row >= 0 && row < static_cast<int>(stored.m_vPage.size())) stored.m_vPage.At(row) = m_Page;
  return !Equal(stored, *g_lpTargetEvent);
}

// Example: when the graphic edit goes from 5 to 0, the preview is cleared to black and nothing is
// drawn; cells 1 to 511 draw that event cell at the top left.
void DLG_EVENT_SET::OnPaint() {
  if (!m_bReady) return;
  CTRL_PICTURE_CLASS& picture = m_Preview;
  CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_vEditVal, IDC_GRAPHIC);
  int cell = edit ? edit->GetValue() : 0;
  // Presenting paints the control, which comes back here: draw on changes only.
  if (cell == m_nShownCell) return;
  m_nShownCell = cell;
  picture.m_Back.Clear(RGB(0, 0, 0));
  if (cell > 0 && cell <= 511) DrawEventCell32(picture.m_Back, 0, 0, cell, 0);
  picture.Present();
}

// A right-click tries the page list first, then the action list. WM_CLOSE closes with result 0,
// like Cancel. After any handled message, OnPaint checks whether the preview's cell has changed.
INT_PTR DLG_EVENT_SET::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = WndProc(hwnd, message, wParam, lParam);
  if (m_hWnd && IsRightClicked()) {
    POINT point;
    GetCursorPos(&point);
    if (m_PageList.SelectAtPoint(point))
      ShowPopupMenu(m_PageList.PopupMenu());
    else if (m_ActList.SelectAtPoint(point))
      ShowPopupMenu(m_ActList.PopupMenu());
  }
  if (message == WM_CLOSE) Close(0);
  if (message == WM_CLOSE || message == WM_DESTROY || r) {
    if (m_bReady && m_hWnd) OnPaint();
    return 1;
  }
  return 0;
}
