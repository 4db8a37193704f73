/*
 * Edits the open stage's settings. The single fields are bound straight to g_Stage, except the map
 * size, which goes to m_nWidth and m_nHeight. The three condition lists are bound to working
 * copies, with the stage's victory, defeat and other vectors as sources. The constructor builds
 * the combo name lists and list setups; OnInitDialog binds the lists, then the fields, selects
 * each list's first row and fills every control. ListCommand records in m_nEditList which list the
 * entry dialog works on, so EditedEntry hands it that list's row. OK stores every control and
 * resizes the map.
 */
#include "editor/app/dlg_stage.h"

#include "datamodel/database.h"
#include "datamodel/stage.h"
#include "editor/app/dlg_endcond.h"
#include "editor/app/editor_state.h"
#include "editor/app/name_list_builders.h"
#include "framework/name_lists.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kStageDialog = 144;
constexpr int kEndCondDialog = 145;
constexpr int kNameChars = 30;

enum StageControl {
  IDC_ST_NAME = 1044,
  IDC_ST_PLAY = 1217,
  IDC_ST_START_GROUP = 1234,
  IDC_ST_BGM = 1235,
  IDC_ST_BACK = 1594,
  IDC_ST_REWARD_VAR = 1626,
};

// Each list's control, its three buttons, key and popup command ids (in
// list-operation order) and popup menu.
struct CondListIds {
  int list;
  int insert, edit, remove;
  // A 0 is passed for a slot that has no command.
  WORD keys[7];
  WORD menu[7];
  int popup;
};
// One row per CondList, in the same order. Index i here, in m_CondSetup, m_CondList and m_vCond
// all refer to the same list.
constexpr CondListIds kCondIds[DLG_STAGE::COND_LISTS] = {
    {1222,
     1219,
     1220,
     1221,
     {40030, 40031, 40032, 0, 40069, 0, 40034},
     {40027, 40024, 40025, 0, 40070, 0, 40029},
     116},
    {1226,
     1223,
     1224,
     1225,
     {40040, 40035, 40038, 0, 40071, 0, 40039},
     {40075, 40076, 40077, 0, 40078, 0, 40079},
     169},
    {1230,
     1227,
     1228,
     1229,
     {40101, 40093, 40098, 0, 40094, 0, 40099},
     {40088, 40089, 40090, 0, 40091, 0, 40092},
     174},
};

// Formatting through "%s" copies the text as is, so it is never taken as a format string.
void CondRowText(std::string* text, int, cEndCond* entry) {
  StrFormat(*text, "%s", entry->m_strText.c_str());
}

}  // namespace

DLG_STAGE::DLG_STAGE(DLG_CLASS* parent, WindowList* list)
    : DLG_BASE(kStageDialog, parent, 1, list), m_nWidth(g_Stage.m_nWidth), m_nHeight(g_Stage.m_nHeight) {
  if (parent) m_hParent = parent->GetHwnd();
  MakeNameList(m_vGroupNames, g_Stage.m_vGroupPos, nullptr, 1, 1, 2, 0);
  MakeBackNameList(m_vBackNames, g_Database.m_vBack, nullptr, 1, 1, 3, 0);
  // Only the music list gets a named first entry, and it pairs with a base-0 combo in BindFields;
  // the other name lists pair with base 1.
  MakeNameList(m_vBgmNames, g_Database.m_vBgm, "なし", 0, 1, 3, 0);
  MakePtValNameList(m_vPtValNames, g_Database.m_vPtVal);
  VECTOR_CLASS<cEndCond>* sources[COND_LISTS] = {&g_Stage.m_vWinCond, &g_Stage.m_vLoseCond,
                                                 &g_Stage.m_vOtherCond};
  for (int i = 0; i < COND_LISTS; ++i) {
    ListSetup<cEndCond>& setup = m_CondSetup[i];
    setup.nID = kCondIds[i].list;
    // lpSrcVector is the stage's own vector, and lpVector is the working copy the list edits.
    setup.lpSrcVector = sources[i];
    setup.lpVector = &m_vCond[i];
    setup.bNumber = 1;
    setup.nMin = 0;
    // Each list may be empty and holds up to kMaxCond entries.
    setup.nMax = kMaxCond;
    setup.lpfnRowText = &CondRowText;
  }
}

