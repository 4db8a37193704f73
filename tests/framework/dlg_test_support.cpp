/*
 * Shared fixtures for the dialog tests. ResetAll returns the harness, services, hook, latches,
 * counters and WM_SETREDRAW log to a fresh state. RecordingDlg wraps DLG_BASE<T>, recording keys
 * and commands before handing each message to the base's modal or modeless path. Commands 1006 and
 * 1007 close the dialog, and 5000 and 5001 stage an early exit and a nested command. TestSheet
 * registers itself with a WindowList and owns one TestPage.
 */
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
  // RegisterRedrawProbe returns early when the class already exists, so the extra call from a
  // fixture's SetUp is harmless.
  RegisterRedrawProbe();
}

std::vector<WPARAM>& RedrawLog() {
  // A single log shared by every probe window and every test; ResetAll clears it.
  static std::vector<WPARAM> log;
  return log;
}

namespace {
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Records the redraw flag, then leaves all handling to the default procedure.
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

template <typename T>
RecordingDlg<T>::RecordingDlg(int resourceId, WindowList* list, int kind)
    : DLG_BASE<T>(resourceId, nullptr, kind, list) {}

template <typename T>
INT_PTR RecordingDlg<T>::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Keys are logged before dispatch, so they appear even when the base consumes them.
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_HOOKKEY)
    keys.push_back({message, wParam});
  // Modal dialogs use the base's dialog procedure; modeless ones use WndProc, whose bool result
  // becomes 1 or 0.
  if (!this->m_bModeless) return this->ModalDlgProc(hwnd, message, wParam, lParam);
  return this->WndProc(hwnd, message, wParam, lParam) ? 1 : 0;
}

template <typename T>
void RecordingDlg<T>::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Counted before the base call, so each command that gets this far is recorded even if it exits
  // early below.
  ++commands;
  commandIds.push_back(LOWORD(wParam));
  DLG_CLASS::OnCommand(wParam, lParam);
  // Returns before RedrawList, which lets tests check that redraw is restored on such exits.
  if (LOWORD(wParam) == 5000) return;  // leaves without RedrawList
  if (LOWORD(wParam) == 5001) {
    // A command sent while this one runs is refused.
    SendMessageA(this->m_hWnd, WM_COMMAND, 5002, 0);
    return;
  }
  // Only OK copies the controls into the bound data, and it does so before Close ends the dialog.
  if (LOWORD(wParam) == 1006) this->CtrlToDataAll();
  if (LOWORD(wParam) == 1006 || LOWORD(wParam) == 1007) this->Close(LOWORD(wParam) == 1006 ? IDOK : 0);
  // Also runs after Close for 1006 and 1007.
  this->RedrawList();
}

template <typename T>
void RecordingDlg<T>::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base runs first, then the extra control is attached and added. m_bReady is set last, once
  // every control is in place.
  DLG_CLASS::OnInitDialog(wParam, lParam);
  if (extraCtrl) {
    extraCtrl->Attach(this, extraCtrl->Id());
    this->AddCtrl(extraCtrl);
  }
  this->m_bReady = 1;
}

// Member definitions live in this file, so each test class must be instantiated here.
template class RecordingDlg<TestDlg>;
template class RecordingDlg<PaletteDlg>;
template class RecordingDlg<TestPage>;

int TestSheet::s_nDeleted = 0;

// Registers this sheet in the list under ownerVar and creates the one page it owns.
TestSheet::TestSheet(WindowList* list, PROP_CLASS** ownerVar) : PROP_CLASS(0, nullptr, list) {
  m_lpListKey = this;
  list->AddSheet(this, ownerVar);
  m_Pages.push_back(new TestPage(list));
}

TestSheet::~TestSheet() {
  // Deletes the owned pages and counts the sheet's deletion in s_nDeleted.
  for (DLG_CLASS* page : m_Pages) delete page;
  ++s_nDeleted;
}

}  // namespace dlgtest
