// System page 5 of the database sheet (tab 19): names, shown flags and
// limits of the twelve statuses, the effect-forecast and skill-list texts,
// and the title and option menus.
#pragma once

#include "editor/database/db_system_page.h"

class DLG_DBSYSTEM_5 : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_5> {
 public:
  DLG_DBSYSTEM_5(int resourceId, DLG_CLASS* parent, WindowList* list);
  // Status names by their shown flags, the forecast rows by the forecast
  // window, title commands by their flags unless the title is an image,
  // option commands by their flags.
  void UpdateEnable() override;

 private:
  void AddStatuses();
  void AddForecast();
  void AddMenus();
};
