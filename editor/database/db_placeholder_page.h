// A page of the database sheet whose editor is not built yet: its template
// carries the tab's caption and nothing else, and its Apply changes nothing.
// One class per tab, so each keeps its own instance pointer.
#pragma once

#include "editor/database/db_page.h"
#include "framework/dlg_base.h"

template <int Tab>
class DB_PLACEHOLDER_PAGE : public DLG_BASE<DB_PLACEHOLDER_PAGE<Tab>>, public DB_PAGE {
 public:
  DB_PLACEHOLDER_PAGE(int resourceId, DLG_CLASS* parent, WindowList* list)
      : DLG_BASE<DB_PLACEHOLDER_PAGE<Tab>>(resourceId, parent, 2, list) {}

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT handled = this->WndProc(hwnd, message, wParam, lParam);
    if (message == WM_NOTIFY) return 1;
    return handled ? 1 : 0;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    this->RedrawList();
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    this->m_bReady = 1;
  }
  DLG_CLASS* Dialog() override { return this; }
  int Apply() override { return 0; }
};
