// Combo-box wrapper bound to an int field. The items come from a word list
// (ending with an empty text) or a vector of texts; a row's value is the row
// plus a base, or the row's entry of a value table.
#pragma once

#include <string>
#include <type_traits>

#include "datamodel/containers.h"
#include "framework/ctrl_class.h"

// Set before Attach.
template <typename T>
struct ComboSetup {
  int nId = 0;
  T* lpField = nullptr;
  const char* const* lpNames = nullptr;
  VECTOR_CLASS<std::string>* lpNameVector = nullptr;
  int nBase = 0;
  VECTOR_CLASS<int>* lpValues = nullptr;
};

template <typename T>
class CTRL_COMBO_CLASS : public CTRL_CLASS {
  static_assert(std::is_same_v<T, int>, "int fields only");

 public:
  CTRL_COMBO_CLASS() : CTRL_CLASS(CTRL_KIND_COMBO) {}

  // Binds the control and fills its items; base and value table are taken
  // after the items are filled.
  void Attach(DLG_CLASS* dialog, const ComboSetup<T>& setup);
  // Selects the row of the field's value.
  void DataToCtrl() override;
  // Stores the value of the selected row (nothing while the owner fills).
  void CtrlToData() override;
  int Changed() override;
  void Resync() override;

  // The value of the selected row, without storing it.
  int GetSelValue();
  // The row of a value: value - base, or with a value table the first entry
  // equal to it (-1 when none).
  int RowOfValue(int value);
  int SetCurSel(int row);
  int GetCurSel();
  // Replaces the items by a word list; a new non-empty value table selects
  // row 0, otherwise the previous value stays selected where it has a row.
  void SetItems(const char* const* names, VECTOR_CLASS<int>* values);
  // The same with a vector of texts (empty entries included).
  void SetList(VECTOR_CLASS<std::string>* names, VECTOR_CLASS<int>* values);
  // Without a value table: a selection below the first or past the last
  // value moves to the first or last row.
  void KeepSelInRange();

  T* m_lpField = nullptr;
  const char* const* m_lpNames = nullptr;
  VECTOR_CLASS<std::string>* m_lpNameVector = nullptr;
  int m_nBase = 0;
  VECTOR_CLASS<int>* m_lpValues = nullptr;
  ComboSetup<T> m_Setup;
  // The value the field agrees with.
  int m_nSynced = 0;

 private:
  int ValueOfRow(int row);
  int ItemCount() const;
  void Refill(VECTOR_CLASS<int>* values, int previous);
};

extern template class CTRL_COMBO_CLASS<int>;
