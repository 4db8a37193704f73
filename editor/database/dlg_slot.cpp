/*
 * Runs the slot dialog and the row text of its category entries. The constructor copies the slot's
 * category entries into m_vWork for the list, binds the two check boxes and the empty-symbol combo
 * to the slot itself, and builds the category and symbol-number name lists. Commands run insert
 * and delete on the list, redraw the symbol preview when the symbol combo changes, and refresh
 * which controls are enabled. The symbol sheet is read as 16-pixel cells, left to right and then
 * top to bottom.
 */
#include "editor/database/dlg_slot.h"

#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"

namespace {

constexpr int kCell = 16;

}  // namespace

DLG_SLOT::DLG_SLOT(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cSlot* slot,
                   const VECTOR_CLASS<cCateg>* categs, const DibImage* symbols)
    : DLG_BASE(IDD_SLOT, parent, 1, windows, anchor, 1),
      m_lpCategs(categs),
      m_vWork(slot->m_vCateg),
      m_lpSymbols(symbols && symbols->Exists() ? symbols : nullptr) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ListSetup<cAcqCond>& setup = m_List.m_Setup;
  setup.nID = IDC_SLOT_ENTRIES;
  setup.lpSrcVector = &slot->m_vCateg;
  setup.lpVector = &m_vWork;
  setup.bNumber = 1;
  setup.nMin = 0;
  // The list may hold from no entries up to 99.
  setup.nMax = 99;
  setup.lpfnRowText = SlotEntryRowText;
  m_Checks.resize(2);
  m_Checks[0].m_Setup = {IDC_SLOT_ALL, &slot->m_bAllClassCateg};
  m_Checks[1].m_Setup = {IDC_SLOT_ALL_SYMBOLS, &slot->m_bShowAllSymbols};
  // Category names are numbered from 1, so the first category becomes "1 " followed by its name.
  MakeCategNameList(m_vCategNames, *categs, 1);
  const int symbolCells = m_lpSymbols ? (m_lpSymbols->Width() / kCell) * (m_lpSymbols->Height() / kCell) : 0;
  // Reaches the stored symbol, so OK never stores "no selection".
  const int items = symbolCells > slot->m_nEmptySymbol ? symbolCells : slot->m_nEmptySymbol + 1;
  for (int i = 0; i < items; ++i) m_vSymbols.push_back(std::to_string(i));
  m_Combos.resize(2);
  m_Combos[0].m_Setup.nId = IDC_SLOT_CHOSEN;
  m_Combos[0].m_Setup.lpField = &m_nChosen;
  m_Combos[0].m_Setup.lpNameVector = &m_vCategNames;
  m_Combos[1].m_Setup.nId = IDC_SLOT_SYMBOL;
  m_Combos[1].m_Setup.lpField = &slot->m_nEmptySymbol;
  m_Combos[1].m_Setup.lpNameVector = &m_vSymbols;
  m_Buttons.resize(2);
  m_Buttons[0].m_Setup.nId = IDC_SLOT_INSERT;
  m_Buttons[1].m_Setup.nId = IDC_SLOT_DELETE;
  m_Preview.m_Setup = {IDC_SLOT_PREVIEW, kCell, kCell, 162, 168};
}

void DLG_SLOT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_List.m_Setup);
  AddCtrl(&m_List);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  m_Combos[0].SetLookUp();
  AddCtrls(this, m_Buttons);
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
  // Only one operation per key, so Ctrl+I and Delete never run two.
  m_List.SetKeyCommands(40030, 40031, 40032, 40082, 0, 40083, 0);
  DataToCtrlAll();
  UpdateEnable();
  // m_bReady is set before the first draw because DrawSymbolPreview returns at once while it is 0.
  m_bReady = 1;
  DrawSymbolPreview();
}

void DLG_SLOT::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // Any change from the buttons or the list keys rebuilds all row text.
  if (RunCommand(id, code) || m_List.OnKeyCommand(id)) m_List.RebuildText();
  ModalOnCommand(wParam, lParam);
  // Only a change of symbol selection redraws the preview; other commands leave it as it is.
  if (id == IDC_SLOT_SYMBOL && code == CBN_SELCHANGE) DrawSymbolPreview();
  if (m_bReady) UpdateEnable();
}