DLG_STAGE::~DLG_STAGE() { DeleteDialog(m_lpEndCond); }

void DLG_STAGE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  BindLists();
  BindFields();
  // Row 0 of each list is selected before DataToCtrlAll fills the controls.
  for (CTRL_LIST_CLASS<cEndCond>& list : m_CondList) list.SelectOnly(0, 1);
  DataToCtrlAll();
  m_bReady = 1;
}

void DLG_STAGE::BindLists() {
  for (int i = 0; i < COND_LISTS; ++i) {
    CTRL_LIST_CLASS<cEndCond>& list = m_CondList[i];
    const CondListIds& ids = kCondIds[i];
    list.Attach(this, m_CondSetup[i]);
    AddCtrl(&list);
    list.SetKeyCommands(ids.keys[0], ids.keys[1], ids.keys[2], ids.keys[3], ids.keys[4], ids.keys[5],
                        ids.keys[6]);
    list.SetMenu(ids.popup, ids.menu[0], ids.menu[1], ids.menu[2], ids.menu[3], ids.menu[4], ids.menu[5],
                 ids.menu[6]);
  }
}

void DLG_STAGE::BindFields() {
  cStage& s = g_Stage;
  m_Name.Attach(this, EditStrSetup{IDC_ST_NAME, &s.m_strName, kNameChars * 2 + 1, kNameChars, 1, 1});
  AddCtrl(&m_Name);
  const EditValSetup<int> vals[] = {
      {1210, &m_nWidth, 1, 64, 1212, 1},
      {1211, &m_nHeight, 1, 64, 1166, 1},
      {1218, &s.m_nReward, 0, 999999, 1169, 1},
      {1315, &s.m_nRewardDec, 0, 99999, 1176, 1},
      {1314, &s.m_nRepeatRate, 0, 999, 1174, 1},
      {1232, &s.m_nExRate, 0, 999, 1171, 1},
      {1233, &s.m_nExRateCleared, 0, 999, 1172, 1},
      {1236, &s.m_nMoneyRate, 0, 999, 1173, 1},
      {1237, &s.m_nMoneyRateCleared, 0, 999, 1175, 1},
  };
  // The loop is bounded by m_Vals.size(), so vals needs at least nine entries, paired with m_Vals
  // slot by slot.
  for (size_t i = 0; i < m_Vals.size(); ++i) {
    m_Vals[i].Attach(this, vals[i]);
    AddCtrl(&m_Vals[i]);
  }
  const CheckSetup<int> checks[] = {{1567, &s.m_bAllGroupsAtStart},
                                    {1570, &s.m_bRewardDecPercent},
                                    {1568, &s.m_bShowClear},
                                    {1569, &s.m_bShowGameOver}};
  for (size_t i = 0; i < m_Checks.size(); ++i) {
    m_Checks[i].Attach(this, checks[i]);
    AddCtrl(&m_Checks[i]);
  }
  // Index 2 is the music combo, which PreviewBgm reads.
  ComboSetup<int> combos[4];
  combos[0] = {IDC_ST_START_GROUP, &s.m_nStartGroup, nullptr, &m_vGroupNames, 1, nullptr};
  combos[1] = {IDC_ST_BACK, &s.m_nBack, nullptr, &m_vBackNames, 1, nullptr};
  combos[2] = {IDC_ST_BGM, &s.m_nBgm, nullptr, &m_vBgmNames, 0, nullptr};
  combos[3] = {IDC_ST_REWARD_VAR, &s.m_nRewardVal, nullptr, &m_vPtValNames, 1, nullptr};
  for (size_t i = 0; i < m_Combos.size(); ++i) {
    m_Combos[i].Attach(this, combos[i]);
    AddCtrl(&m_Combos[i]);
  }
}

