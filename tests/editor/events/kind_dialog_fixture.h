// Runs an action kind's dialog as the author reaches it: through the action
// chooser, on a new action (the kind's button pressed first) or an existing
// one (opened at once), headless, in a small world of 1000 named common
// variables, three pictures and a 3 x 2 symbol sheet.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/event_act.h"
#include "datamodel/g_val_info.h"
#include "datamodel/tables.h"
#include "editor/events/dlg_eventact.h"
#include "framework/image/dib_image.h"
#include "platform/core/services.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/harness.h"
#include "tests/support/temp_folder.h"

namespace kind_dialog {

// A step inside the kind dialog, given its window.
using Step = std::function<void(HWND)>;

inline cEventAct Act(int kind, std::vector<int> ints, std::vector<std::string> texts = {}) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_vInt.assign(ints.begin(), ints.end());
  act.m_vStr.assign(texts.begin(), texts.end());
  return act;
}

inline std::vector<int> Ints(const cEventAct& act) { return {act.m_vInt.begin(), act.m_vInt.end()}; }

// A notification as the dialog receives it from control id.
inline void Notify(HWND dialog, int id, int code) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void Press(HWND dialog, int id) { Notify(dialog, id, BN_CLICKED); }
// A click on a check box: its state flips, then the dialog hears of it.
inline void Toggle(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageA(box, BM_SETCHECK, SendMessageA(box, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
  Press(dialog, id);
}
// Picks a row of a combo box (-1: none).
inline void Choose(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, id, CBN_SELCHANGE);
}
// Replaces an edit's text by typing.
inline void Type(HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  harness::TypeText(text);
}
inline std::string ComboRow(HWND dialog, int id, int row) {
  char text[256] = "";
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}
inline int ComboCount(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
}
// The ids of the list that are enabled.
inline std::set<int> EnabledOf(HWND dialog, const std::vector<int>& ids) {
  std::set<int> on;
  for (int id : ids)
    if (IsWindowEnabled(GetDlgItem(dialog, id))) on.insert(id);
  return on;
}
// In the text-input dialog that a rename opens: a new name, then OK.
inline void AnswerName(const std::string& name) {
  HWND input = GetActiveWindow();
  SendMessageA(GetDlgItem(input, 1077), WM_SETTEXT, 0, 0);
  SetFocus(GetDlgItem(input, 1077));
  harness::TypeText(name);
  harness::PressKey(VK_RETURN);
}

class KindDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    g_GValInfoTable.resize(kGValInfoCount);
    for (int i = 0; i < kGValInfoCount; ++i) g_GValInfoTable[i].m_strName = "変数" + std::to_string(i);
    g_Database.m_vPicture.resize(4);
    for (int i = 0; i < 4; ++i) g_Database.m_vPicture[i].m_strName = "絵" + std::to_string(i);
    std::filesystem::create_directories("data");
  }
  void TearDown() override { harness::Reset(); }

  // Runs the chooser on act for kind; each step runs once the kind dialog
  // (or a window it opened) waits, in order. The chooser's result.
  static INT_PTR RunKind(int kind, cEventAct& act, int isNew, int mode, std::vector<Step> steps) {
    if (isNew) harness::OnIdle([kind] { Press(GetActiveWindow(), DLG_EVENTACT::ButtonOfKind(kind)); });
    for (Step& step : steps) harness::OnIdle([step] { step(GetActiveWindow()); });
    return DLG_EVENTACT::RunModal(0, nullptr, nullptr, nullptr, &act, isNew, mode);
  }

  TempFolder folder_;
};

}  // namespace kind_dialog
