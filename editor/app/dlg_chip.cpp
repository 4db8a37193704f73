/*
 * Provides the stage editor's terrain chip palette: a ChipPalette over the land table, plus a
 * four-button tool bar that picks the stage drawing tool. The constructor sets the layout and the
 * saved place. OnInitDialog builds the bars, attaches and sizes the palette, and marks the window
 * ready before a final Layout. A click picks a chip into g_StageEditState through
 * SelectPaletteChip, while the wheel and scroll bar move the top row; each of these repaints
 * through OnPaint. Space and F5 are passed on to the main dialog.
 */
#include "editor/app/dlg_chip.h"

#include "datamodel/edit_config.h"
#include "datamodel/land.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"

namespace {

constexpr int kChipPalette = 103;
constexpr int kTestPlayCommand = 40108;

struct ToolCommand {
  int command;
  int tool;
  const char* tip;
};
// Each command id is paired with a tool number of the stage edit state, and the strings serve as
// the button tips.
constexpr ToolCommand kTools[] = {
    {40041, 0, "普通"}, {40047, 1, "直線"}, {40042, 2, "矩形"}, {40043, 3, "塗り潰し"}};

}  // namespace

DLG_CHIP::DLG_CHIP(DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(kChipPalette, parent, 1, list), m_Palette(*this, EDIT_WND_CHIP) {
  SetLayout(256, 1024, 256, 32, 256, 1024, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 1, 1, 0, 2);
  // When no place was saved, the palette is offset 8, 8 from the parent.
  m_Palette.Place(parent, 8, 8);
}

void DLG_CHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The bars exist before the palette is attached, because Layout measures the toolbar and status
  // bar heights.
  CreateBars();
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Palette.Attach();
  // Refresh runs before KeepPlacedTop, as the palette requires. m_bReady is set only afterwards,
  // and Layout is then run once more.
  Refresh();
  m_Palette.KeepPlacedTop();
  m_bReady = 1;
  m_Palette.Layout();
}

void DLG_CHIP::CreateBars() {
  m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "DLG_CHIP", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                 nullptr, nullptr, nullptr);
  m_hToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_TOP, 0, 0, 0, 0, m_hWnd,
                               nullptr, nullptr, nullptr);
  SendMessageA(m_hToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Bitmap index i selects the i-th image of the strip. TBSTYLE_CHECKGROUP makes the four buttons
  // one group in which a single button stays pressed.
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
    // The button of the current tool starts pressed; if no tool matches, none is.
    if (t.tool == g_StageEditState.m_nTool) SendMessageA(m_hToolbar, TB_CHECKBUTTON, t.command, TRUE);
  }
}

void DLG_CHIP::Refresh() { m_Palette.Refresh(static_cast<int>(g_LandTable.size())); }

INT_PTR DLG_CHIP::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base forgets the window on WM_DESTROY: its place is kept first.
  if (message == WM_DESTROY) m_Palette.StorePlace(hwnd);
  // The base sees every message first. Its result is used only for messages that the switch below
  // doesn't take.
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // WM_SIZE and WM_VSCROLL repaint and return here, before the switch.
  if (m_Palette.OnScrollOrSize(message)) {
    OnPaint();
    return 1;
  }
  switch (message) {
    case WM_MOUSEWHEEL:
      // The value from DLG_MAIN::WheelStep is scrolled as a number of rows.
      m_Palette.ScrollBy(DLG_MAIN::WheelStep(wParam));
      OnPaint();
      return 1;
    case WM_LBUTTONDOWN:
      PickChip(m_Palette.ChipAt(lParam));
      return 1;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && g_lpMainDlg) PostMessageA(g_lpMainDlg->GetHwnd(), WM_KEYDOWN, wParam, lParam);
      // Every key-down returns 1, after Space and F5 have been posted to the main dialog.
      if (wParam == VK_F5 && g_lpMainDlg)
        PostMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, kTestPlayCommand, 0);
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
    // A tool button sets the stage edit state's tool; any other command only leads to the redraw.
    if (LOWORD(wParam) == t.command) SetTool(g_StageEditState, t.tool);
  }
  RedrawList();
}

void DLG_CHIP::PickChip(int chip) {
  SelectPaletteChip(g_StageEditState, chip);
  OnPaint();
}

void DLG_CHIP::OnPaint() {
  // Chips come from image sheet 0 and are drawn on black.
  m_Palette.Paint(g_aImageSheet[0], g_LandTable, g_StageEditState.m_nSelEntry, RGB(0, 0, 0));
}
