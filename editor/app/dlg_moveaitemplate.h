// The movement-AI template dialog (resource 219): reorders, renames,
// describes and deletes the templates of a working copy of the template
// table; OK makes the copy the table and writes "data\MoveAITemplate.dat".
#pragma once

#include <string>

#include "datamodel/ai.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_MOVEAITEMPLATE : public DLG_BASE<DLG_MOVEAITEMPLATE> {
 public:
  // Opens on work with template `first` selected.
  DLG_MOVEAITEMPLATE(DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<cMoveAITemplate>* work, int first);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Also the working copy against the template table.
  bool HoldsEdits() override;

  // Row text of the template list: the template's name.
  static void RowText(std::string* text, int index, cMoveAITemplate* record);
  // Writes the template table; a failed write is told in an error box. 1
  // when written.
  static int SaveTemplates();

 private:
  void StoreEdits();
  void ShowEdits();
  void Move(int step);
  void Confirm();

  VECTOR_CLASS<cMoveAITemplate>* m_lpWork;
  int m_nFirst;
  cMoveAITemplate m_Current;
  CTRL_LIST_CLASS<cMoveAITemplate> m_List;
  ListSetup<cMoveAITemplate> m_Setup;
  CTRL_EDITSTR_CLASS m_Name, m_Comment;
};
