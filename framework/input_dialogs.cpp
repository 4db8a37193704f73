/*
 * Two modal input dialogs, one for a bounded integer and one for a string. Each constructor fills
 * the setup record of the dialog's single edit control, storing the caller's pointer as its field.
 * OnInitDialog then creates the control from that record and copies the field into it. The free
 * functions below run each dialog modally and return the result as an int.
 */
#include "framework/input_dialogs.h"

#include "framework/ctrl_ops.h"
#include "platform/ui/commctrl.h"

namespace {

const int kValueTemplate = 122;
const int kStringTemplate = 164;
// Both templates must hold an edit control with this id, since OnInitDialog selects its text by
// id.
const int kEditId = 1077;
const int kSpinId = 1078;

}  // namespace

DLG_INPUT::DLG_INPUT(DLG_CLASS* parent, WindowList* list, int* value, int minimum, int maximum,
                     const char* caption, CTRL_CLASS* anchor, int centre)
    : DLG_BASE(kValueTemplate, parent, 1, list, anchor, centre), m_strCaption(caption ? caption : "") {
  m_EditVals.resize(1);
  EditValSetup<int>& setup = m_EditVals[0].m_Setup;
  setup.nId = kEditId;
  // The control works on the caller's int through this pointer, so value must stay valid for the
  // whole modal run.
  setup.lpField = value;
  setup.tMin = minimum;
  setup.tMax = maximum;
  setup.wSpinId = kSpinId;
  setup.tStep = 1;
}

void DLG_INPUT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strCaption.c_str());
  AddCtrls(this, m_EditVals);
  DataToCtrlAll();
  // Selects characters 0 to 99, which for these short fields is the whole text, so typing replaces
  // the old value.
  SendDlgItemMessageA(m_hWnd, kEditId, EM_SETSEL, 0, 99);
  m_bReady = 1;
}

DLG_INPUT_STR::DLG_INPUT_STR(DLG_CLASS* parent, WindowList* list, std::string* text, int length, int mode,
                             const char* caption, CTRL_CLASS* anchor, int centre)
    : DLG_BASE(kStringTemplate, parent, 1, list, anchor, centre), m_strCaption(caption ? caption : "") {
  m_EditStrs.resize(1);
  EditStrSetup& setup = m_EditStrs[0].m_Setup;
  setup.nId = kEditId;
  setup.lpField = text;
  // One more than length, e.g. 13 for a 12-character variable name.
  setup.nMaxLength = length + 1;
  setup.nLineChars = mode ? length : 0;
  setup.nLines = 1;
  setup.bMessageMode = mode;
}

void DLG_INPUT_STR::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strCaption.c_str());
  AddCtrls(this, m_EditStrs);
  DataToCtrlAll();
  SendDlgItemMessageA(m_hWnd, kEditId, EM_SETSEL, 0, 99);
  m_bReady = 1;
}

int InputValueDialog(DLG_CLASS* parent, WindowList* list, int* value, int minimum, int maximum,
                     const char* caption, CTRL_CLASS* anchor, int centre) {
  return static_cast<int>(
      DLG_INPUT::RunModal(0, parent, list, value, minimum, maximum, caption, anchor, centre));
}

int InputStringDialog(DLG_CLASS* parent, WindowList* list, std::string* text, int length, int mode,
                      const char* caption, CTRL_CLASS* anchor, int centre) {
  return static_cast<int>(
      DLG_INPUT_STR::RunModal(0, parent, list, text, length, mode, caption, anchor, centre));
}

int InputVariableName(DLG_CLASS* parent, WindowList* list, std::string* name, CTRL_CLASS* anchor,
                      int centre) {
  // Always mode 1, so the edit's line width equals the 12-character limit and its maximum length
  // becomes 13.
  return InputStringDialog(parent, list, name, kVariableNameChars, 1, "変数名の入力", anchor, centre);
}
