/*
 * Runs the modal editor for one world event. The constructor copies the target into m_Event. The
 * page list takes m_Event.m_vPage as its source, m_vPages as its working vector, and m_Page as the
 * current page that all page controls bind to. Control edits flow into m_Page and from there into
 * the current row of m_vPages through StoreControls; a row switch fills the controls from the new
 * row through ShowPage. OK (1006) takes the list's data, pushes a world-map undo snapshot, writes
 * m_Event over the target, marks the map changed and closes with 1. Cancel (1007) and WM_CLOSE
 * close with 0 and leave the target as it was.
 */
#include "editor/app/dlg_worldevent_set.h"

#include "datamodel/database_save.h"
#include "datamodel/g_val_info.h"
#include "datamodel/label_tables.h"
#include "datamodel/stage_edit_state.h"
#include "datamodel/tables.h"
#include "datamodel/world_map_edit_state.h"
#include "editor/app/dlg_worldmap.h"
#include "editor/app/project_load.h"
#include "editor/app/world_map_drawing.h"
#include "framework/base/paths.h"
#include "framework/failed_saves.h"
#include "framework/file_dialogs.h"
#include "framework/input_dialogs.h"
#include "framework/name_lists.h"

namespace {

enum WorldEventControl {
  IDC_WE_TYPE = 1033,
  IDC_WE_GRAPHIC = 1032,
  IDC_WE_NAME = 1044,
  IDC_WE_STAGE_NAME = 1255,
  IDC_WE_STAGE_FILE = 1247,
  IDC_WE_FILE_BUTTON = 1248,
  IDC_WE_STAGE_NO = 1245,
  IDC_WE_STAGE_NO_SPIN = 1246,
  IDC_WE_NEED_STAGE = 1242,
  IDC_WE_NEED_STAGE_SPIN = 1243,
  IDC_WE_GVAL = 1249,
  IDC_WE_GVAL_BUTTON = 1250,
  IDC_WE_GVAL_VALUE = 1251,
  IDC_WE_GVAL_VALUE_SPIN = 1252,
  IDC_WE_GVAL_CMP = 1253,
  IDC_WE_VARIATION = 1038,
  IDC_WE_VAR_GVAL = 1568,
  IDC_WE_VAR_BUTTON = 1257,
  IDC_WE_VAR_VALUE = 1258,
  IDC_WE_VAR_VALUE_SPIN = 1259,
  IDC_WE_PASS = 1036,
  IDC_WE_REPLAY = 1037,
  IDC_WE_GAME_CLEAR = 1244,
  IDC_WE_PAGES = 1254,
  IDC_WE_PREVIEW = 1070,
  IDC_WE_TITLE = 1075,
  IDC_WE_INSERT = 1066,
  IDC_WE_DELETE = 1067,
};

constexpr int kWorldEventEditor = 161;
constexpr int kListMenu = 116;
constexpr int kListAccelerators = 117;
// One 32-pixel cell: the height of a graphic row in the event sheet, the preview's size, and the
// width of a column in the sheet.
constexpr int kCell = 32;
// Pairs of description and pattern, each ending in a null, as the common file dialog expects; the
// literal's own terminator supplies the final null.
constexpr const char* kStageFilter = "StageFile ( *.stg2 )\0*.stg2\0";

template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

// A page row shows only its stage number.
void PageRowText(std::string* text, int, cWorldEventPage* page) {
  StrFormat(*text, "ステージ番号 %d", page->m_nStageNo);
}

}  // namespace

DLG_WORLDEVENT_SET::DLG_WORLDEVENT_SET(DLG_CLASS* parent, WindowList* list, cWorldEvent* target)
    : DLG_BASE(kWorldEventEditor, parent, 1, list), m_lpTarget(target), m_Event(*target) {
  if (parent) m_hParent = parent->GetHwnd();
  // One graphic name per 32-pixel row of the event sheet, numbered from 1: a sheet 320 pixels tall
  // gives ten names, "1" to "10". A sheet shorter than one cell gives no rows, and a negative
  // count is clamped to 0.
  const int rows = g_aImageSheet[kWorldEventSheet].Height() / kCell;
  m_vGraphicNames.resize(static_cast<size_t>(rows > 0 ? rows : 0));
  for (int i = 0; i < rows; ++i) m_vGraphicNames.At(i) = std::to_string(i + 1);
  // The name lists must exist before OnInitDialog binds the combos to them.
  BuildVariableNames();
  m_ListSetup.nID = IDC_WE_PAGES;
  // The list copies pages from m_Event into m_vPages and keeps the selected page in m_Page.
  // Numbered rows are allowed from 1 to 99.
  m_ListSetup.lpSrcVector = &m_Event.m_vPage;
  m_ListSetup.lpVector = &m_vPages;
  m_ListSetup.lpCurrent = &m_Page;
  m_ListSetup.bNumber = 1;
  m_ListSetup.nMin = 1;
  m_ListSetup.nMax = 99;
  m_ListSetup.lpfnRowText = PageRowText;
}

