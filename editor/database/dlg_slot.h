// The slot dialog: which categories of a skill list a slot accepts, and the
// symbol it shows while no skill is learnt in it. Edits the slot in place;
// only OK stores.
#pragma once

#include <string>

#include "datamodel/skill.h"
#include "datamodel/slot.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/dlg_base.h"

class DibImage;

// Ids of the slot dialog.
enum DlgSlotId {
  IDD_SLOT = 198,
  IDC_SLOT_ALL = 1391,
  IDC_SLOT_ENTRIES = 1392,
  IDC_SLOT_INSERT = 1393,
  IDC_SLOT_DELETE = 1394,
  IDC_SLOT_CHOSEN = 1395,
  IDC_SLOT_ALL_SYMBOLS = 1396,
  IDC_SLOT_SYMBOL = 1068,
  IDC_SLOT_PREVIEW = 1069,
};

class DLG_SLOT : public DLG_BASE<DLG_SLOT> {
 public:
  // slot: the edited slot; categs: the categories its entries index;
  // symbols: the symbol sheet (16 x 16 cells, may be null); anchor: the
  // calling list.
  DLG_SLOT(DLG_CLASS* parent, WindowList* windows, CTRL_CLASS* anchor, cSlot* slot,
           const VECTOR_CLASS<cCateg>* categs, const DibImage* symbols);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The entry controls follow check 1391, the symbol combo check 1396.
  void UpdateEnable();
  void OnPaint() override { DrawSymbolPreview(); }
  // The symbol the combo shows, at its own size.
  void DrawSymbolPreview();

  const VECTOR_CLASS<cCateg>* m_lpCategs = nullptr;
  VECTOR_CLASS<cAcqCond> m_vWork;
  CTRL_LIST_CLASS<cAcqCond> m_List;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  CTRL_PICTURE_CLASS m_Preview;
  VECTOR_CLASS<std::string> m_vCategNames, m_vSymbols;
  // The category the insert button adds; never stored in the slot.
  int m_nChosen = 0;

 private:
  int RunCommand(WORD id, WORD code);
  int InsertChosen();

  const DibImage* m_lpSymbols = nullptr;
};

// "%s %s" of each category's number from first and its name.
void MakeCategNameList(VECTOR_CLASS<std::string>& result, const VECTOR_CLASS<cCateg>& categs, int first);
// Row text of an entry: its category's name ("" past the categories).
void SlotEntryRowText(std::string* text, int index, cAcqCond* entry);
