// The one global instance pointer of a dialog class and the static dialog
// procedure that forwards to it. DLG_BASE<T> keeps both; a dialog class
// never touches them itself.
#pragma once

#include "framework/dlg_class.h"
#include "platform/core/process_reset.h"

template <typename T>
struct DialogInstance {
  // Reads as a T*. It holds the base pointer because the base sets it while
  // T is still being built, when no T* can be formed yet. Not an owner.
  class Pointer {
   public:
    operator T*() const { return static_cast<T*>(m_lpDialog); }
    T* operator->() const { return *this; }
    // The object the static procedure forwards to.
    DLG_CLASS* Dialog() const { return m_lpDialog; }
    void Set(DLG_CLASS* dialog) { m_lpDialog = dialog; }

   private:
    DLG_CLASS* m_lpDialog = nullptr;
  };

  // Registers the clearing of s_lpInstance with the process reset.
  static Pointer RegisteredPointer() {
    AddProcessResetPart(RESET_FRAMEWORK, [] { s_lpInstance.Set(nullptr); });
    return Pointer();
  }

  // The open (or last built) instance of T; null once its window is gone.
  // Registers its own clearing with the process reset when the class is
  // first used.
  static inline Pointer s_lpInstance = RegisteredPointer();

  // Forwards every message to the instance's DlgProc, unchanged, as a
  // running procedure; clears the pointer when the instance's window is
  // destroyed.
  static INT_PTR CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DLG_CLASS* dialog = s_lpInstance.Dialog();
    if (!dialog) return 0;
    ProcedureScope running(dialog);
    INT_PTR result = dialog->DlgProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY && s_lpInstance.Dialog() == dialog) s_lpInstance.Set(nullptr);
    return result;
  }
};
