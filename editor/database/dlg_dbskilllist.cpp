/*
 * Edits the skill lists of the database table one at a time. The selected row is copied into the
 * edit buffer m_Current, and its vector entries of menu texts, confirm texts and scene switches
 * are mirrored into the fixed arrays of m_Fixed so plain controls can bind to them. A command goes
 * to the skill-list, category or slot handlers, then changed controls are stored back and the
 * buffer goes into its row. FixedFromCurrent must follow every load of the buffer and
 * CurrentFromFixed must come before every store, or the fixed controls show or save stale text.
 */
#include "editor/database/dlg_dbskilllist.h"

#include <new>

#include "datamodel/database.h"
#include "datamodel/label_tables.h"
#include "datamodel/tables.h"
#include "editor/database/dlg_categ.h"
#include "editor/database/dlg_slot.h"
#include "editor/database/prop_dbskill.h"
#include "framework/ctrl_ops.h"
#include "framework/image/dib_image.h"
#include "framework/name_lists.h"
#include "framework/window_list.h"
#include "platform/core/services.h"

namespace {

// A check control and the int member of cSkillList it edits; SetUpFields applies the member
// pointer to the edit buffer, so each check follows whichever list is loaded.
struct CheckField {
  int nId;
  int cSkillList::*lpField;
};

const CheckField kCheckFields[] = {
    {1391, &cSkillList::m_bSpInHeader},        {IDC_SKILLLIST_RESERVE, &cSkillList::m_bReserve},
    {1395, &cSkillList::m_bSenseOnSymbol},     {IDC_SKILLLIST_SENSE_STATUS, &cSkillList::m_bSenseInStatus},
    {1430, &cSkillList::m_bSeveralOfKind},     {1429, &cSkillList::m_bRestoreUses},
    {1438, &cSkillList::m_bStockLikeLearning}, {1431, &cSkillList::m_bForgetOnDeath},
    {1432, &cSkillList::m_bForgetOnRelease},   {1433, &cSkillList::m_bTestLearnAll},
    {1434, &cSkillList::m_bTestObtainAll},     {1392, &cSkillList::m_bConfirmLearn},
    {1393, &cSkillList::m_bConfirmForget},     {1394, &cSkillList::m_bForgetToStock},
};

// Scene permission checks by index; index 3 has none.
const int kSceneIds[kScenePermissionCount] = {1426, 1427, 1437, 0, 1428, 1420, 1421, 1422, 1423, 1424, 1425};

// These buttons, like the slot list itself, are enabled only while the slot-type combo has its
// first item selected.
const int kSlotButtons[] = {IDC_SKILLLIST_SLOT_NEW, IDC_SKILLLIST_SLOT_EDIT, IDC_SKILLLIST_SLOT_CLEAR,
                            IDC_SKILLLIST_SLOT_COUNT};
// Button(id) searches this table, and the ids AskCount anchors its input to (IDC_DB_COUNT,
// IDC_SKILLLIST_CATEG_COUNT, IDC_SKILLLIST_SLOT_COUNT) are all listed here, so they are found.
const int kButtonIds[] = {IDC_DB_COUNT, 6066, 1076, 1068, 1069, 1070, 1077, 1071, 1072, IDC_SKILLLIST_SKILLS};

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// Past the end a shared empty string is returned, so a short list shows blank texts without being
// grown; growth happens only when stored.
const std::string& TextAt(const VECTOR_CLASS<cCmd>& cmds, size_t i) {
  static const std::string kEmpty;
  return i < cmds.size() ? cmds[i].m_strText : kEmpty;
}

// Grows the vector with default entries up to index i first; e.g. three entries and i of 5 give
// six entries, with entries 3 and 4 left default.
void SetTextAt(VECTOR_CLASS<cCmd>& cmds, size_t i, const std::string& text) {
  if (cmds.size() <= i) cmds.resize(i + 1);
  cmds[i].m_strText = text;
}

}  // namespace

void SkillListRowText(std::string* text, int, cSkillList* record) { *text = record->m_strName; }

void CategRowText(std::string* text, int, cCateg* record) { *text = record->m_strName; }

