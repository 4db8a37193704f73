// The class page of the database sheet (tab 0): the class table's look,
// movement, level limit, stats, senses, element resistances, normal attack
// and organisation slots. It also saves the sheet on OK or Apply and tells
// the sheet when its window goes.
#pragma once

#include <string>

#include "datamodel/chara_class.h"
#include "editor/database/db_list_page.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/ctrl_slider_class.h"

// Control ids of the class page.
enum DbClassId {
  IDC_CLASS_LIST = 1029,
  IDC_CLASS_NAME = 1044,
  IDC_CLASS_GRAPHIC = 1071,
  IDC_CLASS_RESIST_LIST = 1074,
  IDC_CLASS_SENSE_LIST = 1076,
  IDC_CLASS_RESIST_EDIT = 1077,
  IDC_CLASS_NO_ATTACK = 1073,
  IDC_CLASS_SLOT_LIST = 1094,
  IDC_CLASS_SENSE_EDIT = 1542,
  IDC_CLASS_SLOT_EDIT = 1543,
  IDC_CLASS_ATTACK_LIST = 1517,
  IDC_CLASS_ATTACK_SKILL = 1518,
  IDC_CLASS_HUE = 1552,
  IDC_CLASS_SATURATION = 1553,
  IDC_CLASS_BRIGHTNESS = 1554,
  IDC_CLASS_PREVIEW = 1070,
  IDC_CLASS_PICK_GRAPHIC = 1227,
};

class DLG_DBCLASS : public DB_LIST_PAGE<DLG_DBCLASS, cClass> {
 public:
  DLG_DBCLASS(int resourceId, DLG_CLASS* parent, WindowList* list);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The page saves the sheet: it also holds what a failed save left
  // unwritten.
  bool HoldsEdits() override;
  // Fits every working class and the edit buffer to the skill lists and
  // elements of the moment, and reloads the sub-lists when shown.
  void FitToDatabase() override;
  // The two combo item lists: skill lists, and the skills of the chosen one.
  void BuildComboLists();
  // Combos off while "no normal attack" is checked; then the preview.
  void EnableNormalAttack();
  // Recolours the class graphic's cell row when the graphic number or a
  // shift differs from the last recolouring.
  void UpdatePreview();
  // Frame 0 of the recoloured row on a dark red ground.
  void DrawPreview();
  void OnPaint() override { DrawPreview(); }

  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_SLIDER_CLASS<short>> m_Sliders;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  CTRL_LIST_CLASS<VECTOR_CLASS<int>> m_SenseList;
  CTRL_LIST_CLASS<int> m_ResistList;
  CTRL_LIST_CLASS<cOrgSlotList> m_SlotList;
  VECTOR_CLASS<std::string> m_vListNames;
  VECTOR_CLASS<std::string> m_vSkillNames;
  CTRL_PICTURE_CLASS m_Preview;
  // Graphic number and the three shifts of the last recolouring.
  int m_aLastRecolour[4] = {-1, -1, -1, -1};

 protected:
  void AddPageCtrls() override;
  void EnableRules() override { EnableNormalAttack(); }
  // Every command step ends with the preview.
  void AfterCommand() override {
    UpdatePreview();
    DrawPreview();
  }
  void OnPageCommand(WORD id, WORD code) override;
  void OnSheetApply(HWND hwnd) override;

 private:
  void SetUpFields();
  void SetUpSubLists();
  void EditResistance();
  // The sense and slot dialogs on the chosen skill list; OK stores the class.
  void EditSenses();
  void EditSlots();
  void PickGraphic();
};

// Row texts of the class page's lists. Table entries are looked up with a
// bound; a missing one shows "？".
void ClassRowText(std::string* text, int index, cClass* record);
void SenseRowText(std::string* text, int index, VECTOR_CLASS<int>* senses);
void ElementRowText(std::string* text, int index, int* value);
void SlotListRowText(std::string* text, int index, cOrgSlotList* slots);
