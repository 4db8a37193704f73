// Runs an action kind's dialog headless as the author would: the chooser
// opens on an action (for a new one the kind's button is pressed, an
// existing one goes straight to its dialog), then each step acts on the
// kind dialog, the last one ending it with OK or Cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datamodel/event_act.h"
#include "editor/events/dlg_eventact.h"
#include "platform/ui/harness.h"

namespace kindtest {

using Step = std::function<void(HWND kindDialog)>;

inline cEventAct Act(int kind, std::vector<int> ints) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_vInt.assign(ints.begin(), ints.end());
  return act;
}
inline std::vector<int> Ints(const cEventAct& act) { return {act.m_vInt.begin(), act.m_vInt.end()}; }

// A button press as the dialog receives it.
inline void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A click on a check box: its state flips, then the dialog hears of it.
inline void Toggle(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageA(box, BM_SETCHECK, SendMessageA(box, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
  Press(dialog, id);
}
// A row chosen in a drop-down list.
inline void Choose(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// Text typed over the whole of an edit.
inline void Type(HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  harness::TypeText(text);
}
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
inline std::vector<std::string> ComboRows(HWND dialog, int id) {
  std::vector<std::string> rows;
  int n = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  return rows;
}
// The enabled ones among ids.
inline std::vector<int> EnabledOf(HWND dialog, const std::vector<int>& ids) {
  std::vector<int> on;
  for (int id : ids)
    if (Enabled(dialog, id)) on.push_back(id);
  return on;
}

// Runs the chooser on act; the steps run in the kind dialog, one per idle
// moment. The chooser's result (1 after OK).
inline INT_PTR RunKind(cEventAct& act, int isNew, std::vector<Step> steps) {
  if (isNew) {
    int button = DLG_EVENTACT::ButtonOfKind(act.m_nKind);
    act.m_nKind = 0;
    harness::OnIdle([button] { Press(GetActiveWindow(), button); });
  }
  for (Step& step : steps) harness::OnIdle([step] { step(GetActiveWindow()); });
  return DLG_EVENTACT::RunModal(0, nullptr, nullptr, nullptr, &act, isNew, 0);
}

// Opens a new action of kind and presses OK at once: what it holds then.
inline cEventAct NewActionOnOk(int kind) {
  cEventAct act;
  act.m_nKind = kind;
  RunKind(act, 1, {[](HWND d) { Press(d, 1006); }});
  return act;
}

// Opens an existing action, runs the changes, ends with button.
inline INT_PTR EditAndEnd(cEventAct& act, const Step& change, int button) {
  return RunKind(act, 0, {[change, button](HWND d) {
                   change(d);
                   Press(d, button);
                 }});
}

}  // namespace kindtest