int DLG_SLOT::RunCommand(WORD id, WORD code) {
  if (id == IDC_SLOT_INSERT) return InsertChosen();
  if (id == IDC_SLOT_DELETE) return m_List.Delete(-1, 0);
  // A selection change returns 0: it alters no entry, so the rows are not rebuilt.
  if (id == IDC_SLOT_ENTRIES && code == LBN_SELCHANGE) m_List.OnSelChange();
  return 0;
}

int DLG_SLOT::InsertChosen() {
  // The row index is read before Insert, and the chosen category is then written at that same
  // index.
  const int row = m_List.GetCurSel();
  if (!m_List.Insert()) return 0;
  // With no current row, the inserted entry keeps its default category.
  if (row < 0) return 1;
  const int chosen = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_SLOT_CHOSEN, CB_GETCURSEL, 0, 0));
  const int count = static_cast<int>(m_lpCategs->size());
  // The combo's position is used as the category index. A value of -1 (nothing chosen) or a
  // position past the category count stores 0.
  m_vWork[static_cast<size_t>(row)].m_nCateg = chosen >= 0 && chosen < count ? chosen : 0;
  return 1;
}

void DLG_SLOT::UpdateEnable() {
  // Ticking "all categories" locks the entry list, its buttons and the category combo. The symbol
  // combo follows the second check box on its own.
  const BOOL open = IsDlgButtonChecked(m_hWnd, IDC_SLOT_ALL) != BST_CHECKED;
  m_List.Enable(open);
  EnableCtrls(m_Buttons, open);
  EnableWindow(GetDlgItem(m_hWnd, IDC_SLOT_CHOSEN), open);
  EnableWindow(GetDlgItem(m_hWnd, IDC_SLOT_SYMBOL),
               IsDlgButtonChecked(m_hWnd, IDC_SLOT_ALL_SYMBOLS) != BST_CHECKED);
}

INT_PTR DLG_SLOT::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  if (IsRightClicked()) {
    POINT point{};
    GetCursorPos(&point);
    // A right click only moves the selection to the row under the cursor; no menu is shown here.
    m_List.SelectAtPoint(point);
  }
  if (message == WM_PAINT) OnPaint();
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

// A number past the sheet shows the cleared image.
void DLG_SLOT::DrawSymbolPreview() {
  if (!m_bReady || !m_Preview.m_Back.Exists()) return;
  m_Preview.m_Back.Clear(RGB(0, 0, 0));
  // Columns come from the sheet's width. With no sheet, columns is 0 and nothing is copied.
  const int columns = m_lpSymbols ? m_lpSymbols->Width() / kCell : 0;
  const int cell = m_Combos[1].GetSelValue();
  // A cell is drawn only if its whole row fits. On a 64 by 32 sheet (4 columns), cell 9 needs (9 /
  // 4 + 1) × 16 = 48 pixel rows, more than 32, so the square stays black.
  if (columns > 0 && cell >= 0 && (cell / columns + 1) * kCell <= m_lpSymbols->Height())
    m_Preview.m_Back.Blt(0, 0, kCell, kCell, *m_lpSymbols, (cell % columns) * kCell, (cell / columns) * kCell,
                         1);
  m_Preview.Present();
}

// first is the number given to the first name; the slot dialog passes 1.
void MakeCategNameList(VECTOR_CLASS<std::string>& result, const VECTOR_CLASS<cCateg>& categs, int first) {
  result.clear();
  for (size_t i = 0; i < categs.size(); ++i)
    result.push_back(std::to_string(first + static_cast<int>(i)) + " " + categs[i].m_strName);
}

void SlotEntryRowText(std::string* text, int, cAcqCond* entry) {
  const DLG_SLOT* dialog = DLG_SLOT::Instance::s_lpInstance;
  const VECTOR_CLASS<cCateg>* categs = dialog ? dialog->m_lpCategs : nullptr;
  // An out-of-range category, or no open dialog, gives an empty row text.
  const bool known = categs && entry->m_nCateg >= 0 && entry->m_nCateg < static_cast<int>(categs->size());
  *text = known ? (*categs)[static_cast<size_t>(entry->m_nCateg)].m_strName : "";
}
