// What the ally and enemy pages share beyond the list-page shape: the
// character fields with their enable rules and reference stats, and one
// sub-list over a vector of the edit buffer (learnable skills, battle AI)
// with its insert, edit and delete buttons, its keys, its popup menu and
// its record dialog. Every change of the sub-list is written back into the
// selected record at once.
#pragma once

#include <string>

#include "datamodel/chara.h"
#include "editor/database/chara_fields.h"
#include "editor/database/db_list_page.h"
#include "editor/database/prop_database.h"
#include "framework/ctrl_ops.h"

// Resources of a sub-list.
enum DbSubListId {
  IDA_DB_SUBLIST = 130,
  IDM_DB_SUBLIST = 169,
};

// The ids that differ between the two pages.
struct CharaPageIds {
  int nList;        // the record list
  int nRandomList;  // the random-name-list combo
  int nTiming;      // growth timing and its spin
  int nTimingSpin;
  int nSubList;  // the sub-list and its three buttons
  int nInsert;
  int nEdit;
  int nDelete;
  int nSubDialog;  // the sub-list's record dialog
  int nSubMax;     // the most entries of the sub-list
};

template <class D, class T, class S, class SD>
class DB_CHARA_PAGE : public DB_LIST_PAGE<D, T> {
 public:
  // sub: the edit buffer's vector that the sub-list shows.
  DB_CHARA_PAGE(int resourceId, DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<T>* table,
                const CharaPageIds& ids, VECTOR_CLASS<S> T::*sub, typename ListSetup<S>::RowTextFn subRowText)
      : DB_LIST_PAGE<D, T>(resourceId, parent, list, table, ids.nList, RowText),
        m_Fields(&this->m_Current, ids.nRandomList, ids.nTiming, ids.nTimingSpin),
        m_Ids(ids) {
    ListSetup<S>& setup = m_SubList.m_Setup;
    setup.nID = ids.nSubList;
    setup.lpVector = &(this->m_Current.*sub);
    setup.nMin = 0;
    setup.nMax = ids.nSubMax;
    setup.lpfnRowText = subRowText;
    m_Fields.BuildClassNames();
  }
  ~DB_CHARA_PAGE() override { DeleteDialog(m_lpSubDialog); }

  // Both reference columns from the edit buffer.
  void ShowReferenceStats() { m_Fields.ShowReferenceStats(this->m_hWnd, Corrections()); }

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  CTRL_LIST_CLASS<S> m_SubList;
  CHARA_FIELDS m_Fields;
  // The sub-list's dialog while it runs.
  SD* m_lpSubDialog = nullptr;

 protected:
  // The enemy corrections in percent, or null.
  virtual const int* Corrections() { return nullptr; }
  // Item lists that need the sheet, built before the wrappers attach.
  virtual void BuildSheetLists() {}
  // Controls the page adds after the shared wrappers (the picture).
  virtual void AddMoreCtrls() {}
  // Rules beyond the shared ones.
  virtual void MoreEnableRules() {}
  // Name lists of the page's own combos, rebuilt after a save.
  virtual void RefreshMoreLists() {}

  // The random-name files the editor lent the sheet.
  const VECTOR_CLASS<std::string>* RandomNames() {
    auto* sheet = dynamic_cast<PROP_DATABASE*>(this->m_lpSheet);
    return sheet ? sheet->Media().lpRandomNames : nullptr;
  }

  void AddPageCtrls() override {
    m_SubList.Attach(this, m_SubList.m_Setup);
    this->AddCtrl(&m_SubList);
    m_Fields.SetRandomNames(RandomNames());
    // A save before the page's first show may have changed the classes.
    m_Fields.BuildClassNames();
    BuildSheetLists();
    AddCtrls(this, m_Vals);
    AddCtrls(this, m_Strs);
    AddCtrls(this, m_Checks);
    AddCtrls(this, m_Combos);
    AddMoreCtrls();
    this->AddAccelerators(m_SubList.Window(), IDA_DB_SUBLIST);
    m_SubList.SetKeyCommands(40040, 40035, 40038, 0, 40071, 0, 40039);
    m_SubList.SetMenu(IDM_DB_SUBLIST, 40075, 40076, 40077, 0, 40078, 0, 40079);
  }
  void EnableRules() override {
    m_Fields.UpdateEnable(this->m_hWnd);
    MoreEnableRules();
  }
  void AfterCommand() override {
    if (this->m_bReady) ShowReferenceStats();
  }
  void OnActivated() override { ShowReferenceStats(); }
  void FitToDatabase() override {
    if (!this->m_bReady) return;
    m_Fields.SetRandomNames(RandomNames());
    m_Fields.RefreshLists(m_Combos);
    RefreshMoreLists();
    m_SubList.RebuildText();
  }
  void OnOtherRightClick(POINT point) override {
    if (m_SubList.SelectAtPoint(point)) this->ShowPopupMenu(m_SubList.PopupMenu());
  }
  void OnPageCommand(WORD id, WORD code) override {
    if (id == m_Ids.nInsert && code == BN_CLICKED) return InsertEntry();
    if (id == m_Ids.nEdit && code == BN_CLICKED) return EditEntry();
    if (id == m_Ids.nDelete && code == BN_CLICKED) return DeleteEntries();
    if (id == m_Ids.nSubList) {
      if (code == LBN_SELCHANGE) m_SubList.OnSelChange();
      if (code == LBN_DBLCLK) EditEntry();
      return;
    }
    if (m_SubList.OnKeyCommand(id) || m_SubList.OnMenuCommand(id)) WriteBack();
  }

 private:
  static void RowText(std::string* text, int index, T* record) { CharaNameRowText(text, index, record); }

  void WriteBack() {
    m_SubList.RebuildText();
    this->m_List.StoreCurrent();
  }
  // A refused insert (the list is full) opens no dialog and is no edit.
  void InsertEntry() {
    const size_t before = m_SubList.m_lpVector->size();
    m_SubList.InsertWithDialog(m_lpSubDialog, m_Ids.nSubDialog, this->m_lpWindowList, 0, 1);
    if (m_SubList.m_lpVector->size() > before) WriteBack();
  }
  void EditEntry() {
    if (m_SubList.EditWithDialog(m_lpSubDialog, m_Ids.nSubDialog, this->m_lpWindowList, 0, 1)) WriteBack();
  }
  void DeleteEntries() {
    if (m_SubList.Delete(-1, 0)) WriteBack();
  }

  CharaPageIds m_Ids;
};
