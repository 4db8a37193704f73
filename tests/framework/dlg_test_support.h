// Test dialogs of the window and dialog bases: a modal dialog (template
// 9001), a modeless palette (9002) and a property-sheet page (9003) that
// record what reaches them.
#pragma once

#include <vector>

#include "framework/dlg_base.h"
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

// The recording dialog, as a layer any test class derives from, so each
// class keeps its own instance pointer.
template <typename T>
class RecordingDlg : public DLG_BASE<T> {
 public:
  RecordingDlg(int resourceId, WindowList* list, int kind);
  INT_PTR DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::vector<Seen> keys;  // WM_KEYDOWN, WM_KEYUP and WM_HOOKKEY in order
  int commands = 0;
  std::vector<WORD> commandIds;
  CTRL_CLASS* extraCtrl = nullptr;  // attached and added at WM_INITDIALOG
};

class TestDlg : public RecordingDlg<TestDlg> {
 public:
  TestDlg(int resourceId, WindowList* list, int kind = 1) : RecordingDlg(resourceId, list, kind) {}
};

// A second class, so a modeless palette and a modal dialog can coexist.
class PaletteDlg : public RecordingDlg<PaletteDlg> {
 public:
  explicit PaletteDlg(WindowList* list) : RecordingDlg(9002, list, 1) {}
};

class TestPage : public RecordingDlg<TestPage> {
 public:
  explicit TestPage(WindowList* list) : RecordingDlg(9003, list, 2) {}
};

class TestSheet : public PROP_CLASS {
 public:
  TestSheet(WindowList* list, PROP_CLASS** ownerVar);
  ~TestSheet() override;
  static int s_nDeleted;
};

}  // namespace dlgtest
