/*
 * Defines the editor-wide globals at their starting values. It also registers a reset step for
 * RESET_PROGRAMS that deletes the stage dialog and puts every flag, pointer and page back to those
 * values.
 */
#include "editor/app/editor_state.h"

#include "editor/app/dlg_main.h"
#include "editor/app/view_main.h"
#include "platform/core/process_reset.h"

int g_bTestPlay = 0;
int g_bAppActive = 0;
int g_bFocusRestore = 0;
int g_bProjectLoaded = 0;
DLG_MAIN* g_lpMainDlg = nullptr;
WindowList g_WindowList;
PROP_CLASS* g_lpDatabaseSheet = nullptr;
PROP_CLASS* g_lpSkillSheet = nullptr;
int g_nDatabasePage = 0;

VECTOR_CLASS<std::string>& RandomNames() {
  // Built on its first call and shared by all callers afterwards.
  static VECTOR_CLASS<std::string> names;
  return names;
}

namespace {

// The windows are gone by now; the objects that held them go too.
const ProcessResetPart kResetEditorState(RESET_PROGRAMS, [] {
  DeleteDialog(g_ViewMain.m_lpMainDlg);
  g_ViewMain.m_hWnd = nullptr;
  g_ViewMain.WindowGroup = 0;
  g_lpMainDlg = nullptr;
  g_bTestPlay = g_bAppActive = g_bFocusRestore = g_bProjectLoaded = 0;
  g_lpDatabaseSheet = g_lpSkillSheet = nullptr;
  g_nDatabasePage = 0;
});

}  // namespace