void DLG_WORLDEVENT_SET::BuildVariableNames() {
  // Only the condition list gets a leading "no condition" row. That row makes value 0 mean no
  // condition, which EnableRules tests with GetSelValue() != 0.
  MakeNameList(m_vGValNames, g_GValInfoTable, "コモン変数条件なし", 0, 1, 3, 0);
  MakeNameList(m_vVarNames, g_GValInfoTable, nullptr, 1, 1, 3, 0);
}

void DLG_WORLDEVENT_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_WE_TITLE), SW_HIDE);
  BindCtrl(this, m_PageList, m_ListSetup);
  // Page controls bind to fields of m_Page, so they show whichever page the list last copied
  // there. Stage numbers range from 0 to 999 and values from -999999 to 999999, with spin buttons.
  BindCtrl(this, m_StageNo, EditValSetup<int>{IDC_WE_STAGE_NO, &m_Page.m_nStageNo, 0, 999, IDC_WE_STAGE_NO_SPIN});
  BindCtrl(this, m_NeedStage,
           EditValSetup<int>{IDC_WE_NEED_STAGE, &m_Page.m_nNeedStage, 0, 999, IDC_WE_NEED_STAGE_SPIN});
  BindCtrl(this, m_GValValue,
           EditValSetup<int>{IDC_WE_GVAL_VALUE, &m_Page.m_nGValValue, -999999, 999999, IDC_WE_GVAL_VALUE_SPIN});
  BindCtrl(this, m_VarValue,
           EditValSetup<int>{IDC_WE_VAR_VALUE, &m_Page.m_nVarValue, -999999, 999999, IDC_WE_VAR_VALUE_SPIN});
  // The name is bound to m_Event itself, so it is shared by all pages. Name, stage name and stage
  // file are limited to 21, 31 and 261 characters.
  BindCtrl(this, m_Name, EditStrSetup{IDC_WE_NAME, &m_Event.m_strName, 21});
  BindCtrl(this, m_StageName, EditStrSetup{IDC_WE_STAGE_NAME, &m_Page.m_strStageName, 31});
  BindCtrl(this, m_StageFile, EditStrSetup{IDC_WE_STAGE_FILE, &m_Page.m_strStageFile, 261});
  BindCtrl(this, m_Variation, CheckSetup<int>{IDC_WE_VARIATION, &m_Page.m_bVariation});
  BindCtrl(this, m_PassThrough, CheckSetup<int>{IDC_WE_PASS, &m_Page.m_bPassThrough});
  BindCtrl(this, m_Replay, CheckSetup<int>{IDC_WE_REPLAY, &m_Page.m_bReplay});
  BindCtrl(this, m_Graphic, ComboSetup<int>{IDC_WE_GRAPHIC, &m_Page.m_nGraphic, nullptr, &m_vGraphicNames});
  BindCtrl(this, m_GameClear, ComboSetup<int>{IDC_WE_GAME_CLEAR, &m_Page.m_nGameClear, g_aWorldEndMode});
  BindCtrl(this, m_GVal, ComboSetup<int>{IDC_WE_GVAL, &m_Page.m_nGVal, nullptr, &m_vGValNames});
  BindCtrl(this, m_GValCmp, ComboSetup<int>{IDC_WE_GVAL_CMP, &m_Page.m_nGValCmp, g_aCompareOp});
  BindCtrl(this, m_VarGVal, ComboSetup<int>{IDC_WE_VAR_GVAL, &m_Page.m_nVarGVal, nullptr, &m_vVarNames, 1});
  BindCtrl(this, m_Type, ComboSetup<int>{IDC_WE_TYPE, &m_Page.m_nType, g_aWorldEventType});
  BindCtrl(this, m_Preview, PictureSetup{IDC_WE_PREVIEW, kCell, kCell});
  BindCtrl(this, m_GValButton, CtrlIdSetup{IDC_WE_GVAL_BUTTON});
  BindCtrl(this, m_FileButton, CtrlIdSetup{IDC_WE_FILE_BUTTON});
  BindCtrl(this, m_VarButton, CtrlIdSetup{IDC_WE_VAR_BUTTON});
  AddAccelerators(m_PageList.Window(), kListAccelerators);
  m_PageList.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
  m_PageList.SetMenu(kListMenu, 40027, 40024, 40025, 0, 40070, 0, 40029);
  // Opens on the first page.
  m_PageList.SelectOnly(0, 1);
  DataToCtrlAll();
  // m_bReady must be set before EnableRules and OnPaint: OnPaint returns at once while it is 0.
  // EnableRules then reads the controls DataToCtrlAll has just filled.
  m_bReady = 1;
  EnableRules();
  OnPaint();
}

