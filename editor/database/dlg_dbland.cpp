/*
 * Builds the terrain page on DB_LIST_PAGE over g_LandTable. The constructor describes each control
 * against m_Current, the working copy of the selected terrain, and AddPageCtrls attaches them once
 * the window exists. Element edits go through a value dialog that writes m_Current and stores it
 * through m_List. A chip pick goes into the graphic edit. After each command AfterCommand repaints
 * both previews: the symbol from the combo's selection and the chip from the graphic edit.
 * FitToDatabase only refreshes the background names.
 */
#include "editor/database/dlg_dbland.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "editor/database/dlg_dbclass.h"
#include "editor/database/prop_database.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"
#include "framework/name_lists.h"
#include "framework/select_graphic.h"

namespace {

// A map chip is 32 pixels square, and the map-chip image holds 8 chips per row.
constexpr int kChip = 32;
constexpr int kSymbol = 16;
constexpr int kChipColumns = 8;

// One bounded number edit: control id, member of cLand, minimum, maximum and spin id.
struct ValField {
  int nId;
  int cLand::*lpField;
  int nMin, nMax;
  WORD wSpin;
};

// Move cost 1 to 9, graphic 0 to 255, effect value 0 to 999999.
const ValField kValFields[] = {
    {IDC_LAND_MOVE, &cLand::m_nMoveCost, 1, 9, 1086},
    {IDC_LAND_GRAPHIC, &cLand::m_nGraphic, 0, 255, 1512},
    {IDC_LAND_EFFECT_VALUE, &cLand::m_nEffectValue, 0, 999999, 1087},
};

// One-line edit whose line width is one less than the limit: the name gets 9, the help text 33.
EditStrSetup NameSetup(int id, std::string* field, int limit) {
  EditStrSetup setup;
  setup.nId = id;
  setup.lpField = field;
  setup.nMaxLength = limit;
  setup.nLineChars = limit - 1;
  setup.nLines = 1;
  setup.bMessageMode = 1;
  return setup;
}

// Items come from names or from list, and base goes to nBase unchanged.
ComboSetup<int> Combo(int id, int* field, const char* const* names, VECTOR_CLASS<std::string>* list,
                      int base) {
  ComboSetup<int> setup;
  setup.nId = id;
  setup.lpField = field;
  setup.lpNames = names;
  setup.lpNameVector = list;
  setup.nBase = base;
  return setup;
}

}  // namespace

void LandRowText(std::string* text, int, cLand* record) { *text = record->m_strName; }

// The element list works on m_Current's rates from entry 1, and its rows are drawn by
// ElementRowText. The background names are built here so the background combo has items when it is
// attached.
DLG_DBLAND::DLG_DBLAND(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_LandTable, IDC_LAND_LIST, LandRowText, 0) {
  SetUpFields();
  ListSetup<int>& setup = m_ElemList.m_Setup;
  setup.nID = IDC_LAND_ELEM_LIST;
  setup.lpVector = &m_Current.m_vElemRate;
  setup.nMin = 1;
  setup.nMax = 99;
  setup.nStart = 1;
  setup.lpfnRowText = ElementRowText;
  MakeNameList(m_vBackNames, g_Database.m_vBack, nullptr, 1, 1, 3, 0);
}

void DLG_DBLAND::SetUpFields() {
  // Nine stat corrections, each from -999999 to 999999: s = 3 gives edit 11040 with spin 11063.
  for (int s = 0; s < 9; ++s) {
    m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
    m_Vals.back().m_Setup = {
        IDC_LAND_STAT + s, &m_Current.m_anCorrect[s], -999999, 999999, static_cast<WORD>(11060 + s), 1};
  }
  for (const ValField& f : kValFields) {
    m_Vals.push_back(CTRL_EDITVAL_CLASS<int>());
    m_Vals.back().m_Setup = {f.nId, &(m_Current.*f.lpField), f.nMin, f.nMax, f.wSpin, 1};
  }
  // Vectors are sized and then filled by index. Combo 0 is the one FitToDatabase refills and combo
  // 2 the one OnPaint reads, so this order is relied on.
  m_Strs.resize(2);
  m_Strs[0].m_Setup = NameSetup(IDC_LAND_NAME, &m_Current.m_strName, 9);
  m_Strs[1].m_Setup = NameSetup(IDC_LAND_HELP, &m_Current.m_strHelp, 33);
  m_Checks.resize(3);
  m_Checks[0].m_Setup = {IDC_LAND_NO_ENTRY, &m_Current.m_bNoEntry};
  m_Checks[1].m_Setup = {IDC_LAND_PERCENT, &m_Current.m_bCorrectPercent};
  m_Checks[2].m_Setup = {IDC_LAND_TRAINING, &m_Current.m_bTraining};
  m_Combos.resize(3);
  // Backgrounds list from entry 1 with base 1; the symbol combo writes only the page's own
  // m_nSymbol.
  m_Combos[0].m_Setup = Combo(IDC_LAND_BACK, &m_Current.m_nBattleBack, nullptr, &m_vBackNames, 1);
  m_Combos[1].m_Setup = Combo(IDC_LAND_EFFECT, &m_Current.m_nEffect, g_aLandEffect, nullptr, 0);
  m_Combos[2].m_Setup = Combo(IDC_LAND_SYMBOL, &m_nSymbol, nullptr, &m_vSymbolNames, 0);
  m_ChipPreview.m_Setup = {IDC_LAND_CHIP_PREVIEW, kChip, kChip, -1, -1};
  m_SymbolPreview.m_Setup = {IDC_LAND_SYMBOL_PREVIEW, kSymbol, kSymbol, -1, -1};
  // The single button is the chip picker; PickChip also hands it to the picker.
  m_Buttons.resize(1);
  m_Buttons[0].m_Setup = {IDC_LAND_PICK_CHIP};
}

