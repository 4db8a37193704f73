// The world-map event editor (resource 161): the name and the pages of one
// world event, on a working copy that OK writes back into the target (with
// a world-map undo snapshot first). The "_" buttons rename a common
// variable at once; that rename stays whatever the dialog ends with.
#pragma once

#include <string>

#include "datamodel/world_event.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_WORLDEVENT_SET : public DLG_BASE<DLG_WORLDEVENT_SET> {
 public:
  DLG_WORLDEVENT_SET(DLG_CLASS* parent, WindowList* list, cWorldEvent* target);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Also the event OK would write (with the working pages) against the
  // target.
  bool HoldsEdits() override;
  // Draws the graphic preview.
  void OnPaint() override;

  // The controls' enabling from the event type, the condition variable and
  // the variation check; a road or wall page gets stage number 0.
  void EnableRules();
  // Renames the common variable chosen in combo (the condition or the
  // variation variable) and writes the names file.
  void RenameVariable(CTRL_COMBO_CLASS<int>& combo);
  // The combo rows of the common variables, rebuilt from the table.
  void BuildVariableNames();

  cWorldEvent* m_lpTarget;
  cWorldEvent m_Event;
  VECTOR_CLASS<cWorldEventPage> m_vPages;
  cWorldEventPage m_Page;
  CTRL_LIST_CLASS<cWorldEventPage> m_PageList;
  ListSetup<cWorldEventPage> m_ListSetup;
  CTRL_EDITVAL_CLASS<int> m_StageNo, m_NeedStage, m_GValValue, m_VarValue;
  CTRL_EDITSTR_CLASS m_Name, m_StageName, m_StageFile;
  CTRL_CHECK_CLASS<int> m_Variation, m_PassThrough, m_Replay;
  CTRL_COMBO_CLASS<int> m_Graphic, m_GameClear, m_GVal, m_GValCmp, m_VarGVal, m_Type;
  CTRL_PICTURE_CLASS m_Preview;
  CTRL_BUTTON_CLASS m_GValButton, m_FileButton, m_VarButton;
  VECTOR_CLASS<std::string> m_vGraphicNames;
  VECTOR_CLASS<std::string> m_vGValNames;  // "コモン変数条件なし", then 1 to 999
  VECTOR_CLASS<std::string> m_vVarNames;   // 1 to 999

 private:
  void StoreControls();
  void ShowPage();
  void ChooseStageFile();
  int Checked(const CTRL_CLASS& check) const;
};
