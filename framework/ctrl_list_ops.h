// The list control's editing operations: cut, copy, paste, append, insert,
// clear, delete, the record count, selection steps, sub-dialog editing and
// the command dispatchers. A refused operation beeps and changes nothing.
// Included by ctrl_list_class.h only.
#pragma once

// In multi-selection mode, every flagged record row is copied into m_CopyVector in row order. This
// succeeds even when nothing is flagged, which leaves the vector empty. In single mode the current
// row must be a record row; otherwise the call refuses and the previous copy is kept.
template <typename T>
int CTRL_LIST_CLASS<T>::Copy() {
  if (!Bound()) return 0;
  if (m_bMulti) {
    m_CopyVector.clear();
    for (size_t i = 0; i < m_vSelFlags.size(); ++i)
      if (m_vSelFlags[i] && IsRecordRow(static_cast<int>(i)))
        m_CopyVector.push_back(Record(static_cast<int>(i)));
    return 1;
  }
  m_nCurSel = GetCurSel();
  if (!IsRecordRow(m_nCurSel)) return Refuse();
  m_CopyVector.clear();
  m_CopyVector.push_back(Record(m_nCurSel));
  return 1;
}

template <typename T>
int CTRL_LIST_CLASS<T>::Cut() {
  // If Copy fails or the list is unbound, nothing is deleted. Delete(-1, 0) then removes the
  // current row in single mode, or every flagged record row in multi mode.
  if (!Copy()) return 0;
  return Delete(-1, 0);
}

template <typename T>
int CTRL_LIST_CLASS<T>::Paste(VECTOR_CLASS<T>& source) {
  if (!Bound()) return 0;
  m_nCurSel = GetCurSel();
  // The call refuses when no row is current or the list is already full.
  if (m_nCurSel == -1 || IsFull()) return Refuse();
  // Records that would pass the maximum are left out.
  int pasted = 0;
  // pasted moves each insert one place past the previous one, so the source order is kept ahead of
  // the old current record. Example: current row 2, m_nStart 1 and three records land at vector
  // indices 3, 4 and 5. The old record moves from 3 to 6.
  for (size_t i = 0; i < source.size() && !IsFull(); ++i, ++pasted) {
    T record = source[i];
    m_lpVector->InsertAt(static_cast<unsigned>(m_nCurSel + m_nStart + pasted), record);
  }
  // The current row now holds the first pasted record, so the current record is refreshed from it.
  // If nothing was pasted, it is left alone.
  if (pasted > 0 && m_lpCurrent) *m_lpCurrent = Record(m_nCurSel);
  return Finish();
}

template <typename T>
int CTRL_LIST_CLASS<T>::Append() {
  if (!Bound()) return 0;
  if (IsFull()) return Refuse();
  m_lpVector->push_back(T());
  m_nCurSel = GetItemCount() - m_bAppendLine;
  if (m_lpCurrent) *m_lpCurrent = m_lpVector->back();
  if (m_bMulti) {
    // Both flag vectors grow by one for the new record, so they stay as long as the record rows.
    m_vSelFlags.push_back(0);
    m_vPrevSelFlags.push_back(0);
  }
  SelectOnly(m_nCurSel, 0);
  return Finish();
}

template <typename T>
int CTRL_LIST_CLASS<T>::Insert() {
  if (!Bound()) return 0;
  m_nCurSel = GetCurSel();
  // With no current row, the blank record goes before row 0.
  if (m_nCurSel == -1) m_nCurSel = 0;
  if (IsFull()) return Refuse();
  // The blank record takes vector index row + m_nStart, which pushes the old current record down
  // one row.
  m_lpVector->InsertAt(static_cast<unsigned>(m_nCurSel + m_nStart), T());
  if (m_lpCurrent) *m_lpCurrent = Record(m_nCurSel);
  if (m_bMulti) {
    // The flags stay where they were; the new record takes the current row.
    m_vSelFlags.push_back(0);
    m_vPrevSelFlags.push_back(0);
  }
  return Finish();
}

template <typename T>
int CTRL_LIST_CLASS<T>::Clear() {
  if (!Bound()) return 0;
  // Multi mode resets each flagged record row. Single mode resets only the current row. Finish
  // runs even when no row was reset, so Clear never refuses.
  if (m_bMulti) {
    for (size_t i = 0; i < m_vSelFlags.size(); ++i)
      if (m_vSelFlags[i] && IsRecordRow(static_cast<int>(i))) ResetListRecord(Record(static_cast<int>(i)));
    if (m_lpCurrent && IsRecordRow(m_nCurSel)) *m_lpCurrent = Record(m_nCurSel);
  } else {
    m_nCurSel = GetCurSel();
    if (IsRecordRow(m_nCurSel)) {
      ResetListRecord(Record(m_nCurSel));
      if (m_lpCurrent) *m_lpCurrent = Record(m_nCurSel);
    }
  }
  return Finish();
}

