// The record at the current row of the list control that anchors a
// record dialog, or null (no such list, no row, the append line).
#pragma once

#include "framework/ctrl_list_class.h"

template <class T>
T* ListCurrentRecord(CTRL_CLASS* anchor) {
  auto* list = dynamic_cast<CTRL_LIST_CLASS<T>*>(anchor);
  if (!list || !list->m_lpVector) return nullptr;
  const int index = list->GetDataPos();
  if (index < 0 || index >= static_cast<int>(list->m_lpVector->size())) return nullptr;
  return &(*list->m_lpVector)[static_cast<size_t>(index)];
}
