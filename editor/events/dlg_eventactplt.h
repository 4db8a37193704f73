// The action palette dialog (resource 218): the entries of a working copy
// of g_ActionPalette, named, described, moved up and down and deleted. OK
// copies the working copy into g_ActionPalette and writes its file; Cancel
// leaves both as they were.
#pragma once

#include <string>

#include "datamodel/event_act_plt.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_label_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

// The most entries the action palette takes.
inline constexpr int kActionPaletteMax = 999;

class DLG_EVENTACTPLT : public DLG_BASE<DLG_EVENTACTPLT> {
 public:
  // palette: the working copy the dialog edits (the event settings
  // dialog's). newEntry: 1 when its last entry was just added, which the
  // dialog then selects for naming.
  DLG_EVENTACTPLT(DLG_CLASS* parent, WindowList* list, VECTOR_CLASS<cEventActPlt>* palette, int newEntry);

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Also the entries OK would make the palette against the palette.
  bool HoldsEdits() override;

  // Label 1588 := "内容： " and the kind names of the selected entry's
  // actions joined by " → ".
  void UpdateContentLine();

  int m_bNewEntry;
  VECTOR_CLASS<cEventActPlt>* m_lpPalette;
  VECTOR_CLASS<cEventActPlt> m_vEntries;
  cEventActPlt m_Entry;
  CTRL_LIST_CLASS<cEventActPlt> m_List;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_vEditStr;
  CTRL_LABEL_CLASS m_Content;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_vButton;

 private:
  void OnOk();
  // Exchanges the current entry with its neighbour step rows away (-1 up,
  // 1 down) and follows it with the selection.
  void MoveEntry(int step);
  void StoreEdits();

  ListSetup<cEventActPlt> m_ListSetup;
};

// The content line's text for a list of actions.
std::string PaletteContentLine(const VECTOR_CLASS<cEventAct>& actions);
// Exchanges entries a and b of entries (both must exist).
void SwapPaletteEntries(VECTOR_CLASS<cEventActPlt>& entries, int a, int b);
// Writes g_ActionPalette to "data\EventActionPlt.dat"; a failure is told in
// a message box naming the file. 1 when written.
int SaveActionPaletteOrTell();
