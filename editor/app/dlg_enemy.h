// The enemy palette (resource 141): the placed enemies of the open stage,
// the one the map's enemy tools place, and their insert, edit, delete,
// count, cut, copy and paste.
#pragma once

#include <string>

#include "datamodel/put_enemy.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_ENEMY : public DLG_BASE<DLG_ENEMY> {
 public:
  DLG_ENEMY(DLG_CLASS* parent, WindowList* list);
  // Keeps the window's place (deleting it sends no WM_DESTROY here).
  ~DLG_ENEMY() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Row text of a placed enemy.
  static void RowText(std::string* text, int index, cPutEnemy* enemy);
  // Shows the stage's enemies again (after the map or an undo changed them).
  void Refresh();
  // Selects the row of enemy index alone, or clears the selection (-1),
  // as the map's pick does; the palette fields stay.
  void SelectRow(int index);
  // The palette fields from the list's selection.
  void UpdateSelection();

  CTRL_LIST_CLASS<cPutEnemy> m_List;

 private:
  void Place(DLG_CLASS* parent);
  void StorePlace(HWND hwnd);
  void ShowListMenu(LPARAM lParam);
  int RunCommand(int id);
  void InsertEnemy();
  void EditEnemy();
  // Runs the placed-enemy dialog on enemy index; 1 on OK.
  int RunEnemySet(int index);
  void DeleteEnemies();
  void CutEnemies();
  void PasteEnemies();
  void SetCount();
  void AfterChange();

  ListSetup<cPutEnemy> m_Setup;
};
