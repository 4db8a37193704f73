// The world-map event palette (resource 158): the world map's event
// templates in a list edited in place, the template the place tool puts on
// the map, and the three place options kept in the editor settings.
#pragma once

#include "datamodel/world_event.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_WORLDEVENT : public DLG_BASE<DLG_WORLDEVENT> {
 public:
  DLG_WORLDEVENT(DLG_CLASS* parent, WindowList* list);
  // Keeps the window's place (deleting it sends no WM_DESTROY here).
  ~DLG_WORLDEVENT() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The editing state follows the list's current row: the template chosen
  // (a 1 x 1 stamp) or none (0 x 0); the map counts as changed.
  void SyncSelection();
  // Rebuilds the row texts and redraws.
  void RebuildRows();
  // The list's copy buffer := event alone (the map's cut and copy).
  void SetListClip(const cWorldEvent& event);
  // Inserts a template and edits it; a cancel removes it again.
  void InsertWithEditor();
  // Edits the current template.
  void EditWithEditor();

  CTRL_LIST_CLASS<cWorldEvent> m_List;
  ListSetup<cWorldEvent> m_ListSetup;
  CTRL_CHECK_CLASS<int> m_EditPlaced, m_EditBeforePut, m_AutoNumber;
  CTRL_BUTTON_CLASS m_CountButton;

 private:
  int RunEditor(cWorldEvent& event);
  void StorePlace(HWND hwnd);
};
