// Test dialogs of the window and dialog bases: a modal dialog (template
// 9001), a modeless palette (9002) and a property-sheet page (9003) that
// record what reaches them.
#pragma once

#include <vector>

#include "framework/dlg_class.h"
#include "framework/prop_class.h"
#include "framework/window_list.h"
#include "platform/ui/harness.h"

namespace dlgtest {

struct Seen {
  UINT message;
  WPARAM wParam;
};

// Resets the window system, services, hook, latches and counters.
void ResetAll();
// Registers "RedrawProbe": a window that records its WM_SETREDRAW values.
void RegisterRedrawProbe();
std::vector<WPARAM>& RedrawLog();

class TestDlg : public DLG_CLASS {
 public:
  TestDlg(int resourceId, WindowList* list, int kind = 1);
  ~TestDlg() override;
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  using Instance = DialogInstance<TestDlg>;
  std::vector<Seen> keys;  // WM_KEYDOWN, WM_KEYUP and WM_HOOKKEY in order
  int commands = 0;
  std::vector<WORD> commandIds;
  CTRL_CLASS* extraCtrl = nullptr;  // attached and added at WM_INITDIALOG
};

// A second class, so a modeless palette and a modal dialog can coexist.
class PaletteDlg : public TestDlg {
 public:
  explicit PaletteDlg(WindowList* list);
  ~PaletteDlg() override;
  using Instance = DialogInstance<PaletteDlg>;
};

class TestPage : public TestDlg {
 public:
  explicit TestPage(WindowList* list);
  ~TestPage() override;
  using Instance = DialogInstance<TestPage>;
};

class TestSheet : public PROP_CLASS {
 public:
  TestSheet(WindowList* list, PROP_CLASS** ownerVar);
  ~TestSheet() override;
  static int s_nDeleted;
};

}  // namespace dlgtest
