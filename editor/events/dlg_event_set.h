// The event settings dialog (resource 167): one event's name, holder flag
// and pages, each page with its graphic, appearance conditions, trigger
// conditions and actions. It edits a copy of g_lpTargetEvent and writes it
// back only on OK. Opened for a stage event, a palette template (mode 0)
// or the initial event (mode 1, which OK also saves to its file).
#pragma once

#include <string>

#include "datamodel/event.h"
#include "datamodel/event_act_plt.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_label_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/ctrl_picture_class.h"
#include "framework/dlg_base.h"

// Command ids of the action list menu's palette items, one per entry n
// (0-based): paste entry n's actions, overwrite entry n with the selected
// actions.
inline constexpr int kPalettePasteBase = 36000;
inline constexpr int kPaletteOverwriteBase = 35000;

// The event the open dialog edits; every opener sets it before building
// the dialog.
extern cEvent* g_lpTargetEvent;

class DLG_EVENT_SET : public DLG_BASE<DLG_EVENT_SET> {
 public:
  // mode: 0 a stage event or a palette template, 1 the initial event.
  // beforeOk runs in mode 0 just before OK writes the target (the stage
  // editor's undo snapshot); it may be null.
  DLG_EVENT_SET(DLG_CLASS* parent, WindowList* list, int mode, void (*beforeOk)() = nullptr);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Draws the page's graphic into picture 1070.
  void OnPaint() override;
  // The event OK would write (name, flag, pages with the page buffer in
  // its row) differs from the target.
  bool HoldsEdits() override;

  // Enables the condition controls that the page's values make usable.
  void UpdateEnable();
  // Fills the action list menu's paste and overwrite submenus with one
  // item per action palette entry.
  void BuildPaletteMenu();
  // The action palette's commands (paste, overwrite, save new, reorder);
  // 0 when id is none of them.
  int RunPaletteCommand(int id);

  int m_nEventEditMode;
  // 1 while the chooser edits a newly inserted action.
  int m_bNewAction = 0;
  cEvent m_Event;
  VECTOR_CLASS<cEventPage> m_vPage;
  cEventPage m_Page;
  CTRL_LIST_CLASS<cEventPage> m_PageList;
  CTRL_LIST_CLASS<cEventAct> m_ActList;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_vEditStr;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  CTRL_PICTURE_CLASS m_Preview;
  VECTOR_CLASS<CTRL_LABEL_CLASS> m_vLabel;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_vButton;
  VECTOR_CLASS<std::string> m_vGValNames;
  VECTOR_CLASS<std::string> m_vGroupNames;
  VECTOR_CLASS<std::string> m_vFriendNames;
  // The action palette dialog's working copy of g_ActionPalette.
  VECTOR_CLASS<cEventActPlt> m_vPaletteWork;

 private:
  void SetupControls();
  void SetupLists();
  void BuildCommonVarList();
  void BuildConditionLists();
  void EnableAllControls(BOOL flag);
  // Runs the chooser on a copy of the action at pos (a new one when isNew);
  // 1 when the copy came back with OK.
  int RunChooser(cEventAct& action, int isNew);
  void InsertAction();
  void EditAction();
  void RenameCommonVar();
  void PickGraphic();
  void StoreControls();
  // The page buffer over the selected page of the working pages.
  void StorePage();
  void ReloadPage();
  void OnOk();
  int Value(int id);
  // Action palette commands (dlg_event_set_palette.cpp).
  void PasteFromPalette(int entry);
  void OverwritePaletteEntry(int entry);
  void SaveNewPaletteEntry();
  void RunActionPalette(int newEntry);

  void (*m_lpfnBeforeOk)();
  int m_nShownCell = -1;
  ListSetup<cEventPage> m_PageSetup;
  ListSetup<cEventAct> m_ActSetup;
};

// The page list's row text: "ｱｸｼｮﾝ×%d" with the page's action count.
void PageRowText(std::string* text, int index, cEventPage* page);
