/*
 * Starts the editor the way its entry point does, in a folder without data, with the prompt to
 * copy the default data answered yes. It closes the editor by posting WM_CLOSE and running its
 * message loop. CloseEditor does nothing unless a project is loaded.
 */
#include <filesystem>

#include "editor/app/dlg_main.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_state.h"
#include "editor/app/message_loop.h"
#include "framework/dlg_class.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "platform/ui/winuser.h"
#include "tests/acceptance/editor/author.h"
#include "tests/acceptance/editor/author_steps.h"

namespace author {

void StartEditor() {
  namespace fs = std::filesystem;
  ASSERT_FALSE(fs::exists("data"));
  // As the editor's entry point starts it.
  SetScrollBarIds(1196, 1197);
  RegisterEditorClass(nullptr);
  // Queued before InitApp, because the prompt is shown during that call.
  headless::QueueMessageBoxAnswer(IDYES);  // copy the default data
  ASSERT_TRUE(InitApp());
  ASSERT_TRUE(fs::exists("data/database/System.dat"));
  ASSERT_NE(g_lpMainDlg, nullptr);
  ASSERT_TRUE(IsWindowVisible(g_lpMainDlg->GetHwnd()));
  harness::Pump();
}

void CloseEditor() {
  if (!g_bProjectLoaded) return;
  headless::QueueMessageBoxAnswer(IDYES);  // "終了しますか？"
  PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  // ExitApp runs here only when the loop ended with the project still loaded.
  if (g_bProjectLoaded) ExitApp();
}

}  // namespace author