// "0", "1", ... for every 16 x 16 cell of the symbol sheet the editor lent.
void DLG_DBLAND::BuildSymbolNames() {
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  const DibImage* symbols = sheet ? sheet->Media().lpSymbolSheet : nullptr;
  const int cells = symbols ? (symbols->Width() / kSymbol) * (symbols->Height() / kSymbol) : 0;
  m_vSymbolNames.clear();
  for (int i = 0; i < cells; ++i) m_vSymbolNames.push_back(std::to_string(i));
}

void DLG_DBLAND::AddPageCtrls() {
  m_ElemList.Attach(this, m_ElemList.m_Setup);
  AddCtrl(&m_ElemList);
  // Built just before the combos are added, so the symbol combo gets the cells of the sheet lent
  // at that moment.
  BuildSymbolNames();
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  for (CTRL_PICTURE_CLASS* picture : {&m_ChipPreview, &m_SymbolPreview}) {
    picture->Attach(this, picture->m_Setup);
    AddCtrl(picture);
  }
  AddCtrls(this, m_Buttons);
}

void DLG_DBLAND::FitToDatabase() {
  // Skipped before the page is ready; the constructor already built the first list.
  if (!m_bReady) return;
  MakeNameList(m_vBackNames, g_Database.m_vBack, nullptr, 1, 1, 3, 0);
  m_Combos[0].SetList(&m_vBackNames, nullptr);
}

void DLG_DBLAND::OnPageCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_LAND_ELEM_LIST:
      if (code == LBN_SELCHANGE) m_ElemList.OnSelChange();
      // A double click edits the rate straight away, like the edit button.
      if (code == LBN_DBLCLK) EditElement();
      break;
    case IDC_LAND_ELEM_EDIT:
      if (code == BN_CLICKED) EditElement();
      break;
    case IDC_LAND_PICK_CHIP:
      if (code == BN_CLICKED) PickChip();
      break;
    default:
      break;
  }
}

void DLG_DBLAND::EditElement() {
  const int element = m_ElemList.GetDataPos();
  // A negative position, or one past the rates, returns without opening a dialog.
  if (element < 0 || element >= static_cast<int>(m_Current.m_vElemRate.size())) return;
  int value = m_Current.m_vElemRate[static_cast<size_t>(element)];
  // Dialog bounded 0 to 999; a cancel leaves the rate as it was.
  if (!InputValueDialog(this, m_lpWindowList, &value, 0, 999, "属性修正(%)", &m_ElemList, 0)) return;
  m_Current.m_vElemRate[static_cast<size_t>(element)] = value;
  m_ElemList.RebuildText();
  // The row text is rebuilt and the working record is stored through m_List, so the change stays
  // when another row is chosen.
  m_List.StoreCurrent();
}

// The chosen chip shows in the edit; the click then stores it like a
// typed value.
void DLG_DBLAND::PickChip() {
  // The picker starts at the number the edit shows, read signed, so a typed but unstored value is
  // its starting point.
  int chip = static_cast<int>(GetDlgItemInt(m_hWnd, IDC_LAND_GRAPHIC, nullptr, TRUE));
  if (SelectGraphicChip(&chip, this, &m_Buttons[0]))
    SetDlgItemInt(m_hWnd, IDC_LAND_GRAPHIC, static_cast<UINT>(chip), TRUE);
}

void DLG_DBLAND::OnPaint() {
  if (!m_bReady) return;
  auto* sheet = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  const DibImage* symbols = sheet ? sheet->Media().lpSymbolSheet : nullptr;
  CTRL_PICTURE_CLASS& symbol = m_SymbolPreview;
  if (symbol.m_Back.Exists()) {
    symbol.m_Back.Clear(RGB(0, 0, 0));
    // No columns when there is no sheet or it is empty, so nothing is copied.
    const int columns = symbols && symbols->Exists() ? symbols->Width() / kSymbol : 0;
    // Combo 2 is the symbol combo; its selection, not m_nSymbol, picks the cell.
    const int cell = m_Combos[2].GetSelValue();
    if (columns > 0 && cell >= 0)
      symbol.m_Back.Blt(0, 0, kSymbol, kSymbol, *symbols, (cell % columns) * kSymbol,
                        (cell / columns) * kSymbol, 1);
    symbol.Present();
  }
  CTRL_PICTURE_CLASS& chip = m_ChipPreview;
  if (chip.m_Back.Exists()) {
    chip.m_Back.Clear(RGB(0, 0, 0));
    const DibImage& chips = ImageTable(IMG_MAPCHIP);
    CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_Vals, IDC_LAND_GRAPHIC);
    // With 8 chips per row, chip 19 is row 2, column 3, so the source is (96, 64); with no graphic
    // edit the value is -1 and nothing is drawn.
    const int graphic = edit ? edit->GetValue() : -1;
    if (chips.Exists() && graphic >= 0)
      chip.m_Back.Blt(0, 0, kChip, kChip, chips, (graphic % kChipColumns) * kChip,
                      (graphic / kChipColumns) * kChip, 1);
    chip.Present();
  }
}
