// The shape every table page of the database sheet shares: a working copy
// of one global table, an edit buffer bound to the field controls, a record
// list over the working copy with new, clear, count, cut, copy and paste,
// and the fixed order of steps on a command, on activation and on Apply.
// A page derives from DB_LIST_PAGE<Page, Record>, declares its wrapper
// vectors and fills them in its constructor, and overrides the hooks below.
#pragma once

#include <string>

#include "editor/database/db_page.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"
#include "framework/input_dialogs.h"
#include "platform/ui/commctrl.h"

// Ids shared by the list pages.
enum DbListPageId {
  IDC_DB_NEW = 1066,
  IDC_DB_CLEAR = 1067,
  IDC_DB_COUNT = 11071,
  IDC_DB_TITLE = 1075,
  IDA_DB_LIST = 132,
  IDM_DB_LIST = 170,
};

template <class D, class T>
class DB_LIST_PAGE : public DLG_BASE<D>, public DB_PAGE {
 public:
  // table: the global table; start: its first shown entry (entries before
  // it are never shown or changed). The table is grown to start + 1.
  DB_LIST_PAGE(int resourceId, DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<T>* table, int listId,
               typename ListSetup<T>::RowTextFn rowText, int start = 1)
      : DLG_BASE<D>(resourceId, parent, 2, list), m_lpTable(table) {
    this->SetLayout(0, 0, 100, 100, 640, 480, WS_CHILD, 0, 0, 0, 0, 0);
    while (static_cast<int>(table->size()) < start + 1) table->push_back(T());
    m_vWork = *table;
    m_ListSetup.nID = listId;
    m_ListSetup.lpSrcVector = table;
    m_ListSetup.lpVector = &m_vWork;
    m_ListSetup.lpCurrent = &m_Current;
    m_ListSetup.bNumber = 1;
    m_ListSetup.nMin = 1;
    m_ListSetup.nMax = 999;
    m_ListSetup.nStart = start;
    m_ListSetup.lpfnRowText = rowText;
  }

  DLG_CLASS* Dialog() override { return this; }
  // Apply copies the working table alone: the fields reach it as they change.
  bool HoldsEdits() override { return m_List.Changed() != 0; }

  // Renumbers the working table; copies it over the global table once the
  // page has had its window.
  int Apply() override {
    if constexpr (requires(T record) { record.m_nId; }) Renumber(&T::m_nId);
    if (!m_bShown) return 0;
    m_List.CtrlToData();
    return 1;
  }

  // The working table := the stored one, the edit buffer := its row.
  void TakeStored() override {
    m_vWork = *m_lpTable;
    if (m_bShown) m_List.SyncCurrent();
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(this->m_hWnd, IDC_DB_TITLE), SW_HIDE);
    m_List.Attach(this, m_ListSetup);
    this->AddCtrl(&m_List);
    AddPageCtrls();
    m_CountButton.Attach(this, CtrlIdSetup{IDC_DB_COUNT});
    this->AddAccelerators(m_List.Window(), IDA_DB_LIST);
    m_List.SetKeyCommands(40030, 40031, 40032, 40082, 0, 40083, 0);
    m_List.SetMenu(IDM_DB_LIST, 40027, 40024, 40025, 0, 0, 40081, 0);
    OnSetActive();
    m_List.SetCurSel(0, 1);
    this->DataToCtrlAll();
    EnableRules();
    this->m_bReady = 1;
    m_bShown = 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    ReturnTrue(wParam);
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    m_bEndCommand = 0;
    if (RunListCommand(id, code)) this->RefreshExcept(0, &m_List);
    if (m_bEndCommand) return;
    if (m_List.OnKeyCommand(id) || m_List.OnMenuCommand(id)) this->RefreshExcept(0, &m_List);
    if (this->m_bReady) {
      EnableRules();
      if (this->GetChangedCtrlId(wParam)) StoreFields();
    }
    AfterCommand();
    this->RedrawList();
    SendMessageA(GetParent(this->m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(this->m_hWnd), 0);
  }

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT handled = this->WndProc(hwnd, message, wParam, lParam);
    if (this->IsRightClicked()) {
      POINT point{};
      GetCursorPos(&point);
      if (m_List.SelectAtPoint(point))
        this->ShowPopupMenu(m_List.PopupMenu());
      else
        OnOtherRightClick(point);
    }
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) OnSetActive();
      if (header && header->code == static_cast<UINT>(PSN_APPLY)) OnSheetApply(hwnd);
      return 1;
    }
    return handled ? 1 : 0;
  }

  // Edit buffer := the selected entry; after a save the whole page reloads.
  void OnSetActive() {
    int index = m_List.GetDataPos();
    if (index < 0) index = m_ListSetup.nStart;
    if (index < static_cast<int>(m_vWork.size())) m_Current = m_vWork[static_cast<size_t>(index)];
    if (this->m_bRefresh) {
      this->DataToCtrlAll();
      FitToDatabase();
      this->m_bRefresh = 0;
      EnableRules();
    }
    OnActivated();
  }

  VECTOR_CLASS<T> m_vWork;
  T m_Current;
  CTRL_LIST_CLASS<T> m_List;
  ListSetup<T> m_ListSetup;
  VECTOR_CLASS<T>* m_lpTable = nullptr;
  // Set once the page has had its window; Apply copies only then.
  int m_bShown = 0;

 protected:
  // Adds the page's wrapper vectors to the control list, in load order.
  virtual void AddPageCtrls() {}
  // The page's enable rules.
  virtual void EnableRules() {}
  // The page's own command ids.
  virtual void OnPageCommand(WORD, WORD) {}
  // Runs at the end of every command (previews).
  virtual void AfterCommand() {}
  // PSN_APPLY: only the page that saves the sheet handles it.
  virtual void OnSheetApply(HWND) {}
  // The end of every activation.
  virtual void OnActivated() {}
  // Set by OnPageCommand: the command ends there, without the steps that
  // follow every command.
  int m_bEndCommand = 0;
  // A completed right click that selected no row of the record list.
  virtual void OnOtherRightClick(POINT) {}
  // Sets each working row's number field to its index, the edit buffer's
  // too: it is the current row's copy, and the next store writes it back.
  void Renumber(int T::*number) {
    for (size_t i = 0; i < m_vWork.size(); ++i) m_vWork[i].*number = static_cast<int>(i);
    const int row = m_bShown ? m_List.GetDataPos() : -1;
    if (row >= 0 && row < static_cast<int>(m_vWork.size())) m_Current.*number = row;
  }

 private:
  int RunListCommand(WORD id, WORD code) {
    if (id == IDC_DB_NEW) return m_List.Append();
    if (id == IDC_DB_CLEAR) return m_List.Clear();
    if (id == IDC_DB_COUNT) return AskCount();
    if (id == m_ListSetup.nID) return code == LBN_SELCHANGE ? (m_List.OnSelChange(), 1) : 0;
    OnPageCommand(id, code);
    return 0;
  }
  int AskCount() {
    int count = static_cast<int>(m_vWork.size()) - m_ListSetup.nStart;
    if (!InputValueDialog(this, this->m_lpWindowList, &count, 1, 999, "データ数", &m_CountButton, 0)) return 0;
    return m_List.SetCount(count);
  }
  // Every field into the edit buffer, then the edit buffer into its row.
  void StoreFields() {
    for (CTRL_CLASS* c : this->Ctrls())
      if (c->Kind() != CTRL_KIND_LIST) c->CtrlToData();
    m_List.StoreCurrent();
  }

  CTRL_BUTTON_CLASS m_CountButton;
};
