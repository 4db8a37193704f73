// The list control's binding, rows, selection model and list-box subclass.
// Included by ctrl_list_class.h only.
#pragma once

#include "datamodel/value_functions.h"

inline constexpr char kListProp[] = "CTRL_LIST_CLASS";

template <typename T>
CTRL_LIST_CLASS<T>::CTRL_LIST_CLASS() : CTRL_CLASS(CTRL_KIND_LIST), m_strAppendLine(64, '-') {}

template <typename T>
CTRL_LIST_CLASS<T>::~CTRL_LIST_CLASS() {
  // The window procedure is put back only while the list box's property still points at this
  // object, so a list box hooked by another wrapper is left alone; WM_DESTROY in ListProc clears
  // m_lpPrevProc, which skips this step for a destroyed window.
  if (m_lpPrevProc && IsWindow(m_hWnd) && GetPropA(m_hWnd, kListProp) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpPrevProc));
    RemovePropA(m_hWnd, kListProp);
  }
  // The popup in m_hPopup belongs to this menu, so it goes away with it.
  if (m_hMenuResource && IsMenu(m_hMenuResource)) DestroyMenu(m_hMenuResource);
}

template <typename T>
void CTRL_LIST_CLASS<T>::Attach(DLG_CLASS* dialog, const Setup& setup) {
  CTRL_CLASS::Attach(dialog, setup.nID);
  m_nContainer = setup.nContainer;
  // A LIST_CLASS container is only reported; no vector is bound, so Bound() stays 0 and the list
  // shows no record rows.
  if (m_nContainer == 0) {
    ECSP("Listには未対応！！");
  } else {
    m_lpSrcList = nullptr;
    m_lpList = nullptr;
    m_lpSrcVector = setup.lpSrcVector;
    m_lpVector = setup.lpVector;
    // With a source vector the edited vector starts as its copy; CtrlToData copies it back.
    if (m_lpSrcVector && m_lpVector) *m_lpVector = *m_lpSrcVector;
    // Rows are the records from nStart on plus the append line, e.g. 5 records, nStart 1 and an
    // append line give 5 selection flags.
    int rows = Count() - setup.nStart + setup.bAppendLine;
    if (m_lpVector && setup.bMulti && rows > 0) m_vSelFlags.assign(static_cast<size_t>(rows), 0);
  }
  m_lpCurrent = setup.lpCurrent;
  m_bMulti = setup.bMulti;
  // Rows must stay in container order because row r is always record r + m_nStart.
  ClearStyle(LBS_SORT);
  // A non-null m_lpPrevProc means the list box is already hooked, so Attach on the same window
  // does not chain ListProc to itself.
  if (m_hWnd && !m_lpPrevProc) {
    SetPropA(m_hWnd, kListProp, this);
    m_lpPrevProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProc));
  }
  m_lpfnRowText = setup.lpfnRowText;
  m_bNumber = setup.bNumber;
  m_nMin = setup.nMin;
  m_nMax = setup.nMax;
  m_nStart = setup.nStart;
  m_bAppendLine = setup.bAppendLine;
  // Without a minimum and without an append line the list may have no current row at all.
  m_bNoSelection = setup.nMin <= 0 && !setup.bAppendLine ? 1 : setup.bNoSelection;
  m_nCurSel = m_nPrevCurSel = m_nAnchor = -1;
  m_nTopIndex = 0;
  // Row 0 becomes current and its record is copied to the current-record object before the rows
  // are built.
  if (Bound() && Count() > 0) SetCurSel(0, 1);
  RebuildText();
  Redraw();
}

template <typename T>
void CTRL_LIST_CLASS<T>::SetFlagsInBox() {
  for (size_t i = 0; i < m_vSelFlags.size(); ++i) Lb(LB_SETSEL, m_vSelFlags[i], static_cast<LPARAM>(i));
}