template <typename T>
int CTRL_LIST_CLASS<T>::Delete(int row, int currentOnly) {
  if (!Bound()) return 0;
  if (!m_bMulti) {
    // -1 means the current row.
    if (row == -1) row = GetCurSel();
    m_nCurSel = row;
    // A row that is not a record row is not an error; the call just finishes.
    if (!IsRecordRow(row)) return Finish();
    if (AtMinimum()) return Refuse();
    m_lpVector->erase(m_lpVector->begin() + (row + m_nStart));
    // If a record has moved up into the deleted row, it becomes the current record. Otherwise the
    // last record was deleted, and the selection steps up one row.
    if (m_nCurSel + m_nStart < Count()) {
      if (m_lpCurrent) *m_lpCurrent = Record(m_nCurSel);
    } else {
      --m_nCurSel;
      Lb(LB_SETCURSEL, static_cast<WPARAM>(m_nCurSel));
      if (m_lpCurrent) {
        // When the vector holds no more than its first m_nStart entries, no record is left, so the
        // current record is reset and no row is current.
        if (Count() <= m_nStart) {
          ResetListRecord(*m_lpCurrent);
          m_nCurSel = -1;
        } else {
          *m_lpCurrent = Record(m_nCurSel);
        }
      }
    }
    return Finish();
  }
  if (AtMinimum() || m_vSelFlags.empty()) return Refuse();
  int erased = 0;
  // i only advances past skipped rows. After an erase, the next row has shifted into index i.
  // Example: flags {1,1,0} erase row 0, become {1,0}, and i stays 0 to erase the former row 1.
  for (size_t i = 0; i < m_vSelFlags.size();) {
    int r = static_cast<int>(i);
    // With currentOnly, only the current row is considered, and the loop stops once it is erased.
    if (currentOnly && r != m_nCurSel) {
      ++i;
      continue;
    }
    // Reaching the minimum stops the loop, and any remaining flagged rows stay.
    if (AtMinimum()) break;
    if (!m_vSelFlags[i] || !IsRecordRow(r)) {
      ++i;
      continue;
    }
    // Each erased row above the current one moves it up by one. Example: current 4 with rows 1 and
    // 2 erased ends at 2.
    if (r < m_nCurSel) --m_nCurSel;
    m_lpVector->erase(m_lpVector->begin() + (r + m_nStart));
    m_vSelFlags.erase(m_vSelFlags.begin() + r);
    ++erased;
    if (currentOnly) break;
  }
  if (erased == 0) return Refuse();
  // The selection collapses to the current row alone.
  for (int& flag : m_vSelFlags) flag = 0;
  if (static_cast<unsigned>(m_nCurSel) < m_vSelFlags.size()) m_vSelFlags[static_cast<size_t>(m_nCurSel)] = 1;
  if (m_lpCurrent) {
    // The current record follows the row: the record still at the row, a reset when no records
    // remain or the row is the append line, or else the row above.
    if (m_nCurSel >= 0 && m_nCurSel + m_nStart < Count()) {
      *m_lpCurrent = Record(m_nCurSel);
    } else if (Count() <= m_nStart) {
      ResetListRecord(*m_lpCurrent);
      m_nCurSel = -1;
    } else if (IsAppendLine(m_nCurSel)) {
      ResetListRecord(*m_lpCurrent);
    } else if (m_nCurSel > 0) {
      --m_nCurSel;
      m_vSelFlags.At(m_nCurSel) = 1;
      *m_lpCurrent = Record(m_nCurSel);
    }
  }
  return Finish();
}

template <typename T>
int CTRL_LIST_CLASS<T>::SetCount(int n) {
  if (!Bound()) return 0;
  // n counts records, excluding the m_nStart leading entries. A count outside m_nMin..m_nMax is
  // refused.
  if (n < m_nMin || n > m_nMax) return Refuse();
  m_lpVector->resize(static_cast<size_t>(n + m_nStart));
  // resize adds default records or drops trailing ones. If the current row still holds a record,
  // it stays current. Otherwise the selection goes to row 0.
  if (m_nCurSel >= 0 && m_nCurSel + m_nStart < Count()) {
    if (m_lpCurrent) *m_lpCurrent = Record(m_nCurSel);
    return Finish();
  }
  m_nCurSel = 0;
  Lb(LB_SETCURSEL, 0);
  if (m_lpCurrent) {
    if (Count() <= m_nStart) {
      ResetListRecord(*m_lpCurrent);
      m_nCurSel = -1;
    } else {
      *m_lpCurrent = m_lpVector->At(m_nStart);
    }
  }
  // The flags are resized before SelectOnly marks the row.
  if (m_bMulti) ResizeFlags(GetItemCount());
  SelectOnly(m_nCurSel, 0);
  return Finish();
}