// A slot open to every category shows a fixed text; otherwise each condition's category name is
// followed by a space, so conditions 0 and 2 over categories A, B, C give "A C ".
void SkillListSlotRowText(std::string* text, int, cSlot* slot) {
  if (slot->m_bAllClassCateg) {
    *text = "無制限";
    return;
  }
  // The row text is a free function, so the page is reached through its static instance; with
  // none, the row stays empty.
  DLG_DBSKILLLIST* page = DLG_DBSKILLLIST::Instance::s_lpInstance;
  text->clear();
  if (!page) return;
  VECTOR_CLASS<cCateg>& categs = page->m_Current.m_vCateg;
  for (cAcqCond& cond : slot->m_vCateg) {
    // A category past the list's is shown, and kept from now on, as 0.
    if (cond.m_nCateg < 0 || cond.m_nCateg >= static_cast<int>(categs.size())) cond.m_nCateg = 0;
    // With no categories at all, each condition adds only the space.
    if (!categs.empty()) *text += categs[static_cast<size_t>(cond.m_nCateg)].m_strName;
    *text += " ";
  }
}

// The buffer and m_Fixed are filled from the first list before the controls that point into them
// are set up; the 16-list limit matches the count input in RunListCommand.
DLG_DBSKILLLIST::DLG_DBSKILLLIST(int resourceId, DLG_CLASS* parent, WindowList* list)
    : DB_LIST_PAGE(resourceId, parent, list, &g_SkillListTable, IDC_SKILLLIST_LIST, SkillListRowText, 0) {
  m_ListSetup.nMax = 16;
  if (!m_vWork.empty()) m_Current = m_vWork[0];
  FixedFromCurrent();
  SetUpFields();
  SetUpSubLists();
  MakeNameList(m_vPtVals, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0);
}

DLG_DBSKILLLIST::~DLG_DBSKILLLIST() {
  delete m_lpSkillSheet;
  m_lpSkillSheet = nullptr;
}

// Every control is bound to an address inside m_Current or m_Fixed, which loading a list assigns
// into rather than replaces. Each text field allows one byte more than its line width, e.g. 12
// characters give a maximum length of 13.
void DLG_DBSKILLLIST::SetUpFields() {
  m_Vals.resize(1);
  m_Vals[0].m_Setup = {IDC_SKILLLIST_RESERVE_SLOTS, &m_Current.m_nReserveSlots, 1, 999, 1417, 1};
  auto text = [this](int id, std::string* field, int chars) {
    m_Strs.push_back(CTRL_EDITSTR_CLASS());
    EditStrSetup& setup = m_Strs.back().m_Setup;
    setup = EditStrSetup{};
    setup.nId = id;
    setup.lpField = field;
    setup.nMaxLength = chars + 1;
    setup.nLineChars = chars;
    setup.nLines = 1;
    setup.bMessageMode = 1;
  };
  text(1044, &m_Current.m_strName, 12);
  text(IDC_SKILLLIST_CAPTION, &m_Current.m_strStatusLabel, 6);
  for (int i = 0; i < 7; ++i) text(IDC_SKILLLIST_MENU_TEXT + i, &m_Fixed.aMenuText[i], 12);
  for (int i = 0; i < 2; ++i) text(1435 + i, &m_Fixed.aSell[i], 8);
  for (int i = 0; i < 2; ++i) text(1412 + i, &m_Fixed.aLearn[i], 8);
  for (int i = 0; i < 2; ++i) text(1414 + i, &m_Fixed.aForget[i], 8);
  auto check = [this](int id, int* field) {
    m_Checks.push_back(CTRL_CHECK_CLASS<int>());
    m_Checks.back().m_Setup = {id, field};
  };
  for (const CheckField& f : kCheckFields) check(f.nId, &(m_Current.*f.lpField));
  // A zero id skips the scene, so scene 3 has no check and CurrentFromFixed leaves its stored
  // value alone.
  for (int i = 0; i < kScenePermissionCount; ++i)
    if (kSceneIds[i]) check(kSceneIds[i], &m_Fixed.aScene[i]);
  for (int i = 0; i < 7; ++i) check(IDC_SKILLLIST_MENU_ON + i, &m_Fixed.aMenuOn[i]);
  // The trade combo lists the names in m_vPtVals from base 1; the slot-type combo lists
  // g_aSlotMode.
  m_Combos.resize(2);
  m_Combos[0].m_Setup.nId = 1390;
  m_Combos[0].m_Setup.lpField = &m_Current.m_nTradeVar;
  m_Combos[0].m_Setup.lpNameVector = &m_vPtVals;
  m_Combos[0].m_Setup.nBase = 1;
  m_Combos[1].m_Setup.nId = IDC_SKILLLIST_SLOT_TYPE;
  m_Combos[1].m_Setup.lpField = &m_Current.m_nSlotType;
  m_Combos[1].m_Setup.lpNames = g_aSlotMode;
  m_Buttons.resize(std::size(kButtonIds));
  for (size_t i = 0; i < m_Buttons.size(); ++i) m_Buttons[i].m_Setup.nId = kButtonIds[i];
}

