/*
 * Edits one placed enemy in a modal dialog. The enemy, group and character-id fields are bound
 * straight to the record. The move-AI rows are shown from m_vWork, which the list takes with the
 * record's vector as its source. Rows are edited through DLG_MOVEAI, and a whole set of rows can
 * be loaded from or stored into the shared move-AI templates. New and reordered templates go
 * through DLG_MOVEAITEMPLATE on the copy in m_vTemplateWork. Command 1006 pushes an undo snapshot,
 * writes every control back and closes with 1; 1007 closes with 0.
 */
#include "editor/app/dlg_enemy_set.h"

#include <new>

#include "datamodel/chara.h"
#include "datamodel/label_tables.h"
#include "datamodel/skill_list.h"
#include "datamodel/tables.h"
#include "datamodel/value_functions.h"
#include "editor/app/dlg_main.h"
#include "editor/app/dlg_moveai.h"
#include "editor/app/dlg_moveaitemplate.h"
#include "framework/name_lists.h"
#include "platform/core/services.h"
#include "reportlog/report_log.h"

namespace {

constexpr int kEnemySetDialog = 169;
constexpr int kListMenu = 116;
constexpr int kMaxTemplates = 999;
constexpr int kHealAction = 2;
constexpr const char* kNoTemplate = "テンプレートが選択されていません！";

enum EnemySetControl {
  IDC_ES_INSERT = 1068,
  IDC_ES_EDIT = 1069,
  IDC_ES_LOAD = 1070,
  IDC_ES_NEW = 1072,
  IDC_ES_REORDER = 1073,
  IDC_ES_OVERWRITE = 1074,
  IDC_ES_LIST = 1112,
  IDC_ES_ENEMY = 1198,
  IDC_ES_GROUPNUMBER = 1199,
  IDC_ES_GROUPSPIN = 1200,
  IDC_ES_TEMPLATE = 1201,
  IDC_ES_CHARANUMBER = 1202,
  IDC_ES_CHARASPIN = 1203,
  IDC_ES_GROUP = 1566,
  IDC_ES_CHARAID = 1567,
  IDC_ES_DELETE = 11072,
};

template <class W, class S>
void BindCtrl(DLG_CLASS* dialog, W& wrapper, const S& setup) {
  wrapper.Attach(dialog, setup);
  dialog->AddCtrl(&wrapper);
}

const char* Label(const char* const* table, int count, int index) {
  // The unsigned compare rejects negative and too-large indices alike, giving an empty label. For
  // example, index 5 in a table of 3 gives "".
  return static_cast<unsigned>(index) < static_cast<unsigned>(count) ? table[index] : "";
}

std::string HealingSkillName(const cMoveAI& entry) {
  // The name is empty when either the skill list or the skill index is out of range.
  if (static_cast<unsigned>(entry.m_nSkillList) >= g_SkillListTable.size()) return "";
  const cSkillList& list = g_SkillListTable[entry.m_nSkillList];
  if (static_cast<unsigned>(entry.m_nSkill) >= list.m_vSkill.size()) return "";
  return list.m_vSkill[entry.m_nSkill].m_strName;
}

int AskYesNo(HWND owner, const std::string& text, const char* caption) {
  // Returns 1 only when Yes was chosen.
  return MessageBoxA(owner, text.c_str(), caption, MB_YESNO) == IDYES;
}

}  // namespace

DLG_ENEMY_SET::DLG_ENEMY_SET(DLG_CLASS* parent, WindowList* list, cPutEnemy* record)
    : DLG_BASE(kEnemySetDialog, parent, 1, list), m_lpRecord(record) {
  if (parent) m_hParent = parent->GetHwnd();
  m_Setup.nID = IDC_ES_LIST;
  m_Setup.lpSrcVector = &record->m_vMoveAI;
  m_Setup.lpVector = &m_vWork;
  m_Setup.bNumber = 1;
  m_Setup.nMax = 999;
  m_Setup.lpfnRowText = &RowText;
}

void DLG_ENEMY_SET::RowText(std::string* text, int, cMoveAI* entry) {
  // The range and action tables hold 3 labels and the target table 11; out-of-range values print
  // empty.
  const char* range = Label(g_aMoveAIRange, 3, entry->m_nRange);
  const char* target = Label(g_aMoveAITarget, 11, entry->m_nTarget);
  const char* action = Label(g_aMoveAIAction, 3, entry->m_nAction);
  // For action 2, the row also names the chosen skill in brackets.
  if (entry->m_nAction == kHealAction) {
    StrFormat(*text, "%s で %s に %s(%s)", range, target, action, HealingSkillName(*entry).c_str());
  } else {
    StrFormat(*text, "%s で %s に %s", range, target, action);
  }
  // The has-conditions box alone does not count.
  if (entry->HasCondition()) *text += "   ※条件あり";
}

