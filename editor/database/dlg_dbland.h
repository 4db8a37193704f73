// The terrain page of the database sheet (tab 5): the terrain table that
// stage cells index, with every terrain's stat and element corrections,
// its special effect, its chip and battle background, and previews of the
// chip and of a symbol for the description's "#P" references.
#pragma once

#include <string>

#include "datamodel/land.h"
#include "editor/database/db_list_page.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"

// Control ids of the terrain page.
enum DbLandId {
  IDC_LAND_LIST = 1129,
  IDC_LAND_ELEM_LIST = 1074,
  IDC_LAND_ELEM_EDIT = 1077,
  IDC_LAND_STAT = 11037,  // 11037 to 11045, spins 11060 to 11068
  IDC_LAND_MOVE = 1085,
  IDC_LAND_GRAPHIC = 1511,
  IDC_LAND_EFFECT_VALUE = 1130,
  IDC_LAND_NAME = 1044,
  IDC_LAND_HELP = 12057,
  IDC_LAND_NO_ENTRY = 1035,
  IDC_LAND_PERCENT = 1302,
  IDC_LAND_TRAINING = 1036,
  IDC_LAND_BACK = 1594,
  IDC_LAND_EFFECT = 1079,
  IDC_LAND_SYMBOL = 1068,
  IDC_LAND_CHIP_PREVIEW = 1070,
  IDC_LAND_SYMBOL_PREVIEW = 1069,
  IDC_LAND_PICK_CHIP = 1510,
};

class DLG_DBLAND : public DB_LIST_PAGE<DLG_DBLAND, cLand> {
 public:
  DLG_DBLAND(int resourceId, DLG_CLASS* parent, WindowList* list);

  // The background names again, after a save changed the backgrounds.
  void FitToDatabase() override;
  // The symbol chosen in combo 1068 and the chip that edit 1511 shows.
  void OnPaint() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  CTRL_PICTURE_CLASS m_ChipPreview;
  CTRL_PICTURE_CLASS m_SymbolPreview;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  CTRL_LIST_CLASS<int> m_ElemList;
  VECTOR_CLASS<std::string> m_vBackNames;
  VECTOR_CLASS<std::string> m_vSymbolNames;
  // The symbol shown in the preview; the page's own, never saved.
  int m_nSymbol = 0;

 protected:
  void AddPageCtrls() override;
  void OnPageCommand(WORD id, WORD code) override;
  void AfterCommand() override { OnPaint(); }

 private:
  void SetUpFields();
  void BuildSymbolNames();
  void EditElement();
  void PickChip();
};

// A row shows the terrain's name.
void LandRowText(std::string* text, int index, cLand* record);