// Both lists edit vectors of the buffer, so loading another skill list changes what they show;
// each keeps 1 to 99 rows, the same limit as their count inputs.
void DLG_DBSKILLLIST::SetUpSubLists() {
  ListSetup<cCateg>& categs = m_CategList.m_Setup;
  categs.nID = IDC_SKILLLIST_CATEGS;
  categs.lpVector = &m_Current.m_vCateg;
  categs.bNumber = 1;
  categs.nMin = 1;
  categs.nMax = 99;
  categs.lpfnRowText = CategRowText;
  ListSetup<cSlot>& slots = m_SlotList.m_Setup;
  slots.nID = IDC_SKILLLIST_SLOTS;
  slots.lpVector = &m_Current.m_vSlot;
  slots.bNumber = 1;
  slots.nMin = 1;
  slots.nMax = 99;
  slots.lpfnRowText = SkillListSlotRowText;
}

// Controls are attached before the first selection loads data into them. m_Fixed is rebuilt after
// the row is selected so the fixed controls match that row, and m_bReady is set last so OnCommand
// neither applies enable rules nor stores while the page is filled.
void DLG_DBSKILLLIST::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_DB_TITLE), SW_HIDE);
  m_List.Attach(this, m_ListSetup);
  AddCtrl(&m_List);
  m_CategList.Attach(this, m_CategList.m_Setup);
  AddCtrl(&m_CategList);
  m_SlotList.Attach(this, m_SlotList.m_Setup);
  AddCtrl(&m_SlotList);
  AddCtrls(this, m_Vals);
  AddCtrls(this, m_Strs);
  AddCtrls(this, m_Checks);
  AddCtrls(this, m_Combos);
  AddCtrls(this, m_Buttons);
  AddAccelerators(m_List.Window(), IDA_DB_LIST);
  m_List.SetKeyCommands(40030, 40031, 40032, 40082, 0, 40083, 0);
  m_List.SetMenu(IDM_DB_LIST, 40027, 40024, 40025, 0, 0, 40081, 0);
  AddAccelerators(m_CategList.Window(), 133);
  m_CategList.SetKeyCommands(40040, 40035, 40038, 40084, 0, 40085, 0);
  m_CategList.SetMenu(171, 40075, 40076, 40077, 0, 0, 40086, 0);
  AddAccelerators(m_SlotList.Window(), 134);
  m_SlotList.SetKeyCommands(40101, 40093, 40098, 40104, 0, 40100, 0);
  m_SlotList.SetMenu(177, 40088, 40089, 40090, 0, 0, 40133, 0);
  OnSetActivePage();
  m_List.SetCurSel(0, 1);
  FixedFromCurrent();
  m_CategList.SetCurSel(0, 0);
  m_SlotList.SetCurSel(0, 0);
  DataToCtrlAll();
  UpdateEnable();
  m_bReady = 1;
  m_bShown = 1;
}

void DLG_DBSKILLLIST::OnCommand(WPARAM wParam, LPARAM lParam) {
  ReturnTrue(wParam);
  // The whole table is copied so the comparison at the end lights the apply button only for a real
  // change; a plain selection leaves the copies equal.
  const VECTOR_CLASS<cSkillList> before = m_vWork;
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // A skill-list command may load another row, so every control but that list is reloaded;
  // category and slot commands change the buffer, which is stored into its row.
  if (RunListCommand(id, code)) {
    Reload();
  } else if (RunCategCommand(id, code)) {
    m_CategList.RebuildText();
    m_List.StoreCurrent();
  } else if (RunSlotCommand(id, code)) {
    m_List.StoreCurrent();
  }
  // Slot rows show category names, so they are rebuilt after any command, category renames
  // included.
  m_SlotList.RebuildText();
  if (id == IDC_SKILLLIST_SKILLS && code == BN_CLICKED) OpenSkillSheet();
  if (m_bReady) {
    UpdateEnable();
    // Only a command from a control that reported a change stores the page.
    if (GetChangedCtrlId(wParam)) StoreAll();
  }
  RedrawList();
  // A selection, or the skill sheet opened or closed, changes nothing.
  if (!m_vWork.EqualAll(before)) NoteChange();
}

