// The placed-enemy dialog (resource 169, "敵"): the enemy, its group and
// character number, and its movement-AI list with the template commands.
// The list is a working copy that OK writes back; template changes are
// saved at once and stay saved on Cancel.
#pragma once

#include <string>

#include "datamodel/ai.h"
#include "datamodel/put_enemy.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_MOVEAI;
class DLG_MOVEAITEMPLATE;

class DLG_ENEMY_SET : public DLG_BASE<DLG_ENEMY_SET> {
 public:
  // Edits the placed enemy record.
  DLG_ENEMY_SET(DLG_CLASS* parent, WindowList* list, cPutEnemy* record);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Row text of a movement-AI entry.
  static void RowText(std::string* text, int index, cMoveAI* entry);

  // The working movement-AI list and its list control.
  VECTOR_CLASS<cMoveAI> m_vWork;
  CTRL_LIST_CLASS<cMoveAI> m_List;
  // The working copy of the template table for the template dialog.
  VECTOR_CLASS<cMoveAITemplate> m_vTemplateWork;
  // The template chosen in the combo (-1 none).
  int m_nTemplate = -1;

 private:
  void BindControls();
  void EnableNumbers();
  int RunCommand(int id);
  void EditEntry();
  void InsertEntry();
  void LoadTemplate();
  void OverwriteTemplate();
  void NewTemplate();
  void ReorderTemplates();
  void RunTemplateDialog(int first);
  void RefillTemplates();
  void ShowListMenu(LPARAM lParam);
  void Confirm();

  cPutEnemy* m_lpRecord;
  ListSetup<cMoveAI> m_Setup;
  CTRL_COMBO_CLASS<int> m_Enemy, m_Template;
  CTRL_CHECK_CLASS<int> m_Group, m_CharaId;
  CTRL_EDITVAL_CLASS<int> m_GroupNumber, m_CharaNumber;
  VECTOR_CLASS<std::string> m_vEnemyRows, m_vTemplateRows;
};
