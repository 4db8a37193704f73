// The database sheet: one empty page until the sheet with its 25 pages is
// built. Registered in the window list with g_lpDatabaseSheet as its owner
// variable; closing it calls DLG_MAIN::AfterDatabaseChange.
#pragma once

#include "framework/prop_class.h"

class PROP_DATABASE : public PROP_CLASS {
 public:
  PROP_DATABASE(int mode, DLG_CLASS* parent, WindowList* list);
  ~PROP_DATABASE() override;

  // Builds the pages and shows the sheet.
  void CreatePages();
};
