// The settings of the open stage (resource 144): name, map size, the
// allies' start group, background, music with a preview, the reward and
// the modifiers, four flags, and the three lists of explanation entries
// (victory, defeat, other; at most 4 each) with their entry dialog. Every
// field is written back on OK only; OK also resizes the map to the size
// shown, changed or not.
#pragma once

#include <array>
#include <string>

#include "datamodel/end_cond.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/dlg_base.h"

class DLG_ENDCOND;

class DLG_STAGE : public DLG_BASE<DLG_STAGE> {
 public:
  // The explanation lists, in the order of their lists.
  enum CondList { COND_WIN = 0, COND_LOSE = 1, COND_OTHER = 2, COND_LISTS = 3 };
  static constexpr int kMaxCond = 4;

  DLG_STAGE(DLG_CLASS* parent, WindowList* list);
  ~DLG_STAGE() override;

  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The entry the entry dialog edits: the selected row of the list being
  // edited, in its working copy; null for no row or the append line.
  cEndCond* EditedEntry();

  int m_nWidth;  // the map size shown; applied on OK
  int m_nHeight;
  std::array<VECTOR_CLASS<cEndCond>, COND_LISTS> m_vCond;  // working copies
  std::array<CTRL_LIST_CLASS<cEndCond>, COND_LISTS> m_CondList;
  int m_nEditList = 0;  // the list whose entry the entry dialog edits
  DLG_ENDCOND* m_lpEndCond = nullptr;

 private:
  void BindFields();
  void BindLists();
  // 1 when the id was one of a list's buttons or notifications.
  int ListCommand(WORD id, WORD code);
  void PreviewBgm();

  std::array<ListSetup<cEndCond>, COND_LISTS> m_CondSetup;
  VECTOR_CLASS<std::string> m_vGroupNames, m_vBackNames, m_vBgmNames, m_vPtValNames;
  CTRL_EDITSTR_CLASS m_Name;
  std::array<CTRL_EDITVAL_CLASS<int>, 9> m_Vals;
  std::array<CTRL_CHECK_CLASS<int>, 4> m_Checks;
  std::array<CTRL_COMBO_CLASS<int>, 4> m_Combos;
};
