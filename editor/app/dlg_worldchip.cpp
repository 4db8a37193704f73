/*
 * Shows the world-map chip palette in a resizable popup. m_Palette draws g_WorldMap's chips from
 * image sheet 20 on a dark blue background and maps a click to a chip, which becomes the edit
 * state's selected chip. Before the window is destroyed, its place is stored and the edit config
 * is saved. The pen command switches the world tool to 0.
 */
#include "editor/app/dlg_worldchip.h"

#include "datamodel/edit_config.h"
#include "datamodel/label_tables.h"
#include "datamodel/world_map.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/project_load.h"

namespace {

constexpr int kWorldChipPalette = 154;
constexpr int kWorldChipSheet = 20;
constexpr int kPenCommand = 40041;
constexpr COLORREF kBackground = RGB(0, 0, 64);

}  // namespace

DLG_WORLDCHIP::DLG_WORLDCHIP(DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(kWorldChipPalette, parent, 1, list), m_Palette(*this, EDIT_WND_WORLD_CHIP) {
  SetLayout(256, 1024, 256, 32, 256, 1024, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 1, 0, 2);
  m_Palette.Place(parent, 0, 10);
}

void DLG_WORLDCHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The status bar is created before the base initialization runs.
  m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd, nullptr,
                                 nullptr, nullptr);
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Palette.Attach();
  Refresh();
  m_Palette.KeepPlacedTop();
  m_bReady = 1;
  m_Palette.Layout();
}

void DLG_WORLDCHIP::Refresh() { m_Palette.Refresh(static_cast<int>(g_WorldMap.m_vChip.size())); }

INT_PTR DLG_WORLDCHIP::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base forgets the window on WM_DESTROY: its place is kept first.
  if (message == WM_DESTROY) {
    m_Palette.StorePlace(hwnd);
    SaveEditConfig();
  }
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // After the base has run, scroll and size messages are consumed here and the palette is
  // repainted.
  if (m_Palette.OnScrollOrSize(message)) {
    OnPaint();
    return 1;
  }
  switch (message) {
    case WM_LBUTTONDOWN:
      // A left click selects the chip under the cursor and repaints so the selection shows.
      PickChip(m_Palette.ChipAt(lParam));
      return 1;
    case WM_CLOSE:
      Close(0);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_WORLDCHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  // Any other command only reaches the base.
  if (LOWORD(wParam) == kPenCommand) SetWorldTool(g_WorldMapEditState, 0);
  RedrawList();
}

void DLG_WORLDCHIP::PickChip(int chip) {
  SelectPaletteChip(g_WorldMapEditState, chip);
  OnPaint();
}

void DLG_WORLDCHIP::OnPaint() {
  m_Palette.Paint(g_aImageSheet[kWorldChipSheet], g_WorldMap.m_vChip, g_WorldMapEditState.m_nSelEntry,
                  kBackground);
}
