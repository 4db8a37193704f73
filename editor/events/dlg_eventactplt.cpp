/*
 * Runs the action palette dialog over the caller's working copy of the palette. The list control
 * fills m_vEntries and loads the selected entry into m_Entry, which the name and help edits and
 * the content label show. After each changed control, StoreEdits writes the edits back. Up and
 * Down swap rows of m_vEntries, and OK stores the controls, copies the caller's vector into
 * g_ActionPalette and writes its file.
 */
#include "editor/events/dlg_eventactplt.h"

#include <utility>

#include "datamodel/database_save.h"
#include "datamodel/label_tables.h"
#include "datamodel/palette_files.h"
#include "framework/ctrl_ops.h"
#include "framework/failed_saves.h"
#include "framework/name_lists.h"

namespace {

enum ActionPaletteControl {
  IDC_AP_LIST = 1587,
  IDC_AP_CONTENT = 1588,
  IDC_AP_NAME = 1044,
  IDC_AP_HELP = 12057,
  IDC_AP_UP = 1068,
  IDC_AP_DOWN = 1069,
  IDC_AP_DELETE = 1067,
};

constexpr int kActionPaletteDialog = 218;

// Only the name shows; passing it through %s keeps a % in a name from being read as a format.
void EntryRowText(std::string* text, int, cEventActPlt* entry) {
  StrFormat(*text, "%s", entry->m_strName.c_str());
}

// Kind 0 and any kind outside the table show kMissingName instead of reading past g_aEventActInfo.
const char* KindName(int kind) {
  return kind > 0 && kind < kEventActKinds ? g_aEventActInfo[kind].name : kMissingName;
}

}  // namespace

// Kinds 1 and 3 give "内容： " followed by their two names joined by " → "; an empty list gives the
// prefix alone.
std::string PaletteContentLine(const VECTOR_CLASS<cEventAct>& actions) {
  std::string line = "内容： ";
  std::string part;
  for (size_t i = 0; i < actions.size(); ++i) {
    StrFormat(part, i == 0 ? "%s" : " → %s", KindName(actions[i].m_nKind));
    line += part;
  }
  return line;
}

void SwapPaletteEntries(VECTOR_CLASS<cEventActPlt>& entries, int a, int b) {
  std::swap(entries.At(a), entries.At(b));
}

int SaveActionPaletteOrTell() {
  auto save = [] { return SaveActionPalette(g_ActionPalette); };
  if (NoteSave(save(), kActionPalettePath, save)) return 1;
  return TellSaveFailure(kActionPalettePath);
}

DLG_EVENTACTPLT::DLG_EVENTACTPLT(DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<cEventActPlt>* palette,
                                 int newEntry)
    : DLG_BASE(kActionPaletteDialog, parent, 1, list), m_bNewEntry(newEntry), m_lpPalette(palette) {
  // nMin 0 lets the list become empty, and nMax caps it at kActionPaletteMax rows.
  ListSetup<cEventActPlt>& s = m_ListSetup;
  s.nID = IDC_AP_LIST;
  s.lpSrcVector = palette;
  s.lpVector = &m_vEntries;
  s.lpCurrent = &m_Entry;
  s.bNumber = 1;
  s.nMin = 0;
  s.nMax = kActionPaletteMax;
  s.lpfnRowText = EntryRowText;
  m_vEditStr.resize(2);
  m_vEditStr[0].m_Setup = EditStrSetup{IDC_AP_NAME, &m_Entry.m_strName, 65, 64, 1, 1};
  m_vEditStr[1].m_Setup = EditStrSetup{IDC_AP_HELP, &m_Entry.m_strHelp, 257, 256, 1, 1};
  m_Content.m_Setup.nId = IDC_AP_CONTENT;
  for (int id : {IDC_AP_UP, IDC_AP_DOWN, IDC_AP_DELETE}) m_vButton.emplace_back().m_Setup.nId = id;
}

