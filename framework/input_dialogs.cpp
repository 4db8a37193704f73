#include "framework/input_dialogs.h"

#include <new>

#include "framework/ctrl_ops.h"
#include "reportlog/report_log.h"
#include "platform/ui/commctrl.h"

namespace {

const int kValueTemplate = 122;
const int kStringTemplate = 164;
const int kEditId = 1077;
const int kSpinId = 1078;

}  // namespace

DLG_INPUT::DLG_INPUT(DLG_CLASS* parent, WindowList* list, int* value, int minimum, int maximum,
                     const char* caption, CTRL_CLASS* anchor, int centre)
    : DLG_CLASS(kValueTemplate, parent, 1, list, anchor, centre), m_strCaption(caption ? caption : "") {
  Instance::s_lpInstance = this;
  m_lpStaticProc = &Instance::StaticProc;
  m_EditVals.resize(1);
  EditValSetup<int>& setup = m_EditVals[0].m_Setup;
  setup.nId = kEditId;
  setup.lpField = value;
  setup.tMin = minimum;
  setup.tMax = maximum;
  setup.wSpinId = kSpinId;
  setup.tStep = 1;
}

DLG_INPUT::~DLG_INPUT() {
  if (Instance::s_lpInstance == this) Instance::s_lpInstance = nullptr;
}

INT_PTR DLG_INPUT::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ModalDlgProc(hwnd, message, wParam, lParam);
}

void DLG_INPUT::OnCommand(WPARAM wParam, LPARAM lParam) { ModalOnCommand(wParam, lParam); }

void DLG_INPUT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strCaption.c_str());
  AddCtrls(this, m_EditVals);
  DataToCtrlAll();
  SendDlgItemMessageA(m_hWnd, kEditId, EM_SETSEL, 0, 99);
  m_bReady = 1;
}

DLG_INPUT_STR::DLG_INPUT_STR(DLG_CLASS* parent, WindowList* list, std::string* text, int length, int mode,
                             const char* caption, CTRL_CLASS* anchor, int centre)
    : DLG_CLASS(kStringTemplate, parent, 1, list, anchor, centre), m_strCaption(caption ? caption : "") {
  Instance::s_lpInstance = this;
  m_lpStaticProc = &Instance::StaticProc;
  m_EditStrs.resize(1);
  EditStrSetup& setup = m_EditStrs[0].m_Setup;
  setup.nId = kEditId;
  setup.lpField = text;
  setup.nMaxLength = length + 1;
  setup.nLineChars = mode ? length : 0;
  setup.nLines = 1;
  setup.bMessageMode = mode;
}

DLG_INPUT_STR::~DLG_INPUT_STR() {
  if (Instance::s_lpInstance == this) Instance::s_lpInstance = nullptr;
}

INT_PTR DLG_INPUT_STR::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ModalDlgProc(hwnd, message, wParam, lParam);
}

void DLG_INPUT_STR::OnCommand(WPARAM wParam, LPARAM lParam) { ModalOnCommand(wParam, lParam); }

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
  DLG_INPUT*& instance = DLG_INPUT::Instance::s_lpInstance;
  DeleteDialog(instance);
  instance = new (std::nothrow) DLG_INPUT(parent, list, value, minimum, maximum, caption, anchor, centre);
  if (!instance) {
    OutOfMemoryExit();
    return 0;
  }
  int result = static_cast<int>(instance->DoModal(0));
  DeleteDialog(instance);
  return result;
}

int InputStringDialog(DLG_CLASS* parent, WindowList* list, std::string* text, int length, int mode,
                      const char* caption, CTRL_CLASS* anchor, int centre) {
  DLG_INPUT_STR*& instance = DLG_INPUT_STR::Instance::s_lpInstance;
  DeleteDialog(instance);
  instance = new (std::nothrow) DLG_INPUT_STR(parent, list, text, length, mode, caption, anchor, centre);
  if (!instance) {
    OutOfMemoryExit();
    return 0;
  }
  int result = static_cast<int>(instance->DoModal(0));
  DeleteDialog(instance);
  return result;
}
