// The layer every concrete dialog derives from: DLG_BASE<T> gives T its
// global instance pointer (T::Instance::s_lpInstance) and its static dialog
// procedure, the default modal procedures, and the closing of a window
// still open when the object dies. A dialog is a resource id, its controls
// and its handlers:
//
//   class DLG_NAME : public DLG_BASE<DLG_NAME> {
//    public:
//     explicit DLG_NAME(cRecord* record)
//         : DLG_BASE(kTemplate, nullptr, 1, nullptr) {
//       m_Strs.resize(1);
//       m_Strs[0].m_Setup.nId = kNameId;          // control id
//       m_Strs[0].m_Setup.lpField = &record->m_strName;
//     }
//     void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
//       DLG_CLASS::OnInitDialog(wParam, lParam);
//       AddCtrls(this, m_Strs);
//       DataToCtrlAll();
//       m_bReady = 1;
//     }
//     VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
//   };
//   ...
//   INT_PTR ok = DLG_NAME::RunModal(0, &record);   // 1 on OK, 0 otherwise
//
// OK (1006) stores every wrapper and closes with 1; Cancel (1007) and the
// close box close with 0; IDOK and IDCANCEL are passed over, as in every
// modal dialog of the editor. A dialog that needs more overrides OnCommand
// (ending in ModalOnCommand, or in RedrawList for its own ids) or DlgProc
// (calling WndProc first). A modeless dialog or a property-sheet page
// overrides DlgProc with its own procedure.
//
// The instance pointer is set when a T is built and each time it is run,
// and cleared when its window is destroyed or the object dies, so at most
// one instance of a class is open at a time. It does not own the object:
// RunModal, a member or a local does.
#pragma once

#include <new>
#include <utility>

#include "framework/dialog_instance.h"
#include "framework/dlg_class.h"
#include "reportlog/report_log.h"

template <typename T>
class DLG_BASE : public DLG_CLASS {
 public:
  using Instance = DialogInstance<T>;

  DLG_BASE(int resourceId, DLG_CLASS* parent, int kind, WindowList* list)
      : DLG_CLASS(resourceId, parent, kind, list) {
    Bind();
  }
  // Placed at the anchor control (centred on it when centre is set).
  DLG_BASE(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre)
      : DLG_CLASS(resourceId, parent, kind, list, anchor, centre) {
    Bind();
  }
  // Unbinds first, so the closing window's messages never reach a T that
  // is gone.
  ~DLG_BASE() override {
    if (Instance::s_lpInstance.Dialog() == this) Instance::s_lpInstance.Set(nullptr);
    CloseBeforeDelete();
  }

  // Default: the simple modal procedure (WM_CLOSE closes with 0).
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return ModalDlgProc(hwnd, message, wParam, lParam);
  }
  // Default: OK stores every wrapper and closes with 1, Cancel closes with 0.
  void OnCommand(WPARAM wParam, LPARAM lParam) override { ModalOnCommand(wParam, lParam); }

  // Builds a T from args, runs it modally with the run flags and deletes
  // it; the value given to Close (0 when it could not be built).
  template <typename... Args>
  static INT_PTR RunModal(int flags, Args&&... args) {
    T* dialog = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!dialog) {
      OutOfMemoryExit();
      return 0;
    }
    INT_PTR result = dialog->DoModal(flags);
    delete dialog;
    return result;
  }

 protected:
  void BindInstance() override { Bind(); }

 private:
  void Bind() {
    Instance::s_lpInstance.Set(this);
    m_lpStaticProc = &Instance::StaticProc;
  }
};
