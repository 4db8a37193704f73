// A kind dialog made only of wrapper vectors: numeric edits, combo boxes
// and check boxes bound to the action's parameters. Its OnInitDialog
// attaches them in that order, loads them, runs Refresh and marks the
// dialog ready; OK, Cancel and the refresh after a user change come from
// DLG_EACT_BASE.
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_ops.h"

template <typename T>
class DLG_EACT_SHARED : public DLG_EACT_BASE<T> {
 public:
  DLG_EACT_SHARED(int resourceId, DLG_EVENTACT* chooser) : DLG_EACT_BASE<T>(resourceId, chooser) {}

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_EACT_BASE<T>::OnInitDialog(wParam, lParam);
    AddCtrls(this, m_vEdit);
    AddCtrls(this, m_vCombo);
    AddCtrls(this, m_vCheck);
    this->DataToCtrlAll();
    this->Refresh();
    this->m_bReady = 1;
  }

  // Int parameter k of the action being edited.
  int& Param(int k) { return this->m_lpCurAction->m_vInt.At(k); }
  // A numeric edit with its up-down control, bound to int parameter k.
  void AddEdit(int id, int spin, int k, int minimum, int maximum) {
    m_vEdit.emplace_back();
    m_vEdit.back().m_Setup = {id, &Param(k), minimum, maximum, static_cast<WORD>(spin), 1};
  }
  // A combo box bound to int parameter k: rows from a word list or a text
  // vector, row r standing for the value r + base.
  void AddCombo(int id, int k, const char* const* words, VECTOR_CLASS<std::string>* texts, int base) {
    m_vCombo.emplace_back();
    m_vCombo.back().m_Setup = {id, &Param(k), words, texts, base, nullptr};
  }
  // A check box bound to int parameter k.
  void AddCheck(int id, int k) {
    m_vCheck.emplace_back();
    m_vCheck.back().m_Setup = {id, &Param(k)};
  }

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEdit;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
};
