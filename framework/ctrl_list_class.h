// The list control of every editor dialog that edits a table of records: a
// list box bound to a vector of records, one row per record (optionally
// numbered) and a trailing append line. It keeps a current-record object of
// the dialog equal to the current row's record, keeps the multiple
// selection, caret, anchor and scroll position across every rebuild of its
// rows, owns a copy buffer, and turns the editing keys into commands to its
// dialog. The editing operations are in ctrl_list_ops.h.
#pragma once

#include <new>
#include <string>
#include <type_traits>

#include "datamodel/containers.h"
#include "framework/ctrl_class.h"
#include "framework/dlg_class.h"
#include "reportlog/report_log.h"
#include "framework/window_list.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"

// The seven list operations, in the order the wrapper keeps their ids.
enum ListOp {
  LISTOP_CUT,
  LISTOP_COPY,
  LISTOP_PASTE,
  LISTOP_APPEND,
  LISTOP_INSERT,
  LISTOP_CLEAR,
  LISTOP_DELETE
};
inline constexpr int kListOpCount = 7;

// Set before Attach (every dialog declares one beside each list).
template <typename T>
struct ListSetup {
  using RowTextFn = void (*)(std::string* text, int index, T* record);

  int nID = 0;
  int nContainer = 1;  // 1: a VECTOR_CLASS; 0 (a LIST_CLASS) is refused
  int bMulti = 1;
  VECTOR_CLASS<T>* lpSrcVector = nullptr;  // copied in and out; null: lpVector is edited directly
  LIST_CLASS<T>* lpSrcList = nullptr;
  VECTOR_CLASS<T>* lpVector = nullptr;  // the edited vector
  LIST_CLASS<T>* lpList = nullptr;
  T* lpCurrent = nullptr;  // the dialog's copy of the current row's record
  int bNumber = 0;
  int nMin = 0;
  int nMax = 999;
  int nStart = 0;  // container index of the first shown record
  int bAppendLine = 1;
  int bNoSelection = 0;
  RowTextFn lpfnRowText = nullptr;
};

// Puts a record back into its defaults: the class's own reset where it has
// one (a placed enemy also leaves the map, a character takes its kind's
// defaults), else the plain clear.
template <typename T>
void ResetListRecord(T& record) {
  if constexpr (requires { record.ResetUnplaced(); }) {
    record.ResetUnplaced();
  } else if constexpr (requires { record.SetDefault(); }) {
    record.SetDefault();
  } else if constexpr (requires { record.Reset(); }) {
    record.Reset();
  } else if constexpr (serial_detail::IsVectorClass<T>::value) {
    record.clear();
  } else {
    record = T();
  }
}

template <typename T>
class CTRL_LIST_CLASS : public CTRL_CLASS {
 public:
  using Setup = ListSetup<T>;

  CTRL_LIST_CLASS();
  // A list is a plain member of its dialog: it holds a menu and may
  // subclass its list box, so it is not copied.
  CTRL_LIST_CLASS(const CTRL_LIST_CLASS&) = delete;
  CTRL_LIST_CLASS& operator=(const CTRL_LIST_CLASS&) = delete;
  ~CTRL_LIST_CLASS() override;

  // Binds the list box, subclasses it (once per list box), selects row 0
  // when there are records and shows the rows.
  void Attach(DLG_CLASS* dialog, const Setup& setup);
  // Copies the source vector in and keeps a valid current row.
  void DataToCtrl() override;
  // Copies the edited vector back to the source vector.
  void CtrlToData() override;
  // 1 when the edited vector differs from the source vector (a record
  // inserted for a dialog that still runs on it not counted).
  int Changed() override;
  // Puts the selection back after a change and turns redrawing on.
  void Redraw() override;
  void OnKillFocus() override;
  // Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+I and Delete become WM_COMMAND messages
  // with the key command ids to the owner.
  void OnKeyDown(WPARAM key, LPARAM lParam, int ctrlHeld) override;

