// The editor tests run in a temporary copy of the bundled game and put the
// editor's program state back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datamodel/edit_config.h"
#include "datamodel/serial.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"
#include "editor/app/view_main.h"
#include "framework/base/cursor_stack.h"
#include "platform/core/program.h"
#include "platform/core/services.h"
#include "platform/ui/harness.h"
#include "platform/core/clock.h"
#include "tests/support/temp_folder.h"

// The next file chooser's answer: a file of the working folder.
inline void AnswerChooser(const char* folder, const char* name) {
  headless::FileChooserAnswer answer;
  answer.ok = TRUE;
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  answer.folder = std::string(current) + "\\" + folder;
  answer.names = {name};
  headless::QueueFileChooserAnswer(answer);
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Reset();
    SetProgramKind(PROGRAM_EDITOR);
    DATA_VERSION = 230;
    g_bNormalizeOnLoad = 0;
    g_bNewerFile = 0;
  }
  void TearDown() override {
    DeleteDialog(g_ViewMain.m_lpMainDlg);
    g_lpMainDlg = nullptr;
    g_ViewMain.m_hWnd = nullptr;
    g_bTestPlay = g_bAppActive = g_bFocusRestore = g_bProjectLoaded = 0;
    g_EditConfig.SetDefault();
    g_StageEditState.m_bStageOpen = 0;
    g_StageEditState.m_strStagePath.clear();
    harness::Reset();
  }
  // The bundled game in the working folder; withData also copies
  // "default\" to "data\".
  static void CopyGame(bool withData) {
    namespace fs = std::filesystem;
    fs::copy(CV_DEFAULT_GAME_DIR, fs::current_path(), fs::copy_options::recursive);
    if (withData) fs::copy("default", "data", fs::copy_options::recursive);
  }
  // The editor started on a copy of the bundled game, its class registered.
  static void StartEditor() {
    CopyGame(true);
    RegisterEditorClass(nullptr);
    ASSERT_TRUE(InitApp());
  }
  // The default stage opened in the stage editor and shown.
  static void OpenDefaultStage() {
    ASSERT_EQ(OpenStage("data\\stg\\Default.stg2"), 1);
    SendMessageA(g_ViewMain.GetHwnd(), WM_USER, 1, 0);
  }
  // Ends the editor StartEditor started; the class cannot go while a window
  // of it exists.
  static void EndEditor() {
    ExitApp();
    if (IsWindow(g_ViewMain.GetHwnd())) DestroyWindow(g_ViewMain.GetHwnd());
    UnregisterClassA(kEditorClassName, nullptr);
  }
  // Texts of the message boxes shown so far.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& call : headless::MessageBoxCalls()) texts.push_back(call.text);
    return texts;
  }

  TempFolder folder_;
  ScopedVirtualClock clock_;
};

// The stage editor running on the default stage, its messages handled and
// the stage unchanged.
class StageEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    ASSERT_NO_FATAL_FAILURE(OpenDefaultStage());
    harness::Pump();
    g_StageEditState.m_bStageChanged = 0;
  }
  void TearDown() override {
    EndEditor();
    g_MapCursor.Reset();
    EditorTest::TearDown();
  }
};
