/*
 * Edits the message action's text and its ints p[0]..p[25], most bound one-to-one through tables
 * in SetupControls. The constructor first writes a new action's defaults and builds the symbol,
 * picture and variable row lists. Only then do the wrappers take pointers into the action.
 * OnInitDialog attaches every wrapper and loads the values, and Refresh enables controls by the
 * erase flag, position, time mode, window and picture. The symbol and variable lists are bound to
 * members, not to the action, and DlgProc repaints the symbol preview after each handled message.
 */
#include "editor/events/dlg_eact_message.h"

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "datamodel/tables.h"
#include "editor/events/eact_controls.h"
#include "editor/events/gval_rename.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"
#include "framework/name_lists.h"

namespace {

enum MessageControl {
  IDC_TEXT = 1268,
  IDC_POS = 1574,
  IDC_CELL_X = 1318,
  IDC_CELL_Y = 1320,
  IDC_SHIFT_X = 1330,
  IDC_SHIFT_Y = 1332,
  IDC_CLAMP = 1583,
  IDC_FIXED = 1584,
  IDC_TIME_MODE = 1575,
  IDC_TIME = 1322,
  IDC_AKEY = 1589,
  IDC_WINDOW = 1576,
  IDC_WIDTH = 1573,
  IDC_AUTO = 1572,
  IDC_HAS_ID = 1578,
  IDC_ID = 1324,
  IDC_ERASE = 1577,
  IDC_PIC_ON = 1580,
  IDC_PIC = 1582,
  IDC_PIC_POS = 1579,
  IDC_PIC_X = 1326,
  IDC_PIC_Y = 1328,
  IDC_PIC_MIRROR_X = 1587,
  IDC_PIC_MIRROR_Y = 1588,
  IDC_PIC_ALPHA = 1592,
  IDC_PIC_CLAMP = 1581,
  IDC_PIC_SCALE = 1585,
  IDC_SYMBOL_LIST = 1068,
  IDC_SYMBOL = 1069,
  IDC_VAR_LIST = 1309,
  IDC_RENAME = 1250,
};

// Side in pixels of one symbol cell on the IMG_SYMBOL sheet; it is used both to count the rows and
// to cut out the preview.
constexpr int kSymbolCell = 16;
constexpr int kLineChars = 30;
constexpr int kLines = 29;

// Everything the erase flag turns off.
constexpr int kErased[] = {IDC_TEXT,   IDC_AUTO,      IDC_WINDOW,       IDC_WIDTH,        IDC_POS,
                           IDC_CELL_X, IDC_CELL_Y,    IDC_SHIFT_X,      IDC_SHIFT_Y,      IDC_CLAMP,
                           IDC_FIXED,  IDC_TIME_MODE, IDC_TIME,         IDC_AKEY,         IDC_PIC_ON,
                           IDC_PIC,    IDC_PIC_POS,   IDC_PIC_SCALE,    IDC_PIC_ALPHA,    IDC_PIC_CLAMP,
                           IDC_PIC_X,  IDC_PIC_Y,     IDC_PIC_MIRROR_X, IDC_PIC_MIRROR_Y, 0};
// What stays on with the erase flag off, whatever the other values.
constexpr int kShown[] = {IDC_TEXT,    IDC_AUTO,  IDC_WINDOW,    IDC_POS,    IDC_SHIFT_X,
                          IDC_SHIFT_Y, IDC_CLAMP, IDC_TIME_MODE, IDC_PIC_ON, 0};
// The picture's settings, on with the picture flag.
constexpr int kPicture[] = {IDC_PIC,          IDC_PIC_POS,      IDC_PIC_SCALE, IDC_PIC_ALPHA,
                            IDC_PIC_MIRROR_X, IDC_PIC_MIRROR_Y, IDC_PIC_CLAMP, 0};

// Writes only the non-zero defaults of a new action and empties its text; every other int keeps
// its value. For instance, p[23] = 255 and p[25] = 100 seed the picture alpha and scale edits.
void WriteNewDefaults(cEventAct& act) {
  ActInts& ip = act.m_vInt;
  act.m_vStr.At(0).clear();
  ip.At(0) = 3;
  ip.At(5) = 1;
  ip.At(6) = 1;
  ip.At(8) = 30;
  ip.At(10) = 1;
  ip.At(12) = 1;
  ip.At(17) = 1;
  ip.At(23) = 255;
  ip.At(24) = 1;
  ip.At(25) = 100;
}

// One row per whole cell of the sheet, named by its index. For example, a 256 x 64 sheet has 16 x
// 4 = 64 cells, giving rows "0" .. "63"; a partial cell at an edge is dropped by the integer
// division.
void MakeSymbolRows(VECTOR_CLASS<std::string>& rows) {
  const DibImage& sheet = ImageTable(IMG_SYMBOL);
  int count = (sheet.Width() / kSymbolCell) * (sheet.Height() / kSymbolCell);
  rows.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rows[i] = std::to_string(i);
}

}  // namespace

