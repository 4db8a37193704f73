// The world-chip page of the database sheet (tab 14): the world map's chip
// types, each a name, a chip of the world-map chip sheet and an
// impassable flag, with a preview of the chip.
#pragma once

#include <string>

#include "datamodel/world_chip.h"
#include "editor/database/db_list_page.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"

// Control ids of the world-chip page.
enum DbWorldChipId {
  IDC_WORLDCHIP_LIST = 1634,
  IDC_WORLDCHIP_GRAPHIC = 1511,
  IDC_WORLDCHIP_NAME = 1044,
  IDC_WORLDCHIP_NO_ENTRY = 1035,
  IDC_WORLDCHIP_PREVIEW = 1070,
};

class DLG_DBWORLDCHIP : public DB_LIST_PAGE<DLG_DBWORLDCHIP, cWorldChip> {
 public:
  DLG_DBWORLDCHIP(int resourceId, DLG_CLASS* parent, WindowList* list);

  // The chip that edit 1511 shows.
  void OnPaint() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  CTRL_PICTURE_CLASS m_Preview;

 protected:
  void AddPageCtrls() override;
  void AfterCommand() override { OnPaint(); }
};

// A row shows the chip's name.
void WorldChipRowText(std::string* text, int index, cWorldChip* record);
