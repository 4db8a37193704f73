// The stage editor's map view: scrolling, the mouse tools and drawing.
#include <algorithm>
#include <cstdio>

#include "datamodel/stage.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_chip.h"
#include "editor/app/dlg_enemy.h"
#include "editor/app/dlg_main.h"
#include "editor/app/map_window_parts.h"
#include "editor/app/stage_map_drawing.h"
#include "platform/ui/commctrl.h"

namespace {

using map_window::kMapHScroll;
using map_window::kMapPicture;
using map_window::kMapVScroll;
// This is the pixel size of a map cell. For example, a 783 px wide view gives a page of 783/32 =
// 24 columns.
constexpr int kCell = 32;
// Integer division means a delta of 240 gives -2 and -120 gives 1, while a partial delta such as
// 60 gives 0, which ScrollByWheel ignores.
constexpr int kWheelNotch = 120;
constexpr int kEnemyEditCommand = 1226;  // the enemy palette's "編集"

// The left double click is not in this list, so OnMapMessage leaves it unhandled.
bool IsMapMouse(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

}  // namespace

void DLG_MAIN::InitMapView(int top) {
  map_window::AttachMapView(*this);
  // The callbacks are set before m_bMapReady, and no map message reaches the tools until that flag
  // is set.
  m_Tools.m_fnRefreshPalette = [this] { RefreshPalette(); };
  m_Tools.m_fnSnapshot = [] { PushUndoSnapshot(); };
  m_Tools.m_fnSelectEnemy = [this](int row) {
    if (m_lpEnemy && m_lpEnemy->GetHwnd()) m_lpEnemy->SelectRow(row);
  };
  // The row argument is not used.
  m_Tools.m_fnEditEnemy = [this](int) {
    if (m_lpEnemy && m_lpEnemy->GetHwnd())
      SendMessageA(m_lpEnemy->GetHwnd(), WM_COMMAND, kEnemyEditCommand, 0);
  };
  m_Tools.m_fnEditEvent = [this](cEvent& event) {
    m_bStartEvent = 0;
    return RunEventEditor(&event, 0);
  };
  m_nMapTop = top;
  m_bMapReady = 1;
  LayoutMapView();
}

MapViewport DLG_MAIN::MapView() const {
  return MapViewport{m_nScrollX, m_nScrollY, m_View.m_Back.Width(), m_View.m_Back.Height()};
}

void DLG_MAIN::LayoutMapView() {
  if (!m_bMapReady) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  m_nMapLeft = 0;
  // The top is kept at least as low as the tool bar, and the value is stored back for later
  // layouts.
  const int top = std::max(m_nMapTop, GetToolbarHeight());
  const int width = std::max<int>(client.right - barWidth, 1);
  // Both sizes stay at least 1. For example, an 800x600 client with 17 px bars, a 20 px status bar
  // and top 30 gives a 783x533 view.
  const int height = std::max<int>(client.bottom - GetStatusBarHeight() - barHeight - top, 1);
  m_nMapTop = top;
  SetWindowPos(m_View.Window(), nullptr, m_nMapLeft, top, width, height, SWP_NOZORDER);
  SetWindowPos(m_HScroll.Window(), nullptr, m_nMapLeft, top + height, width, barHeight, SWP_NOZORDER);
  SetWindowPos(m_VScroll.Window(), nullptr, m_nMapLeft + width, top, barWidth, height, SWP_NOZORDER);
  DibImage& back = m_View.m_Back;
  // The back buffer is recreated only when the size changes.
  if (back.Width() != width || back.Height() != height) back.Create(width, height, 32, 0);
  // The range runs from 0 to width-1, so a 100-column map gives 0..99, and a map with 0 columns
  // gives 0..0.
  m_HScroll.SetRange(0, std::max(g_Stage.m_nWidth - 1, 0));
  m_HScroll.SetPage(width / kCell);
  m_VScroll.SetRange(0, std::max(g_Stage.m_nHeight - 1, 0));
  m_VScroll.SetPage(height / kCell);
  // The positions are read again after the range and page have been set.
  m_nScrollX = m_HScroll.GetPos();
  m_nScrollY = m_VScroll.GetPos();
}

int DLG_MAIN::OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bMapReady) return 0;
  if (message == WM_SIZE) {
    LayoutMapView();
  } else if (message == WM_HSCROLL || message == WM_VSCROLL) {
    m_nScrollX = m_HScroll.GetPos();
    m_nScrollY = m_VScroll.GetPos();
  } else if (message == WM_MOUSEWHEEL) {
    ScrollByWheel(wParam);
  } else if (IsMapMouse(message)) {
    OnMapMouse(message, wParam, lParam);
  } else {
    return 0;
  }
  // Every message handled here ends with a repaint.
  OnPaint();
  return 1;
}

