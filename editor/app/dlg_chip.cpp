#include "editor/app/dlg_chip.h"

#include <algorithm>
#include <cstdio>

#include "datamodel/edit_config.h"
#include "datamodel/land.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"

namespace {

constexpr int kChipPalette = 103;
constexpr int kPicture = 1075;
constexpr int kCell = 32;
constexpr int kColumns = 8;
constexpr int kMaxRowsShown = 32;
constexpr int kSelectionColour = RGB(127, 0, 255);
constexpr int kTestPlayCommand = 40108;

struct ToolCommand {
  int command;
  int tool;
  const char* tip;
};
constexpr ToolCommand kTools[] = {
    {40041, 0, "普通"}, {40047, 1, "直線"}, {40042, 2, "矩形"}, {40043, 3, "塗り潰し"}};

int ChipCount() { return static_cast<int>(g_LandTable.size()); }

}  // namespace

int ChipAtPalettePoint(int x, int y, int topRow) { return x / kCell + (y / kCell + topRow) * kColumns; }

int ChipPaletteRows(int count) { return count > 0 ? (count - 1) / kColumns + 1 : 1; }

DLG_CHIP::DLG_CHIP(DLG_CLASS* parent, WindowList* list) : DLG_BASE(kChipPalette, parent, 1, list) {
  SetLayout(256, 1024, 256, 32, 256, 1024, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 1, 1, 0, 2);
  const cWndPosInfo& place = g_EditConfig.m_aWndPos[EDIT_WND_CHIP];
  if (place.m_bValid) {
    m_nSavedX = place.m_nX;
    m_nSavedY = place.m_nY;
    if (place.m_nWidth > 0 && place.m_nHeight > 0) m_rcInitClient.Set(0, 0, place.m_nWidth, place.m_nHeight);
  } else if (parent && parent->GetHwnd()) {
    RECT frame{};
    GetWindowRect(parent->GetHwnd(), &frame);
    m_nSavedX = frame.right + 8;
    m_nSavedY = frame.top + 8;
  }
}

void DLG_CHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  CreateBars();
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_View.Attach(this, PictureSetup{kPicture, 0, 0, -1, -1});
  AddCtrl(&m_View);
  m_nTopRow = 0;
  Refresh();
  m_bReady = 1;
  LayoutView();
}

void DLG_CHIP::CreateBars() {
  m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "DLG_CHIP", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                 nullptr, nullptr, nullptr);
  m_hToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_TOP, 0, 0, 0, 0, m_hWnd,
                               nullptr, nullptr, nullptr);
  SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  ToolbarButton buttons[4] = {};
  for (int i = 0; i < 4; ++i) {
    buttons[i].button.iBitmap = i;
    buttons[i].button.idCommand = kTools[i].command;
    buttons[i].button.fsState = TBSTATE_ENABLED;
    buttons[i].button.fsStyle = TBSTYLE_CHECKGROUP;
    buttons[i].lpTip = kTools[i].tip;
  }
  AddToolbarBitmapButtons(buttons, 4, "e_image\\ToolBar_Pen.bmp");
  for (const ToolCommand& t : kTools) {
    if (t.tool == g_StageEditState.m_nTool) SendMessageA(m_hToolbar, TB_CHECKBUTTON, t.command, TRUE);
  }
}

void DLG_CHIP::LayoutView() {
  if (!m_bReady) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int top = GetToolbarHeight(), bar = GetSystemMetrics(SM_CXVSCROLL);
  const int width = std::max<int>(client.right - bar, 1);
  const int height = std::max<int>(client.bottom - top - GetStatusBarHeight(), 1);
  SetWindowPos(m_View.Window(), nullptr, 0, top, width, height, SWP_NOZORDER);
  SetWindowPos(m_VScroll.Window(), nullptr, width, top, bar, height, SWP_NOZORDER);
  if (m_View.m_Back.Width() != width || m_View.m_Back.Height() != height) m_View.m_Back.Create(width, height, 32, 0);
  m_VScroll.SetPage(height / kCell);
  m_nTopRow = m_VScroll.GetPos();
}