template <typename T>
int CTRL_LIST_CLASS<T>::CopyTo(VECTOR_CLASS<T>& target) {
  // target is cleared first, so a refused or unbound call leaves it empty.
  target.clear();
  if (!Bound()) return 0;
  if (m_bMulti) {
    for (size_t i = 0; i < m_vSelFlags.size(); ++i)
      if (m_vSelFlags[i] && IsRecordRow(static_cast<int>(i))) target.push_back(Record(static_cast<int>(i)));
    // Unlike Copy, an empty multi-selection is refused here.
    return target.empty() ? Refuse() : 1;
  }
  int row = GetCurSel();
  if (!IsRecordRow(row)) return Refuse();
  target.push_back(Record(row));
  return 1;
}

template <typename T>
void CTRL_LIST_CLASS<T>::SelectNext(int sync) {
  if (m_bMulti) {
    for (int& flag : m_vSelFlags) flag = 0;
    if (static_cast<unsigned>(m_nCurSel + 1) < m_vSelFlags.size())
      m_vSelFlags[static_cast<size_t>(m_nCurSel + 1)] = 1;
  }
  SetCurSel(m_nCurSel + 1, sync);
}

template <typename T>
void CTRL_LIST_CLASS<T>::SelectPrev(int sync) {
  if (m_bMulti) {
    for (int& flag : m_vSelFlags) flag = 0;
    // The unsigned cast also rejects a negative row. Example: at row 0, 0 - 1 = -1 becomes a huge
    // value, so no flag is set.
    if (static_cast<unsigned>(m_nCurSel - 1) < m_vSelFlags.size())
      m_vSelFlags[static_cast<size_t>(m_nCurSel - 1)] = 1;
  }
  SetCurSel(m_nCurSel - 1, sync);
}

template <typename T>
template <class D>
INT_PTR CTRL_LIST_CLASS<T>::EditWithDialog(D*& slot, int resourceId, WindowList* list, int mode,
                                           int anchored) {
  // Without a current record row, no dialog is built and 0 is returned.
  if (!IsRecordRow(GetCurSel())) return 0;
  // With anchored, the dialog is placed at this list control. The caller's slot points at the
  // dialog while it runs.
  slot = new (std::nothrow) D(resourceId, m_lpOwner, 1, list, anchored ? this : nullptr, anchored ? 1 : 0);
  INT_PTR result = 0;
  if (!slot) {
    OutOfMemoryExit();
  } else {
    // Mode 1 hides and mode 2 disables the list's windows while it runs.
    result = slot->DoModal(list && mode == 1 ? DLG_HIDE_OTHERS : list && mode == 2 ? DLG_DISABLE_OTHERS : 0);
    DeleteDialog(slot);
  }
  // A non-zero result means the dialog was accepted, so the list text is rebuilt and redrawn.
  if (result) {
    RebuildText();
    Redraw();
  }
  return result;
}

template <typename T>
template <class D>
int CTRL_LIST_CLASS<T>::InsertWithDialog(D*& slot, int resourceId, WindowList* list, int mode, int anchored) {
  if (!Insert()) return 1;
  // m_nPendingRow holds the new record's data position only while the dialog runs.
  m_nPendingRow = GetDataPos();
  const INT_PTR result = EditWithDialog(slot, resourceId, list, mode, anchored);
  m_nPendingRow = -1;
  if (!result) {
    // On cancel, currentOnly removes just the inserted blank row; other flagged rows survive.
    Delete(m_nCurSel, 1);
    return 0;
  }
  // The new record was inserted before the old current record, so stepping down one row makes that
  // record current again.
  SelectNext(1);
  return 1;
}

template <typename T>
int CTRL_LIST_CLASS<T>::RunOp(int op) {
  // Any op not listed, including the delete op, falls to Delete(-1, 0).
  switch (op) {
    case LISTOP_CUT:
      return Cut();
    case LISTOP_COPY:
      return Copy();
    case LISTOP_PASTE:
      return Paste(m_CopyVector);
    case LISTOP_APPEND:
      return Append();
    case LISTOP_INSERT:
      return Insert();
    case LISTOP_CLEAR:
      return Clear();
    default:
      return Delete(-1, 0);
  }
}

template <typename T>
int CTRL_LIST_CLASS<T>::OnKeyCommand(WORD id) {
  // The call acts only while the list window has the focus. The first op in table order whose key
  // id matches is run.
  if (!m_hWnd || GetFocus() != m_hWnd || id == 0) return 0;
  for (int op = 0; op < kListOpCount; ++op)
    if (m_nKeyCmd[op] == id) return RunOp(op) ? 1 : 0;
  return 0;
}

template <typename T>
int CTRL_LIST_CLASS<T>::OnMenuCommand(WORD id) {
  if (!m_hWnd || GetFocus() != m_hWnd || id == 0) return 0;
  // This uses the same rules as OnKeyCommand, but with the menu id table.
  for (int op = 0; op < kListOpCount; ++op)
    if (m_nMenuCmd[op] == id) return RunOp(op) ? 1 : 0;
  return 0;
}