INT_PTR DLG_STAGE::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base procedure runs first. On a right click, the row under the cursor is selected in
  // whichever list it falls on, and that list's popup menu is shown.
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  if (IsRightClicked()) {
    POINT cursor{};
    GetCursorPos(&cursor);
    for (CTRL_LIST_CLASS<cEndCond>& list : m_CondList)
      if (list.SelectAtPoint(cursor)) ShowPopupMenu(list.PopupMenu());
  }
  switch (message) {
    case WM_DESTROY:
      // Ends a preview.
      EditorMusic().Stop();
      return handled ? 1 : 0;
    case WM_CLOSE:
      // Closing the window counts as Cancel.
      Close(0);
      return 1;
    default:
      return handled ? 1 : 0;
  }
}

void DLG_STAGE::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case 1006:
      CtrlToDataAll();
      // Resize runs after CtrlToDataAll has read the size edits into m_nWidth and m_nHeight, on
      // every OK.
      g_Stage.Resize(m_nWidth, m_nHeight);
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    case IDC_ST_PLAY:
      if (code == BN_CLICKED) PreviewBgm();
      break;
    default:
      // An id that is neither a list's button nor its notification is offered to each list as a
      // key command and, if that list does not take it, as a menu command.
      if (ListCommand(id, code)) break;
      for (CTRL_LIST_CLASS<cEndCond>& list : m_CondList)
        if (!list.OnKeyCommand(id)) list.OnMenuCommand(id);
      break;
  }
  RedrawList();
}

int DLG_STAGE::ListCommand(WORD id, WORD code) {
  for (int i = 0; i < COND_LISTS; ++i) {
    CTRL_LIST_CLASS<cEndCond>& list = m_CondList[i];
    const CondListIds& ids = kCondIds[i];
    // Every notification from a list is consumed (return 1), even when it is neither a selection
    // change nor a double click. A double click edits the row just as the edit button does.
    if (id == ids.list) {
      if (code == LBN_SELCHANGE) list.OnSelChange();
      if (code == LBN_DBLCLK) {
        m_nEditList = i;
        list.EditWithDialog(m_lpEndCond, kEndCondDialog, m_lpWindowList, 0, 1);
      }
    } else if (id == ids.insert) {
      m_nEditList = i;
      list.InsertWithDialog(m_lpEndCond, kEndCondDialog, m_lpWindowList, 0, 1);
    } else if (id == ids.edit) {
      m_nEditList = i;
      list.EditWithDialog(m_lpEndCond, kEndCondDialog, m_lpWindowList, 0, 1);
    } else if (id == ids.remove) {
      list.Delete(-1, 0);
    } else {
      continue;
    }
    return 1;
  }
  return 0;
}

cEndCond* DLG_STAGE::EditedEntry() {
  // Depends on m_nEditList having been set by ListCommand before the entry dialog opened. A
  // negative data position gives null.
  const int pos = m_CondList[m_nEditList].GetDataPos();
  return pos < 0 ? nullptr : &m_vCond[m_nEditList].At(pos);
}

void DLG_STAGE::PreviewBgm() {
  // Uses the combo's current selection, not the stored field, so an unsaved choice can be played.
  // Value 0 and values past the table play nothing.
  const int bgm = m_Combos[2].GetSelValue();
  if (bgm <= 0 || bgm >= static_cast<int>(g_Database.m_vBgm.size())) return;
  const cEdBgm& entry = g_Database.m_vBgm[bgm];
  MusicManager& music = EditorMusic();
  music.SetFile(0, entry.m_strPath.c_str(), entry.m_nVolume);
  if (!music.Play(0, 0, 1, 0, 1)) ErrorBoxText("読み込み失敗！");
}
