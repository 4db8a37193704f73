/*
 * Builds the dialogs the control tests drive. WrapperDlg binds one wrapper of each kind to a
 * caller's Fields record, ListDlg binds a multiple-selection list and a single-selection list of
 * pictures, and EntryDlg records each construction in statics. The constructors only fill setup
 * records, and OnInitDialog attaches the wrappers to the new window and copies data into them, so
 * tests must change setups before Open. Open creates the window modeless and pumps the harness. In
 * both dialogs OnCommand forwards to the base, logs the command, stores every control on command
 * 1006 and redraws.
 */
#include "ctrl_test_support.h"

#include "framework/hook.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"

namespace ctrltest {

// The harness is reset first, then the headless services, the hook and the mouse latches, so state
// from one test does not carry into the next.
void ResetAll() {
  harness::Reset();
  headless::ResetServices();
  cHook::UninstallForTests();
  ResetMouseLatches();
}

WrapperDlg::WrapperDlg(Fields* f) : DLG_BASE(9101, nullptr, 1, nullptr) {
  m_Labels.resize(1);
  m_Labels[0].m_Setup = {kLabel};
  m_Buttons.resize(1);
  m_Buttons[0].m_Setup = {kButton};
  m_Checks.resize(1);
  m_Checks[0].m_Setup = {kCheck, &f->nCheck};
  m_ByteChecks.resize(1);
  m_ByteChecks[0].m_Setup = {kByteCheck, &f->cByteCheck};
  m_IntEdits.resize(1);
  // Range 0 to 100, with the spin kIntSpin stepping by 1. The byte and real edits below follow the
  // same pattern, and the real edit steps 0.05 over 0 to 10.
  m_IntEdits[0].m_Setup = {kIntEdit, &f->nInt, 0, 100, kIntSpin, 1};
  m_ByteEdits.resize(1);
  m_ByteEdits[0].m_Setup = {kByteEdit, &f->cByte, 0, 100, kByteSpin, 1};
  m_RealEdits.resize(1);
  m_RealEdits[0].m_Setup = {kRealEdit, &f->dReal, 0.0, 10.0, kRealSpin, 0.05};
  m_Combos.resize(1);
  m_Combos[0].m_Setup.nId = kCombo;
  m_Combos[0].m_Setup.lpField = &f->nCombo;
  m_Sliders.resize(1);
  // The slider is bound to nSlider over 0 to 50 and paired with the kSliderEdit box.
  m_Sliders[0].m_Setup = {kSlider, &f->nSlider, 0, 50, 5, 1, kSliderEdit};
  // There are two string edits, both 30 characters wide: a one-line edit capped at 31 characters
  // and a 29-line text edit that sets no maximum length of its own.
  m_Strs.resize(2);
  m_Strs[0].m_Setup.nId = kLineEdit;
  m_Strs[0].m_Setup.lpField = &f->strLine;
  m_Strs[0].m_Setup.nMaxLength = 31;
  m_Strs[0].m_Setup.nLineChars = 30;
  m_Strs[0].m_Setup.nLines = 1;
  m_Strs[0].m_Setup.bMessageMode = 1;
  m_Strs[1].m_Setup.nId = kTextEdit;
  m_Strs[1].m_Setup.lpField = &f->strText;
  m_Strs[1].m_Setup.nLineChars = 30;
  m_Strs[1].m_Setup.nLines = 29;
  m_Strs[1].m_Setup.bMessageMode = 1;
}

INT_PTR WrapperDlg::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Turns the wrapper's handled flag into the 0 or 1 a dialog procedure returns.
  return WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
}

void WrapperDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  ++m_nCommandsSeen;
  m_nLastCommand = static_cast<int>(wParam);
  // Command 1006 copies every control back into Fields before the redraw, so a test can send it
  // and then read the stored values.
  if (LOWORD(wParam) == 1006) CtrlToDataAll();
  RedrawList();
}

void WrapperDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(this, m_Labels);
  AddCtrls(this, m_Buttons);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_ByteChecks);
  AddCtrls(this, m_IntEdits);
  AddCtrls(this, m_ByteEdits);
  AddCtrls(this, m_RealEdits);
  AddCtrls(this, m_Combos);
  AddCtrls(this, m_Sliders);
  AddCtrls(this, m_Strs);
  // Data is copied into the controls only after every wrapper is attached, and m_bReady is set
  // last.
  DataToCtrlAll();
  m_bReady = 1;
}

void WrapperDlg::Open() {
  // After creating the window, the harness is pumped so that pending messages are handled before
  // the test goes on.
  CreateModeless(0, 1);
  harness::Pump();
}