void DLG_DBSKILLLIST::NoteChange() {
  SendMessageA(GetParent(m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Nonzero means the table or its selection changed, and OnCommand then reloads the controls.
int DLG_DBSKILLLIST::RunListCommand(WORD id, WORD code) {
  if (id == IDC_DB_NEW) return m_List.Append();
  if (id == IDC_DB_CLEAR) return m_List.Clear();
  if (id == IDC_DB_COUNT) return AskCount(m_List, IDC_DB_COUNT, static_cast<int>(m_vWork.size()), 16);
  if (id == IDC_SKILLLIST_LIST) return code == LBN_SELCHANGE ? (m_List.OnSelChange(), 1) : 0;
  return m_List.OnKeyCommand(id) || m_List.OnMenuCommand(id);
}

int DLG_DBSKILLLIST::RunCategCommand(WORD id, WORD code) {
  const int count = static_cast<int>(m_Current.m_vCateg.size());
  if (id == IDC_SKILLLIST_CATEG_NEW) return m_CategList.Append();
  if (id == IDC_SKILLLIST_CATEG_CLEAR) return m_CategList.Clear();
  if (id == IDC_SKILLLIST_CATEG_COUNT) return AskCount(m_CategList, id, count, 99);
  if (id == IDC_SKILLLIST_CATEG_EDIT) return EditCateg();
  if (id == IDC_SKILLLIST_CATEGS) {
    if (code == LBN_SELCHANGE) m_CategList.OnSelChange();
    // A selection change returns 0, as it alters no category; a double click edits the selected
    // one.
    return code == LBN_DBLCLK ? EditCateg() : 0;
  }
  return m_CategList.OnKeyCommand(id) || m_CategList.OnMenuCommand(id);
}

int DLG_DBSKILLLIST::RunSlotCommand(WORD id, WORD code) {
  const int count = static_cast<int>(m_Current.m_vSlot.size());
  if (id == IDC_SKILLLIST_SLOT_NEW) return m_SlotList.Append();
  if (id == IDC_SKILLLIST_SLOT_CLEAR) return ClearSlots();
  if (id == IDC_SKILLLIST_SLOT_COUNT) return AskCount(m_SlotList, id, count, 99);
  if (id == IDC_SKILLLIST_SLOT_EDIT) return EditSlot();
  if (id == IDC_SKILLLIST_SLOTS) {
    if (code == LBN_SELCHANGE) m_SlotList.OnSelChange();
    return code == LBN_DBLCLK ? EditSlot() : 0;
  }
  return m_SlotList.OnKeyCommand(id) || m_SlotList.OnMenuCommand(id);
}

// A cleared slot is a new slot again (it takes every category), which the
// plain record clear would not give.
int DLG_DBSKILLLIST::ClearSlots() {
  // Every flagged row and the cursor row are reset; the flag vector may be shorter than the slots,
  // and missing flags count as off. E.g. cursor 2 and flags {1,0,0} reset rows 0 and 2. Always
  // returns 1, so the buffer is stored even if nothing changed.
  const int cur = m_SlotList.GetCurSel();
  VECTOR_CLASS<cSlot>& slots = m_Current.m_vSlot;
  for (size_t row = 0; row < slots.size(); ++row) {
    const int selected = row < m_SlotList.m_vSelFlags.size() ? m_SlotList.m_vSelFlags[row] : 0;
    if (selected || static_cast<int>(row) == cur) slots[row] = cSlot();
  }
  return 1;
}

template <class L>
int DLG_DBSKILLLIST::AskCount(L& list, int id, int current, int maximum) {
  int count = current;
  // Cancelling returns 0 and keeps the count; an accepted value lies in 1..maximum.
  if (!InputValueDialog(this, m_lpWindowList, &count, 1, maximum, "データ数", Button(id), 0)) return 0;
  return list.SetCount(count);
}

int DLG_DBSKILLLIST::EditCateg() {
  // A negative position means no data row is selected, and nothing is edited.
  const int row = m_CategList.GetDataPos();
  if (row < 0) return 0;
  cCateg* categ = &m_Current.m_vCateg[static_cast<size_t>(row)];
  return DLG_CATEG::RunModal(0, this, m_lpWindowList, &m_CategList, categ, Media().lpSymbolSheet) == 1;
}

int DLG_DBSKILLLIST::EditSlot() {
  const int row = m_SlotList.GetDataPos();
  if (row < 0) return 0;
  cSlot* slot = &m_Current.m_vSlot[static_cast<size_t>(row)];
  // The slot dialog gets this list's categories to choose from.
  return DLG_SLOT::RunModal(0, this, m_lpWindowList, &m_SlotList, slot, &m_Current.m_vCateg,
                            Media().lpSymbolSheet) == 1;
}

int DLG_DBSKILLLIST::OpenSkillSheet() {
  const int index = m_List.GetDataPos();
  if (index < 0) {
    MessageBeep(0);
    return 0;
  }
  // The buffer is normalised before the sheet reads it, and any earlier sheet is deleted first;
  // the sheet also gets the address of m_lpSkillSheet.
  m_Current.Normalise();
  delete m_lpSkillSheet;
  auto* sheet = new (std::nothrow) PROP_DBSKILL(1, this, m_lpWindowList, &m_lpSkillSheet);
  m_lpSkillSheet = sheet;
  if (!sheet) {
    OutOfMemoryExit();
    return 0;
  }
  // Before the sheet has its window, which stays enabled.
  sheet->DisableOthers();
  // Runs on the sheet's apply: the buffer, now holding the applied skills, goes into its row, and
  // the apply button lights only if the table differs.
  auto applied = [this] {
    const VECTOR_CLASS<cSkillList> before = m_vWork;
    m_List.StoreCurrent();
    RedrawList();
    if (!m_vWork.EqualAll(before)) NoteChange();
  };
  // Symbol cell count and media are read once, when the sheet is opened.
  sheet->Create(SkillSheetSource{&m_Current, index, applied, SymbolCells(), Media()});
  return 1;
}

DatabaseMedia DLG_DBSKILLLIST::Media() {
  // A parent that is not the database sheet gives empty media, and SymbolCells then gives 0.
  auto* database = dynamic_cast<PROP_DATABASE*>(m_lpSheet);
  return database ? database->Media() : DatabaseMedia{};
}

// The 16 x 16 cells of the symbol sheet.
int DLG_DBSKILLLIST::SymbolCells() {
  const DibImage* symbols = Media().lpSymbolSheet;
  // Partial cells are dropped; e.g. a 250 x 128 sheet gives 15 * 8 = 120 cells.
  return symbols && symbols->Exists() ? (symbols->Width() / 16) * (symbols->Height() / 16) : 0;
}

// States are read from the controls rather than the buffer, so the rules follow edits not yet
// stored.
void DLG_DBSKILLLIST::UpdateEnable() {
  const HWND page = m_hWnd;
  Enable(page, IDC_SKILLLIST_RESERVE_SLOTS, Checked(page, IDC_SKILLLIST_RESERVE));
  Enable(page, IDC_SKILLLIST_CAPTION, Checked(page, IDC_SKILLLIST_SENSE_STATUS));
  const int slotType =
      static_cast<int>(SendDlgItemMessageA(page, IDC_SKILLLIST_SLOT_TYPE, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives -1 with no selection; then, and for any value above 2, the slot controls
  // keep their state.
  if (slotType >= 0 && slotType <= 2) {
    for (int id : kSlotButtons) Enable(page, id, slotType == 0);
    m_SlotList.Enable(slotType == 0);
  }
  for (int i = 0; i < 7; ++i)
    Enable(page, IDC_SKILLLIST_MENU_TEXT + i, Checked(page, IDC_SKILLLIST_MENU_ON + i));
  // The learn confirm texts follow check 1392 and the forget texts check 1393, the checks bound to
  // m_bConfirmLearn and m_bConfirmForget.
  Enable(page, 1412, Checked(page, 1392));
  Enable(page, 1413, Checked(page, 1392));
  Enable(page, 1414, Checked(page, 1393));
  Enable(page, 1415, Checked(page, 1393));
}

INT_PTR DLG_DBSKILLLIST::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // The first of the three lists under the cursor takes the right click and shows its menu.
  if (IsRightClicked()) {
    POINT point{};
    GetCursorPos(&point);
    if (m_List.SelectAtPoint(point)) {
      ShowPopupMenu(m_List.PopupMenu());
    } else if (m_CategList.SelectAtPoint(point)) {
      ShowPopupMenu(m_CategList.PopupMenu());
    } else if (m_SlotList.SelectAtPoint(point)) {
      ShowPopupMenu(m_SlotList.PopupMenu());
    }
  }
  if (message == WM_DESTROY) return 1;
  // Every notification is reported handled; on becoming the active page the buffer is reloaded
  // from the table.
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) OnSetActivePage();
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_DBSKILLLIST::OnSetActivePage() {
  // No data row counts as row 0; if the table has no such row, the buffer is kept.
  int index = m_List.GetDataPos();
  if (index < 0) index = 0;
  if (index < static_cast<int>(m_vWork.size())) m_Current = m_vWork[static_cast<size_t>(index)];
  FixedFromCurrent();
  // Only when a refresh was requested are the trade names rebuilt from the database's table and
  // all controls reloaded.
  if (!m_bRefresh) return;
  MakeNameList(m_vPtVals, g_Database.m_vPtVal, nullptr, 1, 1, 3, 0);
  DataToCtrlAll();
  m_bRefresh = 0;
  UpdateEnable();
}

void DLG_DBSKILLLIST::Reload() {
  FixedFromCurrent();
  RefreshExcept(0, &m_List);
}

void DLG_DBSKILLLIST::StoreAll() {
  for (CTRL_CLASS* c : Ctrls())
    if (c->Kind() != CTRL_KIND_LIST) c->CtrlToData();
  // Controls first, then m_Fixed into the buffer's vectors, then the buffer into its row; in
  // another order, edits in the fixed controls would miss the row.
  CurrentFromFixed();
  m_List.StoreCurrent();
}

// Entries past a vector's end show as blank text or 0.
void DLG_DBSKILLLIST::FixedFromCurrent() {
  const cSkillList& c = m_Current;
  for (size_t i = 0; i < 7; ++i) {
    m_Fixed.aMenuText[i] = TextAt(c.m_vMenuCmd, i);
    m_Fixed.aMenuOn[i] = i < c.m_vMenuCmd.size() ? c.m_vMenuCmd[i].m_bEnabled : 0;
  }
  for (size_t i = 0; i < 2; ++i) {
    m_Fixed.aLearn[i] = TextAt(c.m_vLearnConfirm, i);
    m_Fixed.aSell[i] = TextAt(c.m_vSellConfirm, i);
    m_Fixed.aForget[i] = TextAt(c.m_vForgetConfirm, i);
  }
  for (size_t i = 0; i < kScenePermissionCount; ++i)
    m_Fixed.aScene[i] = i < c.m_vScene.size() ? c.m_vScene[i] : 0;
}

void DLG_DBSKILLLIST::CurrentFromFixed() {
  cSkillList& c = m_Current;
  for (size_t i = 0; i < 7; ++i) {
    SetTextAt(c.m_vMenuCmd, i, m_Fixed.aMenuText[i]);
    c.m_vMenuCmd[i].m_bEnabled = m_Fixed.aMenuOn[i];
  }
  for (size_t i = 0; i < 2; ++i) {
    SetTextAt(c.m_vLearnConfirm, i, m_Fixed.aLearn[i]);
    SetTextAt(c.m_vSellConfirm, i, m_Fixed.aSell[i]);
    SetTextAt(c.m_vForgetConfirm, i, m_Fixed.aForget[i]);
  }
  // The scene vector only grows; entries beyond the fixed count keep their values.
  if (c.m_vScene.size() < kScenePermissionCount) c.m_vScene.resize(kScenePermissionCount, 0);
  for (size_t i = 0; i < kScenePermissionCount; ++i)
    if (kSceneIds[i]) c.m_vScene[i] = m_Fixed.aScene[i];
}

// Linear search; null when the id is not in kButtonIds.
CTRL_BUTTON_CLASS* DLG_DBSKILLLIST::Button(int id) {
  for (CTRL_BUTTON_CLASS& b : m_Buttons)
    if (b.m_Setup.nId == id) return &b;
  return nullptr;
}