// The defaults come first because SetupControls takes pointers into the action's ints and string,
// and the wrappers read them later.
DLG_EACT_MESSAGE::DLG_EACT_MESSAGE(int resourceId, DLG_EVENTACT* chooser)
    : DLG_EACT_BASE(resourceId, chooser) {
  if (m_bNewAction) WriteNewDefaults(*m_lpCurAction);
  MakeSymbolRows(m_vSymbolRows);
  MakeNameList(m_vPictureRows, g_Database.m_vPicture, nullptr, 1, 1, 3, 0);
  BuildVariableNames(m_vVarNames);
  SetupControls();
}

void DLG_EACT_MESSAGE::SetupControls() {
  ActInts& ip = m_lpCurAction->m_vInt;
  m_vEditStr.emplace_back();
  EditStrSetup& text = m_vEditStr.back().m_Setup;
  text.nId = IDC_TEXT;
  text.lpField = &m_lpCurAction->m_vStr.At(0);
  text.nLineChars = kLineChars;
  text.nLines = kLines;
  text.bMessageMode = 1;
  const struct {
    int id, param, min, max, spin;
  } edits[] = {{IDC_CELL_X, 1, -20, 20, 1319},    {IDC_CELL_Y, 2, -15, 15, 1321},
               {IDC_SHIFT_X, 3, -640, 640, 1331}, {IDC_SHIFT_Y, 4, -480, 480, 1504},
               {IDC_TIME, 8, 1, 9999, 1323},      {IDC_ID, 14, 0, 999, 1325},
               {IDC_PIC_X, 19, -640, 640, 1327},  {IDC_PIC_Y, 20, -480, 480, 1329},
               {IDC_PIC_ALPHA, 23, 0, 255, 1593}, {IDC_PIC_SCALE, 25, 1, 1000, 1586}};
  // Each row binds an edit to ip[param] with its range and spin control. For example, IDC_TIME is
  // on p[8] in 1..9999, which a new action seeds with 30.
  for (const auto& e : edits) AddEditVal(m_vEditVal, e.id, &ip.At(e.param), e.min, e.max, e.spin);
  AddCombo(m_vCombo, IDC_POS, &ip.At(0), g_aMsgPos, nullptr, 0);
  AddCombo(m_vCombo, IDC_TIME_MODE, &ip.At(7), g_aMsgTime, nullptr, 0);
  AddCombo(m_vCombo, IDC_WIDTH, &ip.At(11), g_aMsgSize, nullptr, 0);
  AddCombo(m_vCombo, IDC_PIC, &ip.At(17), nullptr, &m_vPictureRows, 1);
  AddCombo(m_vCombo, IDC_PIC_POS, &ip.At(18), g_aFacePos, nullptr, 0);
  // These two combos write to m_nSymbol and m_nVariable, so choosing a symbol or a variable never
  // changes the stored action.
  AddCombo(m_vCombo, IDC_SYMBOL_LIST, &m_nSymbol, nullptr, &m_vSymbolRows, 0);
  AddCombo(m_vCombo, IDC_VAR_LIST, &m_nVariable, nullptr, &m_vVarNames, 1);
  const int checks[][2] = {{IDC_CLAMP, 5},         {IDC_FIXED, 6},     {IDC_AKEY, 9},
                           {IDC_WINDOW, 10},       {IDC_AUTO, 12},     {IDC_HAS_ID, 13},
                           {IDC_ERASE, 15},        {IDC_PIC_ON, 16},   {IDC_PIC_MIRROR_X, 21},
                           {IDC_PIC_MIRROR_Y, 22}, {IDC_PIC_CLAMP, 24}};
  for (const auto& c : checks) AddCheck(m_vCheck, c[0], &ip.At(c[1]));
  m_Symbol.m_Setup = {IDC_SYMBOL, kSymbolCell, kSymbolCell, -1, -1};
  AddButton(m_vButton, IDC_RENAME);
}

INT_PTR DLG_EACT_MESSAGE::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR handled = ModalDlgProc(hwnd, message, wParam, lParam);
  // OnPaint returns early when the symbol has not changed, so calling it after every handled
  // message only redraws on a change.
  if (handled && m_bReady && m_hWnd) OnPaint();
  return handled;
}

