/*
 * Implements the combo wrapper, compiled for int fields. DataToCtrl maps the field value to a row
 * through RowOfValue, and CtrlToData maps the selected row back through ValueOfRow. Changed and
 * Resync compare the selected value with m_nSynced. SetItems and SetList read the selected value
 * before clearing the items, then Refill restores its row or selects row 0 of a new value table.
 */
#include "framework/ctrl_combo_class.h"

#include "framework/dlg_class.h"
#include "platform/ui/commctrl.h"

template <typename T>
void CTRL_COMBO_CLASS<T>::Attach(DLG_CLASS* dialog, const ComboSetup<T>& setup) {
  CTRL_CLASS::Attach(dialog, setup.nId);
  m_lpField = setup.lpField;
  m_lpNames = setup.lpNames;
  m_lpNameVector = setup.lpNameVector;
  // Items are filled while base and table still hold their earlier values (0 and none on a first
  // Attach), so Refill's kept selection follows those; the setup's base and table are applied
  // after.
  if (m_lpNames) {
    SetItems(m_lpNames, nullptr);
  } else if (m_lpNameVector) {
    SetList(m_lpNameVector, nullptr);
  }
  m_nBase = setup.nBase;
  m_lpValues = setup.lpValues;
  Resync();
}

template <typename T>
void CTRL_COMBO_CLASS<T>::DataToCtrl() {
  if (!m_lpField) return;
  SetCurSel(RowOfValue(*m_lpField));
  Resync();
}

template <typename T>
void CTRL_COMBO_CLASS<T>::CtrlToData() {
  if (!m_lpField || OwnerFilling()) return;
  *m_lpField = GetSelValue();
  Resync();
}

template <typename T>
int CTRL_COMBO_CLASS<T>::Changed() {
  return m_lpField && GetSelValue() != m_nSynced ? 1 : 0;
}

template <typename T>
void CTRL_COMBO_CLASS<T>::Resync() {
  m_nSynced = GetSelValue();
}

template <typename T>
int CTRL_COMBO_CLASS<T>::ValueOfRow(int row) {
  // Without a table a row maps to row + base; no selection (-1) maps to base - 1 with or without a
  // table. E.g. base 1: row 2 gives 3, no selection gives 0.
  if (!m_lpValues || row == -1) return row + m_nBase;
  // A row outside the table gives -1.
  return row >= 0 && row < static_cast<int>(m_lpValues->size()) ? (*m_lpValues)[row] : -1;
}

template <typename T>
int CTRL_COMBO_CLASS<T>::GetSelValue() {
  return ValueOfRow(GetCurSel());
}

template <typename T>
int CTRL_COMBO_CLASS<T>::RowOfValue(int value) {
  // Without a table, value 3 with base 1 gives row 2; a value below the base gives a row below 0.
  if (!m_lpValues) return value - m_nBase;
  for (size_t i = 0; i < m_lpValues->size(); ++i)
    if ((*m_lpValues)[i] == value) return static_cast<int>(i);
  return -1;
}

template <typename T>
int CTRL_COMBO_CLASS<T>::SetCurSel(int row) {
  return static_cast<int>(SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(row), 0));
}

template <typename T>
int CTRL_COMBO_CLASS<T>::GetCurSel() {
  return static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
}

template <typename T>
void CTRL_COMBO_CLASS<T>::SetItems(const char* const* names, VECTOR_CLASS<int>* values) {
  m_lpNames = names;
  m_lpNameVector = nullptr;
  // The selected value is read before CB_RESETCONTENT clears the items and the selection.
  int previous = GetSelValue();
  SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
  if (names)
    for (const char* const* name = names; (*name)[0] != '\0'; ++name)
      SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*name));
  Refill(values, previous);
}

template <typename T>
void CTRL_COMBO_CLASS<T>::SetList(VECTOR_CLASS<std::string>* names, VECTOR_CLASS<int>* values) {
  m_lpNames = nullptr;
  m_lpNameVector = names;
  int previous = GetSelValue();
  SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
  if (names)
    for (const std::string& name : *names)
      SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  Refill(values, previous);
}

// The selection after new items: row 0 of a new value table, else the row
// of the value selected before.
template <typename T>
void CTRL_COMBO_CLASS<T>::Refill(VECTOR_CLASS<int>* values, int previous) {
  // Passing null or the table already held goes on to restore the previous value's row.
  if (values && values != m_lpValues) {
    m_lpValues = values;
    // A new empty table leaves the cleared combo with no selection.
    if (!values->empty()) SetCurSel(0);
    return;
  }
  SetCurSel(RowOfValue(previous));
  KeepSelInRange();
}

template <typename T>
int CTRL_COMBO_CLASS<T>::ItemCount() const {
  int count = 0;
  if (m_lpNames) {
    while (m_lpNames[count][0] != '\0') ++count;
  } else if (m_lpNameVector) {
    count = static_cast<int>(m_lpNameVector->size());
  }
  return count;
}

template <typename T>
void CTRL_COMBO_CLASS<T>::KeepSelInRange() {
  if (m_lpValues) return;
  // Example: base 1 with 5 items gives last 5. No selection reads as value 0, below the base, so
  // row 0 is selected; value 6 moves to row 4.
  int last = m_nBase + ItemCount() - 1;
  int value = GetSelValue();
  if (value < m_nBase) {
    SetCurSel(RowOfValue(m_nBase));
  } else if (value > last) {
    SetCurSel(RowOfValue(last));
  }
}

// Only the int form is compiled here, matching the extern template declaration.
template class CTRL_COMBO_CLASS<int>;
