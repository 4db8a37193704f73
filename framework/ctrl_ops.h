// Dialog-side operations on a vector of wrappers of one type: attach them
// all, find one by control id, enable or show them.
#pragma once

#include "datamodel/containers.h"
#include "framework/ctrl_class.h"
#include "framework/dlg_class.h"
#include "reportlog/report_log.h"

// Logs an unknown control id (the error-context box, silent in both
// programs). The main window stays: a missing id is a programming slip that
// must not end the editor.
void ReportUnknownCtrlId(unsigned int id);

// Attaches every element with its own setup record, in index order, and
// appends it to the dialog's control list. Gives the number of elements.
// The vector must not be resized afterwards.
template <typename T>
int AddCtrls(DLG_CLASS* dialog, VECTOR_CLASS<T>& ctrls) {
  for (T& ctrl : ctrls) {
    ctrl.Attach(dialog, ctrl.m_Setup);
    dialog->AddCtrl(&ctrl);
  }
  return static_cast<int>(ctrls.size());
}

// The first element with the control id (16-bit compare); null, and the
// id logged, when there is none.
template <typename T>
T* FindCtrl(VECTOR_CLASS<T>& ctrls, int id) {
  for (T& ctrl : ctrls)
    if (ctrl.Id() == static_cast<WORD>(id)) return &ctrl;
  ReportUnknownCtrlId(static_cast<WORD>(id));
  return nullptr;
}

template <typename T>
void EnableCtrl(VECTOR_CLASS<T>& ctrls, int id, BOOL flag) {
  if (T* ctrl = FindCtrl(ctrls, id)) ctrl->Enable(flag);
}

template <typename T>
void EnableCtrls(VECTOR_CLASS<T>& ctrls, BOOL flag) {
  for (T& ctrl : ctrls) ctrl.Enable(flag);
}

template <typename T>
void ShowCtrl(VECTOR_CLASS<T>& ctrls, int id, int flag) {
  if (T* ctrl = FindCtrl(ctrls, id)) ctrl->Show(flag);
}