template <typename T>
void CTRL_LIST_CLASS<T>::RebuildText() {
  if (Bound()) {
    // With numbering, every row number is padded to the width of the shown record count, e.g. 12
    // records give "01 text" through "12 text".
    int digits = m_bNumber ? CountDigitsU(static_cast<unsigned>(Count() - m_nStart)) : 0;
    Lb(LB_RESETCONTENT);
    std::string text, number, row;
    for (int i = m_nStart; i < Count(); ++i) {
      text.clear();
      // Rows show the container's records from m_nStart on; the callback writes each row's text,
      // and without one the row is empty.
      if (m_lpfnRowText) m_lpfnRowText(&text, i, &m_lpVector->At(i));
      if (m_bNumber) {
        NumberToZeroPadded(number, i - m_nStart + 1, digits);
        text = StrFormat(row, "%s %s", number.c_str(), text.c_str());
      }
      Lb(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (m_bAppendLine) Lb(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_strAppendLine.c_str()));
  }
  // LB_RESETCONTENT loses the scroll position and the selection, so both are put back from the
  // saved state.
  Lb(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopIndex));
  if (m_bMulti) {
    SetFlagsInBox();
    Lb(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurSel));
    Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor));
  } else {
    Lb(LB_SETCURSEL, static_cast<WPARAM>(m_nCurSel));
  }
}

template <typename T>
void CTRL_LIST_CLASS<T>::ResizeFlags(int n) {
  m_vSelFlags.resize(static_cast<size_t>(n > 0 ? n : 0), 0);
  m_vPrevSelFlags.resize(static_cast<size_t>(n > 0 ? n : 0), 0);
}

template <typename T>
void CTRL_LIST_CLASS<T>::Redraw() {
  // In a multiple selection at least one row is always selected unless m_bNoSelection is set.
  if (m_bMulti) {
    if (!m_bNoSelection) {
      int rows = static_cast<int>(Lb(LB_GETCOUNT));
      // Flags for rows that no longer exist (after a delete) are dropped; if no selected row
      // survives, row 0 takes the selection.
      if (static_cast<int>(m_vSelFlags.size()) > rows) {
        ResizeFlags(rows);
        if (CountSelected(m_vSelFlags) == 0) {
          if (!m_vSelFlags.empty()) m_vSelFlags[0] = 1;
          m_nCurSel = 0;
        }
      }
      // An empty selection is restored from the snapshot of the last Redraw when the row count is
      // unchanged, otherwise row 0 is selected.
      if (CountSelected(m_vSelFlags) == 0) {
        if (m_vPrevSelFlags.size() == m_vSelFlags.size()) {
          m_vSelFlags = m_vPrevSelFlags;
          m_nCurSel = m_nPrevCurSel;
          if (CountSelected(m_vSelFlags) == 0 && !m_vSelFlags.empty()) m_vSelFlags[0] = 1;
        } else {
          if (m_vSelFlags.empty()) m_vSelFlags.resize(1, 0);
          m_vSelFlags[0] = 1;
          m_nCurSel = 0;
        }
        m_nAnchor = m_nCurSel;
      }
    }
    SetFlagsInBox();
    Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor));
    Lb(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurSel));
    Lb(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopIndex));
    // This snapshot is what the next Redraw falls back to.
    m_vPrevSelFlags = m_vSelFlags;
  } else {
    if (!m_bNoSelection) {
      // A single selection falls back to the previous row, else row 0, and to row 0 when the row
      // is past the end.
      if (m_nCurSel == -1) m_nCurSel = m_nPrevCurSel == -1 ? 0 : m_nPrevCurSel;
      if (m_nCurSel >= static_cast<int>(Lb(LB_GETCOUNT))) m_nCurSel = 0;
    }
    Lb(LB_SETCURSEL, static_cast<WPARAM>(m_nCurSel));
    Lb(LB_SETTOPINDEX, static_cast<WPARAM>(m_nTopIndex));
  }
  m_nPrevCurSel = m_nCurSel;
  // Turns redrawing on, presumably after an operation turned it off while rebuilding.
  Lb(WM_SETREDRAW, TRUE);
}

template <typename T>
int CTRL_LIST_CLASS<T>::IsAppendLine(int row) const {
  // The append line is the row one past the last shown record, e.g. 4 records with nStart 1 put it
  // at row 3.
  return m_bAppendLine && row == Count() - m_nStart ? 1 : 0;
}

