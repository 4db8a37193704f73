// The shape the system pages of the database sheet share: every control is
// bound straight to a field of g_System and stores into it only when the
// sheet's save runs Apply. After a save the page reloads once when it next
// becomes active. A page derives from DB_SYSTEM_PAGE<Page>, binds its
// controls in its constructor through the Add helpers (attach order = call
// order per wrapper type) and overrides the hooks below.
#pragma once

#include <string>
#include <vector>

#include "datamodel/containers.h"
#include "datamodel/system.h"
#include "editor/database/db_page.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_ops.h"
#include "framework/dlg_base.h"
#include "platform/ui/commctrl.h"

// A check box that enables one control while it is ticked.
struct EnablePair {
  WORD wCheck;
  WORD wTarget;
};

// A menu command row: check box to its shown flag, edit to its name;
// enables: the check box enables the edit.
struct CmdRow {
  WORD wCheck;
  WORD wEdit;
  VECTOR_CLASS<cCmd> cSystem::*lpList;
  int nIndex;
  int nChars;
  int bEnables;
};

// An edit bound to one system text.
struct TextRow {
  WORD wEdit;
  int nText;
  int nChars;
};

template <class D>
class DB_SYSTEM_PAGE : public DLG_BASE<D>, public DB_PAGE {
 public:
  // redrawLists: the command step ends by redrawing list controls.
  DB_SYSTEM_PAGE(int resourceId, DLG_CLASS* parent, WindowList* list, int redrawLists)
      : DLG_BASE<D>(resourceId, parent, 2, list), m_bRedrawLists(redrawLists) {
    this->SetLayout(0, 0, 100, 100, 640, 480, WS_CHILD, 0, 0, 0, 0, 0);
  }

  DLG_CLASS* Dialog() override { return this; }

  // Stores every control into its field once the page has its window.
  int Apply() override {
    if (!this->m_hWnd) return 0;
    this->CtrlToDataAll();
    return 1;
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(this, m_Strs);
    AddCtrls(this, m_Ints);
    AddCtrls(this, m_Doubles);
    AddCtrls(this, m_Shorts);
    AddCtrls(this, m_Checks);
    AddCtrls(this, m_Combos);
    OnSetActive();
    this->DataToCtrlAll();
    UpdateEnable();
    this->m_bReady = 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    if (this->m_bReady && EnablesOn(LOWORD(wParam))) UpdateEnable();
    if (m_bRedrawLists) this->RedrawList();
    SendMessageA(GetParent(this->m_hWnd), PSM_CHANGED, reinterpret_cast<WPARAM>(this->m_hWnd), 0);
  }

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT handled = this->WndProc(hwnd, message, wParam, lParam);
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) {
        OnSetActive();
        return 1;
      }
    }
    if (message == WM_DESTROY) return 1;
    return handled ? 1 : 0;
  }

  // After a save: every control reloaded once from its field.
  void OnSetActive() {
    if (!this->m_bRefresh) return;
    this->RefreshAll(0);
    this->m_bRefresh = 0;
    OnReloaded();
  }

  // Sets the enabled state of controls from the state of others.
  virtual void UpdateEnable() { EnableByPairs(m_Pairs.data(), static_cast<int>(m_Pairs.size())); }

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Ints;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<double>> m_Doubles;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<short>> m_Shorts;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;

 protected:
  // The end of a reload after a save (name lists, enabling).
  virtual void OnReloaded() {}
  // Whether a command from this control id re-runs UpdateEnable.
  virtual bool EnablesOn(WORD) { return true; }

  // A one-line game text: chars visible characters, a double-byte one
  // counting one.
  void AddText(int id, std::string* field, int chars) { AddStr(id, field, chars, 1); }
  // A one-line text counted in bytes.
  void AddBytes(int id, std::string* field, int bytes) { AddStr(id, field, bytes, 0); }
  void AddInt(int id, WORD spin, int* field, int low, int high) {
    m_Ints.push_back(CTRL_EDITVAL_CLASS<int>());
    m_Ints.back().m_Setup = {id, field, low, high, spin, 1};
  }
  void AddDouble(int id, WORD spin, double* field, double low, double high, double step) {
    m_Doubles.push_back(CTRL_EDITVAL_CLASS<double>());
    m_Doubles.back().m_Setup = {id, field, low, high, spin, step};
  }
  void AddShort(int id, WORD spin, short* field, short low, short high) {
    m_Shorts.push_back(CTRL_EDITVAL_CLASS<short>());
    m_Shorts.back().m_Setup = {id, field, low, high, spin, 1};
  }
  void AddCheck(int id, int* field) {
    m_Checks.push_back(CTRL_CHECK_CLASS<int>());
    m_Checks.back().m_Setup = {id, field};
  }
  void AddCombo(int id, int* field, const char* const* labels, VECTOR_CLASS<std::string>* names, int base) {
    m_Combos.push_back(CTRL_COMBO_CLASS<int>());
    ComboSetup<int>& setup = m_Combos.back().m_Setup;
    setup.nId = id;
    setup.lpField = field;
    setup.lpNames = labels;
    setup.lpNameVector = names;
    setup.nBase = base;
  }
  // Command rows in table order; a command the list does not hold gets
  // no controls. Enabling rows join the pairs of UpdateEnable.
  template <size_t N>
  void AddCmds(const CmdRow (&rows)[N]) {
    for (const CmdRow& row : rows) {
      VECTOR_CLASS<cCmd>& list = g_System.*row.lpList;
      if (row.nIndex >= static_cast<int>(list.size())) continue;
      AddCheck(row.wCheck, &list.At(row.nIndex).m_bEnabled);
      AddText(row.wEdit, &list.At(row.nIndex).m_strText, row.nChars);
      if (row.bEnables) m_Pairs.push_back({row.wCheck, row.wEdit});
    }
  }
  template <size_t N>
  void AddTexts(const TextRow (&rows)[N]) {
    for (const TextRow& row : rows) AddText(row.wEdit, &g_System.m_vText.At(row.nText), row.nChars);
  }
  void EnableByPairs(const EnablePair* pairs, int count) {
    for (int i = 0; i < count; ++i) EnableId(pairs[i].wTarget, Ticked(pairs[i].wCheck));
  }
  BOOL Ticked(int id) { return IsDlgButtonChecked(this->m_hWnd, id) == BST_CHECKED; }
  // The wrapper of the id (edits take their up-down along).
  void EnableId(int id, BOOL flag) {
    for (CTRL_CLASS* c : this->Ctrls())
      if (c->Id() == static_cast<WORD>(id)) {
        c->Enable(flag);
        return;
      }
    EnableWindow(GetDlgItem(this->m_hWnd, id), flag);
  }

 private:
  void AddStr(int id, std::string* field, int chars, int messageMode) {
    m_Strs.push_back(CTRL_EDITSTR_CLASS());
    EditStrSetup& setup = m_Strs.back().m_Setup;
    setup.nId = id;
    setup.lpField = field;
    setup.nMaxLength = chars + 1;
    setup.nLineChars = chars;
    setup.nLines = 1;
    setup.bMessageMode = messageMode;
  }

  int m_bRedrawLists = 0;
  std::vector<EnablePair> m_Pairs;
};