void DLG_EVENTACTPLT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_List.Attach(this, m_ListSetup);
  AddCtrl(&m_List);
  AddCtrls(this, m_vEditStr);
  m_Content.Attach(this, m_Content.m_Setup);
  AddCtrl(&m_Content);
  AddCtrls(this, m_vButton);
  const int count = m_lpPalette ? static_cast<int>(m_lpPalette->size()) : 0;
  // With 5 entries and newEntry 1, row 4 is selected; otherwise row 0 is selected, including when
  // the palette is empty.
  m_List.SelectOnly(m_bNewEntry && count > 0 ? count - 1 : 0, 1);
  DataToCtrlAll();
  UpdateContentLine();
  m_bReady = 1;
}

void DLG_EVENTACTPLT::UpdateContentLine() {
  m_Content.SetTextStd(PaletteContentLine(m_Entry.m_vAct).c_str());
}

// WndProc runs first. A right-click then selects the row under the cursor and reloads the other
// controls, and WM_CLOSE ends the dialog with 0, like Cancel, whatever WndProc returned.
INT_PTR DLG_EVENTACTPLT::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  if (m_hWnd && IsRightClicked()) {
    POINT screen{};
    GetCursorPos(&screen);
    if (m_List.SelectAtPoint(screen)) {
      DataToCtrlExcept(&m_List);
      UpdateContentLine();
    }
  }
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_EVENTACTPLT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    // OK and Cancel return at once, skipping the content refresh and the store below.
    case 1006:
      OnOk();
      return;
    case 1007:
      Close(0);
      return;
    case IDC_AP_UP:
      if (code == BN_CLICKED) MoveEntry(-1);
      break;
    case IDC_AP_DOWN:
      if (code == BN_CLICKED) MoveEntry(1);
      break;
    case IDC_AP_DELETE:
      m_List.Delete(-1, 0);
      DataToCtrlExcept(&m_List);
      break;
    case IDC_AP_LIST:
      if (code == LBN_SELCHANGE) {
        m_List.OnSelChange();
        DataToCtrlExcept(&m_List);
      }
      break;
    default:
      break;
  }
  UpdateContentLine();
  // The ready and filling tests keep the dialog's own control fills from being stored back as
  // edits.
  if (m_bReady && !IsFilling() && GetChangedCtrlId(wParam)) StoreEdits();
  RedrawList();
}

bool DLG_EVENTACTPLT::HoldsEdits() {
  return DLG_CLASS::HoldsEdits() || (m_lpPalette && !m_vEntries.EqualAll(g_ActionPalette));
}

// The list is skipped here; StoreCurrent runs only after the other controls have written into
// m_Entry.
void DLG_EVENTACTPLT::StoreEdits() {
  for (CTRL_CLASS* ctrl : Ctrls())
    if (ctrl->Kind() != CTRL_KIND_LIST) ctrl->CtrlToData();
  m_List.StoreCurrent();
}

// Row 2 with step -1 swaps rows 2 and 1 and selects row 1; row 0 with -1, or the last row with 1,
// only reselects the row.
void DLG_EVENTACTPLT::MoveEntry(int step) {
  const int row = m_List.GetDataPos();
  if (row < 0) return;
  m_List.SelectOnly(row, 1);
  const int other = row + step;
  if (other < 0 || other >= static_cast<int>(m_vEntries.size())) return;
  SwapPaletteEntries(m_vEntries, row, other);
  m_List.SelectOnly(other, 1);
  m_List.RebuildText();
  DataToCtrlExcept(&m_List);
}

void DLG_EVENTACTPLT::OnOk() {
  StoreEdits();
  CtrlToDataAll();
  // Without a working copy, OK only writes the current g_ActionPalette.
  if (m_lpPalette) g_ActionPalette = *m_lpPalette;
  // The palette in memory is kept even when its file could not be written;
  // the next change writes it again.
  SaveActionPaletteOrTell();
  Close(1);
}