template <typename T>
void CTRL_LIST_CLASS<T>::SetCurSel(int row, int sync) {
  m_nCurSel = row;
  // -1 means row 0 when a current row is required; the unsigned compare below turns any negative
  // or too large row into -1.
  if (row == -1 && !m_bNoSelection) m_nCurSel = 0;
  unsigned rows = static_cast<unsigned>(Count() - m_nStart + m_bAppendLine);
  if (static_cast<unsigned>(m_nCurSel) >= rows) m_nCurSel = -1;
  if (sync) SyncCurrent();
  if (m_bMulti) {
    // A row without a flag (no flags, or past the flags) makes the last flagged row current
    // instead, or -1 when there are no flags.
    if (static_cast<unsigned>(m_nCurSel) < m_vSelFlags.size()) {
      m_vSelFlags[static_cast<size_t>(m_nCurSel)] = 1;
    } else {
      m_nCurSel = static_cast<int>(m_vSelFlags.size()) - 1;
    }
    Lb(LB_SETSEL, TRUE, m_nCurSel);
    Lb(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurSel));
    m_nAnchor = m_nCurSel;
    Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nAnchor));
  } else {
    Lb(LB_SETCURSEL, static_cast<WPARAM>(m_nCurSel));
  }
}

template <typename T>
void CTRL_LIST_CLASS<T>::SelectOnly(int row, int sync) {
  // Every flag, the caret and the anchor are cleared first so SetCurSel leaves row as the only
  // selected row.
  if (m_bMulti) {
    m_nCurSel = -1;
    Lb(LB_SETCARETINDEX, static_cast<WPARAM>(-1));
    m_nAnchor = -1;
    Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(-1));
    for (int& flag : m_vSelFlags) flag = 0;
    SetFlagsInBox();
  }
  SetCurSel(row, sync);
}

template <typename T>
int CTRL_LIST_CLASS<T>::GetCurSel() {
  if (Lb(LB_GETCOUNT) <= 0) return -1;
  if (!m_bMulti) return static_cast<int>(Lb(LB_GETCURSEL));
  int caret = static_cast<int>(Lb(LB_GETCARETINDEX));
  // In a multiple selection the caret counts as the current row only when it is selected.
  if (caret < 0 || caret >= static_cast<int>(m_vSelFlags.size()) || !m_vSelFlags[static_cast<size_t>(caret)])
    return -1;
  return caret;
}

template <typename T>
int CTRL_LIST_CLASS<T>::GetDataPos() {
  int row = GetCurSel();
  // Row r maps to container index r + m_nStart.
  return row == -1 || IsAppendLine(row) ? -1 : row + m_nStart;
}

template <typename T>
void CTRL_LIST_CLASS<T>::SyncCurrent() {
  // Only a record row is copied; the append line and -1 leave the current-record object as it is.
  if (m_lpCurrent && Bound() && IsRecordRow(m_nCurSel)) *m_lpCurrent = Record(m_nCurSel);
}

template <typename T>
int CTRL_LIST_CLASS<T>::StoreCurrent() {
  if (!Bound() || !IsRecordRow(m_nCurSel)) return 0;
  if (m_lpCurrent) Record(m_nCurSel) = *m_lpCurrent;
  RebuildText();
  Redraw();
  return 1;
}

template <typename T>
int CTRL_LIST_CLASS<T>::OnSelChange() {
  // The scroll position and the whole selection are read back from the list box, since the user
  // changed them there.
  m_nTopIndex = static_cast<int>(Lb(LB_GETTOPINDEX));
  if (m_bMulti) {
    int n = static_cast<int>(Lb(LB_GETCOUNT));
    ResizeFlags(n);
    for (int i = 0; i < n; ++i)
      m_vSelFlags[static_cast<size_t>(i)] = Lb(LB_GETSEL, static_cast<WPARAM>(i)) > 0;
    m_nCurSel = static_cast<int>(Lb(LB_GETCARETINDEX));
    m_nAnchor = static_cast<int>(Lb(LB_GETANCHORINDEX));
    bool caretSelected = m_nCurSel >= 0 && m_nCurSel < n && m_vSelFlags[static_cast<size_t>(m_nCurSel)];
    // When the caret row is not selected, the first selected row becomes current and anchor so the
    // current-record object follows a selected record.
    if (m_lpCurrent && !caretSelected) {
      for (int i = 0; i < n; ++i) {
        if (!m_vSelFlags[static_cast<size_t>(i)]) continue;
        m_nCurSel = m_nAnchor = i;
        break;
      }
      Lb(LB_SETCARETINDEX, static_cast<WPARAM>(m_nCurSel));
      Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(m_nCurSel));
    }
  } else {
    m_nCurSel = GetCurSel();
  }
  // No current row or the append line clears the current-record object to a default record and
  // gives 0.
  if (m_nCurSel == -1 || IsAppendLine(m_nCurSel)) {
    if (m_lpCurrent) *m_lpCurrent = m_Blank;
    RebuildText();
    return 0;
  }
  if (Bound() && m_lpCurrent && IsRecordRow(m_nCurSel)) *m_lpCurrent = Record(m_nCurSel);
  RebuildText();
  return 1;
}