int DLG_MAIN::WheelStep(WPARAM wParam) { return -(GET_WHEEL_DELTA_WPARAM(wParam) / kWheelNotch); }

void DLG_MAIN::ScrollByWheel(WPARAM wParam) {
  const int step = WheelStep(wParam);
  if (step == 0) return;
  // The 0x8000 bit means Ctrl is down now. The wheel scrolls the rows with Ctrl held and the
  // columns otherwise.
  CTRL_SCROLL_CLASS& bar = (GetAsyncKeyState(VK_CONTROL) & 0x8000) ? m_VScroll : m_HScroll;
  bar.AddPos(step);
  m_nScrollX = m_HScroll.GetPos();
  m_nScrollY = m_VScroll.GetPos();
}

void DLG_MAIN::OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!g_StageEditState.m_bStageOpen) return;
  // Coordinates are taken relative to the picture control. MouseToCell works on the cursor's top
  // entry and returns 0 off the map.
  const int onCell = MouseToCell(g_MapCursor.Top(), g_Stage, MapView(), GET_X_LPARAM(lParam) - m_nMapLeft,
                                 GET_Y_LPARAM(lParam) - m_nMapTop);
  m_bPointerOffMap = onCell ? 0 : 1;
  const int active = GetActiveWindow() == m_hWnd ? 1 : 0;
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  // A click on no cell of the map does nothing: the cursor cell is one the
  // pointer left before.
  const bool offMapClick = m_bPointerOffMap && (press || message == WM_RBUTTONDBLCLK);
  // A drag past the view's edge keeps reaching the tools. The capture is taken
  // before the tool runs: a dialog the press opens cancels it, since the
  // release then goes to the dialog's loop.
  if (press && !offMapClick) SetCapture(m_hWnd);
  if (!offMapClick) m_Tools.OnMapMouse(message, wParam, active);
  if (press) {
    SetFocus(m_hWnd);
  } else if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && !(wParam & (MK_LBUTTON | MK_RBUTTON))) {
    ReleaseCapture();
  }
}

void DLG_MAIN::OnPaint() {
  DibImage& back = m_View.m_Back;
  // Nothing is drawn before InitMapView or while there is no back buffer.
  if (!m_bMapReady || !back.Exists()) return;
  if (g_StageEditState.m_bStageOpen) {
    DrawStageMap(back, g_StageEditState, g_Stage, g_MapCursor.Top(), MapView(), m_Tools.m_bLeftHeld);
  } else {
    back.Clear(RGB(0, 0, 0));
  }
  m_View.Present();
  if (g_StageEditState.m_bStageOpen) ShowCursorCell();
}

// No coordinates while the pointer is on no cell of the map.
void DLG_MAIN::ShowCursorCell() {
  if (!m_hStatusBar) return;
  // The empty text clears the status part while the pointer is off the map.
  char text[64] = "";
  if (!m_bPointerOffMap)
    snprintf(text, sizeof text, "座標 (%d,%d)", g_MapCursor.Top().nCellX, g_MapCursor.Top().nCellY);
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}

void DLG_MAIN::RefreshPalette() {
  if (!g_StageEditState.m_bStageOpen) return;
  // Mode 2, events, has no palette refresh here.
  if (g_StageEditState.m_nMode == 0) {
    DLG_CHIP* chips = DLG_CHIP::Instance::s_lpInstance;
    if (chips && chips->GetHwnd()) chips->OnPaint();
  } else if (g_StageEditState.m_nMode == 1) {
    if (m_lpEnemy && m_lpEnemy->GetHwnd()) m_lpEnemy->Refresh();
    // After the enemy list refresh, this window is made active again.
    SetActiveWindow(m_hWnd);
  }
}
