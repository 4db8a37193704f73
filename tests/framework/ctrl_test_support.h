// Test dialogs of the control wrappers (template 9101) and list controls
// (template 9102), opened modeless so a test can type and click into them,
// and a modal sub-dialog (template 9103) with the edit-dialog contract.
#pragma once

#include <string>

#include "datamodel/media.h"
#include "framework/ctrl_button_class.h"
#include "framework/ctrl_check_class.h"
#include "framework/ctrl_combo_class.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/ctrl_label_class.h"
#include "framework/ctrl_list_class.h"
#include "framework/ctrl_ops.h"
#include "framework/ctrl_scroll_class.h"
#include "framework/ctrl_slider_class.h"
#include "framework/dlg_base.h"
#include "platform/ui/harness.h"

namespace ctrltest {

// Control ids of template 9101.
enum {
  kLabel = 1101,
  kButton = 1102,
  kCheck = 1103,
  kByteCheck = 1104,
  kIntEdit = 1105,
  kIntSpin = 1106,
  kByteEdit = 1107,
  kByteSpin = 1108,
  kRealEdit = 1109,
  kRealSpin = 1110,
  kCombo = 1111,
  kSlider = 1112,
  kSliderEdit = 1113,
  kLineEdit = 1114,
  kTextEdit = 1115,
  kScroll = 1116,
};
// Control ids of template 9102.
enum { kList = 1201, kSingleList = 1202 };

// Resets the window system, the headless services and the hook.
void ResetAll();

// The record the wrapper dialog edits.
struct Fields {
  int nCheck = 0;
  unsigned char cByteCheck = 0;
  int nInt = 0;
  unsigned char cByte = 0;
  double dReal = 0;
  int nCombo = 0;
  int nSlider = 0;
  std::string strLine;
  std::string strText;
};

// One wrapper of each kind bound to a Fields record. Tests fill the setup
// records (defaults in the constructor) before Open.
class WrapperDlg : public DLG_BASE<WrapperDlg> {
 public:
  explicit WrapperDlg(Fields* fields);
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // Creates the window (modeless) and pumps.
  void Open();
  HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
  std::string Text(int id) const { return harness::ControlText(m_hWnd, id); }
  // The edit's selection (start, end).
  std::pair<int, int> Sel(int id) const;
  // Focuses the control and types text into it.
  void Type(int id, const std::string& text);

  VECTOR_CLASS<CTRL_LABEL_CLASS> m_Labels;
  VECTOR_CLASS<CTRL_BUTTON_CLASS> m_Buttons;
  VECTOR_CLASS<CTRL_CHECK_CLASS<int>> m_Checks;
  VECTOR_CLASS<CTRL_CHECK_CLASS<unsigned char>> m_ByteChecks;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_IntEdits;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<unsigned char>> m_ByteEdits;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<double>> m_RealEdits;
  VECTOR_CLASS<CTRL_COMBO_CLASS<int>> m_Combos;
  VECTOR_CLASS<CTRL_SLIDER_CLASS<int>> m_Sliders;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_Strs;
  int m_nCommandsSeen = 0;
  int m_nLastCommand = 0;
};

// The list dialog's records: pictures, numbered by name.
void PictureRowText(std::string* text, int index, cEdPicture* record);
VECTOR_CLASS<cEdPicture> Pictures(int count);
std::string Names(const VECTOR_CLASS<cEdPicture>& pictures);

// A multiple-selection list (1201) over pictures and a single-selection
// list (1202) over the same kind of records.
class ListDlg : public DLG_BASE<ListDlg> {
 public:
  ListDlg();
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void Open();
  // The list box's rows.
  std::vector<std::string> Rows(int id) const;
  // Selected rows of the list box (LB_GETSEL).
  std::vector<int> Selected(int id) const;
  // Selects exactly these rows of the multiple list as the user would
  // (list box state, then LBN_SELCHANGE handling), caret on the last.
  void UserSelect(const std::vector<int>& rows);

  VECTOR_CLASS<cEdPicture> m_Data;  // the dialog's data (source vector)
  VECTOR_CLASS<cEdPicture> m_Work;  // the edited vector
  cEdPicture m_Current;
  CTRL_LIST_CLASS<cEdPicture> m_List;
  ListSetup<cEdPicture> m_ListSetup;
  VECTOR_CLASS<cEdPicture> m_Single;
  cEdPicture m_SingleCurrent;
  CTRL_LIST_CLASS<cEdPicture> m_SingleList;
  ListSetup<cEdPicture> m_SingleSetup;
  std::vector<WPARAM> m_Commands;
};

// A modal entry dialog with the contract of the record edit dialogs; its
// answer and what it saw are kept in statics.
class EntryDlg : public DLG_BASE<EntryDlg> {
 public:
  EntryDlg(int resourceId, DLG_CLASS* parent, int kind, WindowList* list, CTRL_CLASS* anchor, int centre);
  ~EntryDlg() override;

  static int s_nAnswer;  // button pressed when the dialog is idle: 1006 or 1007
  static int s_nOpened;
  static int s_nDeleted;
  static CTRL_CLASS* s_lpAnchor;
  static DLG_CLASS* s_lpParent;
};

}  // namespace ctrltest
