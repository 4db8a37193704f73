// The message action's dialog (template 171): the text, where and how long
// it shows, its window, its ID and a picture shown with it. Three helpers
// store nothing: the symbol list with its preview (for "#P" codes) and the
// common-variable list with its rename button.
#pragma once

#include <string>

#include "editor/events/dlg_eact_base.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_picture_class.h"

class DLG_EACT_MESSAGE : public DLG_EACT_BASE<DLG_EACT_MESSAGE> {
 public:
  // A new action gets its defaults before the wrappers are bound.
  DLG_EACT_MESSAGE(int resourceId, DLG_EVENTACT* chooser);

  // Draws the symbol preview after every handled message.
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // OK stores every control (the text read whole); button 1250 renames the
  // chosen common variable and writes the names file at once.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The 16 x 16 preview of the chosen symbol.
  void OnPaint() override;
  // The enable rules of the erase flag, position, time, window and picture.
  void Refresh() override;

  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_vEditVal;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_vEditStr;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_vCombo;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_vCheck;
  CTRL_PICTURE_CLASS m_Symbol;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_vButton;
  VECTOR_CLASS<std::string> m_vSymbolRows;
  VECTOR_CLASS<std::string> m_vPictureRows;
  VECTOR_CLASS<std::string> m_vVarNames;
  // The chosen symbol and common variable (not part of the action).
  int m_nSymbol = 0;
  int m_nVariable = 1;

 private:
  void SetupControls();
  void RenameVariable();
  // The edit's whole text, however long.
  std::string ReadMessageText() const;

  int m_nShownSymbol = -1;
};
