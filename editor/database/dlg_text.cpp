/*
 * Builds the help-text dialog: one multi-line edit bound to the text at the anchor list's current
 * row, a combo with one number per 16-pixel cell of the symbol sheet, and a picture control
 * showing the chosen cell. The constructor only fills in control setups; OnInitDialog attaches
 * them and copies data in. A selection change and each paint redraw the preview.
 */
#include "editor/database/dlg_text.h"

#include "editor/database/list_current.h"
#include "editor/database/prop_database.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"

namespace {

// Side of one symbol cell in pixels; the sheet is read as a grid of these.
constexpr int kCell = 16;

// Cells of the symbol sheet in a row; 0 for a sheet narrower than a cell.
int CellsPerRow(const DibImage* sheet) { return sheet ? sheet->Width() / kCell : 0; }

}  // namespace

DLG_TEXT::DLG_TEXT(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                   int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  cEdHelpText* text = ListCurrentRecord<cEdHelpText>(anchor);
  // With no current row the edit is bound to m_Spare, so the control still has a field and no help
  // entry is touched.
  if (!text) text = &m_Spare;
  m_Strs.resize(1);
  m_Strs[0].m_Setup.nId = IDC_TEXT_BODY;
  m_Strs[0].m_Setup.lpField = &text->m_strText;
  m_Strs[0].m_Setup.nLineChars = 39;
  m_Strs[0].m_Setup.nLines = 29;
  m_Strs[0].m_Setup.bMessageMode = 1;
  const DibImage* sheet = SymbolSheet();
  // One entry per cell: a 256 x 64 sheet gives 16 x 4 = 64 entries "0" to "63"; without a sheet
  // the combo is empty.
  const int cells = sheet ? CellsPerRow(sheet) * (sheet->Height() / kCell) : 0;
  for (int i = 0; i < cells; ++i) m_vSymbols.push_back(std::to_string(i));
  m_Combos.resize(1);
  m_Combos[0].m_Setup.nId = IDC_TEXT_SYMBOL;
  m_Combos[0].m_Setup.lpField = &m_nSymbol;
  m_Combos[0].m_Setup.lpNameVector = &m_vSymbols;
  m_Preview.m_Setup = {IDC_TEXT_SYMBOL_PREVIEW, 32, 32, -1, -1};
}

// Null when there is no parent, the parent's sheet is not a PROP_DATABASE, nothing was lent, or
// the lent image does not exist.
const DibImage* DLG_TEXT::SymbolSheet() const {
  const PROP_DATABASE* sheet =
      m_lpParentClass ? dynamic_cast<PROP_DATABASE*>(m_lpParentClass->m_lpSheet) : nullptr;
  const DibImage* symbols = sheet ? sheet->Media().lpSymbolSheet : nullptr;
  return symbols && symbols->Exists() ? symbols : nullptr;
}

void DLG_TEXT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Combos);
  m_Combos[0].SetLookUp();
  m_Preview.Attach(this, m_Preview.m_Setup);
  AddCtrl(&m_Preview);
  DataToCtrlAll();
  m_bReady = 1;
}

void DLG_TEXT::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!ModalOnCommand(wParam, lParam)) return;
  if (LOWORD(wParam) == IDC_TEXT_SYMBOL && HIWORD(wParam) == CBN_SELCHANGE) DrawSymbolPreview();
}

void DLG_TEXT::DrawSymbolPreview() {
  if (!m_Preview.m_Back.Exists()) return;
  DibImage& back = m_Preview.m_Back;
  back.Clear(RGB(0, 0, 0));
  const DibImage* sheet = SymbolSheet();
  const int row = m_Combos[0].GetCurSel();
  const int perRow = CellsPerRow(sheet);
  // Cell n lies at column n % perRow and row n / perRow: n = 18 with 16 per row reads pixels (32,
  // 16). Otherwise the black background stays.
  if (sheet && perRow > 0 && row >= 0 && row < static_cast<int>(m_vSymbols.size()))
    back.StretchBlt(0, 0, 32, 32, *sheet, (row % perRow) * kCell, (row / perRow) * kCell, kCell, kCell);
  m_Preview.Present();
}