void DLG_ENEMY_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  BindControls();
  DataToCtrlAll();
  // Row 0 starts selected.
  m_List.SelectOnly(0, 0);
  m_List.Redraw();
  m_bReady = 1;
  // EnableNumbers reads the check boxes, so it runs after DataToCtrlAll has set them.
  EnableNumbers();
}

void DLG_ENEMY_SET::BindControls() {
  cPutEnemy& r = *m_lpRecord;
  MakeNameList(m_vEnemyRows, g_EnemyTable, "未設定", 0, 1, 3, 0);
  BindCtrl(this, m_Enemy, ComboSetup<int>{IDC_ES_ENEMY, &r.m_nEnemy, nullptr, &m_vEnemyRows});
  BindCtrl(this, m_Group, CheckSetup<int>{IDC_ES_GROUP, &r.m_bGroup});
  BindCtrl(this, m_GroupNumber, EditValSetup<int>{IDC_ES_GROUPNUMBER, &r.m_nGroup, 1, 100, IDC_ES_GROUPSPIN, 1});
  BindCtrl(this, m_CharaId, CheckSetup<int>{IDC_ES_CHARAID, &r.m_bCharaId});
  BindCtrl(this, m_CharaNumber,
           EditValSetup<int>{IDC_ES_CHARANUMBER, &r.m_nCharaId, 1, 999, IDC_ES_CHARASPIN, 1});
  m_List.Attach(this, m_Setup);
  // The menu uses the same cut, copy, paste, insert and delete ids as the enemy palette's list
  // menu.
  m_List.SetMenu(kListMenu, 40027, 40024, 40025, 0, 40070, 0, 40029);
  // Ctrl+I inserts through the entry dialog only.
  m_List.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
  AddCtrl(&m_List);
  MakeNameList(m_vTemplateRows, g_MoveAITemplates, nullptr, 0, 0, 0, 0);
  BindCtrl(this, m_Template, ComboSetup<int>{IDC_ES_TEMPLATE, &m_nTemplate, nullptr, &m_vTemplateRows});
  m_Template.SetLookUp();
}

INT_PTR DLG_ENEMY_SET::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A right-click on the list selects the row under the cursor before showing the menu; every
  // other message goes to the modal procedure.
  if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == m_List.Window()) {
    ShowListMenu(lParam);
    return 1;
  }
  return ModalDlgProc(hwnd, message, wParam, lParam);
}

void DLG_ENEMY_SET::ShowListMenu(LPARAM lParam) {
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  m_List.SelectAtPoint(point);
  SetFocus(m_List.Window());
  TrackPopupMenu(m_List.PopupMenu(), TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
}

void DLG_ENEMY_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  // Commands 1006 and 1007 return before any list or command handling.
  if (id == 1006) {
    Confirm();
    return;
  }
  if (id == 1007) {
    Close(0);
    return;
  }
  if (id == IDC_ES_LIST && HIWORD(wParam) == LBN_SELCHANGE) m_List.OnSelChange();
  if (id == IDC_ES_LIST && HIWORD(wParam) == LBN_DBLCLK) EditEntry();
  // Commands that RunCommand doesn't take are offered to the list as its key and menu commands.
  if (!RunCommand(id)) {
    m_List.OnKeyCommand(static_cast<WORD>(id));
    m_List.OnMenuCommand(static_cast<WORD>(id));
  }
  // Once the dialog is ready, the number fields follow their check boxes after any command,
  // including a click on one of them.
  if (m_bReady) EnableNumbers();
  RedrawList();
}

// The commands that open a dialog or ask; 1 when id was one of them.
int DLG_ENEMY_SET::RunCommand(int id) {
  switch (id) {
    case IDC_ES_INSERT:
    case 40069:  // Ctrl+I
    case 40070:  // the menu's insert
      InsertEntry();
      return 1;
    case IDC_ES_EDIT:
      EditEntry();
      return 1;
    case IDC_ES_DELETE:
      m_List.Delete(-1, 0);
      return 1;
    case IDC_ES_LOAD:
      LoadTemplate();
      return 1;
    case IDC_ES_OVERWRITE:
      OverwriteTemplate();
      return 1;
    case IDC_ES_NEW:
      NewTemplate();
      return 1;
    case IDC_ES_REORDER:
      ReorderTemplates();
      return 1;
    default:
      return 0;
  }
}

