// The event palette (resource 166): the stage event templates of
// g_EventPalette in a list edited in place, the template the stage
// editor's event pen places, and the pen's two edit options kept in the
// editor settings. Modeless; it never writes "data\EventPlt.dat" but raises
// the palette-changed flag that the stage editor asks about.
#pragma once

#include "datamodel/event.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_EVENT : public DLG_BASE<DLG_EVENT> {
 public:
  // parent: the stage editor, which also hears the keys the palette
  // passes on (Space, F5 and its accelerators).
  DLG_EVENT(DLG_CLASS* parent, WindowList* list);
  // Keeps the window's place for the next opening, then closes it.
  ~DLG_EVENT() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The event pen follows the list's current row: that template to place
  // (a 1 x 1 stamp), or none (0 x 0) on the append line or without a row.
  void SyncPen();
  // The list's copy buffer := event alone (the stage editor's cut and copy).
  void SetListClip(const cEvent& event);
  // Runs the event settings dialog on the current template with the other
  // windows disabled; its result (0 when no template row is current).
  INT_PTR EditTemplate();

  CTRL_LIST_CLASS<cEvent> m_List;
  ListSetup<cEvent> m_ListSetup;
  CTRL_CHECK_CLASS<int> m_EditPlaced, m_EditBeforePut;
  CTRL_BUTTON_CLASS m_CountButton;

 private:
  int RunCommand(int id);
  void InsertTemplate();
  void EditCommand();
  void DeleteTemplates();
  void SetCount();
  void AfterListCommand(int id, int hadTemplate);
  void Place(DLG_CLASS* parent);
  void StorePlace(HWND hwnd);
  void PassToStageEditor(UINT message, WPARAM wParam, LPARAM lParam);
};
