#include "editor/events/dlg_eventact.h"

#include "datamodel/label_tables.h"
#include "editor/events/action_launchers.h"
#include "editor/events/dlg_eact_base.h"

namespace {

constexpr int kChooserDialog = 170;

// Button and dialog template by kind; kind 26 comes only from files.
struct KindEntry {
  int nButton;
  int nDialog;
};
constexpr KindEntry kKinds[kEventActKinds] = {
    {0, 0},       {1267, 171}, {1268, 202}, {1269, 186}, {1270, 174}, {1271, 214}, {1272, 176},
    {1273, 215},  {1274, 224}, {1275, 221}, {1276, 185}, {1277, 177}, {1278, 178}, {1279, 189},
    {1280, 201},  {1281, 179}, {1282, 222}, {1283, 175}, {1284, 199}, {1285, 200}, {1286, 187},
    {1287, 229},  {1288, 183}, {1289, 184}, {1290, 0},   {1291, 0},   {0, 0},
};

}  // namespace

DLG_EVENTACT::DLG_EVENTACT(DLG_CLASS* parent, WindowList* list, CTRL_CLASS* anchor, cEventAct* action,
                           int isNew, int mode)
    : DLG_BASE(kChooserDialog, parent, 1, list, anchor, 1),
      m_lpCurAction(action),
      m_bNewAction(isNew),
      m_nEditMode(mode),
      m_lpAnchor(anchor) {
  for (int kind = 0; kind < kEventActKinds; ++kind) m_aButton[kind].m_Setup.nId = kKinds[kind].nButton;
}

int DLG_EVENTACT::ButtonOfKind(int kind) { return kind >= 0 && kind < kEventActKinds ? kKinds[kind].nButton : 0; }

int DLG_EVENTACT::DialogOfKind(int kind) { return kind >= 0 && kind < kEventActKinds ? kKinds[kind].nDialog : 0; }

void DLG_EVENTACT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, 1075), SW_HIDE);
  for (int kind = 0; kind < kEventActKinds; ++kind) {
    CTRL_BUTTON_CLASS& button = m_aButton[kind];
    if (!button.m_Setup.nId) continue;
    button.Attach(this, button.m_Setup);
    AddCtrl(&button);
    button.SetTextStd(g_aEventActInfo[kind].name);
    if (m_nEditMode == 1 && !g_aEventActInfo[kind].bWorldMap) button.Enable(FALSE);
  }
  DataToCtrlAll();
  // An existing action goes straight to its kind's dialog, once the modal
  // loop runs (the press does not test the enabled state).
  int button = m_bNewAction ? 0 : ButtonOfKind(m_lpCurAction->m_nKind);
  if (button) PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  m_bReady = 1;
}

void DLG_EVENTACT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  int id = LOWORD(wParam);
  for (int kind = 1; kind < kEventActKinds; ++kind) {
    if (kKinds[kind].nButton == id) {
      ChooseKind(kind);
      return;
    }
  }
  RedrawList();
}

void DLG_EVENTACT::ChooseKind(int kind) {
  m_lpCurAction->m_nKind = kind;
  ActionLauncher launcher = ActionLauncherOf(kind);
  if (!launcher) {
    // Kinds 24 and 25 have no dialog; other kinds not yet one.
    SizeActionParams(*m_lpCurAction);
    Close(1);
    return;
  }
  // The kind's dialog runs modally: it disables this one and gives it back.
  INT_PTR result = launcher(this, kKinds[kind].nDialog);
  Close(result == 1 ? 1 : 0);
}