void DLG_ENEMY_SET::EnableNumbers() {
  // The group number is enabled only while the group box is checked, and the character number only
  // while the character-id box is checked.
  m_GroupNumber.Enable(SendMessageA(m_Group.Window(), BM_GETCHECK, 0, 0) == BST_CHECKED);
  m_CharaNumber.Enable(SendMessageA(m_CharaId.Window(), BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void DLG_ENEMY_SET::EditEntry() {
  const int index = m_List.GetDataPos();
  if (index == -1) return;
  // The entry dialog is handed a pointer into m_vWork, and only OK rebuilds the list text.
  if (DLG_MOVEAI::RunModal(0, this, m_lpWindowList, &m_vWork[index])) {
    m_List.RebuildText();
    m_List.Redraw();
  }
}

void DLG_ENEMY_SET::InsertEntry() {
  // An inserted row whose entry dialog is cancelled is erased again.
  if (!m_List.Insert()) return;
  const int index = m_List.GetDataPos();
  if (index == -1) return;
  if (DLG_MOVEAI::RunModal(0, this, m_lpWindowList, &m_vWork[index])) {
    m_List.RebuildText();
    m_List.Redraw();
    return;
  }
  m_vWork.erase(m_vWork.begin() + index);
  m_List.RebuildText();
  m_List.Redraw();
}

void DLG_ENEMY_SET::LoadTemplate() {
  const int chosen = m_Template.GetSelValue();
  // The unsigned compare also rejects a negative selection.
  if (static_cast<unsigned>(chosen) >= g_MoveAITemplates.size()) {
    ErrorBoxText(kNoTemplate);
    return;
  }
  // The user is asked only when there are rows to lose.
  if (!m_vWork.empty() &&
      !AskYesNo(m_hWnd, "現在の設定は破棄されます。\nよろしいですか？\n", "移動AIテンプレートの読込"))
    return;
  // m_vWork is replaced; the record's vector is not written here.
  m_vWork = g_MoveAITemplates[chosen].m_aMoveAI;
  m_List.SelectOnly(0, 0);
  m_List.RebuildText();
  m_List.Redraw();
}

void DLG_ENEMY_SET::OverwriteTemplate() {
  const int chosen = m_Template.GetSelValue();
  if (static_cast<unsigned>(chosen) >= g_MoveAITemplates.size()) {
    ErrorBoxText(kNoTemplate);
    return;
  }
  std::string question;
  StrFormat(question, "「%s」を上書きします。\nよろしいですか？\n", g_MoveAITemplates[chosen].m_strName.c_str());
  if (!AskYesNo(m_hWnd, question, "移動AIテンプレートの上書き保存")) return;
  // The template takes the work rows at once and the templates are saved, even if this dialog is
  // later cancelled.
  g_MoveAITemplates[chosen].m_aMoveAI = m_vWork;
  DLG_MOVEAITEMPLATE::SaveTemplates();
}

void DLG_ENEMY_SET::NewTemplate() {
  // At most 999 templates are allowed.
  if (static_cast<int>(g_MoveAITemplates.size()) >= kMaxTemplates) {
    ErrorBoxPrintf("%d個までしか保存できません！", kMaxTemplates);
    return;
  }
  // The list box always holds its append line, so an empty list saves too.
  if (SendMessageA(m_List.Window(), LB_GETCOUNT, 0, 0) <= 0) return;
  // The template dialog opens on a copy of all templates plus one new entry holding the work rows,
  // at that last entry.
  m_vTemplateWork = g_MoveAITemplates;
  m_vTemplateWork.push_back(cMoveAITemplate());
  m_vTemplateWork.back().m_aMoveAI = m_vWork;
  RunTemplateDialog(static_cast<int>(m_vTemplateWork.size()) - 1);
}

void DLG_ENEMY_SET::ReorderTemplates() {
  m_vTemplateWork = g_MoveAITemplates;
  RunTemplateDialog(0);
}

void DLG_ENEMY_SET::RunTemplateDialog(int first) {
  DLG_MOVEAITEMPLATE::RunModal(0, this, m_lpWindowList, &m_vTemplateWork, first);
  // The combo is refilled from g_MoveAITemplates after the template dialog returns, whatever its
  // result.
  RefillTemplates();
}

void DLG_ENEMY_SET::RefillTemplates() {
  MakeNameList(m_vTemplateRows, g_MoveAITemplates, nullptr, 0, 0, 0, 0);
  m_Template.SetList(&m_vTemplateRows, nullptr);
}

void DLG_ENEMY_SET::Confirm() {
  // The snapshot is taken before CtrlToDataAll writes the controls into the record, so an undo
  // brings the enemy back as it was.
  PushUndoSnapshot();
  CtrlToDataAll();
  Close(1);
}