void DLG_EACT_MESSAGE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_BASE::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_vEditVal);
  AddCtrls(this, m_vEditStr);
  AddCtrls(this, m_vCombo);
  // Both ids are added in SetupControls, so FindCtrl's result is used without a check.
  for (int id : {IDC_SYMBOL_LIST, IDC_VAR_LIST}) FindCtrl(m_vCombo, id)->SetLookUp();
  AddCtrls(this, m_vCheck);
  m_Symbol.Attach(this, m_Symbol.m_Setup);
  AddCtrl(&m_Symbol);
  AddCtrls(this, m_vButton);
  DataToCtrlAll();
  KeepCombosInRange(m_vCombo);
  Refresh();
  m_bReady = 1;
}

void DLG_EACT_MESSAGE::OnCommand(WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  if (id == IDC_RENAME && HIWORD(wParam) == BN_CLICKED && m_bReady) RenameVariable();
  // For command 1006 the edit is read before the base handles the command; every other command
  // gets an empty string that is never stored.
  std::string text = id == 1006 ? ReadMessageText() : std::string();
  DLG_EACT_BASE::OnCommand(wParam, lParam);
  // The wrapper reads through its own buffer; the stored text is the whole.
  if (id == 1006 && Result() == IDOK) m_lpCurAction->m_vStr.At(0) = text;
}

std::string DLG_EACT_MESSAGE::ReadMessageText() const {
  HWND edit = GetDlgItem(m_hWnd, IDC_TEXT);
  // The buffer holds the length plus one for the terminator. The resize then trims it to the count
  // GetWindowTextA reports, so an empty edit yields an empty string.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

void DLG_EACT_MESSAGE::RenameVariable() {
  CTRL_COMBO_CLASS<int>* list = FindCtrl(m_vCombo, IDC_VAR_LIST);
  // A missing list or a failed rename leaves the names and the combo untouched; otherwise both are
  // rebuilt so the new name shows.
  if (!list || !RenameCommonVar(this, list->GetSelValue(), FindCtrl(m_vButton, IDC_RENAME), 1)) return;
  BuildVariableNames(m_vVarNames);
  list->SetList(&m_vVarNames, nullptr);
}

void DLG_EACT_MESSAGE::OnPaint() {
  // m_nShownSymbol starts at -1, so the first paint after the dialog is ready draws any symbol
  // index of 0 or more.
  if (!m_bReady || !m_Symbol.m_Back.Exists()) return;
  int symbol = SelValue(m_vCombo, IDC_SYMBOL_LIST);
  // Presenting paints the control, which comes back here: draw on changes only.
  if (symbol == m_nShownSymbol) return;
  m_nShownSymbol = symbol;
  DibImage& back = m_Symbol.m_Back;
  back.Clear(RGB(0, 0, 0));
  const DibImage& sheet = ImageTable(IMG_SYMBOL);
  // The index runs across the rows of the sheet. With 16 columns, symbol 35 sits at column 35 % 16
  // = 3 and row 35 / 16 = 2, so the source is (48, 32). A sheet narrower than one cell, or a
  // negative index, leaves the preview black.
  int columns = sheet.Width() / kSymbolCell;
  if (columns > 0 && symbol >= 0)
    back.Blt(0, 0, kSymbolCell, kSymbolCell, sheet, symbol % columns * kSymbolCell,
             symbol / columns * kSymbolCell);
  m_Symbol.Present();
}

void DLG_EACT_MESSAGE::Refresh() {
  // With erase checked, every control in kErased is disabled; the erase and ID check boxes are not
  // in it and stay usable.
  if (IsChecked(this, IDC_ERASE)) {
    EnableIds(this, kErased, 0);
  } else {
    // kShown is enabled whatever the other values; each remaining control then follows its own
    // check box or combo.
    EnableIds(this, kShown, 1);
    EnableId(this, IDC_WIDTH, IsChecked(this, IDC_WINDOW));
    int pos = SelValue(m_vCombo, IDC_POS);
    // Position values 9 and 10 are the only ones that use the cell offsets.
    EnableId(this, IDC_CELL_X, pos == 9 || pos == 10);
    EnableId(this, IDC_CELL_Y, pos == 9 || pos == 10);
    ApplyShowTimeRule(this, SelValue(m_vCombo, IDC_TIME_MODE), IDC_TIME, IDC_FIXED, IDC_AKEY);
    int picture = IsChecked(this, IDC_PIC_ON);
    EnableIds(this, kPicture, picture);
    // Picture position 8 enables the dot offsets, and only while the picture is on.
    int dots = picture && SelValue(m_vCombo, IDC_PIC_POS) == 8;
    EnableId(this, IDC_PIC_X, dots);
    EnableId(this, IDC_PIC_Y, dots);
  }
  // The ID edit follows its check box whether or not erase is checked.
  EnableId(this, IDC_ID, IsChecked(this, IDC_HAS_ID));
}
