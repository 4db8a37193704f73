/*
 * Edits a category's name, sense rate and symbol number, and previews the chosen symbol. The
 * symbol sheet is cut into 16-pixel cells, and the combo lists one number per cell. The selected
 * cell is drawn at 32 x 32 after initialisation, on each change of the combo's selection and on
 * paint. A sheet with no pixels is treated like a missing sheet, so the preview stays cleared.
 */
#include "editor/database/dlg_categ.h"

#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"

namespace {

constexpr int kCell = 16;
constexpr int kPreview = 32;

}  // namespace

DLG_CATEG::DLG_CATEG(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cCateg* categ,
                     const DibImage* symbols)
    : DLG_BASE(IDD_CATEG, parent, 1, windows, anchor, 1),
      m_lpSymbols(symbols && symbols->Exists() ? symbols : nullptr) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_Reals.resize(1);
  // The rate is held to 0.0..99.9 in steps of 0.1.
  m_Reals[0].m_Setup = {IDC_CATEG_RATE, &categ->m_dRate, 0.0, 99.9, 1650, 0.1};
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_CATEG_NAME;
  m_Strs[0].m_Setup.lpField = &categ->m_strName;
  // The name takes one visible character; the length allows one more than that, as AddStr does.
  m_Strs[0].m_Setup.nMaxLength = 2;
  m_Strs[0].m_Setup.nLineChars = 1;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  // For example, a 256 x 64 sheet holds 16 x 4 = 64 cells.
  const int symbolCells = m_lpSymbols ? (m_lpSymbols->Width() / kCell) * (m_lpSymbols->Height() / kCell) : 0;
  // Reaches the stored symbol, so OK never stores "no selection".
  const int rows = symbolCells > categ->m_nSymbol ? symbolCells : categ->m_nSymbol + 1;
  for (int i = 0; i < rows; ++i) m_vSymbols.push_back(std::to_string(i));
  m_Combos.resize(1);
  m_Combos[0].m_Setup.nId = IDC_CATEG_SYMBOL;
  m_Combos[0].m_Setup.lpField = &categ->m_nSymbol;
  m_Combos[0].m_Setup.lpNameVector = &m_vSymbols;
  m_Preview.m_Setup = {IDC_CATEG_PREVIEW, kPreview, kPreview, 74, 27};
}

void DLG_CATEG::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Reals);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Combos);
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
  DataToCtrlAll();
  m_bReady = 1;
  // This comes after m_bReady is set, because DrawSymbolPreview returns early until then.
  DrawSymbolPreview();
}

void DLG_CATEG::OnCommand(WPARAM wParam, LPARAM lParam) {
  // When the modal step returns zero, the preview is not redrawn.
  if (!ModalOnCommand(wParam, lParam)) return;
  if (LOWORD(wParam) == IDC_CATEG_SYMBOL && HIWORD(wParam) == CBN_SELCHANGE) DrawSymbolPreview();
}

INT_PTR DLG_CATEG::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = ModalDlgProc(hwnd, message, wParam, lParam);
  if (message == WM_PAINT) OnPaint();
  return result;
}

// A number past the sheet shows the cleared image.
void DLG_CATEG::DrawSymbolPreview() {
  if (!m_bReady || !m_Preview.m_Back.Exists()) return;
  m_Preview.m_Back.Clear(RGB(0, 0, 0));
  const int columns = m_lpSymbols ? m_lpSymbols->Width() / kCell : 0;
  const int cell = m_Combos[0].GetSelValue();
  // For example, with 16 columns, cell 20 is taken from row 1, column 4, which is source (64, 16);
  // the height check (1 + 1) * 16 = 32 passes on a sheet 64 pixels tall.
  if (columns > 0 && cell >= 0 && (cell / columns + 1) * kCell <= m_lpSymbols->Height())
    m_Preview.m_Back.StretchBlt(0, 0, kPreview, kPreview, *m_lpSymbols, (cell % columns) * kCell,
                                (cell / columns) * kCell, kCell, kCell, 1);
  m_Preview.Present();
}