  // Empties the list box, adds every row and the append line, then puts
  // back the top row and the selection.
  void RebuildText();
  // The current row (-1: none).
  int GetCurSel();
  // The container index of the current row; -1 for none or the append line.
  int GetDataPos();
  int IsAppendLine(int row) const;
  // Makes row current (added to a multiple selection); sync copies its
  // record to the current-record object.
  void SetCurSel(int row, int sync);
  // Makes row the only selected and current row.
  void SelectOnly(int row, int sync);
  void SyncCurrent();
  // Writes the current-record object back to its row; 0 without a record row.
  int StoreCurrent();
  // Reads the selection back after the user changed it; 1 on a record row.
  int OnSelChange();
  // Selects the row under a screen point (right click); 1 when it did.
  int SelectAtPoint(POINT screen);
  void SetKeyCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear, WORD del);
  void SetMenuCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear, WORD del);
  // Loads menu resource menuId, keeps its first popup and the menu ids.
  void SetMenu(int menuId, WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear, WORD del);
  int GetItemCount();
  // The number of record rows.
  int GetShownCount();
  static int CountSelected(const VECTOR_CLASS<int>& flags);
  int HasCopyData() const { return m_CopyVector.empty() ? 0 : 1; }

  // Editing operations (ctrl_list_ops.h): 1 on success, 0 (with a beep)
  // when refused.
  int Copy();
  int Cut();
  // Inserts the records of source in front of the current row, as many as
  // fit under the maximum.
  int Paste(VECTOR_CLASS<T>& source);
  int Append();
  int Insert();
  // Resets the selected records in place; never refused.
  int Clear();
  // Deletes the current row or every selected row (row -1), never below
  // the minimum; currentOnly deletes only the current row.
  int Delete(int row, int currentOnly);
  int SetCount(int n);
  // Copies the selected records into target.
  int CopyTo(VECTOR_CLASS<T>& target);
  void SelectNext(int sync);
  void SelectPrev(int sync);
  // Opens the record's edit dialog D modally on the current row. D is
  // built as D(resource id, owner dialog, 1, window list, anchor, centre);
  // mode 1 hides, mode 2 disables the other windows meanwhile. Gives the
  // dialog's result (0 without a record row).
  template <class D>
  INT_PTR EditWithDialog(D*& slot, int resourceId, WindowList* list, int mode, int anchored);
  // Inserts a record and edits it; a cancel removes it again. 0 on cancel,
  // 1 otherwise (also when the insert was refused).
  template <class D>
  int InsertWithDialog(D*& slot, int resourceId, WindowList* list, int mode, int anchored);
  // The dispatchers: run the operation whose key or menu id is id when the
  // list box has the focus; 1 when it ran and succeeded.
  int OnKeyCommand(WORD id);
  int OnMenuCommand(WORD id);

  int m_nCurSel = -1;
  int m_nAnchor = -1;
  VECTOR_CLASS<int> m_vSelFlags;
  int m_nPrevCurSel = -1;
  VECTOR_CLASS<int> m_vPrevSelFlags;
  int m_nTopIndex = 0;
  int m_nContainer = 1;
  int m_bMulti = 1;
  LIST_CLASS<T>* m_lpSrcList = nullptr;
  VECTOR_CLASS<T>* m_lpSrcVector = nullptr;
  VECTOR_CLASS<T>* m_lpVector = nullptr;
  LIST_CLASS<T>* m_lpList = nullptr;
  T* m_lpCurrent = nullptr;
  LIST_CLASS<T> m_CopyList;
  VECTOR_CLASS<T> m_CopyVector;
  T m_Blank{};
  int m_bNumber = 0;
  int m_nMin = 0;
  int m_nMax = 999;
  int m_bNoSelection = 0;
  int m_nStart = 0;
  int m_bAppendLine = 1;
  // The container index of the record InsertWithDialog inserted while its
  // dialog runs (-1: none).
  int m_nPendingRow = -1;
  WORD m_nKeyCmd[kListOpCount] = {40030, 40031, 40032, 40082, 40069, 40083, 40034};
  WORD m_nMenuCmd[kListOpCount] = {40027, 40024, 40025, 0, 40070, 40081, 40029};
  typename Setup::RowTextFn m_lpfnRowText = nullptr;
  std::string m_strAppendLine;
  // For AddCtrls; dialogs usually keep their own setup beside the list.
  Setup m_Setup;

 private:
  LRESULT Lb(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(m_hWnd, message, wParam, lParam);
  }
  int Count() const { return m_lpVector ? static_cast<int>(m_lpVector->size()) : 0; }
  int IsFull() const { return Count() >= m_nMax + m_nStart; }
  int AtMinimum() const { return Count() <= m_nMin + m_nStart; }
  int IsRecordRow(int row) const { return row >= 0 && row + m_nStart < Count() && !IsAppendLine(row); }
  int Bound() const { return m_nContainer == 1 && m_lpVector; }
  T& Record(int row) { return m_lpVector->At(row + m_nStart); }
  static int Refuse() {
    MessageBeep(0);
    return 0;
  }
  int Finish() {
    RebuildText();
    Redraw();
    return 1;
  }
  int OwnerIsActive() const;
  int RunOp(int op);
  void ResizeFlags(int n);
  void SetFlagsInBox();
  static LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HMENU m_hMenuResource = nullptr;
};

#include "framework/ctrl_list_impl.h"
#include "framework/ctrl_list_ops.h"