INT_PTR DLG_WORLDEVENT_SET::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = WndProc(hwnd, message, wParam, lParam);
  // A right click shows the page list's popup only when the click selects a page row.
  if (message == WM_RBUTTONUP || message == WM_CONTEXTMENU) {
    POINT screen{};
    GetCursorPos(&screen);
    if (m_PageList.PopupMenu() && m_PageList.SelectAtPoint(screen)) ShowPopupMenu(m_PageList.PopupMenu());
  }
  if (message == WM_CLOSE) {
    // Closing the window counts as Cancel: nothing is written back.
    Close(0);
    return 1;
  }
  if (!handled) return 0;
  // After each message the base handled for this window, the preview is redrawn so it follows the
  // type, stage number and graphic.
  if (m_hWnd == hwnd) OnPaint();
  return 1;
}

void DLG_WORLDEVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  switch (id) {
    // Order matters here. The page list's data is taken first so the working pages are in m_Event.
    // The undo snapshot is taken before the target is overwritten, so undo brings back the event
    // as it was.
    case 1006:
      m_PageList.CtrlToData();
      PushWorldMapUndo();
      *m_lpTarget = m_Event;
      WorldMapChanged() = 1;
      Close(1);
      return;
    case 1007:
      Close(0);
      return;
    case IDC_WE_INSERT:
      // A new page is reset to defaults, and SyncCurrent lets m_Page pick up the reset row before
      // ShowPage fills the controls.
      if (m_PageList.Insert()) {
        const int row = m_PageList.GetDataPos();
        if (row >= 0) ResetWorldEventPage(m_vPages.At(row));
        m_PageList.SyncCurrent();
      }
      ShowPage();
      break;
    case IDC_WE_DELETE:
      m_PageList.Delete(-1, 0);
      m_PageList.SyncCurrent();
      ShowPage();
      break;
    case IDC_WE_PAGES:
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        m_PageList.OnSelChange();
        ShowPage();
      }
      break;
    case IDC_WE_FILE_BUTTON:
      ChooseStageFile();
      break;
    case IDC_WE_GVAL_BUTTON:
      RenameVariable(m_GVal);
      break;
    case IDC_WE_VAR_BUTTON:
      RenameVariable(m_VarGVal);
      break;
    default:
      if (m_PageList.OnKeyCommand(static_cast<WORD>(id)) || m_PageList.OnMenuCommand(static_cast<WORD>(id)))
        ShowPage();
      break;
  }
  // EnableRules runs for every command except the stage-number edit's own notifications, because
  // EnableRules itself may set that edit's text to "0".
  if (m_bReady) {
    if (id != IDC_WE_STAGE_NO) EnableRules();
    // Value changes are stored into the page, except those from the page list: a row switch is
    // shown by ShowPage rather than having the controls written back over the row.
    if (GetValueChangeCtrlId(wParam) && id != IDC_WE_PAGES) StoreControls();
  }
  RedrawList();
}

// Beyond the base check, the event is compared as OK would write it: the working m_Event,
// including its name, with the working pages m_vPages.
bool DLG_WORLDEVENT_SET::HoldsEdits() {
  if (DLG_CLASS::HoldsEdits()) return true;
  cWorldEvent stored = m_Event;
  stored.m_vPage = m_vPages;
  return !Equal(stored, *m_lpTarget);
}

// Every control but the page list, so filling the controls does not reset the list's selection.
void DLG_WORLDEVENT_SET::ShowPage() { DataToCtrlExcept(&m_PageList); }

// Every control but the page list into its field, the page into its row.
void DLG_WORLDEVENT_SET::StoreControls() {
  for (CTRL_CLASS* c : Ctrls())
    if (c != &m_PageList) c->CtrlToData();
  m_PageList.StoreCurrent();
}