void DLG_CHIP::Refresh() {
  const int rows = ChipPaletteRows(ChipCount());
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int fit = std::max<int>(work.bottom - work.top - m_nFrameHeight - m_nExtraHeight, kCell);
  m_rcMaxView.Set(0, 0, 256, std::min(rows * kCell, fit));
  m_VScroll.SetRange(0, rows - 1);
  RECT frame{};
  if (GetWindowRect(m_hWnd, &frame) && frame.top < 0) MoveTo(frame.left, 8);
  LayoutView();
}

INT_PTR DLG_CHIP::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base forgets the window on WM_DESTROY: its place is kept first.
  if (message == WM_DESTROY) StorePlace(hwnd);
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      LayoutView();
      OnPaint();
      return 1;
    case WM_VSCROLL:
      m_nTopRow = m_VScroll.GetPos();
      OnPaint();
      return 1;
    case WM_MOUSEWHEEL:
      m_nTopRow = m_VScroll.AddPos(DLG_MAIN::WheelStep(wParam));
      OnPaint();
      return 1;
    case WM_LBUTTONDOWN:
      PickChip(ChipAtPalettePoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) - GetToolbarHeight(), m_nTopRow));
      return 1;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && g_lpMainDlg) PostMessageA(g_lpMainDlg->GetHwnd(), WM_KEYDOWN, wParam, lParam);
      if (wParam == VK_F5 && g_lpMainDlg) PostMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, kTestPlayCommand, 0);
      return 1;
    case WM_CLOSE:
      Close(0);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_CHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  for (const ToolCommand& t : kTools) {
    if (LOWORD(wParam) == t.command) SetTool(g_StageEditState, t.tool);
  }
  RedrawList();
}

void DLG_CHIP::PickChip(int chip) {
  StageEditState& s = g_StageEditState;
  s.m_nSelEntry = chip;
  s.m_aChipPattern[0][0] = chip;
  s.m_nPatternWidth = 1;
  s.m_nPatternHeight = 1;
  OnPaint();
}

void DLG_CHIP::OnPaint() {
  DibImage& back = m_View.m_Back;
  if (!m_bReady || !back.Exists()) return;
  back.Clear(RGB(0, 0, 0));
  const DibImage& sheet = g_aImageSheet[0];
  for (int row = 0; row < kMaxRowsShown; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int chip = column + (m_nTopRow + row) * kColumns;
      if (chip >= ChipCount()) break;
      const int g = g_LandTable[chip].m_nGraphic;
      back.Blt(column * kCell, row * kCell, kCell, kCell, sheet, (g % 8) * kCell, (g / 8) * kCell);
    }
  }
  const int selected = g_StageEditState.m_nSelEntry;
  if (selected != -1 && back.SetPen(PS_SOLID, 2, kSelectionColour)) {
    back.DrawRect((selected % kColumns) * kCell, (selected / kColumns - m_nTopRow) * kCell, kCell, kCell);
    back.ReleasePen();
  }
  m_View.Present();
  char text[300] = "";
  if (selected >= 0 && selected < ChipCount())
    snprintf(text, sizeof text, "%d : %s", selected + 1, g_LandTable[selected].m_strName.c_str());
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}

void DLG_CHIP::StorePlace(HWND window) {
  RECT frame{}, client{};
  if (!GetWindowRect(window, &frame)) return;
  ::GetClientRect(window, &client);
  g_EditConfig.m_aWndPos[EDIT_WND_CHIP].m_bValid = 1;
  g_EditConfig.m_aWndPos[EDIT_WND_CHIP].m_nX = frame.left;
  g_EditConfig.m_aWndPos[EDIT_WND_CHIP].m_nY = frame.top;
  g_EditConfig.m_aWndPos[EDIT_WND_CHIP].m_nWidth = client.right - m_nExtraWidth;
  g_EditConfig.m_aWndPos[EDIT_WND_CHIP].m_nHeight = client.bottom - m_nExtraHeight;
}
