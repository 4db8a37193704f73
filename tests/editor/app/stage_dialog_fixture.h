// The stage dialogs' tests: the editor on the bundled game with the default
// stage open and reset to a new 20 x 15 stage, painted through the window
// surfaces so a dialog can be snapshot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datamodel/stage.h"
#include "editor/app/editor_app.h"
#include "editor/app/project_load.h"
#include "framework/base/cursor_stack.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/window_surfaces.h"
#include "tests/editor/app/editor_fixture.h"

class StageDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ui::InstallWindowSurfaces();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    ASSERT_NO_FATAL_FAILURE(OpenDefaultStage());
    g_Stage.Reset();
  }
  void TearDown() override {
    EndEditor();
    g_MapCursor.Reset();
    EditorTest::TearDown();
    ui::SetPaintBackend(nullptr);
  }

  // Sends a stage editor command; script runs when the dialog it opens is
  // idle, and ends it.
  static void RunCommand(int command, const std::function<void()>& script) {
    harness::OnIdle(script);
    SendMessageA(g_lpMainDlg->GetHwnd(), WM_COMMAND, command, 0);
  }
  // A button click as the dialog receives it.
  static void Press(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(harness::Control(dialog, id)));
  }
  // Selects exactly these rows of a multiple-selection list as a click
  // would: the focus first (the control that loses it redraws the lists),
  // then the selection.
  static void SelectRows(HWND dialog, int id, const std::vector<int>& rows) {
    HWND box = harness::Control(dialog, id);
    SetFocus(box);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    for (int row : rows) SendMessageA(box, LB_SETSEL, TRUE, row);
    if (!rows.empty()) {
      SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(rows.back()), 0);
      SendMessageA(box, LB_SETANCHORINDEX, static_cast<WPARAM>(rows.back()), 0);
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
  // The rows of a list box or a combo box.
  static std::vector<std::string> ListRows(HWND dialog, int id) {
    HWND box = harness::Control(dialog, id);
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[256] = {};
      SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  static std::vector<std::string> ComboRows(HWND dialog, int id) {
    HWND box = harness::Control(dialog, id);
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[256] = {};
      SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  static size_t Beeps() { return headless::Beeps().size(); }
};