int DLG_WORLDEVENT_SET::Checked(const CTRL_CLASS& check) const {
  // Reads the box's state from its window rather than the bound field. In OnCommand, EnableRules
  // runs before StoreControls, so a new click is seen before it reaches m_Page.
  return SendMessageA(check.Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DLG_WORLDEVENT_SET::EnableRules() {
  const int condition = m_GVal.GetSelValue() != 0;
  m_GValValue.Enable(condition);
  m_GValCmp.Enable(condition);
  // Type 0 is the only type whose page uses the stage controls. For any other type the stage
  // number is forced to 0, so a type-1 page showing "12" becomes "0". The text is only set when it
  // differs.
  const int stage = m_Type.GetSelValue() == 0;
  char number[16] = "";
  GetWindowTextA(m_StageNo.Window(), number, sizeof number);
  if (!stage && std::string(number) != "0") m_StageNo.SetText("0");
  for (CTRL_CLASS* c : {static_cast<CTRL_CLASS*>(&m_StageNo), static_cast<CTRL_CLASS*>(&m_StageName),
                        static_cast<CTRL_CLASS*>(&m_StageFile), static_cast<CTRL_CLASS*>(&m_Variation),
                        static_cast<CTRL_CLASS*>(&m_PassThrough), static_cast<CTRL_CLASS*>(&m_Replay),
                        static_cast<CTRL_CLASS*>(&m_GameClear)})
    c->Enable(stage);
  // The variation variable, its rename button and its value are usable only on a stage page with
  // the variation box checked.
  const int variation = stage && Checked(m_Variation);
  m_VarGVal.Enable(variation);
  m_VarButton.Enable(variation);
  m_VarValue.Enable(variation);
}

void DLG_WORLDEVENT_SET::OnPaint() {
  DibImage& back = m_Preview.m_Back;
  if (!m_bReady || !back.Exists()) return;
  back.Clear(RGB(0, 0, 0));
  char number[16] = "";
  GetWindowTextA(m_StageNo.Window(), number, sizeof number);
  // The preview reads the live edit text. Stage number 0 takes the sheet's second column (x = 32);
  // any other number takes the first. The row is the graphic index times 32, with no selection
  // (negative) drawn as row 0. Graphic 3 with stage number 5 copies from (0, 96).
  const int sx = atoi(number) != 0 ? 0 : kCell;
  const int graphic = m_Graphic.GetSelValue();
  back.Blt(0, 0, kCell, kCell, g_aImageSheet[kWorldEventSheet], sx, (graphic < 0 ? 0 : graphic) * kCell);
  m_Preview.Present();
}

void DLG_WORLDEVENT_SET::RenameVariable(CTRL_COMBO_CLASS<int>& combo) {
  const int number = combo.GetSelValue();
  // Only entries 1 up to the table's size minus 1 can be renamed; 0 or a number past the table
  // beeps.
  if (number <= 0 || number >= static_cast<int>(g_GValInfoTable.size())) {
    MessageBeep(0);
    return;
  }
  // The name is edited in the global table directly, so the rename stands even if this dialog is
  // cancelled.
  std::string& name = g_GValInfoTable.At(number).m_strName;
  if (!InputVariableName(this, m_lpWindowList, &name, nullptr, 0)) return;
  // Both combos are rebuilt from the renamed table. The table file is saved at once; NoteSave gets
  // the result and a lambda that redoes the save, and TellSaveFailure runs when NoteSave returns
  // false.
  BuildVariableNames();
  m_GVal.SetList(&m_vGValNames, nullptr);
  m_VarGVal.SetList(&m_vVarNames, nullptr);
  if (!NoteSave(SaveTableFile(g_GValInfoTable, g_aDataPath[6]), g_aDataPath[6],
                [] { return SaveTableFile(g_GValInfoTable, g_aDataPath[6]); }))
    TellSaveFailure(g_aDataPath[6]);
}

void DLG_WORLDEVENT_SET::ChooseStageFile() {
  // A 32768-character buffer for the chosen path; a cancelled dialog leaves the page unchanged.
  std::string path(32768, '\0');
  if (!ChooseOpenFile(m_hWnd, path.data(), static_cast<DWORD>(path.size()), "data\\stg", "ステージファイルの選択",
                      kStageFilter, "stg2", 0, nullptr))
    return;
  // Trims the buffer at the first null to the path's real length.
  path.resize(strlen(path.c_str()));
  // Only a path that MakeRelativePathStd can make relative is taken. It is then stored into the
  // page at once.
  if (!MakeRelativePathStd(path)) return;
  m_StageFile.SetText(path.c_str());
  StoreControls();
}