template <typename T>
int CTRL_LIST_CLASS<T>::OwnerIsActive() const {
  if (!m_lpOwner) return 0;
  HWND active = GetActiveWindow();
  // For an owner of kind 2 the active window must be its sheet window, and the sheet's current
  // page must be the owner.
  if (m_lpOwner->GetKind() != 2) return active == m_lpOwner->GetHwnd() ? 1 : 0;
  HWND sheet = m_lpOwner->GetSheetHwnd();
  return active == sheet && reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) ==
                                m_lpOwner->GetHwnd()
             ? 1
             : 0;
}

template <typename T>
int CTRL_LIST_CLASS<T>::SelectAtPoint(POINT screen) {
  if (!OwnerIsActive() || !ContainsPoint(screen)) return 0;
  m_nTopIndex = static_cast<int>(Lb(LB_GETTOPINDEX));
  if (m_nContainer == 0) return 0;
  RECT box{};
  GetWindowRect(m_hWnd, &box);
  // The row is counted from the top visible row in fixed row heights below the top inset.
  int row = m_nTopIndex + (screen.y - box.top - kListTopInset) / kListRowHeight;
  int count = static_cast<int>(Lb(LB_GETCOUNT));
  if (row < 0 || row >= count) return 0;
  if (m_bMulti) {
    Lb(LB_SETANCHORINDEX, static_cast<WPARAM>(row));
    Lb(LB_SETCARETINDEX, static_cast<WPARAM>(row));
    ResizeFlags(count);
    // A right click on a selected row keeps the multiple selection; on another row that row
    // becomes the only one.
    if (m_vSelFlags[static_cast<size_t>(row)]) {
      Lb(LB_SETSEL, TRUE, row);
    } else {
      for (int& flag : m_vSelFlags) flag = 0;
      m_vSelFlags[static_cast<size_t>(row)] = 1;
      SetFlagsInBox();
    }
  } else {
    Lb(LB_SETCURSEL, static_cast<WPARAM>(row));
  }
  m_nCurSel = row;
  SetFocus(m_hWnd);
  SyncCurrent();
  // The parent gets the same notification as a click, so its selection handling runs.
  SendMessageA(m_hParent, WM_COMMAND, MAKEWPARAM(m_wId, LBN_SELCHANGE), 0);
  return 1;
}

template <typename T>
void CTRL_LIST_CLASS<T>::DataToCtrl() {
  if (Bound() && m_lpSrcVector) {
    *m_lpVector = *m_lpSrcVector;
    if (m_lpCurrent) {
      // The unsigned compare catches -1 (no record row) as well as a position past the end of a
      // shortened vector, e.g. row 5 after the source shrank to 3 records makes row 2 current.
      if (static_cast<unsigned>(GetDataPos()) >= static_cast<unsigned>(Count())) {
        if (m_bMulti) {
          SelectOnly(Count() - 1, 1);
        } else {
          SetCurSel(Count() - 1, 1);
        }
      }
      SyncCurrent();
    }
  }
  RebuildText();
}

template <typename T>
void CTRL_LIST_CLASS<T>::CtrlToData() {
  // Nothing is stored while OwnerFilling() is true.
  if (OwnerFilling()) return;
  if (Bound() && m_lpSrcVector) *m_lpSrcVector = *m_lpVector;
}

