#include "dlg_test_support.h"

#include "framework/hook.h"
#include "platform/core/services.h"

namespace dlgtest {

void ResetAll() {
  harness::Reset();
  headless::ResetServices();
  cHook::UninstallForTests();
  ResetMouseLatches();
  ResetAutoScrollCounters();
  RedrawLog().clear();
  RegisterRedrawProbe();
}

std::vector<WPARAM>& RedrawLog() {
  static std::vector<WPARAM> log;
  return log;
}

namespace {
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETREDRAW) RedrawLog().push_back(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

void RegisterRedrawProbe() {
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, "RedrawProbe", &wc)) return;
  wc.lpfnWndProc = &ProbeProc;
  wc.lpszClassName = "RedrawProbe";
  RegisterClassA(&wc);
}

TestDlg::TestDlg(int resourceId, WindowList* list, int kind) : DLG_CLASS(resourceId, nullptr, kind, list) {
  Instance::s_lpInstance = this;
  m_lpStaticProc = &Instance::StaticProc;
}

TestDlg::~TestDlg() {
  if (Instance::s_lpInstance == this) Instance::s_lpInstance = nullptr;
  if (m_bModeless && m_hWnd && IsWindow(m_hWnd)) Close(0);
  if (m_lpListKey && m_lpWindowList) m_lpWindowList->Remove(m_lpListKey);
}

INT_PTR TestDlg::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_HOOKKEY)
    keys.push_back({message, wParam});
  if (!m_bModeless) return ModalDlgProc(hwnd, message, wParam, lParam);
  return WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
}

void TestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  ++commands;
  commandIds.push_back(LOWORD(wParam));
  DLG_CLASS::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == 5000) return;  // leaves without RedrawList
  if (LOWORD(wParam) == 5001) {
    // A command sent while this one runs is refused.
    SendMessageA(m_hWnd, WM_COMMAND, 5002, 0);
    return;
  }
  if (LOWORD(wParam) == 1006) CtrlToDataAll();
  if (LOWORD(wParam) == 1006 || LOWORD(wParam) == 1007) Close(LOWORD(wParam) == 1006 ? IDOK : 0);
  RedrawList();
}

void TestDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (extraCtrl) {
    extraCtrl->Attach(this, extraCtrl->Id());
    AddCtrl(extraCtrl);
  }
  m_bReady = 1;
}

PaletteDlg::PaletteDlg(WindowList* list) : TestDlg(9002, list) {
  Instance::s_lpInstance = this;
  m_lpStaticProc = &Instance::StaticProc;
}

PaletteDlg::~PaletteDlg() {
  if (Instance::s_lpInstance == this) Instance::s_lpInstance = nullptr;
}

TestPage::TestPage(WindowList* list) : TestDlg(9003, list, 2) {
  Instance::s_lpInstance = this;
  m_lpStaticProc = &Instance::StaticProc;
}

TestPage::~TestPage() {
  if (Instance::s_lpInstance == this) Instance::s_lpInstance = nullptr;
}

int TestSheet::s_nDeleted = 0;

TestSheet::TestSheet(WindowList* list, PROP_CLASS** ownerVar) : PROP_CLASS(0, nullptr, list) {
  m_lpListKey = this;
  list->AddSheet(this, ownerVar);
  m_Pages.push_back(new TestPage(list));
}

TestSheet::~TestSheet() {
  for (DLG_CLASS* page : m_Pages) delete page;
  ++s_nDeleted;
}

}  // namespace dlgtest