std::pair<int, int> WrapperDlg::Sel(int id) const {
  DWORD start = 0, end = 0;
  // EM_GETSEL writes the start and end offsets through the two pointers, which is why their
  // addresses are passed as WPARAM and LPARAM.
  SendMessageA(Item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

void WrapperDlg::Type(int id, const std::string& text) {
  // Focus moves only when needed, because typed text goes to whichever control has focus.
  if (GetFocus() != Item(id)) SetFocus(Item(id));
  harness::TypeText(text);
}

// A picture's row text is its name alone; the index is ignored.
void PictureRowText(std::string* text, int, cEdPicture* record) { *text = record->m_strName; }

VECTOR_CLASS<cEdPicture> Pictures(int count) {
  VECTOR_CLASS<cEdPicture> v(static_cast<size_t>(count));
  // Names are single letters counted from 'A', so Pictures(3) names the records A, B and C.
  for (int i = 0; i < count; ++i)
    v[static_cast<size_t>(i)].m_strName = std::string(1, static_cast<char>('A' + i));
  return v;
}

std::string Names(const VECTOR_CLASS<cEdPicture>& pictures) {
  std::string names;
  // An empty name shows as an underscore, so names A, empty and C give "A_C".
  for (const cEdPicture& p : pictures) names += p.m_strName.empty() ? "_" : p.m_strName;
  return names;
}

ListDlg::ListDlg() : DLG_BASE(9102, nullptr, 1, nullptr) {
  m_ListSetup.nID = kList;
  m_ListSetup.lpSrcVector = &m_Data;
  m_ListSetup.lpVector = &m_Work;
  m_ListSetup.lpCurrent = &m_Current;
  m_ListSetup.bNumber = 1;
  m_ListSetup.nMin = 0;
  m_ListSetup.nMax = 999;
  m_ListSetup.lpfnRowText = &PictureRowText;
  // The single list starts as a copy of the multiple list's setup. It then gets its own id, single
  // selection, no source vector, its own vector and current record, and no numbering.
  m_SingleSetup = m_ListSetup;
  m_SingleSetup.nID = kSingleList;
  m_SingleSetup.bMulti = 0;
  m_SingleSetup.lpSrcVector = nullptr;
  m_SingleSetup.lpVector = &m_Single;
  m_SingleSetup.lpCurrent = &m_SingleCurrent;
  m_SingleSetup.bNumber = 0;
}

INT_PTR ListDlg::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
}

void ListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  m_Commands.push_back(wParam);
  // LBN_SELCHANGE from each list goes to that list's wrapper. Key and menu commands are offered to
  // the multiple list only, whatever id they carry.
  if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_SELCHANGE) m_List.OnSelChange();
  if (LOWORD(wParam) == kSingleList && HIWORD(wParam) == LBN_SELCHANGE) m_SingleList.OnSelChange();
  m_List.OnKeyCommand(LOWORD(wParam));
  m_List.OnMenuCommand(LOWORD(wParam));
  if (LOWORD(wParam) == 1006) CtrlToDataAll();
  RedrawList();
}

void ListDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_ListSetup);
  AddCtrl(&m_List);
  m_SingleList.Attach(this, m_SingleSetup);
  AddCtrl(&m_SingleList);
  // Row 0 of the multiple list is selected before data is copied into the controls.
  m_List.SelectOnly(0, 1);
  DataToCtrlAll();
  m_bReady = 1;
}

void ListDlg::Open() {
  CreateModeless(0, 1);
  harness::Pump();
}

std::vector<std::string> ListDlg::Rows(int id) const {
  std::vector<std::string> rows;
  HWND box = GetDlgItem(m_hWnd, id);
  int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

std::vector<int> ListDlg::Selected(int id) const {
  std::vector<int> rows;
  HWND box = GetDlgItem(m_hWnd, id);
  int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendMessageA(box, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) rows.push_back(i);
  return rows;
}

void ListDlg::UserSelect(const std::vector<int>& rows) {
  HWND box = GetDlgItem(m_hWnd, kList);
  // Passing FALSE with index -1 clears every row first, so only the given rows end up selected.
  SendMessageA(box, LB_SETSEL, FALSE, -1);
  for (int row : rows) SendMessageA(box, LB_SETSEL, TRUE, row);
  if (!rows.empty()) {
    // The caret and the anchor move to the last given row, as they would after a click there.
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(rows.back()), 0);
    SendMessageA(box, LB_SETANCHORINDEX, static_cast<WPARAM>(rows.back()), 0);
  }
  SetFocus(box);
  // The notification is sent to the dialog itself, so OnCommand takes the same path as a real
  // selection change.
  SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

int EntryDlg::s_nAnswer = 1006;
int EntryDlg::s_nOpened = 0;
int EntryDlg::s_nDeleted = 0;
CTRL_CLASS* EntryDlg::s_lpAnchor = nullptr;
DLG_CLASS* EntryDlg::s_lpParent = nullptr;

EntryDlg::EntryDlg(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor,
                   int centre)
    : DLG_BASE(resourceId, parent, kind, list, anchor, centre) {
  ++s_nOpened;
  s_lpAnchor = anchor;
  s_lpParent = parent;
  // Each construction counts itself, keeps its anchor and parent, and asks the harness to press
  // s_nAnswer once idle, so a modal run ends without a test stepping in.
  harness::PressButtonWhenIdle(s_nAnswer);
}

// Counting deletions lets tests check that every opened dialog was also destroyed.
EntryDlg::~EntryDlg() { ++s_nDeleted; }

}  // namespace ctrltest
