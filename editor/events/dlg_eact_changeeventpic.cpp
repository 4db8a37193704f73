/*
 * Builds the event-graphic dialog from its own controls. These are an edit for parameter 0 limited
 * to 0 .. 511, a 32 by 32 preview picture and a picker button, attached in OnInitDialog. DlgProc
 * repaints the preview after each message the window procedure handled. It also closes with 0 on
 * WM_CLOSE. The picker puts its chosen cell into the edit, and OnPaint draws that cell on black,
 * leaving black for 0.
 */
#include "editor/events/dlg_eact_changeeventpic.h"

#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"
#include "framework/select_graphic.h"

namespace {

enum EventPicControl { IDC_GRAPHIC = 1511, IDC_PICK = 1510, IDC_PREVIEW = 1070 };
constexpr int kLastGraphic = 511;

}  // namespace

DLG_EACT_CHANGEEVENTPIC::DLG_EACT_CHANGEEVENTPIC(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  ActInts& p = m_lpCurAction->m_vInt;
  // A new action is reset to a single 0, meaning no graphic.
  if (m_bNewAction) p.assign({0});
  m_vEditVal.emplace_back().m_Setup = {IDC_GRAPHIC, &p.At(0), 0, kLastGraphic, 1512};
  m_Preview.m_Setup = PictureSetup{IDC_PREVIEW, 32, 32};
  m_vButton.emplace_back().m_Setup.nId = IDC_PICK;
}

INT_PTR DLG_EACT_CHANGEEVENTPIC::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = WndProc(hwnd, message, wParam, lParam);
  // Closing the window ends the dialog like Cancel, with 0.
  if (message == WM_CLOSE) Close(0);
  if (message != WM_CLOSE && !r) return 0;
  if (m_hWnd) OnPaint();
  return 1;
}

void DLG_EACT_CHANGEEVENTPIC::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
  AddCtrls(this, m_vButton);
  DataToCtrlAll();
  // m_bReady is set last, so OnPaint draws nothing while the controls are still being attached.
  m_bReady = 1;
}

void DLG_EACT_CHANGEEVENTPIC::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_PICK && m_hWnd) PickGraphic();
}

void DLG_EACT_CHANGEEVENTPIC::PickGraphic() {
  int cell = 0;
  if (!SelectGraphicIcon(&cell, this, FindCtrl(m_vButton, IDC_PICK))) return;
  if (CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_vEditVal, IDC_GRAPHIC)) edit->SetValueForce(cell);
}

void DLG_EACT_CHANGEEVENTPIC::OnPaint() {
  if (!m_bReady || !m_Preview.m_Back.Exists()) return;
  CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_vEditVal, IDC_GRAPHIC);
  int cell = edit ? edit->GetValue() : 0;
  m_Preview.m_Back.Clear(RGB(0, 0, 0));
  // Cells outside 1 .. 511 leave the preview black.
  if (cell > 0 && cell <= kLastGraphic) DrawEventCell32(m_Preview.m_Back, 0, 0, cell, 0);
  m_Preview.Present();
}
