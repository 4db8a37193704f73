// The base of every action kind's dialog: binds the dialog to the chooser's
// working copy of the action, sizes the action's parameters to its kind and
// gives the common OK and Cancel. A kind dialog derives from
// DLG_EACT_BASE<itself> and is built as D(resource, chooser).
#pragma once

#include "datamodel/event_act.h"
#include "editor/events/dlg_eventact.h"
#include "framework/dlg_base.h"

// Resizes the action's int and text parameters to its kind's counts: the
// leading values stay, new ones are 0 or empty, surplus ones go. A kind
// outside the table leaves both empty.
void SizeActionParams(cEventAct& action);

template <typename T>
class DLG_EACT_BASE : public DLG_BASE<T> {
 public:
  DLG_EACT_BASE(int resourceId, DLG_EVENTACT* chooser)
      : DLG_BASE<T>(resourceId, chooser, 1, chooser->m_lpWindowList, chooser->m_lpAnchor, 1),
        m_lpCurAction(chooser->m_lpCurAction),
        m_bNewAction(chooser->m_bNewAction) {
    SizeActionParams(*m_lpCurAction);
  }

  // Updates the enabled controls from the current values; run once when
  // the dialog opens and after every user change.
  virtual void Refresh() {}

  // Hides the drawing picture; a kind dialog attaches its wrappers after
  // this, loads them, calls Refresh and sets m_bReady.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(this->m_hWnd, 1075), SW_HIDE);
  }
  // OK stores every wrapper into the chooser's copy and closes with 1;
  // Cancel closes with 0; a user change refreshes.
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    int changed = this->GetChangedCtrlId(wParam);
    this->ModalOnCommand(wParam, lParam);
    if (this->m_bReady && this->m_hWnd && changed) Refresh();
  }

  // The chooser's working copy, never the page's action itself.
  cEventAct* m_lpCurAction;
  // 1 when the action was just inserted (the kind writes its defaults).
  int m_bNewAction;
};