template <typename T>
int CTRL_LIST_CLASS<T>::Changed() {
  if (!Bound() || !m_lpSrcVector) return 0;
  // A record that InsertWithDialog added and whose dialog still runs is removed from a copy before
  // comparing, so it alone does not count as a change.
  if (m_nPendingRow < 0 || m_nPendingRow >= Count()) return m_lpVector->EqualAll(*m_lpSrcVector) ? 0 : 1;
  VECTOR_CLASS<T> kept = *m_lpVector;
  kept.erase(kept.begin() + m_nPendingRow);
  return kept.EqualAll(*m_lpSrcVector) ? 0 : 1;
}

template <typename T>
void CTRL_LIST_CLASS<T>::OnKillFocus() {
  // Puts the list box's single selection back to the wrapper's current row when the focus leaves.
  Lb(LB_SETCURSEL, static_cast<WPARAM>(m_nCurSel));
}

template <typename T>
void CTRL_LIST_CLASS<T>::OnKeyDown(WPARAM key, LPARAM, int ctrlHeld) {
  static const WPARAM kKeys[kListOpCount] = {'X', 'C', 'V', 'I', 'I', VK_DELETE, VK_DELETE};
  for (int op = 0; op < kListOpCount; ++op) {
    if (m_nKeyCmd[op] == 0 || key != kKeys[op] || !(ctrlHeld || key == VK_DELETE)) continue;
    SendMessageA(m_lpOwner ? m_lpOwner->GetHwnd() : m_hParent, WM_COMMAND, m_nKeyCmd[op], 0);
  }
}

template <typename T>
void CTRL_LIST_CLASS<T>::SetKeyCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear,
                                        WORD del) {
  const WORD ids[kListOpCount] = {cut, copy, paste, append, insert, clear, del};
  for (int op = 0; op < kListOpCount; ++op) m_nKeyCmd[op] = ids[op];
}

template <typename T>
void CTRL_LIST_CLASS<T>::SetMenuCommands(WORD cut, WORD copy, WORD paste, WORD append, WORD insert,
                                         WORD clear, WORD del) {
  const WORD ids[kListOpCount] = {cut, copy, paste, append, insert, clear, del};
  for (int op = 0; op < kListOpCount; ++op) m_nMenuCmd[op] = ids[op];
}

template <typename T>
void CTRL_LIST_CLASS<T>::SetMenu(int menuId, WORD cut, WORD copy, WORD paste, WORD append, WORD insert,
                                 WORD clear, WORD del) {
  if (m_hMenuResource && IsMenu(m_hMenuResource)) DestroyMenu(m_hMenuResource);
  // A previously loaded menu is destroyed first; the context menu is the menu resource's first
  // popup.
  m_hMenuResource = LoadMenuA(m_lpOwner ? m_lpOwner->m_hInstance : nullptr, MAKEINTRESOURCEA(menuId));
  m_hPopup = GetSubMenu(m_hMenuResource, 0);
  SetMenuCommands(cut, copy, paste, append, insert, clear, del);
}

template <typename T>
int CTRL_LIST_CLASS<T>::GetItemCount() {
  return static_cast<int>(Lb(LB_GETCOUNT));
}

template <typename T>
int CTRL_LIST_CLASS<T>::GetShownCount() {
  // The row count without the append line.
  return GetItemCount() - m_bAppendLine;
}

template <typename T>
int CTRL_LIST_CLASS<T>::CountSelected(const VECTOR_CLASS<int>& flags) {
  int n = 0;
  for (int flag : flags)
    if (flag) ++n;
  return n;
}

template <typename T>
LRESULT CALLBACK CTRL_LIST_CLASS<T>::ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CTRL_LIST_CLASS*>(GetPropA(window, kListProp));
  // Without the property the window is not hooked, so the default procedure answers.
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  // Read before the WM_DESTROY branch clears m_lpPrevProc, and still used to forward this message.
  WNDPROC previous = self->m_lpPrevProc;
  if (message == WM_DESTROY) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kListProp);
    // A dialog opened again subclasses its new list box.
    self->m_lpPrevProc = nullptr;
  } else if (message == WM_VSCROLL) {
    // The scroll position is recorded so RebuildText and Redraw put it back.
    self->m_nTopIndex = static_cast<int>(SendMessageA(window, LB_GETTOPINDEX, 0, 0));
  }
  return CallWindowProcA(previous, window, message, wParam, lParam);
}
