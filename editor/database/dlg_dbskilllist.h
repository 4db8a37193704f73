// The skill-list page of the database sheet (tab 3): every skill list with
// its switches, menu texts, scenes, categories and slots, and the button
// that opens the skill sheet on the selected list's skills.
#pragma once

#include <string>

#include "datamodel/skill_list.h"
#include "editor/database/db_list_page.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"

class PROP_CLASS;
struct DatabaseMedia;

// Control ids of the skill-list page the code refers to.
enum DbSkillListId {
  IDC_SKILLLIST_LIST = 1383,
  IDC_SKILLLIST_CATEGS = 1073,
  IDC_SKILLLIST_SLOTS = 1074,
  IDC_SKILLLIST_SKILLS = 1384,
  IDC_SKILLLIST_SLOT_TYPE = 1388,
  IDC_SKILLLIST_RESERVE = 1389,
  IDC_SKILLLIST_RESERVE_SLOTS = 1416,
  IDC_SKILLLIST_SENSE_STATUS = 1418,
  IDC_SKILLLIST_CAPTION = 1419,
  IDC_SKILLLIST_MENU_ON = 1396,
  IDC_SKILLLIST_MENU_TEXT = 1404,
  IDC_SKILLLIST_CATEG_NEW = 6066,
  IDC_SKILLLIST_CATEG_EDIT = 1076,
  IDC_SKILLLIST_CATEG_CLEAR = 1068,
  IDC_SKILLLIST_CATEG_COUNT = 1069,
  IDC_SKILLLIST_SLOT_NEW = 1070,
  IDC_SKILLLIST_SLOT_EDIT = 1077,
  IDC_SKILLLIST_SLOT_CLEAR = 1071,
  IDC_SKILLLIST_SLOT_COUNT = 1072,
};

// The fixed entries of a skill list's vectors that the controls show; a
// list with fewer entries shows blanks and is padded when stored.
struct SkillListFixed {
  std::string aMenuText[7];
  int aMenuOn[7] = {};
  std::string aLearn[2], aSell[2], aForget[2];
  int aScene[kScenePermissionCount] = {};
};

class DLG_DBSKILLLIST : public DB_LIST_PAGE<DLG_DBSKILLLIST, cSkillList> {
 public:
  DLG_DBSKILLLIST(int resourceId, DLG_CLASS* parent, WindowList* list);
  ~DLG_DBSKILLLIST() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The enable rules, read from the controls themselves.
  void UpdateEnable();
  // The skill sheet on the selected list's skills; refused (a beep) on the
  // append line, whose edits would reach no list.
  int OpenSkillSheet();

  CTRL_LIST_CLASS<cCateg> m_CategList;
  CTRL_LIST_CLASS<cSlot> m_SlotList;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_Vals;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  VECTOR_CLASS<std::string> m_vPtVals;
  SkillListFixed m_Fixed;
  PROP_CLASS* m_lpSkillSheet = nullptr;

 private:
  DatabaseMedia Media();
  int SymbolCells();
  // Lights the database sheet's apply button: the page's lists changed.
  void NoteChange();
  void SetUpFields();
  void SetUpSubLists();
  void OnSetActivePage();
  int RunListCommand(WORD id, WORD code);
  int RunCategCommand(WORD id, WORD code);
  int RunSlotCommand(WORD id, WORD code);
  int ClearSlots();
  int EditCateg();
  int EditSlot();
  // The count input at button id; 1 when set applied a new count.
  template <class L>
  int AskCount(L& list, int id, int current, int maximum);
  // Controls reloaded from the edit buffer (every one but the skill-list list).
  void Reload();
  // Every control but the lists into the edit buffer, then into its row.
  void StoreAll();
  void FixedFromCurrent();
  void CurrentFromFixed();
  CTRL_BUTTON_CLASS* Button(int id);
};

// Row texts of the page's lists.
void SkillListRowText(std::string* text, int index, cSkillList* record);
void CategRowText(std::string* text, int index, cCateg* record);
void SkillListSlotRowText(std::string* text, int index, cSlot* slot);
