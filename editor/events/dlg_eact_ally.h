// A kind dialog that names one ally of the database and a signed number
// (-99 .. 99) to add: the ally shop and the party. A new action opens on
// ally 1 with the kind's own number.
#pragma once

#include <string>

#include "datamodel/tables.h"
#include "editor/events/dlg_eact_shared.h"
#include "framework/name_lists.h"

template <typename T>
class DLG_EACT_ALLY : public DLG_EACT_SHARED<T> {
 public:
  // newCount: the number a new action starts with; a negative one leaves
  // the number as the resizing gave it.
  DLG_EACT_ALLY(int resourceId, DLG_EVENTACT* chooser, int newCount)
      : DLG_EACT_SHARED<T>(resourceId, chooser) {
    if (this->m_bNewAction) {
      this->Param(0) = 1;
      if (newCount >= 0) this->Param(1) = newCount;
    }
    MakeNameList(m_vAllyNames, g_FriendTable, nullptr, 1, 1, 3, 0);
    this->AddEdit(1307, 1305, 1, -99, 99);
    this->AddCombo(1310, 0, nullptr, &m_vAllyNames, 1);
  }

  // Allies 1 .. count - 1.
  VECTOR_CLASS<std::string> m_vAllyNames;
};
