/*
 * Starts and ends the editor around the message loop. InitApp sets the timer resolution and the
 * data version first. It then makes the default data, finishes any interrupted database save,
 * prepares folders, names and media, loads the edit config, loads the project and creates the top
 * window. Any failure ends the start with false. The project-loaded flag is set last, and ExitApp
 * stores the stage and palette state in the config only when that flag is set. ExitApp then saves
 * the common-variable names, deletes the stage dialog and releases sound and music.
 */
#include "editor/app/editor_app.h"

#include "datamodel/database_save.h"
#include "datamodel/edit_config.h"
#include "datamodel/label_tables.h"
#include "datamodel/random_names.h"
#include "datamodel/serial.h"
#include "datamodel/stage_edit_state.h"
#include "editor/app/dlg_main.h"
#include "editor/app/editor_state.h"
#include "editor/app/project_load.h"
#include "editor/app/test_play.h"
#include "editor/app/view_main.h"
#include "framework/hook.h"
#include "framework/music/sound_slots.h"
#include "platform/core/clock.h"
#include "platform/core/program.h"
#include "platform/gdi/wingdi.h"
#include "platform/ui/commctrl.h"
#include "reportlog/report_log.h"

const char* const kEditorClassName = "Corvane2_Editor";
const char* const kEditorTitle = "Corvane2";

namespace {

constexpr int kEditorMenu = 104;

void StartMedia() {
  static OggEntry ogg[1] = {{"bgm\\Free.ogg", 100}};
  static MidiEntry midi[1] = {{"bgm\\Free.mid", 0, 100}};
  EditorMusic().Init(1, ogg, midi, 1);
  // The list ends with a null entry.
  static const char* const kSounds[] = {"wave\\決定.wav", "wave\\キャンセル.wav", "wave\\エラー.wav",
                                        "wave\\コピー.wav", "wave\\free.wav", nullptr};
  EditorSounds().Open("waveaudio", kSounds);
}

// The message shown depends on g_bNewerFile. The remembered stage is cleared and the config saved,
// so the next start does not try that stage again. Returns false so that InitApp can return it
// directly.
bool ReportProjectFailure() {
  if (g_bNewerFile)
    ErrorBoxPrintf("プロジェクトのロードに失敗しました！");
  else
    ErrorBoxPrintf("プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
  g_EditConfig.m_strLastStage.clear();
  SaveEditConfig();
  return false;
}

bool CreateTopWindow() {
  g_ViewMain.SetLayout(100, 100, 0, 0, 100, 100, 0, 0, 0, 0, 0, 0);
  // The size comes from the window rectangle that the layout above produced.
  HWND window = CreateWindowExA(0, kEditorClassName, kEditorTitle, 0, 9999, 9999, g_ViewMain.m_rcWindow.Width(),
                                g_ViewMain.m_rcWindow.Height(), nullptr, nullptr, nullptr, nullptr);
  if (!window) {
    OutOfMemoryExit();
    return false;
  }
  // The handle is stored in the globals before CreateMainDialog, which runs after the window is
  // shown.
  g_hMainWnd = window;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  g_ViewMain.m_hWnd = window;
  g_ViewMain.m_lpWindowList = &g_WindowList;
  g_ViewMain.CreateMainDialog();
  return true;
}

}  // namespace

ATOM RegisterEditorClass(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  wc.lpfnWndProc = &VIEW_MAIN::StaticWndProc;
  wc.hInstance = instance;
  wc.hIcon = nullptr;  // icon 30000 once the platform loads icons
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszMenuName = MAKEINTRESOURCEA(kEditorMenu);
  wc.lpszClassName = kEditorClassName;
  return RegisterClassA(&wc);
}

bool InitApp() {
  // Sets the 1 ms system timer resolution; ExitApp's timeEndPeriod(1) undoes it.
  timeBeginPeriod(1);
  DATA_VERSION = 230;
  g_bNormalizeOnLoad = 0;
  g_bNewerFile = 0;
  if (!CreateDefaultData(nullptr)) {
    if (const DWORD error = GetLastError()) ReportDefaultDataFailure(error);  // not on No
    return false;
  }
  // Tables of two saves are never read together.
  if (!FinishDatabaseSave()) {
    const std::string why = UnfinishedDatabaseSaveText(GetLastError());
    LogPrintfBox("data\\database の読み込みに失敗しました！\n%s", why.c_str());
    return false;
  }
  CreateDataFolders();
  LoadRandomNameList(RandomNames());
  StartMedia();
  SetWindowPlaceLimits(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
  LoadEditConfig();
  // Needs the config loaded on the line above.
  SetUndoDepth(g_EditConfig.m_nUndoDepth);
  if (!LoadProject(0)) return ReportProjectFailure();
  ReopenLastStage();
  InitCommonControls();
  if (!CreateTopWindow()) return false;
  SetPaletteMode(g_EditConfig.m_nPaletteMode);
  if (g_lpMainDlg) SetFocus(g_lpMainDlg->GetHwnd());
  // Set only after every step has succeeded. If the start ended early, ExitApp leaves the config
  // alone.
  g_bProjectLoaded = 1;
  return true;
}

void ExitApp() {
  timeEndPeriod(1);
  ForgetGameProcess(nullptr);
  if (g_bProjectLoaded) {
    // An empty name is stored when no stage is open.
    g_EditConfig.m_strLastStage = g_StageEditState.m_bStageOpen ? g_StageEditState.m_strStagePath : "";
    g_EditConfig.m_nPaletteMode = g_StageEditState.m_nMode;
    SaveEditConfig();
  }
  // Runs even when no project was loaded.
  SaveGValInfo();
  DeleteDialog(g_ViewMain.m_lpMainDlg);
  // The dialog is deleted through the view's pointer, so the global copy is cleared to match.
  g_lpMainDlg = nullptr;
  SoundSlots::ReleaseAll();
  EditorSounds().CloseAll();
  EditorMusic().Shutdown();
  cHook::UninstallForTests();
}
